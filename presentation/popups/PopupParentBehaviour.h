#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "presentation/popups/PopupBehaviour.h"

namespace Tavlin {

// The container of the framework popups: the popups among its children, and templates of popups
// instantiated under it the first time their type is asked for.
class PopupParentBehaviour : public Engine::Component {
public:
    // Every popup known: children found at creation, then those instantiated later.
    std::vector<Engine::Ref<PopupBehaviour>> PopupControllers;

    // Templates whose declared root carries the popup type (see TemplateFacts).
    void AddPopupTemplate(std::shared_ptr<const Engine::ObjectTemplate> popupTemplate);
    const std::vector<std::shared_ptr<const Engine::ObjectTemplate>>& PopupTemplates() const {
        return _popupTemplates;
    }

    // The popup of exactly that type: a known one, else a new copy of its template. Throws
    // std::runtime_error "No Popup class of <type> has ever been added to the scene or prefabs".
    PopupBehaviour& GetPopupOfType(std::type_index type);
    template <typename T>
    T& GetPopupOfType() {
        return static_cast<T&>(GetPopupOfType(std::type_index(typeid(T))));
    }

    PopupBehaviour& InstantiateFromTemplate(const Engine::ObjectTemplate& popupTemplate,
                                            std::type_index type);
    static void UpdateInstanceLayout(const Engine::ObjectTemplate& popupTemplate,
                                     Engine::SceneObject& instance);

protected:
    void Awake() override;
    // The back button closes the top visible popup.
    void Update() override;

private:
    std::vector<std::shared_ptr<const Engine::ObjectTemplate>> _popupTemplates;
};

class PopupManager;

// Where the active popup manager and container meet, whichever registers first.
class PopupManagerProvider {
public:
    static inline PopupManager* ActiveManager = nullptr;
    static inline Engine::Ref<PopupParentBehaviour> ActiveBehaviour;

    static void RegisterBehaviour(PopupParentBehaviour& behaviour);
    static void RegisterPopupManager(PopupManager& manager);
    // A manager that goes away stops being the active one.
    static void UnregisterPopupManager(const PopupManager& manager);

private:
    // The manager made for a container that found none.
    static std::unique_ptr<PopupManager>& OwnManager();
};

}  // namespace Tavlin
