#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/ContextBehavior.h"
#include "framework/IApplicationRoot.h"
#include "framework/IUpdateContext.h"
#include "framework/ModuleContext.h"
#include "framework/TypeName.h"

namespace Corvane {

// The application object: owns one module context per context type, ticks the ones that take a tick
// and disposes them all, always in the order they were added. Main thread only.
class CommonApplication : public IUpdateContext {
public:
    CommonApplication();
    CommonApplication(const CommonApplication&) = delete;
    CommonApplication& operator=(const CommonApplication&) = delete;
    // Disposes whatever contexts are still held.
    ~CommonApplication() override;

    // Sets Root.
    void Inject(IApplicationRoot& root) { _root = &root; }

    // The scene component that owns this application; nullptr while the constructor runs.
    IApplicationRoot* GetRoot() const { return _root; }
    void SetRoot(IApplicationRoot* root) { _root = root; }

    // Constructs a T, hands it to ContextBehavior<T>, injects this application (which runs its Init),
    // then enters it under T, replacing an earlier T in the same place of the order. A replaced context
    // is neither ticked nor disposed any more, but stays alive with the application.
    template <std::derived_from<ModuleContext<>> T>
    requires std::default_initializable<T> T& AddContext();

    // The context of type T; throws std::out_of_range when none was added.
    template <std::derived_from<ModuleContext<>> T>
    T& GetContext();

    // Disposes and removes the context of type T, if there is one.
    template <std::derived_from<ModuleContext<>> T>
    void DisposeContext();

    // Ticks, in insertion order, every context that implements IUpdateContext.
    void TickUpdate() override;

    // Disposes every context in insertion order, then empties the map. A second call does nothing.
    virtual void Dispose();

private:
    struct Entry {
        std::type_index Type;
        std::shared_ptr<ModuleContext<>> Context;
    };

    std::vector<Entry>::iterator Find(std::type_index type);
    // Called by the constructor: installs the process-wide TLS server-certificate rule.
    void InstallCertificateRule();

    std::vector<Entry> _contextMap;
    std::vector<std::shared_ptr<ModuleContext<>>> _replacedContexts;
    // The rule this application added; removed again when it goes, so restarts do not pile rules up.
    std::uint64_t _certificateRuleId = 0;
    IApplicationRoot* _root = nullptr;
};

template <std::derived_from<ModuleContext<>> T>
requires std::default_initializable<T> T& CommonApplication::AddContext() {
    const std::shared_ptr<T> context = std::make_shared<T>();
    ContextBehavior<T>::Inject(context);
    context->Inject(*this);
    const std::type_index type(typeid(T));
    if (const auto found = Find(type); found != _contextMap.end()) {
        _replacedContexts.push_back(std::exchange(found->Context, context));
    } else {
        _contextMap.push_back(Entry{type, context});
    }
    return *context;
}

template <std::derived_from<ModuleContext<>> T>
T& CommonApplication::GetContext() {
    const auto found = Find(std::type_index(typeid(T)));
    if (found == _contextMap.end()) {
        throw std::out_of_range("Missing entry: no context of type " + TypeName(typeid(T)) + " was added");
    }
    return static_cast<T&>(*found->Context);
}

template <std::derived_from<ModuleContext<>> T>
void CommonApplication::DisposeContext() {
    const auto found = Find(std::type_index(typeid(T)));
    if (found == _contextMap.end()) {
        return;
    }
    const std::shared_ptr<ModuleContext<>> context = found->Context;
    context->Dispose();
    // Looked up again: Dispose may have changed the map.
    if (const auto again = Find(std::type_index(typeid(T)));
        again != _contextMap.end() && again->Context == context) {
        _contextMap.erase(again);
    }
}

}  // namespace Corvane
