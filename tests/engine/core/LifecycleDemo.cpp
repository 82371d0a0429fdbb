/*
 * Builds a demo scene whose probes report their life cycle hooks to a caller's sink. Registration
 * stores two builders in the world, one for the spark template and one for the scene. Once the
 * scene is built, the root probe's Start and first Update set off the rest: a short-lived spark
 * and the waking of the sleeper.
 */
#include "LifecycleDemo.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace Engine {

namespace {

using Report = std::function<void(const std::string&)>;

// Reports its hooks; the demo's root probe also drives the demo.
class LifecycleProbe : public Component {
public:
    LifecycleProbe(Report report, bool drivesDemo) : _report(std::move(report)), _drivesDemo(drivesDemo) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (!_drivesDemo)
            return;
        if (SceneObject* spark = GetWorld().Instantiate(LifecycleDemoSparkTemplate, &GetSceneObject())) {
            GetWorld().Destroy(*spark, 0.5f);
        }
    }
    void Update() override {
        // The counter lets just the first Update through, so a probe reports it once and not on
        // each frame.
        if (_updates++ == 0) {
            Note("Update");
            if (_drivesDemo) {
                if (SceneObject* sleeper = GetSceneObject().Find("Sleeper"))
                    sleeper->SetActive(true);
            }
        }
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { _report(Name() + "." + hook); }

    Report _report;
    bool _drivesDemo;
    int _updates = 0;
};

}  // namespace

void RegisterLifecycleDemo(World& world, Report report) {
    // The spark's probe must not drive the demo: its Start would instantiate another spark below
    // itself, whose Start would do the same, without end. The builders keep their own copy of
    // report, since they run after this function has returned.
    world.Templates().Register(LifecycleDemoSparkTemplate, [report](SceneObject& root) {
        root.AddComponent<LifecycleProbe>(report, false);
    });
    world.Scenes().RegisterScene(LifecycleDemoScene, [report](World& sceneWorld, const Scene&) {
        auto& demo = sceneWorld.CreateObject("Demo");
        demo.AddComponent<LifecycleProbe>(report, true);
        auto& sleeper = sceneWorld.CreateObject("Sleeper", &demo);
        // Switched off before the probe is added, so the probe does not awake until the root's
        // first Update activates the object.
        sleeper.SetActive(false);
        sleeper.AddComponent<LifecycleProbe>(report, false);
    });
}

}  // namespace Engine
