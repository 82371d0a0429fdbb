/*
 * Puts a single dog model on show, either under this object or on a private stage filmed for a UI
 * view, and can turn it slowly. EnsureStage builds the stage once, from Awake or on the first use
 * of Anchor, which is where models are attached. AddEntity clears the old model before it
 * instantiates the new one. Rotation is applied to the anchor rather than the model, so an angle
 * outlives a change of model until ResetRotation is called.
 */
#include "presentation/screens/dogs/EntityViewBehaviour.h"

#include <functional>

#include "definitions/DefinitionRows.h"
#include "engine/core/MathQuaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/UiWorldView.h"
#include "engine/world/Camera.h"
#include "model/EntityInstanceData.h"
#include "presentation/screens/dogs/DogGraphics.h"

namespace Tavlin {

namespace {

void SetLayerRecursively(Engine::SceneObject& object, std::string_view layer) {
    object.SetLayer(std::string(layer));
    for (int i = 0; i < object.ChildCount(); ++i)
        SetLayerRecursively(object.GetChild(i), layer);
}

}  // namespace

void EntityViewBehaviour::Awake() {
    if (View)
        EnsureStage();
}

void EntityViewBehaviour::EnsureStage() {
    // Makes repeated calls harmless, and lets a View assigned after Awake still get its stage.
    if (_stage || !View)
        return;
    Engine::World& world = GetSceneObject().GetWorld();
    int index = 0;
    // Finds the lowest free number: with stages 0 and 2 present it stops at 1, and that stage
    // stands at x = -1000 + 100 * 1 = -900.
    while (world.FindObject("/" + std::string(StagePrefix) + std::to_string(index)) != nullptr)
        ++index;
    _stageIndex = index;
    Engine::SceneObject& stage = world.CreateObject(std::string(StagePrefix) + std::to_string(index));
    stage.SetLayer(std::string(Layer3DUI));
    stage.GetTransform().SetPosition(StageOrigin +
                                     Engine::Vector3{StageSpacing * static_cast<float>(index), 0, 0});
    Engine::SceneObject& anchor = world.CreateObject("Entity", &stage);
    anchor.SetLayer(std::string(Layer3DUI));
    Engine::SceneObject& cameraObject = world.CreateObject("Camera", &stage);
    cameraObject.SetLayer(std::string(Layer3DUI));
    cameraObject.GetTransform().SetLocalPosition({0, 1.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.Orthographic = true;
    // With the camera at height 1 this shows heights from -0.15 to 2.15, which leaves a margin of
    // 0.15 above and below a model 2 units tall.
    camera.OrthographicSize = StageViewHalfHeight;
    camera.IsMainCamera = false;
    camera.ClearFlags = Engine::CameraClearFlags::DepthOnly;
    camera.CullingMask = Engine::LayerMask::Only({Layer3DUI});
    View->SetCamera(&camera);
    _stage = stage;
    _stageAnchor = anchor;
    _stageCamera = camera;
}

Engine::Camera* EntityViewBehaviour::StageCamera() const {
    return _stageCamera.Get();
}

Engine::SceneObject& EntityViewBehaviour::Anchor() {
    EnsureStage();
    if (Engine::SceneObject* anchor = _stageAnchor.Get())
        return *anchor;
    return GetSceneObject();
}

Engine::SceneObject* EntityViewBehaviour::AddEntity(std::string_view graphics, std::string_view layer) {
    // Runs before the lookup, so an unknown name leaves the view empty instead of keeping the old
    // model.
    RemoveEntity();
    auto found = DogGraphics::ModelTemplate(graphics);
    if (!found)
        return nullptr;
    Engine::SceneObject& copy = GetSceneObject().GetWorld().Instantiate(*found, &Anchor());
    // The whole tree, not only the direct children: a part nested deeper would otherwise show on
    // the laboratory camera as well.
    SetLayerRecursively(copy, layer);
    _entityModelInstance = copy;
    return &copy;
}

Engine::SceneObject* EntityViewBehaviour::AddEntity(const EntityInstanceData& entityInstanceData,
                                                    std::string_view /*layer*/) {
    const StructDog* row = entityInstanceData.DefData();
    return AddEntity(row != nullptr ? std::string_view(row->Graphics) : std::string_view{}, Layer3DUI);
}

void EntityViewBehaviour::RemoveEntity() {
    if (Engine::SceneObject* model = _entityModelInstance.Get()) {
        // Out of the view at once: the destroy itself waits for the end of the frame.
        model->SetActive(false);
        GetSceneObject().GetWorld().Destroy(*model);
    }
    // Cleared at once, so that EntityModel does not hand out an object that is waiting to be
    // destroyed.
    _entityModelInstance = {};
    _isRotating = false;
}

void EntityViewBehaviour::ResetRotation() {
    Anchor().GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, 180, 0));
    _isRotating = false;
}

void EntityViewBehaviour::Update() {
    // A degree a frame at the 60 frames a second it was made for; a speed in frames would follow the
    // frame rate.
    constexpr float DegreesPerSecond = 60.0f;
    // Scaled by the frame time: a frame of 0.05 seconds turns the anchor 3 degrees, and a full
    // turn takes 6 seconds.
    if (_isRotating)
        Anchor().GetTransform().Rotate({0, 1, 0}, DegreesPerSecond * GetWorld().GetTime().DeltaTime());
}

void EntityViewBehaviour::OnDestroy() {
    // The stage is a root object, not a child of this one, so it has to be destroyed explicitly. A
    // view in the world has none.
    if (Engine::SceneObject* stage = _stage.Get())
        GetSceneObject().GetWorld().Destroy(*stage);
}

}  // namespace Tavlin
