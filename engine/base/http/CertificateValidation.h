#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Engine {

// What the TLS layer found wrong with a server certificate; a set of flags.
enum class SslPolicyErrors : unsigned {
    None = 0,
    RemoteCertificateNotAvailable = 1,
    RemoteCertificateNameMismatch = 2,
    RemoteCertificateChainErrors = 4,
};

constexpr SslPolicyErrors operator|(SslPolicyErrors a, SslPolicyErrors b) {
    return static_cast<SslPolicyErrors>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFlag(SslPolicyErrors set, SslPolicyErrors flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

// One problem found in the certificate chain.
enum class ChainStatusFlag {
    NotTimeValid,
    Revoked,
    NotSignatureValid,
    UntrustedRoot,
    RevocationStatusUnknown,
    PartialChain,
    InvalidExtension,
    InvalidBasicConstraints,
    OtherError,
};

struct ChainStatus {
    ChainStatusFlag Status = ChainStatusFlag::OtherError;
    std::string Information;  // the TLS library's own text
};

enum class RevocationFlag { EndCertificateOnly, EntireChain, ExcludeRoot };
enum class RevocationMode { NoCheck, Online, Offline };

// How a chain is to be rebuilt. VerificationFlagsNone: no problem is ignored.
struct ChainPolicy {
    RevocationFlag Revocation = RevocationFlag::ExcludeRoot;
    RevocationMode Mode = RevocationMode::Online;
    std::chrono::seconds UrlRetrievalTimeout{0};
    bool VerificationFlagsNone = true;
};

// Everything a certificate rule is told about one server certificate.
struct CertificateCheck {
    std::string Host;  // the host name or address the client asked for
    SslPolicyErrors PolicyErrors = SslPolicyErrors::None;
    std::vector<ChainStatus> ChainStatuses;
    // Verifies the chain again under a policy; true when it is valid then. Always set by the client.
    std::function<bool(const ChainPolicy&)> RebuildChain;
};

// The process-wide list of server-certificate rules for secure connections of the engine's HTTP client.
// When rules are installed, the one added last decides; with none, a certificate is accepted only when
// the TLS layer found no problem. Thread-safe.
class CertificateValidation {
public:
    using Rule = std::function<bool(const CertificateCheck&)>;
    using RuleId = std::uint64_t;

    static RuleId AddRule(Rule rule);
    static void RemoveRule(RuleId id);

    // Accept (true) or reject the certificate.
    static bool Decide(const CertificateCheck& check);
};

}  // namespace Engine
