/*
 * Drives a world with random changes made from inside its own callbacks and checks the order of
 * those callbacks. Each Chaos component owns a numbered entry in the ledger of a shared Stress
 * object; its hooks check and update that entry, then hand over to Mutate, which may carry out one
 * random operation through Act. Those operations can call further hooks, so the calls nest up to a
 * fixed depth. Every seed gets its own world, and the ledger is added up only after that world has
 * been destroyed.
 */
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "support/LogCapture.h"

// Components that change the tree from inside every hook they get: create, destroy, re-parent,
// (de)activate, add and remove components, instantiate templates, load and unload scenes, start routines.
// Run under ASan this finds dangling pointers; the ledger checks that the hooks stay balanced whatever
// happens: every OnEnable has its OnDisable, every awoken component is destroyed exactly once, nothing
// runs Update before Start or after its destruction, and every component is freed with the world.

namespace {

// Kept outside the component, so that the counts can still be read when the component itself is
// gone.
struct HookCounts {
    int Awake = 0;
    int Enable = 0;
    int Disable = 0;
    int Start = 0;
    int Destroy = 0;
    bool Freed = false;
};

class Chaos;

class Stress {
public:
    // The seed fixes the whole sequence of draws, so the seed named in a failure message is the
    // handle for running that case again.
    explicit Stress(unsigned seed) : _random(seed) {}

    // Has to run before Populate or any hook, which use _world unchecked. The builders registered
    // here capture this, so the Stress object must outlive the world.
    void Attach(Engine::World& world) {
        _world = &world;
        world.Templates().Register("Stress/Tree", [this](Engine::SceneObject& root) {
            AddChaos(root);
            auto& child = _world->CreateObject("Leaf", &root);
            AddChaos(child);
            // Half of the copies carry an inactive leaf, which brings in components that are
            // created but not enabled.
            if (Below(2) == 0)
                child.SetActive(false);
        });
        for (const char* name : {"S0", "S1", "S2"}) {
            world.Scenes().RegisterScene(name, [this](Engine::World& sceneWorld, const Engine::Scene&) {
                for (int i = 0; i < 3; ++i) {
                    auto& object = sceneWorld.CreateObject("Scene" + std::to_string(i));
                    AddChaos(object);
                    Remember(object);
                }
            });
        }
    }

    // Defined after Chaos, as adding the component needs the complete type.
    Chaos& AddChaos(Engine::SceneObject& object);
    // From outside any hook: tops the tree up when destroys have thinned it out.
    void Populate() {
        std::erase_if(_objects, [](const auto& ref) { return !ref.IsAlive(); });
        // Aims at 12 living objects. The ledger never shrinks, so 1200 bounds the components ever
        // made, not those alive. It also ends this loop: a hook may destroy a new object at once,
        // but each pass still adds an entry.
        while (_objects.size() < 12 && Ledger.size() < 1200) {
            auto& object = _world->CreateObject("Fresh", AnyObject());
            AddChaos(object);
            Remember(object);
        }
    }
    void Mutate(Chaos& self);
    // Collected instead of failed on the spot, so that hooks deep inside the engine simply carry
    // on and the test reports at the end.
    void Violation(std::string text) { Violations.push_back(std::move(text)); }

    // Entries are appended and never removed, so a component's id stays its index for good.
    // Growing a deque at the end also leaves references to existing entries valid while nested
    // hooks add more.
    std::deque<HookCounts> Ledger;
    std::vector<std::string> Violations;

private:
    friend class Chaos;

    // Gives 0 to n - 1, so n must be at least 1; callers picking from a list rule out an empty one
    // first.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_random); }
    void Remember(Engine::SceneObject& object) {
        std::erase_if(_objects, [](const auto& ref) { return !ref.IsAlive(); });
        _objects.emplace_back(object);
    }
    // Dead references are dropped before the draw, so the result is a living object, or null when
    // none is left. As a parent, null means a root.
    Engine::SceneObject* AnyObject() {
        std::erase_if(_objects, [](const auto& ref) { return !ref.IsAlive(); });
        if (_objects.empty())
            return nullptr;
        return _objects[static_cast<std::size_t>(Below(static_cast<int>(_objects.size())))].Get();
    }
    void Act(Chaos& self);

    std::mt19937 _random;
    Engine::World* _world = nullptr;
    std::vector<Engine::Ref<Engine::SceneObject>> _objects;
    // Number of Act calls in progress, shared by all components, since one component's hook can
    // set off another's.
    int _depth = 0;
};

class Chaos : public Engine::Component {
public:
    Chaos(Stress& stress, std::size_t id) : _stress(stress), _id(id) {}
    // Writes to the ledger even while the world is being torn down, another reason for Stress to
    // outlive the world.
    ~Chaos() override { Counts().Freed = true; }

    bool Running() const { return Counts().Enable > Counts().Disable; }

protected:
    void Awake() override {
        // The count goes up before Mutate runs, because the mutation may bring on further hooks
        // for this same component.
        if (Counts().Awake++ != 0)
            _stress.Violation("Awake twice");
        _stress.Mutate(*this);
    }
    void OnEnable() override {
        if (Counts().Awake != 1 || Counts().Destroy != 0 || Running())
            _stress.Violation("OnEnable out of order");
        // Counted before mutating: if the mutation disables this component, its OnDisable finds
        // Enable 1 and Disable 0, and is in order. Counted afterwards, the nested OnDisable would
        // be reported as having no OnEnable.
        ++Counts().Enable;
        _stress.Mutate(*this);
    }
    void Start() override {
        if (Counts().Start++ != 0 || !Running() || Counts().Destroy != 0)
            _stress.Violation("Start out of order");
        _stress.Mutate(*this);
    }
    void Update() override {
        if (Counts().Start != 1 || !Running() || Counts().Destroy != 0)
            _stress.Violation("Update out of order");
        _stress.Mutate(*this);
    }
    void LateUpdate() override {
        if (Counts().Start != 1 || !Running() || Counts().Destroy != 0)
            _stress.Violation("LateUpdate out of order");
        _stress.Mutate(*this);
    }
    void OnDisable() override {
        if (!Running())
            _stress.Violation("OnDisable without OnEnable");
        // Marks the component as stopped before mutating, so a nested OnEnable is accepted as a
        // new start and not reported as a second one.
        ++Counts().Disable;
        _stress.Mutate(*this);
    }
    void OnDestroy() override {
        // Not being Running is required here, so an enabled component must have had its OnDisable
        // before its OnDestroy.
        if (Counts().Destroy++ != 0 || Counts().Awake != 1 || Running())
            _stress.Violation("OnDestroy out of order");
        _stress.Mutate(*this);
    }
    void OnApplicationPause(bool) override {
        if (!Running() || Counts().Destroy != 0)
            _stress.Violation("OnApplicationPause while not running");
        _stress.Mutate(*this);
    }

private:
    // Looked up afresh on each call. It can hand out a writable entry from a const method because
    // the ledger belongs to Stress and is reached through a reference.
    HookCounts& Counts() const { return _stress.Ledger[_id]; }

    Stress& _stress;
    std::size_t _id;
};

Engine::Routine Wandering(Stress& stress, Chaos& self) {
    for (int i = 0; i < 3; ++i) {
        // Waits for a frame, then 0.05 seconds, then a frame. At 1/30 of a second per step the
        // middle wait is longer than one frame, so the tree has time to change around the sleeping
        // routine.
        if (i % 2 == 0) {
            co_await Engine::NextFrame{};
        } else {
            co_await Engine::WaitSeconds(0.05);
        }
        // The routine ends with its component, so self is alive whenever the routine runs.
        if (!self.IsAlive())
            stress.Violation("Routine resumed after its owner was destroyed");
        stress.Mutate(self);
    }
}

Chaos& Stress::AddChaos(Engine::SceneObject& object) {
    // The entry must exist before the component does, as its hooks look it up by id. The id is
    // fixed before AddComponent runs, so components added by nested hooks take later numbers. The
    // limit of 1200 is left to the callers.
    Ledger.emplace_back();
    return object.AddComponent<Chaos>(*this, Ledger.size() - 1);
}

void Stress::Mutate(Chaos& self) {
    // Bounded, so that hooks calling hooks calling hooks end.
    if (_depth >= 3 || Below(2) != 0)
        return;
    // Raised before acting so that hooks called from within see the deeper level; the outermost
    // action runs at depth 1 and the deepest at 3.
    ++_depth;
    Act(self);
    --_depth;
}

void Stress::Act(Chaos& self) {
    Engine::World& world = *_world;
    const bool roomForMore = Ledger.size() < 1200;
    // Making things is drawn more often than the rest, so that the population keeps up with the destroys.
    const int draw = Below(21);
    // Draws 0 to 16 pick their own case. Of the other four, 18 and 20 go to case 0, and 17 and 19
    // to case 6, so each of those two has 3 chances in 21 and the rest have 1.
    switch (draw < 17 ? draw : (draw % 2 == 0 ? 0 : 6)) {
        case 0:
            if (roomForMore) {
                auto& object = world.CreateObject("Made", Below(2) == 0 ? AnyObject() : nullptr);
                AddChaos(object);
                Remember(object);
            }
            break;
        case 1:
            if (auto* object = AnyObject())
                world.Destroy(*object, Below(3) == 0 ? 0.05f : 0.0f);
            break;
        case 2:
            if (auto* object = AnyObject(); object != nullptr && roomForMore)
                AddChaos(*object);
            break;
        case 3:
            // The component drawn may well be the one whose hook is running now.
            if (auto* object = AnyObject()) {
                const auto components = object->GetComponents<Chaos>();
                if (!components.empty())
                    object->RemoveComponent(
                        *components[static_cast<std::size_t>(Below(static_cast<int>(components.size())))]);
            }
            break;
        case 4:
            if (auto* object = AnyObject())
                object->SetActive(!object->ActiveSelf());
            break;
        case 5:
            // The new parent is drawn without a look at the tree, so it can be the object itself
            // or one of its descendants; such moves are expected to be refused.
            if (auto* object = AnyObject())
                object->SetParent(Below(3) == 0 ? nullptr : AnyObject(), Below(2) == 0);
            break;
        case 6:
            if (roomForMore) {
                // The copy may come back null, so it is remembered only when there is one.
                if (auto* copy = world.Instantiate("Stress/Tree", AnyObject(), Below(2) == 0))
                    Remember(*copy);
            }
            break;
        case 7:
            if (auto* object = AnyObject()) {
                for (auto* component : object->GetComponents<Chaos>())
                    component->SetEnabled(!component->Enabled());
            }
            break;
        case 8:
            // Only one draw in four loads a scene, as each load brings three more objects.
            if (Below(4) == 0) {
                const char* names[] = {"S0", "S1", "S2"};
                world.Scenes().LoadSceneAsync(names[Below(3)], Below(3) == 0
                                                                   ? Engine::LoadSceneMode::Single
                                                                   : Engine::LoadSceneMode::Additive);
            }
            break;
        case 9: {
            const auto loaded = world.Scenes().LoadedScenes();
            if (!loaded.empty())
                world.Scenes().UnloadSceneAsync(
                    loaded[static_cast<std::size_t>(Below(static_cast<int>(loaded.size())))]);
            break;
        }
        case 10:
            if (auto* object = AnyObject())
                world.DontDestroyOnLoad(*object);
            break;
        case 11:
            // The routine is owned by self, and is started only while its object is active.
            if (self.GetSceneObject().ActiveInHierarchy())
                self.StartRoutine(Wandering(*this, self));
            break;
        case 12:
            if (auto* object = AnyObject())
                object->SetSiblingIndex(Below(4));
            break;
        case 13:
            // Destroys the very object whose hook is on the stack, the hardest case for whoever
            // called that hook.
            world.Destroy(self.GetSceneObject());
            break;
        case 14:
            if (auto* object = AnyObject()) {
                if (auto* component = object->GetComponent<Chaos>())
                    world.Destroy(*component, Below(2) == 0 ? 0.05f : 0.0f);
            }
            break;
        case 15:
            // The transform is swapped for a rectangular one in the middle of whatever walk is going on.
            if (auto* object = AnyObject())
                object->UseRectTransform();
            break;
        case 16:
            // Only from a hook's own mutation: every component answers, so nesting it would fan out.
            if (_depth == 1)
                world.SendApplicationPause(Below(2) == 0);
            break;
        default:
            break;
    }
}

TEST(TreeMutationStress, HooksStayBalancedWhileHooksRewriteTheTree) {
    TavlinTest::LogCapture quiet;  // refused moves log errors; they are expected here
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // Declared outside the block below: the world's destruction still calls hooks and
        // destructors that write to this ledger.
        Stress stress(seed);
        {
            Engine::World world;
            stress.Attach(world);
            world.Scenes().LoadSceneAsync("S0");
            // 60 steps of 1/30 second make two seconds, long enough for the 0.05 second destroys
            // and waits to run out many times over.
            for (int frame = 0; frame < 60; ++frame) {
                stress.Populate();
                world.StepFrame(1.0 / 30.0);
            }
        }
        // Read after the world has gone, when every OnDisable, OnDestroy and destructor has had
        // its chance to run.
        for (std::size_t id = 0; id < stress.Ledger.size(); ++id) {
            const HookCounts& counts = stress.Ledger[id];
            if (counts.Enable != counts.Disable)
                stress.Violation("component " + std::to_string(id) + ": OnEnable " +
                                 std::to_string(counts.Enable) + " times, OnDisable " +
                                 std::to_string(counts.Disable) + " times");
            // Comparing the two counts also covers a component that never awoke: with 0 and 0 it
            // passes, but an OnDestroy without an Awake fails.
            if (counts.Destroy != counts.Awake)
                stress.Violation("component " + std::to_string(id) +
                                 ": awoken but not destroyed (or the reverse)");
            if (!counts.Freed)
                stress.Violation("component " + std::to_string(id) + " outlived its world");
        }
        // Stops at the first bad seed. The message, with its call to front(), is evaluated only on
        // failure, when the list is not empty.
        ASSERT_TRUE(stress.Violations.empty()) << "seed " << seed << ": " << stress.Violations.size()
                                               << " violations, first: " << stress.Violations.front();
    }
}

}  // namespace
