/*
 * Turns the built gallery into a set of named pages with one shown at a time. Build takes the
 * existing widget card as the first page, has each page builder fill a new panel that is then
 * switched off, and finally makes a tab for each page. Tab clicks and Start lead to ShowPage,
 * which sets objects, tab colours and the laboratory camera by name. Build must run after the card
 * and the main camera exist, since it looks both up.
 */
#include "scenes/gallery/GalleryPages.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "engine/world/Camera.h"
#include "scenes/gallery/GalleryGesturePage.h"
#include "scenes/gallery/GalleryListPage.h"
#include "scenes/gallery/GalleryPagerPage.h"
#include "scenes/gallery/GalleryPalette.h"
#include "scenes/gallery/GalleryRoulettePage.h"
#include "scenes/gallery/GalleryStatesPage.h"

namespace Tavlin {
namespace {

using Engine::RectPlacement;
using Engine::UiBuilder;

// Every added page fills the screen below the navigation bar.
Engine::SceneObject& PagePanel(Engine::SceneObject& safeArea, const std::string& name) {
    // The bar starts 184 from the top and is 58 tall, so it ends at 242; the top inset of 262
    // leaves a gap of 20 below it.
    Engine::Image& panel = UiBuilder::Panel(safeArea, name + " Page", RectPlacement::Stretch(30, 30, 262, 30),
                                            GalleryPalette::Card, 48, 14);
    return panel.GetSceneObject();
}

}  // namespace

void GalleryPages::Build(Engine::World& world, Engine::SceneObject& canvas, Engine::SceneObject& safeArea) {
    auto& pages = canvas.AddComponent<GalleryPages>();
    Page first{"Widgets", {}, {}};
    // The popup card stays as it is: it hides itself, and the pages cover it.
    for (const char* path : {"Card"}) {
        // If the card is not found, the page still gets its tab but has nothing to show or hide.
        if (Engine::SceneObject* object = safeArea.Find(path))
            first.Objects.emplace_back(object);
    }
    if (Engine::SceneObject* camera = world.FindObject("/Main Camera"))
        pages.LaboratoryCamera = camera->GetComponent<Engine::Camera>();
    pages.Pages.push_back(std::move(first));

    const auto add = [&](const std::string& name, void (*build)(Engine::SceneObject&)) {
        Engine::SceneObject& panel = PagePanel(safeArea, name);
        build(panel);
        // Switched off after its builder has run, so the first page is the one in view until
        // ShowPage is called.
        panel.SetActive(false);
        pages.Pages.push_back({name, {Engine::Ref<Engine::SceneObject>(&panel)}, {}});
    };
    // The order of these calls is the order of the tabs, and the names are the keys that ShowPage
    // compares.
    add("Gestures", &GalleryGesturePage::Build);
    add("List", &GalleryListPage::Build);
    add("Roulette", &GalleryRoulettePage::Build);
    add("Pager", &GalleryPagerPage::Build);
    add("States", &GalleryStatesPage::Build);

    // The bar goes last so that it is drawn over every page.
    Engine::Image& bar = UiBuilder::Panel(safeArea, "Page Bar", RectPlacement::TopBand(58, 184, 30),
                                          GalleryPalette::Nav, 29, 6);
    auto& row = bar.GetSceneObject().AddComponent<Engine::HorizontalLayoutGroup>();
    row.Spacing = 8;
    row.ChildAlignment = Engine::LayoutAlignment::MiddleCenter;
    Engine::Ref<GalleryPages> pagesRef(&pages);
    // Pages must be complete by now: the loop writes NavButton through a reference into the
    // vector, which a further push_back could leave dangling.
    for (Page& page : pages.Pages) {
        Engine::Button& button = UiBuilder::TextButton(bar.GetSceneObject(), page.Name + " Tab",
                                                       RectPlacement::At({0.5f, 0.5f}, {160, 46}), page.Name,
                                                       GalleryPalette::Well, GalleryPalette::Ink, 25);
        if (Engine::SceneObject* label = button.GetSceneObject().Find("Label")) {
            label->GetRectTransform()->SetSizeDelta({-8, 0});  // nearly the whole button for the name
            if (auto* text = label->GetComponent<Engine::TextLabel>())
                text->SetWrap(false);
        }
        // The listener owns a copy of the name, so it does not depend on where the Page is stored.
        const std::string name = page.Name;
        button.OnClick.AddListener([pagesRef, name] {
            if (GalleryPages* target = pagesRef.Get())
                target->ShowPage(name);
        });
        page.NavButton = &button;
    }
}

// A page chosen before Start runs is kept; "Widgets" is only the fallback.
void GalleryPages::Start() {
    if (_current.empty())
        ShowPage("Widgets");
}

std::vector<std::string> GalleryPages::PageNames() const {
    std::vector<std::string> names;
    for (const Page& page : Pages)
        names.push_back(page.Name);
    return names;
}

// The name is checked before anything changes, so an unknown one keeps the present page instead of
// hiding them all. Two pages with the same name would be shown together.
void GalleryPages::ShowPage(std::string_view name) {
    bool known = false;
    for (const Page& page : Pages)
        known = known || page.Name == name;
    if (!known)
        return;
    _current = std::string(name);
    for (const Page& page : Pages) {
        const bool shown = page.Name == name;
        for (const auto& object : page.Objects) {
            if (Engine::SceneObject* target = object.Get())
                target->SetActive(shown);
        }
        // The tab is looked up anew through its reference, and a missing button, image or label
        // just goes unpainted.
        if (Engine::Button* button = page.NavButton.Get()) {
            if (auto* image = button->GetSceneObject().GetComponent<Engine::Image>())
                image->SetColor(shown ? GalleryPalette::Blue : GalleryPalette::Well);
            if (Engine::SceneObject* label = button->GetSceneObject().Find("Label")) {
                if (auto* graphic = label->GetComponent<Engine::Graphic>())
                    graphic->SetColor(shown ? Engine::Color::White() : GalleryPalette::Ink);
            }
        }
    }
    // This literal and the one in Start have to equal the first page's name in Build, or the
    // laboratory would stay dark.
    if (Engine::Component* camera = LaboratoryCamera.Get())
        camera->SetEnabled(_current == "Widgets");
}

}  // namespace Tavlin
