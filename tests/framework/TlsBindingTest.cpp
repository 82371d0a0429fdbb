/*
 * Runs real HTTPS requests against a local server to show that the application's certificate rule
 * decides whether the client gets its answer. Serve makes the certificate, starts the server and
 * installs the rule; Fetch then sends one request, and the tests compare the response with the
 * check the rule was given. Serve has to come before Fetch, which asks the server for its port.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/base/http/CertificateValidation.h"
#include "engine/base/http/HttpClient.h"
#include "framework/RemoteCertificateValidationCallback.h"
#include "support/TestServers.h"
#include "tests/definitions/DefinitionsTestSupport.h"

namespace Engine {
namespace {

// An HTTPS server with a chosen certificate, and a client that reaches it with the application's rule
// installed; the last check the rule saw is kept.
class TlsBinding : public ::testing::Test {
protected:
    // The rule list is static and the rule from Serve captures this fixture, so a rule left behind
    // would write into a destroyed object.
    void TearDown() override {
        for (const auto id : _rules)
            CertificateValidation::RemoveRule(id);
    }

    // The day counts are offsets from now: by default the certificate began yesterday and lasts 30
    // more days, while -30 and -1 give one that has expired.
    void Serve(const std::string& subjectAltName, long notBeforeDays = -1, long notAfterDays = 30) {
        _certificate = TavlinTest::TestCertificate::Make(subjectAltName, notBeforeDays, notAfterDays);
        // The certificate is self-signed, so this same file can serve the client as its authority.
        _certificate.WritePem(_folder.Path() / "trusted.pem");
        _server.emplace(_certificate.Certificate.get(), _certificate.Key.get());
        _server->Get().Get("/hello", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("hello over tls", "text/plain");
        });
        _server->Start();
        AddRule([this](const CertificateCheck& check) {
            // Kept before the verdict, so a rejected connection leaves its check behind too.
            _seen = check;
            return Corvane::RemoteCertificateValidationRule(check);
        });
    }

    void AddRule(CertificateValidation::Rule rule) {
        _rules.push_back(CertificateValidation::AddRule(std::move(rule)));
    }

    // One GET of /hello with a fresh client (no connection reuse between cases).
    HttpResponse Fetch(bool trustTestCertificate, const std::string& host = "127.0.0.1") {
        HttpClient client;
        if (trustTestCertificate)
            client.SetCertificateAuthorityFile(_folder.Path() / "trusted.pem");
        // The callback writes into this local, so the client must be pumped until idle before the
        // return.
        HttpResponse result;
        client.Get("https://" + host + ":" + std::to_string(_server->Port()) + "/hello",
                   [&](const HttpResponse& response) { result = response; });
        EXPECT_TRUE(TavlinTest::PumpUntilIdle(client));
        return result;
    }

    bool SawChainStatus(ChainStatusFlag flag) const {
        // Without a check there is no status to find, for instance when the rule was never asked.
        if (!_seen)
            return false;
        for (const auto& status : _seen->ChainStatuses) {
            if (status.Status == flag)
                return true;
        }
        return false;
    }

    TavlinTest::TemporaryFolder _folder;
    // Declared above _server, which holds raw pointers to the certificate and key and so has to be
    // destroyed first.
    TavlinTest::TestCertificate _certificate;
    std::optional<TavlinTest::RunningServer<httplib::SSLServer>> _server;
    std::optional<CertificateCheck> _seen;
    std::vector<CertificateValidation::RuleId> _rules;
};

TEST_F(TlsBinding, TrustedCertificateForTheAddressIsAccepted) {
    Serve("IP:127.0.0.1");
    const HttpResponse response = Fetch(true);
    EXPECT_TRUE(response.Succeeded) << response.Error;
    EXPECT_EQ(response.Body, "hello over tls");
    ASSERT_TRUE(_seen.has_value());
    EXPECT_EQ(_seen->PolicyErrors, SslPolicyErrors::None);
    EXPECT_EQ(_seen->Host, "127.0.0.1");
}

TEST_F(TlsBinding, UntrustedSelfSignedCertificateIsRejected) {
    Serve("IP:127.0.0.1");
    const HttpResponse response = Fetch(false);
    EXPECT_FALSE(response.Succeeded);
    EXPECT_TRUE(response.Body.empty());
    ASSERT_TRUE(_seen.has_value());
    EXPECT_TRUE(HasFlag(_seen->PolicyErrors, SslPolicyErrors::RemoteCertificateChainErrors));
    EXPECT_TRUE(SawChainStatus(ChainStatusFlag::UntrustedRoot));
}

TEST_F(TlsBinding, CertificateForAnotherHostIsRejectedEvenWithAValidChain) {
    Serve("DNS:tavlin.test");
    const HttpResponse response = Fetch(true);
    EXPECT_FALSE(response.Succeeded);
    ASSERT_TRUE(_seen.has_value());
    EXPECT_TRUE(HasFlag(_seen->PolicyErrors, SslPolicyErrors::RemoteCertificateNameMismatch));
    EXPECT_FALSE(HasFlag(_seen->PolicyErrors, SslPolicyErrors::RemoteCertificateChainErrors));
}

TEST_F(TlsBinding, ExpiredCertificateIsRejected) {
    Serve("IP:127.0.0.1", -30, -1);
    // The authority file is given, which leaves the dates as the reason for the refusal.
    EXPECT_FALSE(Fetch(true).Succeeded);
    EXPECT_TRUE(SawChainStatus(ChainStatusFlag::NotTimeValid));
}

TEST_F(TlsBinding, RuleAddedLastDecides) {
    Serve("IP:127.0.0.1");
    // Added after the rule from Serve, so it decides. It is removed by hand to let the second
    // Fetch fall back to the application's rule.
    const auto lenient = CertificateValidation::AddRule([](const CertificateCheck&) { return true; });
    const HttpResponse accepted = Fetch(false);
    CertificateValidation::RemoveRule(lenient);
    EXPECT_TRUE(accepted.Succeeded) << accepted.Error;
    EXPECT_FALSE(Fetch(false).Succeeded);
}

TEST_F(TlsBinding, RuleThatThrowsRejectsTheCertificate) {
    Serve("IP:127.0.0.1");
    AddRule([](const CertificateCheck&) -> bool { throw std::runtime_error("rule fault"); });
    // This certificate would pass otherwise, so the failure comes from the exception, which must
    // end as a failed response with an error text.
    const HttpResponse response = Fetch(true);
    EXPECT_FALSE(response.Succeeded);
    EXPECT_FALSE(response.Error.empty());
}

}  // namespace
}  // namespace Engine
