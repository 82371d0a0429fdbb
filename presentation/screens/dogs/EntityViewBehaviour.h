#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/MathVector.h"
#include "engine/core/Ref.h"

namespace Engine {
class Camera;
class SceneObject;
class UiWorldView;
}  // namespace Engine

namespace Tavlin {

struct EntityInstanceData;

// Shows one dog model. In the world (a tutorial stage, say) the model stands under this object. On a UI
// world view (View set) the component builds its own little stage far from the laboratory: a root object
// "3DUI Stage <n>" with an orthographic camera that sees only the layer "3DUI", shown by the view. Every
// view takes the lowest free stage number, and stages stand StageSpacing apart, farther than any camera
// sees, so two views open at once never show each other's dogs even though all of them use "3DUI".
class EntityViewBehaviour : public Engine::Component {
public:
    static constexpr std::string_view Layer3DUI = "3DUI";
    static constexpr std::string_view StagePrefix = "3DUI Stage ";
    static constexpr Engine::Vector3 StageOrigin{-1000.0f, -1000.0f, 0.0f};
    static constexpr float StageSpacing = 100.0f;
    // The stage camera's half height; a model is 2 units tall with its feet at the stage's origin.
    static constexpr float StageViewHalfHeight = 1.15f;

    std::string Trigger;
    // The UI world view that shows this component's stage; empty for a view in the world.
    Engine::Ref<Engine::UiWorldView> View;

    // A copy of the template registered under graphics, placed under this view with its whole tree on
    // the layer; nullptr (nothing shown, logged once) when there is no such template. Replaces the model
    // shown before.
    Engine::SceneObject* AddEntity(std::string_view graphics, std::string_view layer);
    // The dog's model (its definition's Graphics), always on "3DUI".
    Engine::SceneObject* AddEntity(const EntityInstanceData& entityInstanceData, std::string_view layer);
    void RemoveEntity();
    void Rotate(bool value) { _isRotating = value; }
    void ResetRotation();
    void AddTable() {}

    Engine::SceneObject* EntityModel() const { return _entityModelInstance.Get(); }
    // The stage number of a UI view (-1 before the stage is built or in the world).
    int StageIndex() const { return _stageIndex; }
    Engine::Camera* StageCamera() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Where models go: the stage's anchor for a UI view, else this object.
    Engine::SceneObject& Anchor();
    void EnsureStage();

    bool _isRotating = false;
    Engine::Ref<Engine::SceneObject> _entityModelInstance;
    Engine::Ref<Engine::SceneObject> _stage;
    Engine::Ref<Engine::SceneObject> _stageAnchor;
    Engine::Ref<Engine::Camera> _stageCamera;
    int _stageIndex = -1;
};

}  // namespace Tavlin
