#pragma once

#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Ref.h"
#include "presentation/popups/PopupBehaviour.h"
#include "presentation/popups/PopupParentBehaviour.h"

namespace Tavlin {

// The framework popup controller: opens, closes and queries popups by type through the active
// container. Every operation throws std::runtime_error "There is no active PopupParentBehaviour in the
// scene" while no container lives.
class PopupManager {
public:
    // Registers itself as the active manager.
    PopupManager();
    ~PopupManager();
    PopupManager(const PopupManager&) = delete;
    PopupManager& operator=(const PopupManager&) = delete;

    void RegisterBehaviour(PopupParentBehaviour& behaviour) { _popupParentBehaviour = behaviour; }

    bool IsVisible(std::type_index type);
    template <typename T>
    bool IsVisible() {
        return IsVisible(typeid(T));
    }
    // A type name is resolved through Engine::ComponentTypeRegistry (full or bare class name).
    PopupBehaviour& Get(std::string_view typeName);
    PopupBehaviour& Get(std::type_index type);
    template <typename T>
    T& Get() {
        return static_cast<T&>(Get(typeid(T)));
    }
    PopupBehaviour& Open(std::string_view typeName, const PopupArgs& args = {});
    PopupBehaviour& Open(std::type_index type, const PopupArgs& args = {});
    // Open by name for callers that only have a name (a script, a dev key): a failure is logged as an
    // error and nothing opens.
    PopupBehaviour* TryOpen(std::string_view typeName, const PopupArgs& args = {});
    template <typename T>
    T& Open(const PopupArgs& args = {}) {
        return static_cast<T&>(Open(typeid(T), args));
    }
    PopupBehaviour& Close(std::type_index type);
    template <typename T>
    void Close() {
        Close(typeid(T));
    }
    // Closes the visible popups above the first visible one of that type (all of them when none is).
    void CloseUntil(std::type_index type);
    template <typename T>
    void CloseUntil() {
        CloseUntil(typeid(T));
    }
    void CloseAll();
    // Closes the top visible popup; false when none is visible.
    bool CloseActual();
    PopupBehaviour* GetActualInstance();
    std::vector<PopupBehaviour*> GetVisibleInstances();
    bool IsAnyVisibleInstance();

private:
    PopupParentBehaviour& Container();

    Engine::Ref<PopupParentBehaviour> _popupParentBehaviour;
};

}  // namespace Tavlin
