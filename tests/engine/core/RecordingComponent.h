#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace EngineTest {

// The calls of every recording component, in order, as "<tag>.<Hook>".
using CallLog = std::vector<std::string>;

// A component that writes each hook it receives into a shared log; a test may attach an action to
// one hook (to destroy or deactivate something at that moment).
class Recorder : public Engine::Component {
public:
    Recorder(CallLog& log, std::string tag) : _log(log), _tag(std::move(tag)) {}

    std::function<void()> OnAwake;
    std::function<void()> OnStart;
    std::function<void()> OnUpdate;
    std::function<void()> OnDestroyed;

protected:
    void Awake() override { Note("Awake", OnAwake); }
    void OnEnable() override { Note("OnEnable", {}); }
    void Start() override { Note("Start", OnStart); }
    void Update() override { Note("Update", OnUpdate); }
    void LateUpdate() override { Note("LateUpdate", {}); }
    void OnDisable() override { Note("OnDisable", {}); }
    void OnDestroy() override { Note("OnDestroy", OnDestroyed); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume", {}); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Blur", {}); }

private:
    void Note(const char* hook, const std::function<void()>& action) {
        _log.push_back(_tag + "." + hook);
        if (action)
            action();
    }

    CallLog& _log;
    std::string _tag;
};

}  // namespace EngineTest
