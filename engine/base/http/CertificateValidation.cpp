/*
 * Keeps a mutex-guarded list of certificate rules in the order they were added and lets the newest
 * decide on a certificate.
 */
#include "engine/base/http/CertificateValidation.h"

#include <mutex>
#include <utility>

namespace Engine {

namespace {

struct RuleList {
    std::mutex Mutex;
    std::vector<std::pair<CertificateValidation::RuleId, CertificateValidation::Rule>> Rules;
    // Ids count up and are not reused, so an old id cannot remove a later rule.
    CertificateValidation::RuleId NextId = 1;
};

RuleList& Rules() {
    static RuleList list;
    return list;
}

}  // namespace

CertificateValidation::RuleId CertificateValidation::AddRule(Rule rule) {
    auto& list = Rules();
    std::lock_guard lock(list.Mutex);
    const RuleId id = list.NextId++;
    list.Rules.emplace_back(id, std::move(rule));
    return id;
}

void CertificateValidation::RemoveRule(RuleId id) {
    auto& list = Rules();
    std::lock_guard lock(list.Mutex);
    // An unknown id removes nothing. With rules 1, 2 and 3, removing 3 hands the decision back to
    // 2.
    std::erase_if(list.Rules, [id](const auto& entry) { return entry.first == id; });
}

bool CertificateValidation::Decide(const CertificateCheck& check) {
    // A copy, so the rule stays callable even when it is removed while it runs.
    Rule last;
    {
        auto& list = Rules();
        std::lock_guard lock(list.Mutex);
        if (!list.Rules.empty())
            last = list.Rules.back().second;
    }
    // The rule runs outside the lock so that it may add or remove rules itself.
    if (last)
        return last(check);
    return check.PolicyErrors == SslPolicyErrors::None;
}

}  // namespace Engine
