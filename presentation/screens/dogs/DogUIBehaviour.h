#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "model/EntityInstanceData.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace Engine

namespace Tavlin {

class EntityViewBehaviour;
class IconProfessionBehaviour;

// The large picture of one dog: its model in the dog view (or, when the dog has no model, its
// picture), its name, rarity stars and the professions its rarity opens.
class DogUIBehaviour : public BaseBehaviour {
public:
    Engine::Ref<Tavlin::EntityViewBehaviour> EntityViewBehaviour;
    Engine::Ref<Engine::Image> EntityImage;
    Engine::Ref<Engine::TextLabel> Name;
    Engine::Ref<IconProfessionBehaviour> Profession1;
    Engine::Ref<IconProfessionBehaviour> Profession2;
    Engine::Ref<IconProfessionBehaviour> Profession3;
    Engine::Ref<Engine::SceneObject> Rarity1;
    Engine::Ref<Engine::SceneObject> Rarity2;
    Engine::Ref<Engine::SceneObject> Rarity3;

    void SetData(std::optional<EntityInstanceData> entityInstanceData);
    void Refresh();
    const std::optional<EntityInstanceData>& EntityInstance() const { return _entityInstanceData; }

private:
    std::optional<EntityInstanceData> _entityInstanceData;
    // The dog whose model stands in the view, so redrawing the same dog keeps its animation going.
    std::optional<EntityInstanceData> _modelShown;
};

}  // namespace Tavlin
