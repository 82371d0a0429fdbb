/*
 * Puts the program's own certificate rule where OpenSSL verifies a server's chain.
 * InstallTlsVerification registers VerifyPeer on an SSL_CTX; in the handshake it calls JudgePeer,
 * which runs OpenSSL's verification while CollectProblem notes errors instead of stopping at them.
 * The errors are translated into a CertificateCheck, and CertificateValidation::Decide gives the
 * verdict, which returns to OpenSSL as 1 or 0 with an error code in the store context. The list
 * being filled is reached through a thread-local pointer, so handshakes on different threads do
 * not mix their problems.
 */
#include "engine/base/http/TlsVerification.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include "engine/base/SharedLibrary.h"
#include "engine/base/http/CertificateValidation.h"

namespace Engine {

namespace {

// OpenSSL's functions, found in the libssl that libcurl brought in (the game does not link OpenSSL
// itself, so that it is loaded with libcurl on the first transfer).
constexpr std::string_view SslLibraryName = "libssl.so.3";

// The types come from OpenSSL's headers, so a wrong argument is still a compile error although
// nothing is linked.
struct SslFunctions {
    decltype(&X509_STORE_CTX_get_error) X509StoreCtxGetError = nullptr;
    decltype(&X509_STORE_CTX_free) X509StoreCtxFree = nullptr;
    decltype(&X509_STORE_CTX_new) X509StoreCtxNew = nullptr;
    decltype(&X509_STORE_CTX_get0_store) X509StoreCtxGet0Store = nullptr;
    decltype(&X509_STORE_CTX_get0_cert) X509StoreCtxGet0Cert = nullptr;
    decltype(&X509_STORE_CTX_get0_untrusted) X509StoreCtxGet0Untrusted = nullptr;
    decltype(&X509_STORE_CTX_init) X509StoreCtxInit = nullptr;
    decltype(&X509_VERIFY_PARAM_set1_ip_asc) X509VerifyParamSet1IpAsc = nullptr;
    decltype(&X509_VERIFY_PARAM_set1_host) X509VerifyParamSet1Host = nullptr;
    decltype(&X509_VERIFY_PARAM_set1) X509VerifyParamSet1 = nullptr;
    decltype(&X509_STORE_CTX_get0_param) X509StoreCtxGet0Param = nullptr;
    decltype(&X509_verify_cert_error_string) X509VerifyCertErrorString = nullptr;
    decltype(&X509_verify_cert) X509VerifyCert = nullptr;
    decltype(&X509_STORE_CTX_set_verify_cb) X509StoreCtxSetVerifyCb = nullptr;
    decltype(&X509_STORE_CTX_set_error) X509StoreCtxSetError = nullptr;
    decltype(&SSL_CTX_set_verify) SslCtxSetVerify = nullptr;
    decltype(&SSL_CTX_set_cert_verify_callback) SslCtxSetCertVerifyCallback = nullptr;
};

// The functions, or nullptr when the library or one of them is missing (nothing is verified then).
const SslFunctions* Ssl() {
    // The lambda runs once and its result is kept, failure included: unlike Curl(), which throws
    // and can try again, a missing function gives nullptr for the rest of the run.
    static const std::optional<SslFunctions> functions = []() -> std::optional<SslFunctions> {
        static SharedLibrary library(SslLibraryName);
        SslFunctions ssl;
        library.Bind(ssl.X509StoreCtxGetError, "X509_STORE_CTX_get_error");
        library.Bind(ssl.X509StoreCtxFree, "X509_STORE_CTX_free");
        library.Bind(ssl.X509StoreCtxNew, "X509_STORE_CTX_new");
        library.Bind(ssl.X509StoreCtxGet0Store, "X509_STORE_CTX_get0_store");
        library.Bind(ssl.X509StoreCtxGet0Cert, "X509_STORE_CTX_get0_cert");
        library.Bind(ssl.X509StoreCtxGet0Untrusted, "X509_STORE_CTX_get0_untrusted");
        library.Bind(ssl.X509StoreCtxInit, "X509_STORE_CTX_init");
        library.Bind(ssl.X509VerifyParamSet1IpAsc, "X509_VERIFY_PARAM_set1_ip_asc");
        library.Bind(ssl.X509VerifyParamSet1Host, "X509_VERIFY_PARAM_set1_host");
        library.Bind(ssl.X509VerifyParamSet1, "X509_VERIFY_PARAM_set1");
        library.Bind(ssl.X509StoreCtxGet0Param, "X509_STORE_CTX_get0_param");
        library.Bind(ssl.X509VerifyCertErrorString, "X509_verify_cert_error_string");
        library.Bind(ssl.X509VerifyCert, "X509_verify_cert");
        library.Bind(ssl.X509StoreCtxSetVerifyCb, "X509_STORE_CTX_set_verify_cb");
        library.Bind(ssl.X509StoreCtxSetError, "X509_STORE_CTX_set_error");
        library.Bind(ssl.SslCtxSetVerify, "SSL_CTX_set_verify");
        library.Bind(ssl.SslCtxSetCertVerifyCallback, "SSL_CTX_set_cert_verify_callback");
        if (!library.Ready())
            return std::nullopt;
        return ssl;
    }();
    return functions ? &*functions : nullptr;
}

struct FoundProblem {
    int Error = X509_V_OK;
};

// The problems found by the verification running on this thread.
thread_local std::vector<FoundProblem>* CurrentProblems = nullptr;

// OpenSSL calls this during the chain walk with ok 0 for a problem. Because the answer is 1 even
// then, X509_verify_cert can report success for a bad chain, so the caller must look at the
// collected list and not just at the return value.
int CollectProblem(int ok, X509_STORE_CTX* context) {
    if (ok == 0 && CurrentProblems != nullptr) {
        try {
            CurrentProblems->push_back({Ssl()->X509StoreCtxGetError(context)});
        } catch (...) {
            return 0;  // no exception may cross OpenSSL's C frames; an unrecorded problem stops the walk
        }
    }
    // Keep going so that every problem of the chain is seen; the rule decides at the end.
    return 1;
}

// Separates the two kinds of policy error: a name problem sets the mismatch flag alone, any other
// problem also adds a chain status entry.
bool IsNameProblem(int error) {
    return error == X509_V_ERR_HOSTNAME_MISMATCH || error == X509_V_ERR_IP_ADDRESS_MISMATCH ||
           error == X509_V_ERR_EMAIL_MISMATCH;
}

// Groups OpenSSL's codes into the coarser flags the rule works with. A code without a case becomes
// OtherError, so a problem is never dropped for being unknown.
ChainStatusFlag StatusOf(int error) {
    switch (error) {
        case X509_V_ERR_CERT_NOT_YET_VALID:
        case X509_V_ERR_CERT_HAS_EXPIRED:
        case X509_V_ERR_ERROR_IN_CERT_NOT_BEFORE_FIELD:
        case X509_V_ERR_ERROR_IN_CERT_NOT_AFTER_FIELD:
            return ChainStatusFlag::NotTimeValid;
        case X509_V_ERR_CERT_REVOKED:
            return ChainStatusFlag::Revoked;
        case X509_V_ERR_CERT_SIGNATURE_FAILURE:
        case X509_V_ERR_UNABLE_TO_DECRYPT_CERT_SIGNATURE:
        case X509_V_ERR_UNABLE_TO_DECODE_ISSUER_PUBLIC_KEY:
            return ChainStatusFlag::NotSignatureValid;
        // Here a chain was built but its end is not trusted; the PartialChain group below is for
        // an issuer that could not be found.
        case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
        case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
        case X509_V_ERR_CERT_UNTRUSTED:
        case X509_V_ERR_CERT_REJECTED:
            return ChainStatusFlag::UntrustedRoot;
        case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
        case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
        case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
            return ChainStatusFlag::PartialChain;
        case X509_V_ERR_UNABLE_TO_GET_CRL:
        case X509_V_ERR_UNABLE_TO_GET_CRL_ISSUER:
            return ChainStatusFlag::RevocationStatusUnknown;
        case X509_V_ERR_INVALID_CA:
        case X509_V_ERR_PATH_LENGTH_EXCEEDED:
            return ChainStatusFlag::InvalidBasicConstraints;
        case X509_V_ERR_INVALID_PURPOSE:
        case X509_V_ERR_UNHANDLED_CRITICAL_EXTENSION:
        case X509_V_ERR_INVALID_EXTENSION:
            return ChainStatusFlag::InvalidExtension;
        default:
            return ChainStatusFlag::OtherError;
    }
}

// Frees through the looked-up table; unique_ptr does not call it for a null context.
struct StoreContextDeleter {
    void operator()(X509_STORE_CTX* context) const { Ssl()->X509StoreCtxFree(context); }
};

// Verifies the peer's chain again from scratch, ignoring nothing. Revocation lists are not fetched:
// OpenSSL has no online retrieval, so the policy's revocation settings cannot be honoured here.
bool RebuildChain(X509_STORE_CTX* original, const ChainPolicy&) {
    // A separate context is needed because the original is still in use by the handshake.
    // CollectProblem is not set on it, so the first problem ends this verification with a failure.
    std::unique_ptr<X509_STORE_CTX, StoreContextDeleter> context(Ssl()->X509StoreCtxNew());
    if (!context)
        return false;
    // The get0 functions lend their objects: store, leaf and untrusted certificates still belong
    // to the original side and must not be freed here.
    X509_STORE* store = Ssl()->X509StoreCtxGet0Store(original);
    X509* leaf = Ssl()->X509StoreCtxGet0Cert(original);
    STACK_OF(X509)* untrusted = Ssl()->X509StoreCtxGet0Untrusted(original);
    if (leaf == nullptr || Ssl()->X509StoreCtxInit(context.get(), store, leaf, untrusted) != 1)
        return false;
    // Carries over the settings of the original, among them the host name or IP address set by
    // JudgePeer, so the second run checks the name too. It has to follow the init call, which sets
    // up the parameters anew.
    Ssl()->X509VerifyParamSet1(Ssl()->X509StoreCtxGet0Param(context.get()),
                               Ssl()->X509StoreCtxGet0Param(original));
    return Ssl()->X509VerifyCert(context.get()) == 1;
}

// Returns 1 to accept the peer and 0 to reject it. argument is the host string given to
// InstallTlsVerification.
int JudgePeer(X509_STORE_CTX* context, void* argument) {
    const std::string* host = static_cast<const std::string*>(argument);
    X509_VERIFY_PARAM* parameters = Ssl()->X509StoreCtxGet0Param(context);
    if (host != nullptr && !host->empty()) {
        // Let OpenSSL check the name too, so that a mismatch reaches the rule as a policy error.
        if (Ssl()->X509VerifyParamSet1IpAsc(parameters, host->c_str()) != 1) {
            // Reached when the host does not read as an IP address: "example.com" is checked as a
            // DNS name, a numeric address was already set by the call above.
            Ssl()->X509VerifyParamSet1Host(parameters, host->c_str(), host->size());
        }
    }

    CertificateCheck check;
    check.Host = host != nullptr ? *host : std::string();
    int firstError = X509_V_OK;

    // There is no chain to walk without a certificate, but the rule is still asked. The error code
    // is set so that a rejection has a reason.
    if (Ssl()->X509StoreCtxGet0Cert(context) == nullptr) {
        check.PolicyErrors = SslPolicyErrors::RemoteCertificateNotAvailable;
        firstError = X509_V_ERR_UNSPECIFIED;
    } else {
        std::vector<FoundProblem> problems;
        // The previous pointer is put back after the run, since problems is a local that must not
        // stay reachable, and a verification nested in another on this thread would otherwise lose
        // the outer list.
        std::vector<FoundProblem>* outer = CurrentProblems;
        CurrentProblems = &problems;
        Ssl()->X509StoreCtxSetVerifyCb(context, CollectProblem);
        const int verified = Ssl()->X509VerifyCert(context);
        CurrentProblems = outer;
        // Verification can also fail without calling the callback, for instance when memory runs
        // out; an empty list would then look like no problem at all.
        if (verified != 1 && problems.empty())
            problems.push_back({Ssl()->X509StoreCtxGetError(context)});

        for (const FoundProblem& problem : problems) {
            // The first problem is the one reported on rejection. For an expired certificate with
            // the wrong name, found in that order, firstError is the expiry, both policy flags are
            // set and ChainStatuses has one entry, NotTimeValid.
            if (firstError == X509_V_OK)
                firstError = problem.Error;
            if (IsNameProblem(problem.Error)) {
                check.PolicyErrors = check.PolicyErrors | SslPolicyErrors::RemoteCertificateNameMismatch;
            } else {
                check.PolicyErrors = check.PolicyErrors | SslPolicyErrors::RemoteCertificateChainErrors;
                check.ChainStatuses.push_back(
                    {StatusOf(problem.Error), Ssl()->X509VerifyCertErrorString(problem.Error)});
            }
        }
    }
    // Holds the bare context pointer, so the rule may call it only while Decide runs, not keep it
    // for later.
    check.RebuildChain = [context](const ChainPolicy& policy) { return RebuildChain(context, policy); };

    const bool accepted = CertificateValidation::Decide(check);
    if (accepted) {
        // Clears what the walk left behind: libcurl reads the verification result after the
        // handshake and would refuse an accepted peer over an old error.
        Ssl()->X509StoreCtxSetError(context, X509_V_OK);
        return 1;
    }
    // A rule may reject a chain in which OpenSSL found nothing; the general application code then
    // stands in, so that a rejection never carries the OK code.
    Ssl()->X509StoreCtxSetError(context,
                                firstError == X509_V_OK ? X509_V_ERR_APPLICATION_VERIFICATION : firstError);
    return 0;
}

// OpenSSL calls this from C: an exception from a rule (or from memory running out) must not unwind
// through it, and a rule that fails rejects the certificate.
int VerifyPeer(X509_STORE_CTX* context, void* argument) {
    try {
        return JudgePeer(context, argument);
    } catch (...) {
        Ssl()->X509StoreCtxSetError(context, X509_V_ERR_APPLICATION_VERIFICATION);
        return 0;
    }
}

}  // namespace

bool InstallTlsVerification(void* sslContext, const std::string* host) {
    if (Ssl() == nullptr)
        return false;
    SSL_CTX* context = static_cast<SSL_CTX*>(sslContext);
    // With SSL_VERIFY_PEER a client ends the handshake when verification fails; without it the
    // callback's 0 would not stop the connection.
    Ssl()->SslCtxSetVerify(context, SSL_VERIFY_PEER, nullptr);
    // The callback replaces OpenSSL's own chain verification, which is why JudgePeer runs it
    // itself. The cast only satisfies the C signature: the string is read, not changed.
    Ssl()->SslCtxSetCertVerifyCallback(context, VerifyPeer, const_cast<std::string*>(host));
    return true;
}

}  // namespace Engine
