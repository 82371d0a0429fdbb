/*
 * Builds a gallery page that shows four text cards as a sideways strip, and keeps a row of dots
 * and a caption in step with the card in view. Build creates the widgets, then stores the snap
 * component, dots and caption in the component it adds to the page. Card changes reach Show by two
 * routes: the panel dispatcher wired in Build and the snap signal connected in Start. The buttons
 * go the other way through Step, which moves the snap target and leaves the repainting to those
 * callbacks.
 */
#include "scenes/gallery/GalleryPagerPage.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"
#include "scenes/gallery/GalleryPalette.h"
#include "utils/scroll/PanelChangeEventDispatcher.h"
#include "utils/scroll/SnapToScroll.h"

namespace Tavlin {
namespace {

using Engine::RectPlacement;
using Engine::UiBuilder;

struct CardText {
    const char* Title;
    const char* Text;
    Engine::Color Color;
};
// Sized by Cards: a fifth entry would not compile, while a missing one would leave null pointers
// that Build and Show join to strings.
constexpr CardText CardTexts[GalleryPagerPage::Cards] = {
    {"Tables", "Dogs at the production tables earn coins over time.", GalleryPalette::Blue},
    {"Missions", "Timed missions bring rocket parts, new dogs and experience.", GalleryPalette::Green},
    {"Levels", "Experience raises the player level and opens new tables.", GalleryPalette::Orange},
    {"Rocket", "Enough rocket parts build the rocket that takes the dogs home.", GalleryPalette::Violet},
};

}  // namespace

void GalleryPagerPage::Build(Engine::SceneObject& page) {
    Engine::TextLabel& title = UiBuilder::Label(page, "Title", RectPlacement::TopBand(60, 30, 50), "Pager",
                                                44, GalleryPalette::Ink, true);
    title.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
    UiBuilder::Label(page, "Hint", RectPlacement::TopBand(44, 96, 50),
                     "Drag sideways and let go: it snaps to the nearest card", 28, GalleryPalette::Muted);

    // The masked view is exactly one card wide, so a settled strip shows a single card.
    Engine::SceneObject& view =
        UiBuilder::Rectangle(page, "Cards", RectPlacement::At({0.5f, 1}, {CardWidth, 700}, {0, -170}));
    view.AddComponent<Engine::Mask>();
    auto& scroll = view.AddComponent<Engine::ScrollView>();
    scroll.Horizontal = true;
    scroll.Vertical = false;
    scroll.Inertia = false;  // the pager eases on its own
    // 940 * 4 = 3760 units, room for four cells side by side with nothing between them. Spacing
    // added to the layout group would break the match with the snap unit below.
    Engine::SceneObject& content =
        UiBuilder::Rectangle(view, "Content", RectPlacement::At({0, 0.5f}, {CardWidth * Cards, 700}));
    content.AddComponent<Engine::HorizontalLayoutGroup>();
    for (int i = 0; i < Cards; ++i) {
        Engine::SceneObject& cell = UiBuilder::Rectangle(content, std::string("Card ") + CardTexts[i].Title,
                                                         RectPlacement::At({0.5f, 0.5f}, {CardWidth, 700}));
        // The cell keeps the full 940 pitch while the face is inset by 20 on each side, so
        // neighbouring faces stand 40 apart without disturbing the snapping.
        Engine::Image& face =
            UiBuilder::Panel(cell, "Face", RectPlacement::Stretch(20, 20, 10, 10), CardTexts[i].Color, 40, 8);
        UiBuilder::Label(face.GetSceneObject(), "Heading", RectPlacement::TopBand(120, 200, 40),
                         CardTexts[i].Title, 80, Engine::Color::White(), true);
        Engine::TextLabel& text =
            UiBuilder::Label(face.GetSceneObject(), "Text", RectPlacement::TopBand(200, 340, 60),
                             CardTexts[i].Text, 38, Engine::Color::White());
        text.SetWrap(true);
    }
    scroll.Content = content.GetRectTransform();

    auto& snap = view.AddComponent<Utils::SnapToScroll>();
    // Pitch and count have to agree with the cells built above, or the strip would come to rest
    // between cards.
    snap.UnitSize = CardWidth;
    snap.UnitCount = Cards;
    auto& panels = view.AddComponent<Utils::PanelChangeEventDispatcher>();
    panels.NumberOfPanels = Cards;

    auto& self = page.AddComponent<GalleryPagerPage>();
    self.Pager = &snap;
    Engine::SceneObject& dots = UiBuilder::Rectangle(page, "Dots", RectPlacement::TopBand(40, 900, 40));
    auto& dotRow = dots.AddComponent<Engine::HorizontalLayoutGroup>();
    dotRow.Spacing = 24;
    dotRow.ChildAlignment = Engine::LayoutAlignment::MiddleCenter;
    // Dots are stored in card order, because Show matches a dot to a card by its index. Only the
    // object names count from 1.
    for (int i = 0; i < Cards; ++i)
        self.Dots.emplace_back(&UiBuilder::Panel(dots, "Dot " + std::to_string(i + 1),
                                                 RectPlacement::At({0.5f, 0.5f}, {28, 28}),
                                                 GalleryPalette::Well, 14));
    // The caption stays empty until Start calls Show(0).
    self.Caption = &UiBuilder::Label(page, "Caption", RectPlacement::TopBand(60, 960, 50), "", 40,
                                     GalleryPalette::Ink, true);

    Engine::SceneObject& buttons =
        UiBuilder::Rectangle(page, "Buttons", RectPlacement::TopBand(110, 1050, 40));
    auto& buttonRow = buttons.AddComponent<Engine::HorizontalLayoutGroup>();
    buttonRow.Spacing = 30;
    buttonRow.ChildAlignment = Engine::LayoutAlignment::MiddleCenter;
    Engine::Ref<GalleryPagerPage> ref(&self);
    // This lambda borrows Build's locals and is used only within Build. The listener inside
    // outlives Build, so it copies the reference and the step instead.
    const auto stepButton = [&](const char* name, const char* text, int delta) {
        Engine::Button& button =
            UiBuilder::TextButton(buttons, name, RectPlacement::At({0.5f, 0.5f}, {320, 100}), text,
                                  GalleryPalette::Blue, Engine::Color::White(), 36);
        button.OnClick.AddListener([ref, delta] {
            if (GalleryPagerPage* target = ref.Get())
                target->Step(delta);
        });
    };
    stepButton("Previous Button", "Previous card", -1);
    stepButton("Next Button", "Next card", 1);
    Engine::Ref<GalleryPagerPage> panelRef(&self);
    // The reference is tested on each call, so a report that arrives after the page component is
    // gone does nothing.
    panels.Init([panelRef](int panel) {
        if (GalleryPagerPage* target = panelRef.Get())
            target->Show(panel);
    });
}

// Pager must already be set, which Build does right after adding the component. The closing
// Show(0) runs even without a pager, so the dots and caption never wait for a first event.
void GalleryPagerPage::Start() {
    Engine::Ref<GalleryPagerPage> self(this);
    if (Utils::SnapToScroll* pager = Pager.Get()) {
        _snapped = pager->OnSnapPositionChanged().Connect([self](int card) {
            if (GalleryPagerPage* page = self.Get())
                page->Show(card);
        });
    }
    Show(0);
}

// Accepts 0 to 3; any other index leaves the display as it was and never reaches CardTexts.
// Show(2) turns the third dot blue, the others to the Well colour, and writes "Card 3 of 4:
// Levels". Both callbacks may report the same card, which merely repeats the same painting.
void GalleryPagerPage::Show(int card) {
    if (card < 0 || card >= Cards)
        return;
    for (std::size_t i = 0; i < Dots.size(); ++i) {
        if (Engine::Image* dot = Dots[i].Get())
            dot->SetColor(static_cast<int>(i) == card ? GalleryPalette::Blue : GalleryPalette::Well);
    }
    if (Engine::TextLabel* caption = Caption.Get())
        caption->SetText("Card " + std::to_string(card + 1) + " of " + std::to_string(Cards) + ": " +
                         CardTexts[card].Title);
}

// Counts from the pager's target and not from the card in view, so a tap during an ease continues
// from where the strip is heading.
void GalleryPagerPage::Step(int delta) {
    if (Utils::SnapToScroll* pager = Pager.Get())
        pager->SetTargetIndex(pager->TargetIndex() + delta);
}

}  // namespace Tavlin
