#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/FramePhase.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace Engine {

// The per-frame driver of one kind of animation component (animators, particle systems, directors):
// components join while enabled and active, and one frame hook in the Animation phase ticks them in the
// order they joined. Made on first use, one per world.
// Marks a world whose frame already calls the service of type T.
template <typename T>
struct ServiceFrameHook {};

// Hooks a per-frame call of the world's service T into the Animation phase, once per world. The hook looks
// the service up every frame, so a service that is replaced or removed is never called through a stale
// pointer.
template <typename T, typename Tick>
void HookServiceIntoFrame(World& world, const char* hookName, int order, Tick tick) {
    if (world.GetService<ServiceFrameHook<T>>() != nullptr)
        return;
    world.SetService<ServiceFrameHook<T>>(std::make_shared<ServiceFrameHook<T>>());
    World* w = &world;
    world.AddFrameHook(
        FramePhase::Animation, hookName,
        [w, tick] {
            if (T* service = w->GetService<T>())
                tick(*service, *w);
        },
        order);
}

template <typename T>
class ComponentTicker {
public:
    // The world's ticker for T, made (and hooked into the frame) on first use.
    static ComponentTicker& For(World& world, const char* hookName, int order) {
        if (auto* existing = world.GetService<ComponentTicker<T>>())
            return *existing;
        auto ticker = std::make_shared<ComponentTicker<T>>();
        ComponentTicker<T>* raw = ticker.get();
        world.SetService<ComponentTicker<T>>(std::move(ticker));
        HookServiceIntoFrame<ComponentTicker<T>>(world, hookName, order, [](ComponentTicker<T>& t, World& w) {
            t.TickAll(w.GetTime().DeltaTime());
        });
        return *raw;
    }

    void Join(T& component) {
        Ref<T> ref(component);
        if (std::find(_members.begin(), _members.end(), ref) == _members.end())
            _members.push_back(ref);
    }
    void Leave(T& component) {
        const Ref<T> ref(component);
        if (_ticking) {
            // Entries keep their places while a tick walks them; the walk's end drops the emptied ones.
            for (Ref<T>& member : _members) {
                if (member == ref)
                    member.Reset();
            }
            return;
        }
        std::erase_if(_members, [&](const Ref<T>& m) { return m == ref || !m.IsAlive(); });
    }
    std::size_t Count() const { return _members.size(); }
    // Calls the function for every member still alive, in joining order.
    template <typename Function>
    void ForEach(Function&& function) const {
        for (const Ref<T>& member : _members) {
            if (T* component = member.Get())
                function(*component);
        }
    }

    // Ticks every member that is still alive and enabled; a member that throws is reported and the rest go
    // on.
    void TickAll(float deltaSeconds) {
        // Members may join or leave while ticking: those who join wait for the next frame, those who
        // leave are emptied in place, so the walk needs no copy.
        const std::size_t count = _members.size();
        _ticking = true;
        for (std::size_t i = 0; i < count; ++i) {
            // A member hidden by an earlier one's tick this frame has left already and is skipped.
            T* component = _members[i].Get();
            if (component != nullptr && component->IsActiveAndEnabled()) {
                const World::DecorativeScope decorative(component->GetWorld(), component->IsDecorative());
                GuardedCall([&] { component->Tick(deltaSeconds); });
            }
        }
        _ticking = false;
        std::erase_if(_members, [](const Ref<T>& m) { return !m.IsAlive(); });
    }

private:
    std::vector<Ref<T>> _members;
    bool _ticking = false;
};

// Frame-hook order of the animation kinds inside the Animation phase.
namespace AnimationOrder {
constexpr int Tweens = 0;
constexpr int Animators = 10;
constexpr int Timelines = 20;
constexpr int Particles = 30;
constexpr int Audio = 40;
}  // namespace AnimationOrder

}  // namespace Engine
