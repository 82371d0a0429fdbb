#include "engine/base/http/TlsVerification.h"

#include <memory>
#include <vector>

#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include "engine/base/http/CertificateValidation.h"

namespace Engine {

namespace {

struct FoundProblem {
    int Error = X509_V_OK;
};

// The problems found by the verification running on this thread.
thread_local std::vector<FoundProblem>* CurrentProblems = nullptr;

int CollectProblem(int ok, X509_STORE_CTX* context) {
    if (ok == 0 && CurrentProblems != nullptr) {
        try {
            CurrentProblems->push_back({X509_STORE_CTX_get_error(context)});
        } catch (...) {
            return 0;  // no exception may cross OpenSSL's C frames; an unrecorded problem stops the walk
        }
    }
    // Keep going so that every problem of the chain is seen; the rule decides at the end.
    return 1;
}

bool IsNameProblem(int error) {
    return error == X509_V_ERR_HOSTNAME_MISMATCH || error == X509_V_ERR_IP_ADDRESS_MISMATCH ||
           error == X509_V_ERR_EMAIL_MISMATCH;
}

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

struct StoreContextDeleter {
    void operator()(X509_STORE_CTX* context) const { X509_STORE_CTX_free(context); }
};

// Verifies the peer's chain again from scratch, ignoring nothing. Revocation lists are not fetched:
// OpenSSL has no online retrieval, so the policy's revocation settings cannot be honoured here.
bool RebuildChain(X509_STORE_CTX* original, const ChainPolicy&) {
    std::unique_ptr<X509_STORE_CTX, StoreContextDeleter> context(X509_STORE_CTX_new());
    if (!context)
        return false;
    X509_STORE* store = X509_STORE_CTX_get0_store(original);
    X509* leaf = X509_STORE_CTX_get0_cert(original);
    STACK_OF(X509)* untrusted = X509_STORE_CTX_get0_untrusted(original);
    if (leaf == nullptr || X509_STORE_CTX_init(context.get(), store, leaf, untrusted) != 1)
        return false;
    X509_VERIFY_PARAM_set1(X509_STORE_CTX_get0_param(context.get()), X509_STORE_CTX_get0_param(original));
    return X509_verify_cert(context.get()) == 1;
}

int JudgePeer(X509_STORE_CTX* context, void* argument) {
    const std::string* host = static_cast<const std::string*>(argument);
    X509_VERIFY_PARAM* parameters = X509_STORE_CTX_get0_param(context);
    if (host != nullptr && !host->empty()) {
        // Let OpenSSL check the name too, so that a mismatch reaches the rule as a policy error.
        if (X509_VERIFY_PARAM_set1_ip_asc(parameters, host->c_str()) != 1) {
            X509_VERIFY_PARAM_set1_host(parameters, host->c_str(), host->size());
        }
    }

    CertificateCheck check;
    check.Host = host != nullptr ? *host : std::string();
    int firstError = X509_V_OK;

    if (X509_STORE_CTX_get0_cert(context) == nullptr) {
        check.PolicyErrors = SslPolicyErrors::RemoteCertificateNotAvailable;
        firstError = X509_V_ERR_UNSPECIFIED;
    } else {
        std::vector<FoundProblem> problems;
        std::vector<FoundProblem>* outer = CurrentProblems;
        CurrentProblems = &problems;
        X509_STORE_CTX_set_verify_cb(context, CollectProblem);
        const int verified = X509_verify_cert(context);
        CurrentProblems = outer;
        if (verified != 1 && problems.empty())
            problems.push_back({X509_STORE_CTX_get_error(context)});

        for (const FoundProblem& problem : problems) {
            if (firstError == X509_V_OK)
                firstError = problem.Error;
            if (IsNameProblem(problem.Error)) {
                check.PolicyErrors = check.PolicyErrors | SslPolicyErrors::RemoteCertificateNameMismatch;
            } else {
                check.PolicyErrors = check.PolicyErrors | SslPolicyErrors::RemoteCertificateChainErrors;
                check.ChainStatuses.push_back(
                    {StatusOf(problem.Error), X509_verify_cert_error_string(problem.Error)});
            }
        }
    }
    check.RebuildChain = [context](const ChainPolicy& policy) { return RebuildChain(context, policy); };

    const bool accepted = CertificateValidation::Decide(check);
    if (accepted) {
        X509_STORE_CTX_set_error(context, X509_V_OK);
        return 1;
    }
    X509_STORE_CTX_set_error(context,
                             firstError == X509_V_OK ? X509_V_ERR_APPLICATION_VERIFICATION : firstError);
    return 0;
}

// OpenSSL calls this from C: an exception from a rule (or from memory running out) must not unwind
// through it, and a rule that fails rejects the certificate.
int VerifyPeer(X509_STORE_CTX* context, void* argument) {
    try {
        return JudgePeer(context, argument);
    } catch (...) {
        X509_STORE_CTX_set_error(context, X509_V_ERR_APPLICATION_VERIFICATION);
        return 0;
    }
}

}  // namespace

void InstallTlsVerification(void* sslContext, const std::string* host) {
    SSL_CTX* context = static_cast<SSL_CTX*>(sslContext);
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_cert_verify_callback(context, VerifyPeer, const_cast<std::string*>(host));
}

}  // namespace Engine
