/*
 * Tests loading the definition tables over HTTPS against a local server, including the fallback to
 * the built-in resources when an answer is unusable. The fixture writes settings that point to the
 * server, and each request waits in Answer until the test releases its sheet. The test thread
 * pumps the shared HTTP client, while server threads record requests and wait under the same
 * mutex. The last tests need no server and check how the settings form, redact and validate the
 * address.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <set>

#include "definitions/DefinitionsWebSettings.h"
#include "definitions/GameDefinitions.h"
#include "engine/base/DataDirectory.h"
#include "engine/base/LogSink.h"
#include "engine/base/http/CertificateValidation.h"
#include "framework/RemoteCertificateValidationCallback.h"
#include "support/TemporaryFolder.h"
#include "support/TestServers.h"
#include "tests/definitions/DefinitionsTestSupport.h"

namespace Tavlin {
namespace {

const std::string DeploymentPath = std::string(56, 'D') + "/exec";
const std::string SpreadsheetId = std::string(22, 'S') + std::string(22, '_');
// The & has to be percent-encoded in the address. Sent as it is, it would end the parameter early,
// and Answer would reply 403.
const std::string Pass = "s3cr3t&x";

// A spreadsheet service on 127.0.0.1 over TLS whose answers are held back until the test releases them,
// so that the test decides the order in which they arrive.
class LoadFromWeb : public ::testing::Test {
protected:
    void SetUp() override {
        _certificate = TavlinTest::TestCertificate::Make("IP:127.0.0.1");
        // The client is later given this same file as its certificate authority, which lets it
        // accept the server's certificate.
        _certificate.WritePem(_folder.Path() / "service.pem");
        _server.emplace(_certificate.Certificate.get(), _certificate.Key.get());
        _server->Get().Get("/macros/s/" + DeploymentPath,
                           [this](const httplib::Request& request, httplib::Response& response) {
                               Answer(request, response);
                           });
        // The port is known only once the server runs, so the settings are written after this.
        const int port = _server->Start();

        Engine::DataDirectory::SetOverride(_folder.Path());
        WriteSettings("127.0.0.1:" + std::to_string(port), DeploymentPath);
        Engine::HttpClient::Shared().SetCertificateAuthorityFile(_folder.Path() / "service.pem");
        _rule = Engine::CertificateValidation::AddRule(&Corvane::RemoteCertificateValidationRule);
        Engine::LogSink::SetEchoToStdErr(false);
        // The callback captures this, so TearDown has to remove it before the fixture goes away.
        _listener = Engine::LogSink::AddListener(
            [this](const std::string& message, const std::string&, Engine::LogKind) {
                std::lock_guard lock(_mutex);
                _log.push_back(message);
            });
    }

    // The held requests wait without a timeout, so they are released before the client is pumped
    // until idle; the other order would leave the pump waiting for answers that cannot come. After
    // that, the process-wide settings go back to their defaults for the tests that follow.
    void TearDown() override {
        ReleaseAll();
        TavlinTest::PumpUntilIdle(Engine::HttpClient::Shared());
        Engine::LogSink::RemoveListener(_listener);
        Engine::LogSink::SetEchoToStdErr(true);
        Engine::CertificateValidation::RemoveRule(_rule);
        Engine::HttpClient::Shared().SetCertificateAuthorityFile(std::nullopt);
        Engine::DataDirectory::SetOverride(std::nullopt);
    }

    // The values are pasted into the JSON without escaping, so they must not contain quotes or
    // backslashes. A second call replaces the earlier settings.
    void WriteSettings(const std::string& host, const std::string& deploymentPath) {
        _folder.Write(std::string(DefinitionsWebSettings::OverrideFileName),
                      "{\"Host\": \"" + host + "\", \"DeploymentPath\": \"" + deploymentPath +
                          "\", \"SpreadsheetId\": \"" + SpreadsheetId + "\", \"Pass\": \"" + Pass + "\"}");
    }

    // Runs on a server thread. The sheet is recorded before the wait, so Requested also counts
    // requests that have no answer yet.
    void Answer(const httplib::Request& request, httplib::Response& response) {
        const std::string sheet = request.get_param_value("sheet");
        {
            std::unique_lock lock(_mutex);
            _requested.insert(sheet);
            // Waiting gives up the mutex, so other requests can register and the test can release
            // them. The condition looks at stored state, so a release that comes before its
            // request is not lost.
            _released.wait(lock, [&] { return _releaseAll || _open.count(sheet) > 0; });
        }
        // The parameters arrive decoded, so this comparison also proves that the client encoded
        // them correctly.
        if (request.get_param_value("pass") != Pass || request.get_param_value("ssid") != SpreadsheetId ||
            request.get_param_value("action") != "GetData") {
            response.status = 403;
            return;
        }
        // Two kinds of failure are covered: Loca fails by its status, whereas Items answers
        // successfully with a body that is not JSON.
        if (sheet == "Loca") {
            response.status = 500;
        } else if (sheet == "Items") {
            response.set_content("<html>Service busy</html>", "text/html");
        } else if (sheet == "Dogs") {
            // The row with Id 0 must be dropped on loading, which leaves one dog.
            response.set_content(R"({"Dogs": [{"Id": 1, "Name": "Web Dog"}, {"Id": 0, "Name": "dropped"}]})",
                                 "application/json");
        } else if (sheet == "Tables") {
            response.set_content(R"({"Tables": [{"Id": 1, "TableId": 1, "Level": 1, "ProdAmount": 999}]})",
                                 "application/json");
        } else {
            response.set_content(TavlinTest::ReadFile(TavlinTest::ShippedDefinitions() / (sheet + ".json")),
                                 "application/json");
        }
    }

    void Release(const std::string& sheet) {
        std::lock_guard lock(_mutex);
        _open.insert(sheet);
        // Wakes all waiting handlers, because each waits for a different sheet and waking just one
        // could pick the wrong one.
        _released.notify_all();
    }
    void ReleaseAll() {
        std::lock_guard lock(_mutex);
        _releaseAll = true;
        _released.notify_all();
    }

    // Counts distinct sheets, so asking for the same sheet twice does not raise the number.
    std::size_t Requested() {
        std::lock_guard lock(_mutex);
        return _requested.size();
    }

    bool LogMentions(const std::string& text) {
        std::lock_guard lock(_mutex);
        for (const auto& line : _log) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    TavlinTest::TemporaryFolder _folder;
    TavlinTest::TestCertificate _certificate;
    // Optional because the server can be built only after SetUp has made the certificate.
    std::optional<TavlinTest::RunningServer<httplib::SSLServer>> _server;
    Engine::CertificateValidation::RuleId _rule = 0;
    Engine::LogSink::ListenerId _listener = 0;
    // Guards _open, _requested, _releaseAll and _log, which the test and other threads share.
    std::mutex _mutex;
    std::condition_variable _released;
    std::set<std::string> _open;
    std::set<std::string> _requested;
    bool _releaseAll = false;
    std::vector<std::string> _log;
};

TEST_F(LoadFromWeb, AnswersInAnyOrderFailuresFallBackAndFinishedRunsOnceAfterTheTenth) {
    GameDefinitions definitions;
    // A constant that the shipped table lacks; its absence at the end shows that the loaded table
    // replaced this one.
    definitions.LoadFromJSON(DefinitionType::Constants,
                             R"({"Constants": [{"Id": 1, "IdString": "Before", "Value": 1}]})");
    int finishedCalls = 0;
    bool locaStoredWhenFinished = false;
    definitions.LoadFromWeb([&] {
        ++finishedCalls;
        locaStoredWhenFinished = definitions.Loca != nullptr;
    });
    EXPECT_EQ(finishedCalls, 0);

    Engine::HttpClient& client = Engine::HttpClient::Shared();
    // All ten requests are out before any answer comes back.
    const auto deadline = std::chrono::steady_clock::now() + TavlinTest::Patience(std::chrono::seconds(60));
    // Pumping is what moves the client forward. The deadline keeps a lost request from hanging the
    // test, and the assertion after the loop then reports it.
    while (Requested() < 10 && std::chrono::steady_clock::now() < deadline)
        client.Pump(std::chrono::milliseconds(10));
    ASSERT_EQ(Requested(), 10U);

    // Loca comes last on purpose: its answer is a failure, so the finished callback has to wait
    // for the fallback too.
    const char* order[] = {
        "RocketProgressRewards", "Dogs",      "Tables",       "TablesUnlock",       "Items",
        "PlayerLevels",          "Constants", "MissionsPool", "MissionsDifficulty", "Loca"};
    for (std::size_t i = 0; i < std::size(order); ++i) {
        const std::size_t pendingBefore = client.Pending();
        Release(order[i]);
        while (client.Pending() == pendingBefore && std::chrono::steady_clock::now() < deadline) {
            client.Pump(std::chrono::milliseconds(10));
        }
        // Exactly one request may complete per release, which shows that the others are still
        // held.
        ASSERT_EQ(client.Pending(), pendingBefore - 1) << order[i];
        // The call is expected only when i is 9, after the tenth answer; up to then the count
        // stays 0.
        EXPECT_EQ(finishedCalls, i + 1 == std::size(order) ? 1 : 0) << "after " << order[i];
    }
    // One more round, to catch a second call of the callback.
    client.Pump();
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_TRUE(locaStoredWhenFinished);

    // Answered tables come from the service, the failed ones from the resources.
    ASSERT_EQ(definitions.Dogs->Data.size(), 1U);
    EXPECT_EQ(definitions.Dogs->Data[0].Name, "Web Dog");
    EXPECT_EQ(definitions.Tables->GetByLevel(1, 1)->ProdAmount, 999);
    EXPECT_EQ(definitions.Constants->GetById("Before"), nullptr);
    EXPECT_NE(definitions.Constants->GetById("ShopRandomDogGems"), nullptr);
    GameDefinitions shipped;
    shipped.LoadFromResources();
    EXPECT_EQ(definitions.Loca->Data.size(), shipped.Loca->Data.size());
    EXPECT_EQ(definitions.Items->GetById(3)->Name, "XP");

    EXPECT_TRUE(LogMentions("Loca"));
    EXPECT_TRUE(LogMentions("pass=***"));
    EXPECT_FALSE(LogMentions(Pass));
    // The part before the & is searched for separately, because a leaked address would hold the
    // encoded form, which the search for the plain text would miss.
    EXPECT_FALSE(LogMentions("s3cr3t"));
}

TEST_F(LoadFromWeb, EmptyFinishedStillLoadsEveryTable) {
    // Opens every sheet in advance, so no answer is held back.
    ReleaseAll();
    GameDefinitions definitions;
    definitions.LoadFromWeb(nullptr);
    ASSERT_TRUE(TavlinTest::PumpUntilIdle(Engine::HttpClient::Shared()));
    EXPECT_NE(definitions.RocketProgressRewards, nullptr);
    EXPECT_EQ(definitions.Dogs->Data[0].Name, "Web Dog");
    EXPECT_NE(definitions.Loca, nullptr);
}

TEST_F(LoadFromWeb, UnusableSettingsLoadEverythingFromTheResources) {
    // The deployment path is too short to be accepted, so no request may reach the server and the
    // log must name the reason.
    WriteSettings("127.0.0.1", "short/exec");
    GameDefinitions definitions;
    int finishedCalls = 0;
    definitions.LoadFromWeb([&] { ++finishedCalls; });
    EXPECT_EQ(finishedCalls, 0);  // still asynchronous
    ASSERT_TRUE(TavlinTest::PumpUntilIdle(Engine::HttpClient::Shared()));
    EXPECT_EQ(finishedCalls, 1);
    EXPECT_EQ(Requested(), 0U);
    EXPECT_GE(definitions.Dogs->Data.size(), 16U);
    EXPECT_TRUE(LogMentions("deployment path"));
}

TEST(DefinitionsWebSettings, AddressAndItsRedactedForm) {
    DefinitionsWebSettings settings{"script.google.com", DeploymentPath, SpreadsheetId, "1 2&3"};
    EXPECT_TRUE(settings.Validate().Ok());
    EXPECT_EQ(settings.RequestUrl("Dogs"), "https://script.google.com/macros/s/" + DeploymentPath + "?ssid=" +
                                               SpreadsheetId + "&sheet=Dogs&pass=1%202%263&action=GetData");
    EXPECT_EQ(settings.RedactedUrl("Dogs").find("1%20"), std::string::npos);
    EXPECT_NE(settings.RedactedUrl("Dogs").find("&pass=***&"), std::string::npos);

    // Each case spoils one field of otherwise valid settings. The path "./exec" case and the "&"
    // case keep the lengths of the valid values, 56 and 44 characters, so it is the character that
    // must be refused.
    const std::pair<std::string, std::string DefinitionsWebSettings::*> broken[] = {
        {"evil.example/x?", &DefinitionsWebSettings::Host},
        {"host:99999", &DefinitionsWebSettings::Host},
        {std::string(56, 'a') + "/exec?x=1", &DefinitionsWebSettings::DeploymentPath},
        {std::string(55, 'a') + "./exec", &DefinitionsWebSettings::DeploymentPath},
        {std::string(43, 'a') + "&", &DefinitionsWebSettings::SpreadsheetId},
        {"", &DefinitionsWebSettings::Pass},
    };
    for (const auto& [value, field] : broken) {
        DefinitionsWebSettings changed = settings;
        changed.*field = value;
        EXPECT_FALSE(changed.Validate().Ok()) << value;
    }
}

TEST(DefinitionsWebSettings, ShippedSettingsAreWellFormed) {
    const TavlinTest::TemporaryFolder folder;
    // A folder that does not exist holds no override file, so Load has to use the shipped
    // settings.
    Engine::DataDirectory::SetOverride(folder.Path() / "no-such-data-dir");
    const Engine::Result<DefinitionsWebSettings> settings = DefinitionsWebSettings::Load();
    // Reset before the assertion, which would leave the test early and keep the override in place.
    Engine::DataDirectory::SetOverride(std::nullopt);
    ASSERT_TRUE(settings.Ok()) << settings.Error();
    EXPECT_EQ(settings->Host, "script.google.com");
}

}  // namespace
}  // namespace Tavlin
