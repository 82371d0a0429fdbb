#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class SceneObject;
class World;
}  // namespace Engine

namespace Tavlin {

// The gallery's page switcher: a bar of buttons named after the pages, and one page shown at a time.
// The first page ("Widgets") is the original gallery with its laboratory; the others cover it.
class GalleryPages : public Engine::Component {
public:
    struct Page {
        std::string Name;
        // The objects shown exactly while the page is (the first page has several).
        std::vector<Engine::Ref<Engine::SceneObject>> Objects;
        Engine::Ref<Engine::Button> NavButton;
    };

    // Adds the navigation bar and the kit's pages to a built gallery.
    static void Build(Engine::World& world, Engine::SceneObject& canvas, Engine::SceneObject& safeArea);

    void ShowPage(std::string_view name);
    const std::string& CurrentPage() const { return _current; }
    std::vector<std::string> PageNames() const;

    std::vector<Page> Pages;
    // Drawn only on the first page (its laboratory).
    Engine::Ref<Engine::Component> LaboratoryCamera;

protected:
    void Start() override;

private:
    std::string _current;
};

}  // namespace Tavlin
