/*
 * Builds a strip of numbered items that is flung by hand, or spun and braked to an item. Build
 * lays out three copies of the ten items, sets up the roulette component and wires two buttons.
 * Both end in SpinTo, which starts the free spin and notes the item and the brake time; Update
 * waits for that time and then asks the roulette to stop. The roulette's snap signal, connected in
 * Start, writes the final status and makes the scroll view active again.
 */
#include "scenes/gallery/GalleryRoulettePage.h"

#include <string>

#include "engine/base/SharedRandom.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "scenes/gallery/GalleryPalette.h"
#include "utils/scroll/RouletteInfiniteScrollBehaviour.h"

namespace Tavlin {
namespace {

using Engine::RectPlacement;
using Engine::UiBuilder;

// Five colours serve ten items by remainder: items 0 and 5 are both blue, and item 7 takes entry
// 2, orange.
constexpr Engine::Color ItemColors[] = {GalleryPalette::Blue, GalleryPalette::Green, GalleryPalette::Orange,
                                        GalleryPalette::Violet, GalleryPalette::Red};

}  // namespace

void GalleryRoulettePage::Build(Engine::SceneObject& page) {
    Engine::TextLabel& title = UiBuilder::Label(page, "Title", RectPlacement::TopBand(60, 30, 50), "Roulette",
                                                44, GalleryPalette::Ink, true);
    title.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    UiBuilder::Label(page, "Hint", RectPlacement::TopBand(44, 96, 50),
                     "Fling the strip, or let it spin and brake on an item", 28, GalleryPalette::Muted);

    Engine::Image& frame = UiBuilder::Panel(
        page, "Strip", RectPlacement::At({0.5f, 1}, {StripWidth, 260}, {0, -300}), GalleryPalette::Well, 30);
    Engine::SceneObject& strip = frame.GetSceneObject();
    strip.AddComponent<Engine::Mask>();
    auto& scroll = strip.AddComponent<Engine::ScrollView>();
    scroll.Horizontal = true;
    scroll.Vertical = false;
    scroll.Inertia = false;  // the roulette runs its own free spin
    // The content may travel past its own ends, which an endless strip needs.
    scroll.MovementType = Engine::ScrollMovement::Unrestricted;
    // 200 * 10 * 3 = 6000 units wide, exactly filled by thirty cells.
    RectPlacement contentPlacement = RectPlacement::At({0, 0.5f}, {ItemWidth * Items * 3, 220});
    Engine::SceneObject& content = UiBuilder::Rectangle(strip, "Content", contentPlacement);
    auto& row = content.AddComponent<Engine::HorizontalLayoutGroup>();
    row.ChildAlignment = Engine::LayoutAlignment::MiddleLeft;
    // The spare copies give the middle one neighbours: with its item 0 centred, 9 and most of 8
    // still show on the left. Cell names run from 0 to 29 while the numbers repeat, so "Item 17"
    // shows 7.
    for (int copy = 0; copy < 3; ++copy) {
        for (int i = 0; i < Items; ++i) {
            Engine::SceneObject& cell =
                UiBuilder::Rectangle(content, "Item " + std::to_string(copy * Items + i),
                                     RectPlacement::At({0.5f, 0.5f}, {ItemWidth, 220}));
            Engine::Image& face =
                UiBuilder::Panel(cell, "Face", RectPlacement::Stretch(10, 10, 10, 10),
                                 ItemColors[static_cast<std::size_t>(i) % std::size(ItemColors)], 26);
            UiBuilder::Label(face.GetSceneObject(), "Number", RectPlacement::Stretch(), std::to_string(i), 96,
                             Engine::Color::White(), true);
        }
    }
    scroll.Content = content.GetRectTransform();
    // Two pointers above and below the middle mark the chosen item.
    UiBuilder::Panel(page, "Pointer Top", RectPlacement::At({0.5f, 1}, {16, 44}, {0, -262}),
                     GalleryPalette::Ink, 8);
    // The strip ends at -560, so this pointer, which starts at -554, overlaps its edge by 6 units,
    // just as the top one does.
    UiBuilder::Panel(page, "Pointer Bottom", RectPlacement::At({0.5f, 1}, {16, 44}, {0, -554}),
                     GalleryPalette::Ink, 8);

    auto& roulette = strip.AddComponent<Utils::RouletteInfiniteScrollBehaviour>();
    // The pitch must equal the cell width. The offset set below comes to 100 - 470 = -370, since a
    // centred cell has its left edge 370 units from the strip's left edge.
    roulette.UnitWidth = ItemWidth;
    roulette.UnitCount = Items * 3;
    // Item i sits in the middle of the strip when the content is at its position.
    roulette.Offset = ItemWidth * 0.5f - StripWidth * 0.5f;
    roulette.InfiniteScrollSpeed = 2400;
    roulette.Acceleration = 3;
    roulette.BreakingSoftness = 0.2f;

    Engine::TextLabel& status = UiBuilder::Label(page, "Status", RectPlacement::TopBand(70, 600, 50),
                                                 "Settled on 0", 48, GalleryPalette::Ink, true);
    Engine::SceneObject& buttons =
        UiBuilder::Rectangle(page, "Buttons", RectPlacement::TopBand(110, 700, 40));
    auto& buttonRow = buttons.AddComponent<Engine::HorizontalLayoutGroup>();
    buttonRow.Spacing = 30;
    buttonRow.ChildAlignment = Engine::LayoutAlignment::MiddleCenter;
    auto& self = page.AddComponent<GalleryRoulettePage>();
    self.Roulette = &roulette;
    self.Status = &status;
    Engine::Ref<GalleryRoulettePage> ref(&self);
    Engine::Button& spin =
        UiBuilder::TextButton(buttons, "Spin Button", RectPlacement::At({0.5f, 0.5f}, {300, 100}), "Spin",
                              GalleryPalette::Blue, Engine::Color::White(), 38);
    spin.OnClick.AddListener([ref] {
        if (GalleryRoulettePage* target = ref.Get())
            target->Spin();
    });
    Engine::Button& seven =
        UiBuilder::TextButton(buttons, "Spin To Seven Button", RectPlacement::At({0.5f, 0.5f}, {300, 100}),
                              "Spin to 7", GalleryPalette::Violet, Engine::Color::White(), 38);
    seven.OnClick.AddListener([ref] {
        if (GalleryRoulettePage* target = ref.Get())
            target->SpinTo(7);
    });
}

// The signal is connected before the strip is placed, so a settle reported by the first scroll
// reaches the status label too. Without a roulette nothing is connected, and Update stays idle for
// the same reason.
void GalleryRoulettePage::Start() {
    Utils::RouletteInfiniteScrollBehaviour* roulette = Roulette.Get();
    if (roulette == nullptr)
        return;
    Engine::Ref<GalleryRoulettePage> self(this);
    _settled = roulette->OnSnapPositionChanged().Connect([self](int item) {
        GalleryRoulettePage* page = self.Get();
        if (page == nullptr)
            return;
        if (Engine::TextLabel* status = page->Status.Get())
            status->SetText("Settled on " + std::to_string(item));
        // Done on each snap signal, without asking what caused it.
        if (Utils::RouletteInfiniteScrollBehaviour* target = page->Roulette.Get())
            target->SetScrollViewActive(true);
    });
    // Start in the middle copy, settled on item 0.
    if (Engine::ScrollView* view = roulette->GetSceneObject().GetComponent<Engine::ScrollView>())
        view->SetContentPosition({roulette->GetPositionOfIndex(Items), 0});
    // The position set above is that of cell 10, the first of the middle copy, which has ten cells
    // before it and nineteen after.
    roulette->ScrollToTargetIndex(0);
}

// The item is drawn before the spin begins, so a random spin runs just like a chosen one and its
// end is fixed from the outset.
void GalleryRoulettePage::Spin() {
    SpinTo(Engine::SharedRandom::Below(Items));
}

// Dropping _stopAt cancels a brake still pending from an earlier spin; -1 means that no brake is
// planned.
void GalleryRoulettePage::StartSpinning() {
    Utils::RouletteInfiniteScrollBehaviour* roulette = Roulette.Get();
    if (roulette == nullptr)
        return;
    _stopAt = -1;
    roulette->StartInfiniteScrolling();
    if (Engine::TextLabel* status = Status.Get())
        status->SetText("Spinning");
}

// StartSpinning has to come first, because it resets _stopAt. A second call during a spin replaces
// both item and time: pressed at 10.0 the brake is due at 11.2, and pressed again at 11.0 it moves
// to 12.2. A negative item would never brake.
void GalleryRoulettePage::SpinTo(int item) {
    StartSpinning();
    _stopAt = item;
    _brakeTime = GetWorld().GetTime().GameTime() + SpinSeconds;
}

// Polled on every update, but it gets past the first test once for each SpinTo, when the brake
// time has come.
void GalleryRoulettePage::Update() {
    Utils::RouletteInfiniteScrollBehaviour* roulette = Roulette.Get();
    if (roulette == nullptr || _stopAt < 0 || GetWorld().GetTime().GameTime() < _brakeTime)
        return;
    // The request is taken and cleared before the roulette is called, so the next update does not
    // brake again and a new SpinTo made meanwhile is not wiped out.
    const int item = _stopAt;
    _stopAt = -1;
    if (Engine::TextLabel* status = Status.Get())
        status->SetText("Braking to " + std::to_string(item));
    roulette->InvalidateCallbackState();
    Engine::Ref<GalleryRoulettePage> self(this);
    // This callback writes the stage between "Braking to" and the "Settled on" text, which comes
    // from the signal connected in Start.
    roulette->StopInfiniteScrollingAtTargetIndex(item, [self] {
        if (GalleryRoulettePage* page = self.Get()) {
            if (Engine::TextLabel* status = page->Status.Get())
                status->SetText("Snapping");
        }
    });
}

}  // namespace Tavlin
