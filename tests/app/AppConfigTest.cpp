/*
 * Checks the shipped configuration and the parser behind it. A default AppConfig must answer for
 * the production environment, and EnvironmentManagerDefinition::FromJson must either turn the
 * names in its text into full environment records or refuse with a message that points at the
 * faulty part.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/AppConfig.h"
#include "support/LogCapture.h"

namespace {

using Tavlin::AppConfig;
using Tavlin::EnvironmentManagerDefinition;

// A bare member without the object's braces: a test puts the opening brace and the other members
// in front and appends the closing one.
constexpr const char* Environments = R"("Environments": [
    {"Name": "Development", "ApplicationIdentifier": "a.dev", "ProductName": "Dev", "Logging": 4},
    {"Name": "Production", "ApplicationIdentifier": "a", "ProductName": "Prod", "Logging": 2}])";

TEST(AppConfig, ShippedEnvironmentNamesTheCurrentOneAndTheVersion) {
    const AppConfig config;
    EXPECT_TRUE(config.CompareCurrentEnvName("Production"));
    EXPECT_FALSE(config.CompareCurrentEnvName("production")) << "names compare exactly";
    EXPECT_FALSE(config.GetClientVersion().empty());
    EXPECT_EQ(AppConfig::ClientIdentifier, "Tavlin");
}

TEST(AppConfig, ReadsEnvironmentsAndRefusesBrokenOnes) {
    // The text gives the current environment and the fallback order as names; parsing swaps them
    // for the matching records, so "Production" comes back with ProductName "Prod".
    const Engine::Result<EnvironmentManagerDefinition> read = EnvironmentManagerDefinition::FromJson(
        std::string(
            R"({"CurrentEnv": "Development", "ClientVersion": "1.2.3", "FallbackEnvironmentOrder": ["Production"], )") +
        Environments + "}");
    ASSERT_TRUE(read.Ok()) << read.Error();
    const EnvironmentManagerDefinition& good = *read;
    EXPECT_EQ(good.CurrentEnv.Name, "Development");
    // Logging 4 is the top of the accepted range 0 to 4 and maps to Debug.
    EXPECT_EQ(good.CurrentEnv.Logging, Corvane::LogLevel::Debug);
    EXPECT_EQ(good.ClientVersion, "1.2.3");
    ASSERT_EQ(good.FallbackEnvironmentOrder.size(), 1u);
    EXPECT_EQ(good.FallbackEnvironmentOrder[0].ProductName, "Prod");

    struct Case {
        const char* Name;
        std::string Text;
        const char* Message;
    };
    // Message is a fragment that the refusal must contain, so the rest of the wording may change
    // freely.
    const std::vector<Case> cases = {
        {"not JSON", "{", "not a JSON object"},
        {"unknown current",
         std::string(R"({"CurrentEnv": "Staging", "ClientVersion": "1", )") + Environments + "}",
         "no environment is named \"Staging\""},
        {"no version", std::string(R"({"CurrentEnv": "Production", )") + Environments + "}",
         "\"ClientVersion\""},
        {"bad level",
         R"({"CurrentEnv": "A", "ClientVersion": "1", "Environments": [{"Name": "A", "ApplicationIdentifier": "a", "ProductName": "A", "Logging": 9}]})",
         "log level from 0 to 4"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        const Engine::Result<EnvironmentManagerDefinition> refused =
            EnvironmentManagerDefinition::FromJson(testCase.Text);
        // The error is read in the refused branch alone; an accepted text is recorded as a failure
        // and the remaining cases still run.
        if (refused.Ok())
            ADD_FAILURE() << "accepted";
        else
            EXPECT_NE(refused.Error().find(testCase.Message), std::string::npos) << refused.Error();
    }
}

}  // namespace
