#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace Engine {
class SceneObject;
class TextLabel;
}  // namespace Engine

namespace Tavlin {

// A pad that names the gestures it recognises: pan, tap, double tap, the four swipes, rotate and zoom,
// all fed from the same touches.
class GalleryGesturePage : public Engine::Component {
public:
    static void Build(Engine::SceneObject& page);

    Engine::Ref<Engine::TextLabel> Current;
    Engine::Ref<Engine::TextLabel> History;

    // Shows a recognised gesture at the top and in the list of the last few.
    void Name(const std::string& gesture, const std::string& detail = {});

protected:
    void Awake() override;

private:
    std::deque<std::string> _recent;
    // The gestures' handlers name them on this page for as long as it lives.
    std::vector<Engine::Connection> _connections;
};

}  // namespace Tavlin
