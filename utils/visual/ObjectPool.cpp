/*
 * Recycles components per object template. Returned instances are parked under an inactive holder
 * object and their references pushed on that template's stack; Retrieve pops the latest one still
 * alive, or instantiates the template when none is left. The stacks and the holder are
 * function-local statics, so all callers share them.
 */
#include "utils/visual/ObjectPool.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "utils/visual/SceneObjectUtils.h"

namespace Tavlin::Utils {

ObjectPool::Stacks& ObjectPool::ComponentPool() {
    static Stacks pool;
    return pool;
}

Engine::Ref<Engine::SceneObject>& ObjectPool::PoolParent() {
    static Engine::Ref<Engine::SceneObject> parent;
    return parent;
}

void ObjectPool::AssertPoolAndStackExists(
    Engine::World& world, const std::shared_ptr<const Engine::ObjectTemplate>& objectTemplate) {
    Engine::Ref<Engine::SceneObject>& holder = PoolParent();
    // A holder that is gone or belongs to another world is replaced. The stacks are not cleared
    // with it, so Retrieve has to check each reference.
    if (!holder || &holder->GetWorld() != &world) {
        Engine::SceneObject& made = world.CreateObject("PoolParent");
        made.SetActive(false);
        world.DontDestroyOnLoad(made);
        holder = &made;
    }
    // The lookup itself adds an empty stack for a template seen for the first time.
    ComponentPool()[objectTemplate];
}

std::size_t ObjectPool::PooledCount(const std::shared_ptr<const Engine::ObjectTemplate>& objectTemplate) {
    // Unlike operator[], find adds no stack; the count can include instances destroyed while
    // parked.
    const auto found = ComponentPool().find(objectTemplate);
    return found != ComponentPool().end() ? found->second.size() : 0;
}

Engine::Component* ObjectPool::Retrieve(Engine::SceneObject& parent,
                                        const std::shared_ptr<const Engine::ObjectTemplate>& objectTemplate,
                                        const std::type_info& type) {
    AssertPoolAndStackExists(parent.GetWorld(), objectTemplate);
    auto& stack = ComponentPool()[objectTemplate];
    while (!stack.empty()) {
        Engine::Component* instance = stack.back().Get();
        stack.pop_back();
        if (instance == nullptr)
            continue;  // destroyed while it waited
        // The hook runs before the instance leaves the holder; a freshly instantiated one does not
        // get this call.
        if (auto* poolable = dynamic_cast<IPoolable*>(instance))
            poolable->OnRetrieveFromPool();
        instance->GetSceneObject().SetParent(&parent, false);
        instance->GetTransform().SetLocalScale(Engine::Vector3::One());
        return instance;
    }
    Engine::SceneObject& made = SceneObjectUtils::InstantiateTemplate(parent, *objectTemplate);
    for (Engine::Component* component : made.Components()) {
        const Engine::Component& held = *component;
        // Exact type match: a component of a derived class is not accepted.
        if (typeid(held) == type)
            return component;
    }
    return nullptr;
}

void ObjectPool::ReturnInstanceToPool(Engine::Component* instance,
                                      const std::shared_ptr<const Engine::ObjectTemplate>& objectTemplate) {
    if (instance == nullptr)
        return;
    AssertPoolAndStackExists(instance->GetWorld(), objectTemplate);
    // The hook runs while the instance still has its old parent.
    if (auto* poolable = dynamic_cast<IPoolable*>(instance))
        poolable->OnReturnToPool();
    instance->GetSceneObject().SetParent(PoolParent().Get(), false);
    ComponentPool()[objectTemplate].push_back(instance);
}

}  // namespace Tavlin::Utils
