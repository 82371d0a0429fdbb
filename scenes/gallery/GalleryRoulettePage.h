#pragma once

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
class TextLabel;
}  // namespace Engine

namespace Tavlin {

namespace Utils {
class RouletteInfiniteScrollBehaviour;
}

// The roulette strip: ten numbered items, spun endlessly or braked to a chosen one.
class GalleryRoulettePage : public Engine::Component {
public:
    static constexpr int Items = 10;
    static constexpr float ItemWidth = 200.0f;
    static constexpr float StripWidth = 940.0f;
    // How long "Spin to 7" spins before it brakes.
    static constexpr double SpinSeconds = 1.2;

    static void Build(Engine::SceneObject& page);

    Engine::Ref<Utils::RouletteInfiniteScrollBehaviour> Roulette;
    Engine::Ref<Engine::TextLabel> Status;

    // Spins, then brakes to a random item / to the given one.
    void Spin();
    void SpinTo(int item);

protected:
    void Start() override;
    void Update() override;

private:
    void StartSpinning();

    int _stopAt = -1;
    double _brakeTime = 0.0;
    Engine::Connection _settled;
};

}  // namespace Tavlin
