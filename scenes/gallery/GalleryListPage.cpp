/*
 * Shows a long list of numbered rows through a pooled layout animator and lets three buttons
 * change it. The vector _rows holds the order, top row first, and the animator turns it into row
 * objects made from the GalleryListRow template. Build creates the interface, Start fills the
 * vector and creates the animator, and each button changes the vector first and then passes the
 * change on. The two must stay in step, so code that edits _rows has to tell the animator as well.
 */
#include "scenes/gallery/GalleryListPage.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/StandardAnimators.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "scenes/gallery/GalleryPalette.h"

namespace Tavlin {
namespace {

using Engine::RectPlacement;
using Engine::UiBuilder;

// Init picks from these by remainder, so colours can be added or taken away without other changes,
// as long as one is left.
constexpr Engine::Color Bands[] = {GalleryPalette::Blue, GalleryPalette::Green, GalleryPalette::Orange,
                                   GalleryPalette::Violet, GalleryPalette::Red};

}  // namespace

// Returns the template already registered in this world if there is one, so repeated calls are
// harmless and share a single template.
std::shared_ptr<const Engine::ObjectTemplate> GalleryListRow::Register(Engine::World& world) {
    if (auto found = world.Templates().Find(TemplatePath))
        return found;
    return world.Templates().Register(
        TemplatePath,
        [](Engine::SceneObject& root) {
            UiBuilder::Place(root, RectPlacement::At({0.5f, 0.5f}, {Width, Height}));
            auto& background = root.AddComponent<Engine::Image>();
            background.SetColor(GalleryPalette::Row);
            background.SetCornerRadius(20);
            root.AddComponent<Engine::AlphaGroup>();
            root.AddComponent<Engine::Animator>(Engine::StandardAnimators::ListElement());
            Engine::Image& band =
                UiBuilder::Panel(root, "Band", RectPlacement::At({0, 0.5f}, {14, Height - 28}, {18, 0}),
                                 GalleryPalette::Blue, 7);
            Engine::TextLabel& title = UiBuilder::Label(root, "Title", RectPlacement::Stretch(56, 20, 0, 0),
                                                        "", 34, GalleryPalette::Ink, true);
            title.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
            auto& row = root.AddComponent<GalleryListRow>();
            row.Title = &title;
            row.Band = &band;
        },
        {.RootSize = Engine::Vector2{Width, Height}});
}

// Sets both the text and the colour each time, because a pooled row object may still show another
// row's values. With five bands, row 5 is blue and row 7 is orange.
void GalleryListRow::Init(const int& row) {
    if (Engine::TextLabel* title = Title.Get())
        title->SetText("Row " + std::to_string(row));
    if (Engine::Image* band = Band.Get())
        band->SetColor(Bands[static_cast<std::size_t>(row) % std::size(Bands)]);
}

void GalleryListPage::Build(Engine::SceneObject& page) {
    Engine::TextLabel& title = UiBuilder::Label(page, "Title", RectPlacement::TopBand(60, 30, 50),
                                                "Pooled list", 44, GalleryPalette::Ink, true);
    title.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    Engine::TextLabel& counter =
        UiBuilder::Label(page, "Counter", RectPlacement::TopBand(44, 96, 50), "", 28, GalleryPalette::Muted);
    counter.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);

    Engine::SceneObject& buttons = UiBuilder::Rectangle(page, "Buttons", RectPlacement::TopBand(96, 150, 40));
    auto& row = buttons.AddComponent<Engine::HorizontalLayoutGroup>();
    row.Spacing = 20;
    row.ChildAlignment = Engine::LayoutAlignment::MiddleCenter;
    auto& self = page.AddComponent<GalleryListPage>();
    // The listeners run long after Build has returned, so they capture this checked reference and
    // the method pointer by value, while the helper itself can use Build's locals by reference.
    Engine::Ref<GalleryListPage> ref(&self);
    const auto button = [&](const char* name, const char* text, Engine::Color color,
                            void (GalleryListPage::*action)()) {
        Engine::Button& made =
            UiBuilder::TextButton(buttons, name, RectPlacement::At({0.5f, 0.5f}, {280, 88}), text, color,
                                  Engine::Color::White(), 32);
        made.OnClick.AddListener([ref, action] {
            if (GalleryListPage* target = ref.Get())
                (target->*action)();
        });
    };
    button("Add Button", "Add row", GalleryPalette::Green, &GalleryListPage::AddRow);
    button("Remove Button", "Remove row", GalleryPalette::Red, &GalleryListPage::RemoveRow);
    button("Move Button", "Move row", GalleryPalette::Violet, &GalleryListPage::MoveRow);

    Engine::ScrollView& list = UiBuilder::VerticalScrollView(
        page, "Rows", RectPlacement::Stretch(40, 40, 270, 40), GalleryPalette::Well, 12, {16, 16, 16, 16});
    // Start creates the animator only when List is set, so this must happen before Start runs.
    self.List = &list;
    self.Counter = &counter;
}

void GalleryListPage::Start() {
    Engine::ScrollView* list = List.Get();
    // Without a list there is no animator. The buttons still change _rows then, which is why each
    // of them checks _animator first.
    if (list == nullptr)
        return;
    const auto rowTemplate = GalleryListRow::Register(GetWorld());
    _animator = std::make_unique<Animator>(*list->Content, rowTemplate, false, 120.0f);
    // Appends rows 1 to 1000 and leaves _nextRow at 1001, the number of the first row that is
    // added.
    for (; _nextRow <= InitialRows; ++_nextRow)
        _rows.push_back(_nextRow);
    _animator->SetInstances(_rows, false);
}

void GalleryListPage::AddRow() {
    // New rows go in at the top, where they can be seen arriving.
    _rows.insert(_rows.begin(), _nextRow++);
    if (_animator)
        _animator->SetInstances(_rows, true);
}

// Removes the second row and leaves the top one in place: 1001, 1, 2 becomes 1001, 2. With fewer
// than two rows it does nothing, so the button cannot empty the list.
void GalleryListPage::RemoveRow() {
    if (_rows.size() < 2)
        return;
    // Copied before the erase, because the animator is told the row's number, not its position.
    const int removed = _rows[1];
    _rows.erase(_rows.begin() + 1);
    if (_animator)
        _animator->RemoveInstance(removed);
}

void GalleryListPage::MoveRow() {
    // The top row moves down three places; the rows between glide up.
    if (_rows.size() < 4)
        return;
    const int moved = _rows.front();
    _rows.erase(_rows.begin());
    // 1, 2, 3, 4, 5 becomes 2, 3, 4, 1, 5.
    _rows.insert(_rows.begin() + 3, moved);
    if (_animator)
        _animator->SetInstances(_rows, true);
}

// Rewrites the counter every frame from the vector and the pool, so the edit methods needn't
// update it.
void GalleryListPage::LateUpdate() {
    if (Engine::TextLabel* counter = Counter.Get(); counter != nullptr && _animator) {
        counter->SetText(std::to_string(_rows.size()) + " rows, " + std::to_string(_animator->PoolSize()) +
                         " row objects");
    }
}

}  // namespace Tavlin
