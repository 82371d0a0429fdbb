/*
 * Checks when components get their hooks as objects are created, activated, disabled, instantiated
 * and destroyed. Recorders write "<name>.<hook>" into a shared log, and Take returns and empties
 * it, so each comparison covers the calls since the last one. Activation hooks run inside the call
 * that causes them, Start and the updates run in StepFrame, and destruction requested by Destroy
 * waits for the end of a frame. The tests also follow Ref, which must read as gone once its target
 * is destroyed.
 */
#include <gtest/gtest.h>

#include "RecordingComponent.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "support/LogCapture.h"

namespace {

using EngineTest::CallLog;
using EngineTest::Recorder;
using Strings = std::vector<std::string>;

constexpr double Frame = 1.0 / 60.0;

// The test framework builds a new fixture for each test, so no object or log entry carries over.
// Members are destroyed in reverse order, which is why the log has to stand before the world.
class Lifecycle : public ::testing::Test {
protected:
    // Returns the calls logged since the last Take.
    Strings Take() {
        Strings taken = std::move(log);
        // Brings the moved-from log into a known empty state, and the recorders go on writing to
        // the same object.
        log.clear();
        return taken;
    }

    CallLog log;  // outlives the world, whose shutdown still records
    Engine::World world;
};

TEST_F(Lifecycle, CreatedActiveAwakesAtOnceAndStartsBeforeFirstUpdate) {
    auto& object = world.CreateObject("A");
    object.AddComponent<Recorder>(log, "A");
    EXPECT_EQ(Take(), (Strings{"A.Awake", "A.OnEnable"}));
    world.StepFrame(Frame);
    // Start comes in the first frame, ahead of Update; the second frame shows that it does not
    // come again.
    EXPECT_EQ(Take(), (Strings{"A.Start", "A.Update", "A.LateUpdate"}));
    world.StepFrame(Frame);
    EXPECT_EQ(Take(), (Strings{"A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, CreatedInactiveWaitsUntilActivated) {
    auto& object = world.CreateObject("A");
    // Deactivated before the recorder is added; otherwise Awake and OnEnable would run inside
    // AddComponent.
    object.SetActive(false);
    object.AddComponent<Recorder>(log, "A");
    world.StepFrame(Frame);
    EXPECT_TRUE(Take().empty());
    object.SetActive(true);
    EXPECT_EQ(Take(), (Strings{"A.Awake", "A.OnEnable"}));
    world.StepFrame(Frame);
    EXPECT_EQ(Take(), (Strings{"A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, DisabledComponentAwakesButStartsOnlyWhenEnabled) {
    auto& object = world.CreateObject("A");
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>(log, "A");
    recorder.SetEnabled(false);
    object.SetActive(true);
    // Awake depends on the object being active, not on the component being enabled, so it comes
    // alone here; OnEnable and Start follow once the component is switched on.
    EXPECT_EQ(Take(), (Strings{"A.Awake"}));
    world.StepFrame(Frame);
    EXPECT_TRUE(Take().empty());
    recorder.SetEnabled(true);
    world.StepFrame(Frame);
    EXPECT_EQ(Take(), (Strings{"A.OnEnable", "A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, InstantiatedUnderInactiveParentWaitsForParent) {
    auto& parent = world.CreateObject("Parent");
    parent.SetActive(false);
    // The builder fills the new root. The grandchild has to be created with that root as its
    // parent, or it would be active by itself and awake at once.
    Engine::ObjectTemplate child{"Child", [&](Engine::SceneObject& root) {
                                     root.AddComponent<Recorder>(log, "Child");
                                     auto& grandchild = world.CreateObject("Grandchild", &root);
                                     grandchild.AddComponent<Recorder>(log, "Grandchild");
                                 }};
    auto& copy = world.Instantiate(child, &parent);
    EXPECT_EQ(copy.Name(), "Child");
    EXPECT_TRUE(Take().empty());
    parent.SetActive(true);
    // Each object finishes Awake and OnEnable before the next one below it begins.
    EXPECT_EQ(Take(), (Strings{"Child.Awake", "Child.OnEnable", "Grandchild.Awake", "Grandchild.OnEnable"}));
}

TEST_F(Lifecycle, InstantiatedActiveAwakesWholeTreeInsideTheCall) {
    Engine::ObjectTemplate tree{"Tree", [&](Engine::SceneObject& root) {
                                    auto& child = world.CreateObject("Leaf", &root);
                                    child.AddComponent<Recorder>(log, "Leaf");
                                    // Added after the child: the root still awakes first (parents first).
                                    root.AddComponent<Recorder>(log, "Tree");
                                    // Still empty at the end of the builder: the hooks are held
                                    // back until the whole tree stands, which makes the
                                    // parents-first order possible.
                                    EXPECT_TRUE(log.empty());
                                }};
    world.Instantiate(tree);
    EXPECT_EQ(Take(), (Strings{"Tree.Awake", "Tree.OnEnable", "Leaf.Awake", "Leaf.OnEnable"}));
}

TEST_F(Lifecycle, DisableAndReenableObject) {
    auto& object = world.CreateObject("A");
    object.AddComponent<Recorder>(log, "A");
    world.StepFrame(Frame);
    Take();
    object.SetActive(false);
    EXPECT_EQ(Take(), (Strings{"A.OnDisable"}));
    world.StepFrame(Frame);
    EXPECT_TRUE(Take().empty());
    object.SetActive(true);
    world.StepFrame(Frame);
    // Awake and Start run once in a component's life.
    EXPECT_EQ(Take(), (Strings{"A.OnEnable", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifecycle, DeactivatingParentDisablesChildrenParentsFirst) {
    auto& parent = world.CreateObject("P");
    parent.AddComponent<Recorder>(log, "P");
    auto& child = world.CreateObject("C", &parent);
    child.AddComponent<Recorder>(log, "C");
    Take();
    parent.SetActive(false);
    EXPECT_EQ(Take(), (Strings{"P.OnDisable", "C.OnDisable"}));
    // ActiveSelf is the child's own switch, which the parent leaves alone; ActiveInHierarchy also
    // takes the parents into account.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
}

TEST_F(Lifecycle, DestroyDuringAnotherObjectsHookIsDeferredToEndOfFrame) {
    auto& killer = world.CreateObject("Killer");
    auto& victim = world.CreateObject("Victim");
    auto& killerRecorder = killer.AddComponent<Recorder>(log, "Killer");
    victim.AddComponent<Recorder>(log, "Victim");
    Engine::Ref<Engine::SceneObject> victimRef(victim);
    world.StepFrame(Frame);
    Take();
    // Killer was created first and is updated first, so the destroy is queued before Victim's turn
    // in the same frame.
    killerRecorder.OnUpdate = [&] {
        world.Destroy(victim);
        EXPECT_TRUE(victimRef.IsAlive());  // still there until the frame ends
    };
    world.StepFrame(Frame);
    // A destroy-queued object gets no further hooks of the frame except its destruction.
    EXPECT_EQ(Take(),
              (Strings{"Killer.Update", "Killer.LateUpdate", "Victim.OnDisable", "Victim.OnDestroy"}));
    EXPECT_FALSE(victimRef.IsAlive());
    EXPECT_EQ(victimRef.Get(), nullptr);
}

// Covers objects that are below a dying parent without having been queued themselves, both one
// that was there before and one moved in later during the frame.
TEST_F(Lifecycle, AnObjectBelowOneQueuedForDestroyGetsNoMoreHooksOfTheFrame) {
    auto& killer = world.CreateObject("Killer");
    auto& parent = world.CreateObject("Parent");
    auto& child = world.CreateObject("Child");
    child.SetParent(&parent, false);
    // Mover is created before Moved, although its recorder is added after. Its Update comes first,
    // so Moved already hangs below the dying parent when its own turn would come.
    auto& mover = world.CreateObject("Mover");
    auto& killerRecorder = killer.AddComponent<Recorder>(log, "Killer");
    child.AddComponent<Recorder>(log, "Child");
    auto& moved = world.CreateObject("Moved");
    moved.AddComponent<Recorder>(log, "Moved");
    auto& moverRecorder = mover.AddComponent<Recorder>(log, "Mover");
    world.StepFrame(Frame);
    Take();
    killerRecorder.OnUpdate = [&] { world.Destroy(parent); };
    // Moved below the dying parent after its destroy was queued: it goes with it.
    moverRecorder.OnUpdate = [&] { moved.SetParent(&child, false); };
    world.StepFrame(Frame);
    // Child and Moved get neither Update nor LateUpdate, and go at the end of the frame in
    // hierarchy order: Child, then Moved below it.
    EXPECT_EQ(Take(), (Strings{"Killer.Update", "Mover.Update", "Killer.LateUpdate", "Mover.LateUpdate",
                               "Child.OnDisable", "Child.OnDestroy", "Moved.OnDisable", "Moved.OnDestroy"}));
    // Both callbacks hold references to objects that are now destroyed, so they must not run in
    // the next frame.
    killerRecorder.OnUpdate = nullptr;
    moverRecorder.OnUpdate = nullptr;
    auto& later = world.CreateObject("Later");
    later.AddComponent<Recorder>(log, "Later");
    Take();
    world.StepFrame(Frame);
    // Start calls come before the updates of the frame, so Later.Start precedes even
    // Killer.Update. The survivors are updated as usual.
    EXPECT_EQ(Take(), (Strings{"Later.Start", "Killer.Update", "Mover.Update", "Later.Update",
                               "Killer.LateUpdate", "Mover.LateUpdate", "Later.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyWithDelayWaitsForGameTime) {
    auto& object = world.CreateObject("A");
    object.AddComponent<Recorder>(log, "A");
    Engine::Ref<Engine::SceneObject> ref(object);
    world.Destroy(object, 1.0f);
    // Nine steps of 0.1 make 0.9 seconds of game time, short of the delay of 1.0.
    for (int i = 0; i < 9; ++i)
        world.StepFrame(0.1);
    EXPECT_TRUE(ref.IsAlive());
    Take();
    // Two steps are taken because ten additions of 0.1 in floating point can stay just below 1.0;
    // the eleventh passes it for certain.
    world.StepFrame(0.1);
    world.StepFrame(0.1);
    EXPECT_FALSE(ref.IsAlive());
    const auto calls = Take();
    ASSERT_GE(calls.size(), 2u);
    // Updates may come before the end in these two frames, so just the last two calls are
    // compared.
    EXPECT_EQ(calls[calls.size() - 2], "A.OnDisable");
    EXPECT_EQ(calls.back(), "A.OnDestroy");
}

TEST_F(Lifecycle, DestroyedSubtreeRunsDisableThenDestroyParentsFirstAndRefsReadGone) {
    auto& parent = world.CreateObject("P");
    auto& parentRecorder = parent.AddComponent<Recorder>(log, "P");
    auto& child = world.CreateObject("C", &parent);
    auto& childRecorder = child.AddComponent<Recorder>(log, "C");
    Engine::Ref<Recorder> parentComponent(parentRecorder);
    Engine::Ref<Recorder> childComponent(childRecorder);
    Engine::Ref<Engine::SceneObject> childObject(child);
    Take();
    world.Destroy(parent);
    world.Destroy(child);  // already going with its parent: destroyed once
    world.StepFrame(Frame);
    // The parent runs both of its hooks before the child runs its own; it is not all OnDisable
    // calls first and then all OnDestroy calls.
    EXPECT_EQ(Take(), (Strings{"P.OnDisable", "P.OnDestroy", "C.OnDisable", "C.OnDestroy"}));
    EXPECT_FALSE(parentComponent);
    EXPECT_FALSE(childComponent);
    EXPECT_FALSE(childObject);
    EXPECT_EQ(world.FindObject("/P"), nullptr);
}

// An interface a component implements, first among its bases: a reference to it points elsewhere than
// the component's engine object, which is the one whose life it reads.
struct Numbered {
    virtual ~Numbered() = default;
    virtual int Number() const = 0;
    int Spare = 0;
};
class Badge : public Numbered, public Engine::Component {
public:
    int Number() const override { return 3; }
};

TEST_F(Lifecycle, RefsOfEveryKindReadTheirTargetUntilItIsDestroyedAndAfterItIsFreed) {
    auto& object = world.CreateObject("Holder");
    Badge& badge = object.AddComponent<Badge>();
    const Engine::Ref<Numbered> numbered(static_cast<Numbered&>(badge));
    const Engine::Ref<Numbered> copied = numbered;
    const Engine::Ref<Badge> component(badge);
    const Engine::Ref<Engine::SceneObject> holder(object);
    ASSERT_TRUE(numbered);
    EXPECT_EQ(numbered->Number(), 3);
    // Compared as untyped addresses, so the reference must give back the exact Numbered part of
    // the badge and not the start of another base.
    EXPECT_EQ(static_cast<const void*>(numbered.Get()),
              static_cast<const void*>(static_cast<Numbered*>(&badge)));
    EXPECT_TRUE(copied == numbered);
    // Watches the object's memory without keeping it alive. When it has expired, the checks below
    // read the references after the target is gone for good.
    std::weak_ptr<const Engine::EngineObject> memory = holder->weak_from_this();

    world.Destroy(object);
    EXPECT_TRUE(numbered && copied && component && holder) << "still there until the frame ends";
    world.StepFrame(Frame);
    EXPECT_TRUE(memory.expired()) << "the world freed it";
    EXPECT_FALSE(numbered);
    EXPECT_FALSE(copied);
    EXPECT_FALSE(component);
    EXPECT_FALSE(holder);
    EXPECT_EQ(numbered.Get(), nullptr);
    EXPECT_TRUE(numbered == copied) << "the same target once both are gone";

    Engine::Ref<Badge> reset(world.CreateObject("Other").AddComponent<Badge>());
    // Reset empties the reference although its target is still alive.
    reset.Reset();
    EXPECT_FALSE(reset);
}

TEST_F(Lifecycle, NeverActiveObjectIsDestroyedWithoutHooks) {
    auto& object = world.CreateObject("A");
    object.SetActive(false);
    object.AddComponent<Recorder>(log, "A");
    world.Destroy(object);
    world.StepFrame(Frame);
    // The component never awoke, so it has nothing to undo and gets neither OnDisable nor
    // OnDestroy.
    EXPECT_TRUE(Take().empty());
}

TEST_F(Lifecycle, DestroyFromOnDestroyIsFlushedInTheSameFrame) {
    auto& first = world.CreateObject("First");
    auto& second = world.CreateObject("Second");
    auto& firstRecorder = first.AddComponent<Recorder>(log, "First");
    second.AddComponent<Recorder>(log, "Second");
    Engine::Ref<Engine::SceneObject> secondRef(second);
    // Queues a second destroy while the first is being carried out. One StepFrame must handle
    // both, so the flush has to go on until nothing is left in the queue.
    firstRecorder.OnDestroyed = [&] { world.Destroy(*secondRef); };
    world.Destroy(first);
    world.StepFrame(Frame);
    EXPECT_FALSE(secondRef);
}

TEST_F(Lifecycle, RemovedComponentLeavesObject) {
    auto& object = world.CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>(log, "A");
    Engine::Ref<Recorder> ref(recorder);
    world.StepFrame(Frame);
    Take();
    object.RemoveComponent(recorder);
    // Removal is deferred like destruction: the component still exists here, gets no more updates,
    // and runs its two last hooks at the end of the next frame.
    EXPECT_TRUE(ref);
    world.StepFrame(Frame);
    EXPECT_EQ(Take(), (Strings{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(object.IsAlive());
}

TEST_F(Lifecycle, ComponentsAddedDuringUpdateStartNextFrame) {
    auto& spawner = world.CreateObject("Spawner");
    auto& recorder = spawner.AddComponent<Recorder>(log, "Spawner");
    world.StepFrame(Frame);
    Take();
    recorder.OnUpdate = [&] {
        recorder.OnUpdate = nullptr;
        world.CreateObject("New").AddComponent<Recorder>(log, "New");
    };
    world.StepFrame(Frame);
    // An object made during Update awakes at once, but gets neither Update nor LateUpdate in that
    // frame; its Start opens the next one.
    EXPECT_EQ(Take(), (Strings{"Spawner.Update", "New.Awake", "New.OnEnable", "Spawner.LateUpdate"}));
    world.StepFrame(Frame);
    EXPECT_EQ(Take(),
              (Strings{"New.Start", "Spawner.Update", "New.Update", "Spawner.LateUpdate", "New.LateUpdate"}));
}

TEST_F(Lifecycle, ExceptionInHookIsReportedAndFrameGoesOn) {
    auto& bad = world.CreateObject("Bad");
    auto& badRecorder = bad.AddComponent<Recorder>(log, "Bad");
    world.CreateObject("Good").AddComponent<Recorder>(log, "Good");
    badRecorder.OnUpdate = [] { throw std::runtime_error("broken update"); };
    TavlinTest::LogCapture capture;
    world.StepFrame(Frame);
    // Exactly one message: the throwing hook is reported once, and nothing else in the frame is
    // logged.
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0],
              std::make_pair(Engine::LogKind::Exception, std::string("broken update")));
    const auto calls = Take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Good.Update"), calls.end());
    // The exception costs Bad the rest of that one hook; its LateUpdate still runs in the same
    // frame.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Bad.LateUpdate"), calls.end());
}

TEST_F(Lifecycle, ApplicationPauseAndFocusReachEnabledComponentsOnly) {
    world.CreateObject("On").AddComponent<Recorder>(log, "On");
    auto& off = world.CreateObject("Off");
    off.AddComponent<Recorder>(log, "Off");
    // Disabled before Take, so its OnDisable does not show up in the comparison below.
    off.SetActive(false);
    Take();
    world.SendApplicationPause(true);
    world.SendApplicationFocus(false);
    EXPECT_EQ(Take(), (Strings{"On.Pause", "On.Blur"}));
}

TEST_F(Lifecycle, WorldShutdownDestroysEverything) {
    CallLog shutdownLog;
    {
        Engine::World local;
        local.CreateObject("A").AddComponent<Recorder>(shutdownLog, "A");
        // Drops Awake and OnEnable, leaving what the world's destructor causes. No frame has run,
        // so the component gets its destruction hooks without ever having started.
        shutdownLog.clear();
    }
    EXPECT_EQ(shutdownLog, (Strings{"A.OnDisable", "A.OnDestroy"}));
}

}  // namespace

namespace {

// A popup that hides itself when first created unless it was shown, like the game's popups.
class SelfHiding : public Engine::Component {
public:
    explicit SelfHiding(CallLog& log) : _log(log) {}
    void Show() {
        // Set before the activation, because SetActive can run Awake inside the call, and Awake
        // would hide the popup again if it still read false.
        _wasShown = true;
        GetSceneObject().SetActive(true);
    }

protected:
    void Awake() override {
        _log.push_back("Popup.Awake");
        if (!_wasShown)
            GetSceneObject().SetActive(false);
    }
    void OnEnable() override { _log.push_back("Popup.OnEnable"); }
    void OnDisable() override { _log.push_back("Popup.OnDisable"); }

private:
    CallLog& _log;
    bool _wasShown = false;
};

TEST_F(Lifecycle, ObjectDeactivatedInAwakeHoldsBackItsOtherComponents) {
    auto& popup = world.CreateObject("Popup");
    popup.SetActive(false);
    auto& hiding = popup.AddComponent<SelfHiding>(log);
    popup.AddComponent<Recorder>(log, "Second");
    world.CreateObject("Content", &popup).AddComponent<Recorder>(log, "Content");
    // Activated directly and not through Show, so Awake finds _wasShown false and hides the popup.
    popup.SetActive(true);
    // No OnDisable follows, since OnEnable had not run yet; Second and the child Content have not
    // awoken either.
    EXPECT_EQ(Take(), (Strings{"Popup.Awake"}));
    EXPECT_FALSE(popup.ActiveSelf());
    hiding.Show();
    // The popup does not awake a second time and goes straight to OnEnable; the components held
    // back before now get their Awake and OnEnable in order.
    EXPECT_EQ(Take(), (Strings{"Popup.OnEnable", "Second.Awake", "Second.OnEnable", "Content.Awake",
                               "Content.OnEnable"}));
}

}  // namespace
