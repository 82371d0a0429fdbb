/*
 * Shows a product on a canvas of its own and passes the player's choice to a callback. Create
 * stores the callback and Build wires both buttons to Answer, which takes the callback out,
 * destroys the canvas and then calls it. A filled _answer means the question is still open;
 * OnDestroy relies on that to report a cancel when nobody chose.
 */
#include "engine/platform/PurchaseDialog.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiBuilder.h"

namespace Engine {

namespace {

constexpr Color Dim = Color::FromHex(0x000000, 0.6f);
constexpr Color Card = Color::FromHex(0xf7f4ee);
constexpr Color Ink = Color::FromHex(0x22252b);
constexpr Color Muted = Color::FromHex(0x6b7080);
constexpr Color BuyGreen = Color::FromHex(0x2f9e58);
constexpr Color CancelGrey = Color::FromHex(0xc9ccd3);

// A button of the bottom row, centred on a fraction of the card's width.
RectPlacement BottomButton(float centreX) {
    // On the card of width 900, the fractions 0.28 and 0.72 put the centres at 252 and 648. With a
    // width of 340 the buttons span 82 to 422 and 478 to 818, which leaves 56 between them.
    RectPlacement placement = RectPlacement::At({centreX, 0.0f}, {340, 130}, {0, 60});
    placement.Pivot = {0.5f, 0.0f};
    return placement;
}

}  // namespace

PurchaseDialog& PurchaseDialog::Create(World& world, const Product& product,
                                       std::function<void(bool)> answer) {
    SceneObject& canvas = UiBuilder::Canvas(world, ObjectName, CanvasSortOrder);
    // Keeps an open question alive across a scene load, which would otherwise destroy it and so
    // cancel the purchase.
    world.DontDestroyOnLoad(canvas);
    PurchaseDialog& dialog = canvas.AddComponent<PurchaseDialog>();
    dialog._answer = std::move(answer);
    dialog.Build(product);
    return dialog;
}

void PurchaseDialog::Build(const Product& product) {
    SceneObject& root = GetSceneObject();
    // Takes the taps beside the card, so the game underneath does not react while the question is
    // open.
    UiBuilder::Panel(root, "Dim", RectPlacement::Stretch(), Dim).SetRaycastTarget(true);
    Image& card =
        UiBuilder::Panel(root, "Card", RectPlacement::At({0.5f, 0.5f}, {900, 760}), Card, 40.0f, 24.0f);
    SceneObject& body = card.GetSceneObject();
    UiBuilder::Label(body, "Store", RectPlacement::TopBand(70, 40, 60), "Tavlin Store", 34, Muted);
    UiBuilder::Label(body, "Heading", RectPlacement::TopBand(90, 110, 60), "Confirm your purchase", 54, Ink,
                     true);
    const std::string title =
        product.Metadata.LocalizedTitle.empty() ? product.Definition.Id : product.Metadata.LocalizedTitle;
    UiBuilder::Label(body, "Product", RectPlacement::TopBand(80, 250, 60), title, 44, Ink);
    UiBuilder::Label(body, "Price", RectPlacement::TopBand(110, 340, 60),
                     product.Metadata.LocalizedPriceString, 80, BuyGreen, true);
    UiBuilder::Label(body, "Note", RectPlacement::TopBand(60, 460, 60),
                     "Paid in " + product.Metadata.IsoCurrencyCode + " - no real money in this build", 30,
                     Muted);
    Button& cancel =
        UiBuilder::TextButton(body, "CancelButton", BottomButton(0.28f), "Cancel", CancelGrey, Ink, 46);
    Button& buy =
        UiBuilder::TextButton(body, "BuyButton", BottomButton(0.72f), "Buy", BuyGreen, Color::White(), 46);
    cancel.OnClick.AddListener([this] { Answer(false); });
    buy.OnClick.AddListener([this] { Answer(true); });
}

void PurchaseDialog::Answer(bool confirmed) {
    // A second tap finds the callback already taken and does nothing.
    if (!_answer)
        return;
    // The callback leaves the member before Destroy, or OnDestroy would find it and report a
    // cancel for a purchase just confirmed. The explicit nullptr is needed because a moved-from
    // std::function is not guaranteed to be empty. Calling the local copy last means no member is
    // touched after the callback, whatever it does to the world.
    auto answer = std::move(_answer);
    _answer = nullptr;
    GetWorld().Destroy(GetSceneObject());
    answer(confirmed);
}

void PurchaseDialog::OnDestroy() {
    if (_answer) {
        auto answer = std::move(_answer);
        _answer = nullptr;
        answer(false);
    }
}

}  // namespace Engine
