/*
 * Checks how the application judges a server certificate and how the engine picks the rule that
 * judges. A table of cases feeds the callback with policy errors, chain entries and a scripted
 * rebuild function, then compares the verdict, the number of rebuilds and the policy handed to
 * them. The last test works on the static rule list of CertificateValidation, so it takes its own
 * rules out again before it ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/RemoteCertificateValidationCallback.h"

namespace Corvane {
namespace {

using Engine::ChainPolicy;
using Engine::ChainStatus;
using Engine::ChainStatusFlag;
using Engine::SslPolicyErrors;

// Errors other than a chain error reject without a rebuild, even when combined with one. Under a
// chain error alone, entries for unknown revocation are passed over and the others cost one
// rebuild each. PartialChain, RevocationStatusUnknown, NotTimeValid therefore gives 2 rebuilds.
TEST(RemoteCertificateValidationCallback, DecisionTable) {
    constexpr auto Chain = SslPolicyErrors::RemoteCertificateChainErrors;
    struct Case {
        const char* Name;
        SslPolicyErrors Errors;
        std::vector<ChainStatusFlag> Statuses;
        std::vector<bool> RebuildResults;  // one per rebuild, in order
        bool Accepted;
        // Tells a rule that stops at the first failed rebuild from one that walks on, where both
        // would reject.
        int Rebuilds;
    };
    const Case cases[] = {
        {"no errors", SslPolicyErrors::None, {}, {}, true, 0},
        {"no errors even with odd entries",
         SslPolicyErrors::None,
         {ChainStatusFlag::UntrustedRoot},
         {false},
         true,
         0},
        {"name mismatch", SslPolicyErrors::RemoteCertificateNameMismatch, {}, {}, false, 0},
        {"name mismatch with a valid chain",
         SslPolicyErrors::RemoteCertificateNameMismatch | Chain,
         {ChainStatusFlag::RevocationStatusUnknown},
         {true},
         false,
         0},
        {"no certificate", SslPolicyErrors::RemoteCertificateNotAvailable, {}, {}, false, 0},
        {"only revocation unknown",
         Chain,
         {ChainStatusFlag::RevocationStatusUnknown, ChainStatusFlag::RevocationStatusUnknown},
         {},
         true,
         0},
        {"chain errors without entries", Chain, {}, {}, true, 0},
        {"untrusted root, rebuild fails", Chain, {ChainStatusFlag::UntrustedRoot}, {false}, false, 1},
        {"untrusted root, rebuild succeeds", Chain, {ChainStatusFlag::UntrustedRoot}, {true}, true, 1},
        {"walk goes on after a failed rebuild",
         Chain,
         {ChainStatusFlag::PartialChain, ChainStatusFlag::RevocationStatusUnknown,
          ChainStatusFlag::NotTimeValid},
         {false, true},
         false,
         2},
        {"every rebuild must succeed",
         Chain,
         {ChainStatusFlag::NotTimeValid, ChainStatusFlag::Revoked},
         {true, false},
         false,
         2},
    };
    for (const Case& c : cases) {
        std::vector<ChainStatus> statuses;
        for (const ChainStatusFlag flag : c.Statuses)
            statuses.push_back({flag, ""});
        std::vector<ChainPolicy> policies;
        // The policy is stored first, so size() is the number of this call counted from 1. With
        // {false, true} the second call sees size 2 and returns element 1, true; a call past the
        // end of the script fails.
        auto rebuild = [&](const ChainPolicy& policy) {
            policies.push_back(policy);
            return policies.size() <= c.RebuildResults.size() ? c.RebuildResults[policies.size() - 1] : false;
        };
        EXPECT_EQ(RemoteCertificateValidationCallback(c.Errors, statuses, rebuild), c.Accepted) << c.Name;
        EXPECT_EQ(static_cast<int>(policies.size()), c.Rebuilds) << c.Name;
        for (const ChainPolicy& policy : policies) {
            EXPECT_EQ(policy.Revocation, Engine::RevocationFlag::EntireChain) << c.Name;
            EXPECT_EQ(policy.Mode, Engine::RevocationMode::Online) << c.Name;
            EXPECT_EQ(policy.UrlRetrievalTimeout, std::chrono::minutes(1)) << c.Name;
            EXPECT_TRUE(policy.VerificationFlagsNone) << c.Name;
        }
    }
}

// A null rebuild function has to count as a failed rebuild and must not be called.
TEST(RemoteCertificateValidationCallback, MissingRebuildCannotProveAChain) {
    const std::vector<ChainStatus> statuses{{ChainStatusFlag::UntrustedRoot, ""}};
    EXPECT_FALSE(RemoteCertificateValidationCallback(SslPolicyErrors::RemoteCertificateChainErrors, statuses,
                                                     nullptr));
}

TEST(CertificateValidation, LastAddedRuleDecidesAndNoRuleMeansNoErrors) {
    Engine::CertificateCheck clean;
    Engine::CertificateCheck broken;
    broken.PolicyErrors = SslPolicyErrors::RemoteCertificateChainErrors;
    // With no rule of its own, Decide goes by the policy errors alone.
    EXPECT_TRUE(Engine::CertificateValidation::Decide(clean));
    EXPECT_FALSE(Engine::CertificateValidation::Decide(broken));

    const auto strict = Engine::CertificateValidation::AddRule([](const auto&) { return false; });
    EXPECT_FALSE(Engine::CertificateValidation::Decide(clean));
    const auto lenient = Engine::CertificateValidation::AddRule([](const auto&) { return true; });
    EXPECT_TRUE(Engine::CertificateValidation::Decide(broken));
    // Strict is the last rule again, so even the check without errors is refused.
    Engine::CertificateValidation::RemoveRule(lenient);
    EXPECT_FALSE(Engine::CertificateValidation::Decide(clean));
    Engine::CertificateValidation::RemoveRule(strict);
    EXPECT_TRUE(Engine::CertificateValidation::Decide(clean));
}

}  // namespace
}  // namespace Corvane
