#pragma once

#include <concepts>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/CommonApplication.h"
#include "framework/IApplicationRoot.h"

namespace Corvane {

// The scene component that owns an application T: created with its object (which then survives scene
// loads), it builds T (the whole set-up runs in T's constructor), ticks it every frame and disposes it
// when the component is destroyed. It is the framework's, but lives with the application: being a scene
// component it needs the engine's scene graph, and the framework builds on the engine's base alone.
template <typename T>
requires std::derived_from<T, CommonApplication> && std::default_initializable<T>
class ApplicationComponent : public Engine::Component, public IApplicationRoot {
public:
    // The application while the component lives; nullptr before Awake and after destruction.
    T* GetApplication() const { return _commonApplication.get(); }

protected:
    void Awake() override {
        GetWorld().DontDestroyOnLoad(GetSceneObject());
        _commonApplication = std::make_unique<T>();
        _commonApplication->Inject(*this);
    }
    void Update() override {
        if (_commonApplication)
            _commonApplication->TickUpdate();
    }
    void OnDestroy() final {
        if (!_commonApplication)
            return;
        // Taken out first, so a tick or a second destroy during the disposal finds nothing to act on.
        std::unique_ptr<T> application = std::move(_commonApplication);
        application->SetRoot(nullptr);
        application->Dispose();
    }

private:
    std::unique_ptr<T> _commonApplication;
};

}  // namespace Corvane
