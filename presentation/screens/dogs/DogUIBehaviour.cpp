/*
 * Draws one dog, or the empty state, from a copy kept by SetData. Refresh first hides the
 * profession slots, then either clears the rest or fills in the name, stars, professions and
 * model. The flat picture is decided last because it depends on whether the view got a model. Each
 * referenced widget is checked before use, so a layout may leave some out.
 */
#include "presentation/screens/dogs/DogUIBehaviour.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "presentation/screens/dogs/DogGraphics.h"
#include "presentation/screens/dogs/EntityViewBehaviour.h"
#include "presentation/screens/dogs/IconProfessionBehaviour.h"

namespace Tavlin {

namespace {

void SetActive(const Engine::Ref<Engine::SceneObject>& object, bool active) {
    if (Engine::SceneObject* target = object.Get())
        target->SetActive(active);
}

void HideSlot(const Engine::Ref<IconProfessionBehaviour>& slot) {
    if (IconProfessionBehaviour* icon = slot.Get())
        icon->GetSceneObject().SetActive(false);
}

void ShowSlot(const Engine::Ref<IconProfessionBehaviour>& slot, const std::string& skill) {
    if (IconProfessionBehaviour* icon = slot.Get())
        icon->SetData(ParseProfession(skill));
}

// Only the instance and definition ids count, so a dog whose rarity changed keeps its standing
// model while its stars are redrawn.
bool SameDog(const std::optional<EntityInstanceData>& a, const EntityInstanceData& b) {
    return a && a->InstanceId == b.InstanceId && a->DefId == b.DefId;
}

}  // namespace

void DogUIBehaviour::SetData(std::optional<EntityInstanceData> entityInstanceData) {
    _entityInstanceData = std::move(entityInstanceData);
    Refresh();
}

void DogUIBehaviour::Refresh() {
    // The member EntityViewBehaviour hides the class of the same name here, hence the qualified
    // type.
    Tavlin::EntityViewBehaviour* view = EntityViewBehaviour.Get();
    HideSlot(Profession1);
    HideSlot(Profession2);
    HideSlot(Profession3);
    if (!_entityInstanceData) {
        if (Engine::Image* image = EntityImage.Get())
            image->GetSceneObject().SetActive(false);
        if (Engine::TextLabel* name = Name.Get())
            name->SetText("");
        SetActive(Rarity1, false);
        SetActive(Rarity2, false);
        SetActive(Rarity3, false);
        if (view != nullptr)
            view->RemoveEntity();
        // Forgotten together with the removed model, so the same dog shown again later gets its
        // model added anew.
        _modelShown.reset();
        return;
    }
    const EntityInstanceData& dog = *_entityInstanceData;
    const StructDog* row = dog.DefData();
    const int rarity = dog.Rarity;
    if (Engine::TextLabel* name = Name.Get())
        name->SetText(row != nullptr ? row->Name : std::string());
    // The stars add up: rarity 2 lights the first two and, below, opens the first two professions.
    SetActive(Rarity1, rarity >= 1);
    SetActive(Rarity2, rarity >= 2);
    SetActive(Rarity3, rarity >= 3);
    if (row != nullptr) {
        if (rarity >= 1)
            ShowSlot(Profession1, row->Skill1);
        if (rarity >= 2)
            ShowSlot(Profession2, row->Skill2);
        if (rarity >= 3)
            ShowSlot(Profession3, row->Skill3);
    }
    // The living model stands in the view; the flat picture is there for a dog without a model.
    bool hasModel = false;
    if (view != nullptr) {
        // The ids alone are not enough: _modelShown is set even when AddEntity returned nullptr,
        // so the view must also hold a model for it to be reused.
        if (SameDog(_modelShown, dog) && view->EntityModel() != nullptr) {
            hasModel = true;
        } else {
            hasModel = view->AddEntity(dog, Tavlin::EntityViewBehaviour::Layer3DUI) != nullptr;
            _modelShown = dog;
        }
    }
    if (Engine::Image* image = EntityImage.Get()) {
        // The sprite is not looked up while a model stands, so a dog with a model but no picture
        // logs no missing sprite here.
        auto sprite = hasModel ? nullptr : DogGraphics::FullSprite(row);
        image->SetSprite(sprite);
        image->GetSceneObject().SetActive(sprite != nullptr);
    }
}

}  // namespace Tavlin
