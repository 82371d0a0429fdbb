/*
 * Finds popups by type in the scene's popup container and opens or closes them through their own
 * virtual methods. The manager registers itself with PopupManagerProvider for its lifetime and
 * keeps no list of open popups: what is visible is worked out from the container on each call, and
 * the sibling index decides which popup is on top. Lookups throw when there is no container, while
 * TryOpen turns such errors into a log line and nullptr.
 */
#include "presentation/popups/PopupManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/ComponentTypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "framework/Log.h"

namespace Tavlin {

PopupManager::PopupManager() {
    PopupManagerProvider::RegisterPopupManager(*this);
}

PopupManager::~PopupManager() {
    PopupManagerProvider::UnregisterPopupManager(*this);
}

PopupParentBehaviour& PopupManager::Container() {
    PopupParentBehaviour* container = _popupParentBehaviour.Get();
    if (container == nullptr)
        throw std::runtime_error("There is no active PopupParentBehaviour in the scene");
    return *container;
}

bool PopupManager::IsVisible(std::type_index type) {
    return Get(type).IsVisible();
}

PopupBehaviour& PopupManager::Get(std::string_view typeName) {
    const auto type = Engine::ComponentTypeRegistry::Shared().Find(typeName);
    if (!type) {
        // Called only for its exception: when the container is missing too, that is the error
        // reported, not the unknown class.
        Container();
        throw std::runtime_error("No Popup class of " + std::string(typeName) +
                                 " has ever been added to the scene or prefabs");
    }
    return Get(*type);
}

PopupBehaviour& PopupManager::Get(std::type_index type) {
    return Container().GetPopupOfType(type);
}

PopupBehaviour& PopupManager::Open(std::string_view typeName, const PopupArgs& args) {
    PopupBehaviour& popup = Get(typeName);
    popup.OnOpenPopup(args);
    return popup;
}

PopupBehaviour& PopupManager::Open(std::type_index type, const PopupArgs& args) {
    PopupBehaviour& popup = Get(type);
    popup.OnOpenPopup(args);
    return popup;
}

// The catch also covers exceptions derived from std::exception that the popup's own OnOpenPopup
// throws, so nullptr does not prove that the type is unknown.
PopupBehaviour* PopupManager::TryOpen(std::string_view typeName, const PopupArgs& args) {
    try {
        return &Open(typeName, args);
    } catch (const std::exception& error) {
        Corvane::Log::Error(std::string("The popup ") + std::string(typeName) +
                            " cannot be opened: " + error.what());
        return nullptr;
    }
}

PopupBehaviour& PopupManager::Close(std::type_index type) {
    PopupBehaviour& popup = Get(type);
    popup.OnClosePopup();
    return popup;
}

std::vector<PopupBehaviour*> PopupManager::GetVisibleInstances() {
    std::vector<PopupBehaviour*> visible;
    for (const auto& known : Container().PopupControllers) {
        // A popup playing its close animation is still active and therefore counts as visible.
        if (PopupBehaviour* popup = known.Get(); popup != nullptr && popup->IsVisible())
            visible.push_back(popup);
    }
    return visible;
}

bool PopupManager::IsAnyVisibleInstance() {
    return !GetVisibleInstances().empty();
}

void PopupManager::CloseUntil(std::type_index type) {
    std::vector<PopupBehaviour*> visible = GetVisibleInstances();
    // Highest sibling index first, so popups close from the top down. With A at 1, B at 2 and C at
    // 3, CloseUntil for B closes C and stops, leaving A and B alone. If the type is not visible,
    // all three are asked to close.
    std::stable_sort(visible.begin(), visible.end(), [](const PopupBehaviour* a, const PopupBehaviour* b) {
        return a->GetSceneObject().SiblingIndex() > b->GetSceneObject().SiblingIndex();
    });
    for (PopupBehaviour* popup : visible) {
        // Compares the exact dynamic type: a popup of a class derived from the requested one does
        // not stop the loop.
        if (std::type_index(typeid(*popup)) == type)
            return;
        popup->OnClosePopup();
    }
}

void PopupManager::CloseAll() {
    if (!_popupParentBehaviour)
        return;  // nothing can be open without a container
    for (PopupBehaviour* popup : GetVisibleInstances())
        popup->OnClosePopup();
}

PopupBehaviour* PopupManager::GetActualInstance() {
    PopupBehaviour* top = nullptr;
    for (PopupBehaviour* popup : GetVisibleInstances()) {
        if (top == nullptr || popup->GetSceneObject().SiblingIndex() > top->GetSceneObject().SiblingIndex())
            top = popup;
    }
    return top;
}

bool PopupManager::CloseActual() {
    PopupBehaviour* top = GetActualInstance();
    if (top == nullptr)
        return false;
    // True means that a top popup was asked to close, not that it did: a game popup whose
    // TUTORIAL_IsClosable is false ignores the request.
    top->OnClosePopup();
    return true;
}

}  // namespace Tavlin
