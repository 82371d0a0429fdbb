/*
 * Finds the popup object for a requested type and keeps one container linked to one manager. On
 * waking, the container records the popups among its children and announces itself to the
 * provider. Later requests are answered from that list first and then from the templates, and a
 * copy built from a template joins the list. The provider keeps the active manager and container
 * as static state, so either may register first and the second completes the link. The container
 * also passes a back press to its topmost visible popup.
 */
#include "presentation/popups/PopupParentBehaviour.h"

#include <stdexcept>

#include "engine/base/LogSink.h"
#include "engine/core/ComponentTypeRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/runtime/DisplaySystem.h"
#include "presentation/popups/PopupManager.h"

namespace Tavlin {

void PopupParentBehaviour::AddPopupTemplate(std::shared_ptr<const Engine::ObjectTemplate> popupTemplate) {
    // A null template is dropped here, because the lookup in GetPopupOfType dereferences its
    // entries without a check.
    if (popupTemplate)
        _popupTemplates.push_back(std::move(popupTemplate));
}

void PopupParentBehaviour::Awake() {
    for (PopupBehaviour* popup : GetSceneObject().GetComponentsInChildren<PopupBehaviour>(true))
        PopupControllers.emplace_back(*popup);
    PopupManagerProvider::RegisterBehaviour(*this);
    if (PopupControllers.empty() && _popupTemplates.empty())
        Engine::LogSink::Write(Engine::LogKind::Error,
                               "The PopupParentController object does not have pupup controller childs\r\n"
                               "                nor prefabs assigned in the inspector");
}

void PopupParentBehaviour::Update() {
    auto* display = GetWorld().GetService<Engine::DisplaySystem>();
    if (display == nullptr || !display->Input().BackPressed())
        return;
    // The highest sibling index wins: of visible popups at 2 and 5, the one at 5 gets the press.
    // Entries whose popup is gone give null and are skipped.
    PopupBehaviour* top = nullptr;
    for (const auto& known : PopupControllers) {
        PopupBehaviour* popup = known.Get();
        if (popup != nullptr && popup->IsVisible() &&
            (top == nullptr || popup->GetSceneObject().SiblingIndex() > top->GetSceneObject().SiblingIndex()))
            top = popup;
    }
    if (top != nullptr)
        top->OnBackButtonPressed();
}

PopupBehaviour& PopupParentBehaviour::GetPopupOfType(std::type_index type) {
    for (const auto& known : PopupControllers) {
        PopupBehaviour* popup = known.Get();
        // The object's dynamic type must match exactly, so a popup derived from the requested type
        // is passed over.
        if (popup != nullptr && std::type_index(typeid(*popup)) == type)
            return *popup;
    }
    // The first matching template in order of adding is used. Its copy is then found by the loop
    // above, so a second copy is built only once the first is gone.
    for (const auto& popupTemplate : _popupTemplates) {
        if (popupTemplate->Facts.RootHas(type))
            return InstantiateFromTemplate(*popupTemplate, type);
    }
    throw std::runtime_error("No Popup class of " + Engine::ComponentTypeRegistry::ReadableName(type) +
                             " has ever been added to the scene or prefabs");
}

PopupBehaviour& PopupParentBehaviour::InstantiateFromTemplate(const Engine::ObjectTemplate& popupTemplate,
                                                              std::type_index type) {
    Engine::SceneObject& copy = GetWorld().Instantiate(popupTemplate, &GetSceneObject(), false);
    PopupBehaviour* popup = nullptr;
    for (PopupBehaviour* candidate : copy.GetComponents<PopupBehaviour>()) {
        if (std::type_index(typeid(*candidate)) == type)
            popup = candidate;
    }
    // The declared facts promised this type but the built object lacks it. The copy is destroyed
    // before the throw, so no stray child stays under the container.
    if (popup == nullptr) {
        GetWorld().Destroy(copy);
        throw std::runtime_error("The popup template \"" + popupTemplate.Name + "\" does not build a " +
                                 Engine::ComponentTypeRegistry::ReadableName(type));
    }
    PopupControllers.emplace_back(*popup);
    UpdateInstanceLayout(popupTemplate, copy);
    // The copy is handed back inactive, so asking for a popup does not display it; the caller has
    // to open it.
    copy.SetActive(false);
    return *popup;
}

void PopupParentBehaviour::UpdateInstanceLayout(const Engine::ObjectTemplate& popupTemplate,
                                                Engine::SceneObject& instance) {
    Engine::RectTransform* rect = instance.GetRectTransform();
    if (rect == nullptr) {
        Engine::LogSink::Write(
            Engine::LogKind::Error,
            "The popup template has no rectangular layout transform: " + popupTemplate.Name);
        return;
    }
    // The copy was placed under the container with the local values its template built (anchored
    // position, size, scale), so only the name is left to match.
    instance.SetName(popupTemplate.Name);
}

void PopupManagerProvider::RegisterBehaviour(PopupParentBehaviour& behaviour) {
    ActiveBehaviour = behaviour;
    if (ActiveManager != nullptr) {
        ActiveManager->RegisterBehaviour(behaviour);
        return;
    }
    // A container without any manager (a scene shown without the game's contexts) gets one of its own;
    // it registers itself and so is wired to this container.
    OwnManager() = std::make_unique<PopupManager>();
}

std::unique_ptr<PopupManager>& PopupManagerProvider::OwnManager() {
    static std::unique_ptr<PopupManager> manager;
    return manager;
}

void PopupManagerProvider::RegisterPopupManager(PopupManager& manager) {
    // A manager from elsewhere replaces the owned one. A fallback registering from its own
    // constructor is not stored yet, so it never resets itself here.
    if (auto& own = OwnManager(); own && own.get() != &manager)
        own.reset();
    ActiveManager = &manager;
    if (PopupParentBehaviour* behaviour = ActiveBehaviour.Get())
        manager.RegisterBehaviour(*behaviour);
}

void PopupManagerProvider::UnregisterPopupManager(const PopupManager& manager) {
    // Only the active manager clears the pointer; one that was already replaced leaves its
    // successor in place.
    if (ActiveManager == &manager)
        ActiveManager = nullptr;
}

}  // namespace Tavlin
