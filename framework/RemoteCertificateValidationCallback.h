#pragma once

#include <functional>
#include <span>

#include "engine/base/http/CertificateValidation.h"

namespace Corvane {

// The application's server-certificate rule. Accepts a certificate without policy errors; rejects a host
// name mismatch or a missing certificate; for chain errors only, skips revocation-status-unknown entries
// and rebuilds the chain (entire chain, online revocation, 1 minute retrieval timeout, nothing ignored)
// once for every other entry, rejecting when any rebuild fails.
bool RemoteCertificateValidationCallback(Engine::SslPolicyErrors policyErrors,
                                         std::span<const Engine::ChainStatus> chainStatuses,
                                         const std::function<bool(const Engine::ChainPolicy&)>& rebuildChain);

// The same rule in the form CertificateValidation::AddRule takes:
// Engine::CertificateValidation::AddRule(&Corvane::RemoteCertificateValidationRule).
bool RemoteCertificateValidationRule(const Engine::CertificateCheck& check);

}  // namespace Corvane
