#pragma once

#include "framework/EventAggregator.h"

namespace Corvane {

class CommonApplication;

// ModuleContext<> is the base of every module context: it owns the context's own event hub and knows
// the application it belongs to. ModuleContext<T> also hands out that application as a T.
template <typename T = void>
class ModuleContext;

template <>
class ModuleContext<void> {
public:
    ModuleContext() = default;
    ModuleContext(const ModuleContext&) = delete;
    ModuleContext& operator=(const ModuleContext&) = delete;
    virtual ~ModuleContext() = default;

    // Stores the owning application, then runs Init().
    void Inject(CommonApplication& application) {
        _commonApplication = &application;
        Init();
    }

    // The context's own hub; events raised here reach only handlers registered here.
    EventAggregator& GetEventAggregator() { return _eventAggregator; }

    // Sets the context up; runs before the context is entered into the application's map.
    virtual void Init() = 0;
    // Releases what Init and later calls built.
    virtual void Dispose() = 0;

protected:
    // The owning application, or nullptr before Inject.
    CommonApplication* GetCommonApplicationBase() const { return _commonApplication; }

private:
    EventAggregator _eventAggregator;
    CommonApplication* _commonApplication = nullptr;
};

template <typename T>
class ModuleContext : public ModuleContext<void> {
public:
    // The owning application as a T, or nullptr when it is not a T (or not injected yet).
    T* GetCommonApplication() const { return dynamic_cast<T*>(GetCommonApplicationBase()); }
};

}  // namespace Corvane
