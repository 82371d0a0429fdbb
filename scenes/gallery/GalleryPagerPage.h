#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Connection.h"
#include "engine/core/Ref.h"

namespace Engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace Engine

namespace Tavlin {

namespace Utils {
class SnapToScroll;
}

// A pager of four cards: drag and let go, and it eases to the nearest card; the dots and the caption
// follow the panel under the finger while dragging and the settled card afterwards.
class GalleryPagerPage : public Engine::Component {
public:
    static constexpr int Cards = 4;
    static constexpr float CardWidth = 940.0f;

    static void Build(Engine::SceneObject& page);

    Engine::Ref<Utils::SnapToScroll> Pager;
    Engine::Ref<Engine::TextLabel> Caption;
    std::vector<Engine::Ref<Engine::Image>> Dots;

    void Show(int card);
    void Step(int delta);

protected:
    void Start() override;

private:
    Engine::Connection _snapped;
};

}  // namespace Tavlin
