#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Tavlin::Utils {

// Components that want to know when they leave or enter the pool.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnRetrieveFromPool() = 0;
    virtual void OnReturnToPool() = 0;
};

// Reuses instances of templates instead of building new ones. Returned instances wait, inactive,
// under a hidden "PoolParent"; instances destroyed meanwhile are dropped when met. One pool per
// process, main thread only.
class ObjectPool {
public:
    // An instance of the template's main component T under the parent: a pooled one when one is alive,
    // else a new one. nullptr when the template has no T.
    template <typename T>
    static T* RetrieveInstanceFromPool(Engine::SceneObject& parent,
                                       const std::shared_ptr<const Engine::ObjectTemplate>& objectTemplate) {
        return dynamic_cast<T*>(Retrieve(parent, objectTemplate, typeid(T)));
    }
    static void ReturnInstanceToPool(Engine::Component* instance,
                                     const std::shared_ptr<const Engine::ObjectTemplate>& objectTemplate);
    template <typename T>
    static void ReturnInstancesToPool(const std::vector<T*>& instances,
                                      const std::shared_ptr<const Engine::ObjectTemplate>& objectTemplate) {
        for (T* instance : instances)
            ReturnInstanceToPool(instance, objectTemplate);
    }
    // Every active T on the parent and below it.
    template <typename T>
    static void ReturnChildrenInstancesToPool(
        Engine::SceneObject& parent, const std::shared_ptr<const Engine::ObjectTemplate>& objectTemplate) {
        ReturnInstancesToPool(parent.GetComponentsInChildren<T>(), objectTemplate);
    }
    static void AssertPoolAndStackExists(Engine::World& world,
                                         const std::shared_ptr<const Engine::ObjectTemplate>& objectTemplate);
    // Instances waiting for the template (alive or not).
    static std::size_t PooledCount(const std::shared_ptr<const Engine::ObjectTemplate>& objectTemplate);

private:
    using Stacks = std::map<std::weak_ptr<const Engine::ObjectTemplate>,
                            std::vector<Engine::Ref<Engine::Component>>, std::owner_less<>>;
    static Engine::Component* Retrieve(Engine::SceneObject& parent,
                                       const std::shared_ptr<const Engine::ObjectTemplate>& objectTemplate,
                                       const std::type_info& type);
    static Stacks& ComponentPool();
    static Engine::Ref<Engine::SceneObject>& PoolParent();
};

}  // namespace Tavlin::Utils
