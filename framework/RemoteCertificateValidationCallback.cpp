/*
 * Decides from the policy errors and chain statuses of a server certificate whether it is
 * accepted. The clear cases return first, so the rebuild callback runs only when neither of them
 * applied. The rule form just unpacks a check into the same call, so both forms give the same
 * answer.
 */
#include "framework/RemoteCertificateValidationCallback.h"

#include <chrono>

namespace Corvane {

using Engine::ChainPolicy;
using Engine::ChainStatusFlag;
using Engine::SslPolicyErrors;

bool RemoteCertificateValidationCallback(SslPolicyErrors policyErrors,
                                         std::span<const Engine::ChainStatus> chainStatuses,
                                         const std::function<bool(const ChainPolicy&)>& rebuildChain) {
    if (policyErrors == SslPolicyErrors::None)
        return true;
    // Flags can be combined: either of these rejects even when chain errors are set as well.
    if (Engine::HasFlag(policyErrors, SslPolicyErrors::RemoteCertificateNameMismatch) ||
        Engine::HasFlag(policyErrors, SslPolicyErrors::RemoteCertificateNotAvailable)) {
        return false;
    }

    bool accepted = true;
    for (const Engine::ChainStatus& status : chainStatuses) {
        if (status.Status == ChainStatusFlag::RevocationStatusUnknown)
            continue;
        ChainPolicy policy;
        policy.Revocation = Engine::RevocationFlag::EntireChain;
        policy.Mode = Engine::RevocationMode::Online;
        policy.UrlRetrievalTimeout = std::chrono::minutes(1);
        policy.VerificationFlagsNone = true;
        // Without a way to rebuild, the chain cannot be shown valid.
        const bool rebuilt = rebuildChain ? rebuildChain(policy) : false;
        // A failure is remembered, not returned: the remaining entries are still rebuilt, and a
        // later success cannot undo it.
        if (!rebuilt)
            accepted = false;
    }
    return accepted;
}

bool RemoteCertificateValidationRule(const Engine::CertificateCheck& check) {
    return RemoteCertificateValidationCallback(check.PolicyErrors, check.ChainStatuses, check.RebuildChain);
}

}  // namespace Corvane
