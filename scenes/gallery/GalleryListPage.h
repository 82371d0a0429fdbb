#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "utils/layout/ILayoutElementHandler.h"
#include "utils/layout/LayoutAnimatorPooled.h"

namespace Engine {
class Image;
class ScrollView;
class SceneObject;
class TextLabel;
class World;
}  // namespace Engine

namespace Tavlin {

// One row of the gallery's long list: a number and a colour band.
class GalleryListRow : public Engine::Component, public Utils::ILayoutElementInitiator<int> {
public:
    static constexpr const char* TemplatePath = "Gallery/ListRow";
    static constexpr float Height = 96.0f;
    static constexpr float Width = 940.0f;

    // Registers the row's template (once per world).
    static std::shared_ptr<const Engine::ObjectTemplate> Register(Engine::World& world);

    Engine::Ref<Engine::TextLabel> Title;
    Engine::Ref<Engine::Image> Band;

    void Init(const int& row) override;
};

// A pooled list of 1,000 rows that adds, removes and moves rows with animation, and says how many row
// objects it really holds.
class GalleryListPage : public Engine::Component {
public:
    using Animator = Utils::LayoutAnimatorPooled<GalleryListRow, int>;
    static constexpr int InitialRows = 1000;

    static void Build(Engine::SceneObject& page);

    Engine::Ref<Engine::ScrollView> List;
    Engine::Ref<Engine::TextLabel> Counter;

    void AddRow();
    void RemoveRow();
    void MoveRow();
    Animator* ListAnimator() const { return _animator.get(); }
    const std::vector<int>& Rows() const { return _rows; }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override { _animator.reset(); }

private:
    std::unique_ptr<Animator> _animator;
    std::vector<int> _rows;
    int _nextRow = 1;
};

}  // namespace Tavlin
