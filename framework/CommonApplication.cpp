/*
 * Keeps module contexts in a vector whose order drives both ticking and disposal. Construction
 * adds a certificate rule and stores its id; destruction disposes the contexts first and removes
 * that rule last. Both walks reread the size at each step, so contexts added midway are reached
 * too.
 */
#include "framework/CommonApplication.h"

#include <algorithm>
#include <exception>

#include "engine/base/http/CertificateValidation.h"
#include "framework/Log.h"
#include "framework/RemoteCertificateValidationCallback.h"

namespace Corvane {

CommonApplication::CommonApplication() {
    InstallCertificateRule();
}

CommonApplication::~CommonApplication() {
    try {
        // Qualified because overrides in derived classes are already out of reach during
        // destruction.
        CommonApplication::Dispose();
    } catch (const std::exception& error) {
        Log::Error(error.what(), "CommonApplication");
    }
    Engine::CertificateValidation::RemoveRule(_certificateRuleId);
}

void CommonApplication::InstallCertificateRule() {
    _certificateRuleId = Engine::CertificateValidation::AddRule(&RemoteCertificateValidationRule);
}

std::vector<CommonApplication::Entry>::iterator CommonApplication::Find(std::type_index type) {
    return std::find_if(_contextMap.begin(), _contextMap.end(),
                        [type](const Entry& entry) { return entry.Type == type; });
}

void CommonApplication::TickUpdate() {
    // By index and re-checked: a tick may add or dispose contexts.
    for (std::size_t index = 0; index < _contextMap.size(); ++index) {
        // The copied pointer keeps the context alive if its own tick removes it, and stays valid
        // if an addition reallocates the vector.
        const std::shared_ptr<ModuleContext<>> context = _contextMap[index].Context;
        if (auto* updatable = dynamic_cast<IUpdateContext*>(context.get())) {
            updatable->TickUpdate();
        }
    }
}

void CommonApplication::Dispose() {
    for (std::size_t index = 0; index < _contextMap.size(); ++index) {
        const std::shared_ptr<ModuleContext<>> context = _contextMap[index].Context;
        context->Dispose();
    }
    _contextMap.clear();
}

}  // namespace Corvane
