/*
 * Turns balance gains into icons and texts that fly to the HUD. Event handlers only collect: item
 * changes add to the gains, and reward events flag the frame. LateUpdate then settles the frame
 * once, dropping the gains if no reward was flagged, or else calling Fly for each item gained and
 * starting its counter. Fly takes free pieces from the fixed pools, and Update moves them by game
 * time and frees them at the end. Positions are kept in window pixels and become layer positions
 * only in Place.
 */
#include "presentation/screens/hud/RewardFlightsBehaviour.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/FeedbackSounds.h"
#include "presentation/PresentationContext.h"
#include "presentation/TextFit.h"
#include "presentation/screens/common/LayerPoint.h"
#include "presentation/screens/hud/HUDItemBehaviour.h"
#include "utils/formatting/NumberFormatter.h"

namespace Tavlin {

namespace {

// One more than the highest item type value. It has to agree with the six slots of Homes, _known
// and _gained, which are indexed by type.
constexpr int ItemCount = 6;

// Spreads the icons of one flight around their start (the golden angle keeps them apart).
Engine::Vector2 Scatter(int index) {
    // Icon 0 starts at the centre, the others on a circle of 46 pixels around it.
    const float angle = 2.39996f * static_cast<float>(index);
    const float radius = index == 0 ? 0.0f : 46.0f;
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

// Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875, so an icon starts
// and lands gently.
float EaseInOut(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
}

}  // namespace

void RewardFlightsBehaviour::RegisterEvents() {
    Listen(&RewardFlightsBehaviour::OnItemValueChanged);
    Listen(&RewardFlightsBehaviour::OnEntityAdded);
    Listen(&RewardFlightsBehaviour::OnReward<EventTableProductionChanged>);
    Listen(&RewardFlightsBehaviour::OnRewardPopup<EventMissionCollected>);
    Listen(&RewardFlightsBehaviour::OnRewardPopup<EventLevelup>);
    Listen(&RewardFlightsBehaviour::OnRewardPopup<OfferBoughtEvent>);
}

void RewardFlightsBehaviour::AfterGameContextReady() {
    // The balances at start are the baseline; without them the first change of an item would count
    // its whole balance as a gain.
    for (int type = 1; type < ItemCount; ++type)
        _known[type] = Balance(static_cast<ItemType>(type));
    // The busy flags run parallel to the pools and are sized only here, so the pools must be
    // filled before this and not grow later. A piece carries one flight at a time, so the reserved
    // space is enough.
    _iconBusy.assign(Icons.size(), false);
    _textBusy.assign(Texts.size(), false);
    _icons.reserve(Icons.size());
    _texts.reserve(Texts.size());
}

int RewardFlightsBehaviour::Balance(ItemType type) const {
    return Screen().Player().GetPlayer().GetItem(type).Value;
}

double RewardFlightsBehaviour::Now() const {
    return GetWorld().GetTime().GameTime();
}

void RewardFlightsBehaviour::OnItemValueChanged(const EventItemValueChanged& evt) {
    const int type = static_cast<int>(evt.ItemType);
    if (type <= 0 || type >= ItemCount)
        return;
    const int balance = Balance(evt.ItemType);
    // Gains of one frame add up: 100 to 130 to 150 leaves 50 in _gained. A drop only moves the
    // baseline.
    if (balance > _known[type])
        _gained[type] += balance - _known[type];
    _known[type] = balance;
}

void RewardFlightsBehaviour::OnEntityAdded(const EventEntityAdded&) {
    ++_dogsGained;
    _rewardThisFrame = true;
}

// Since the handlers just collect, the order of balance and reward events within a frame does not
// matter here.
void RewardFlightsBehaviour::LateUpdate() {
    if (!_rewardThisFrame) {
        // Balances that rose without a reward (a developer command, a refund) just show.
        _gained.fill(0);
        _dogsGained = 0;
        _fromCentre = false;
        return;
    }
    _rewardThisFrame = false;
    const bool fromCentre = _fromCentre;
    _fromCentre = false;
    Engine::Vector2 from{0, 0};
    if (fromCentre) {
        from = CentreOf(GetSceneObject());
    } else if (auto* display = GetWorld().GetService<Engine::DisplaySystem>()) {
        const Engine::PixelPoint pointer = display->Input().PointerPosition();
        from = {pointer.X, pointer.Y};
    }
    // A reward that came without a tap (a purchase dialogue, a test) starts where the pointer last was;
    // its texts stay on the screen whatever that was.
    if (const Engine::RectTransform* rect = GetSceneObject().GetRectTransform()) {
        const auto corners = rect->GetWorldCorners();
        // On a rectangle 1080 wide, X is kept between 240 and 840 from its left edge. Below 480
        // the margin becomes half the width, so the bounds meet in the middle instead of crossing,
        // which std::clamp does not allow.
        const float marginX = std::min(240.0f, (corners[2].X - corners[0].X) * 0.5f);
        const float marginY = std::min(360.0f, (corners[2].Y - corners[0].Y) * 0.5f);
        from.X = std::clamp(from.X, corners[0].X + marginX, corners[2].X - marginX);
        from.Y = std::clamp(from.Y, corners[0].Y + marginY, corners[2].Y - marginY);
    }
    bool flew = _dogsGained > 0;
    for (int type = 1; type < ItemCount; ++type) {
        flew = flew || _gained[type] > 0;
        if (_gained[type] > 0) {
            HUDItemBehaviour* counter = Homes[type].Counter.Get();
            // _known already holds the new balance: 150 after a gain of 50 counts up from 100. The
            // counter may have shown 150 already; CountUpFrom puts 100 back and waits 0.44 s of
            // the 0.55 s flight.
            const int before = _known[type] - _gained[type];
            Fly(Homes[type], _gained[type], from, !fromCentre);
            // The count starts as the first icons land.
            if (counter != nullptr)
                counter->CountUpFrom(before, FlightSeconds * 0.8f);
        }
        _gained[type] = 0;
    }
    if (_dogsGained > 0)
        Fly(DogsHome, _dogsGained, from, !fromCentre);
    _dogsGained = 0;
    // One sound for the frame, however many items flew.
    if (flew)
        FeedbackSounds::Play(FeedbackSounds::Reward);
}

// Without a target neither icons nor text appear. When the pools run short, the flight simply has
// fewer icons or no text; nothing is queued.
void RewardFlightsBehaviour::Fly(const Home& home, int amount, Engine::Vector2 fromPixels, bool withText) {
    const Engine::SceneObject* target = home.Target.Get();
    if (target == nullptr || amount <= 0)
        return;
    const double now = Now();
    const Engine::Image* picture = home.Picture.Get();
    // Several rewards of one tap start their texts one above the other; the whole rise stays on the
    // screen, however short the window.
    const float unit = PixelsPerUnit();
    // Each text still showing lifts the new one by 105 canvas units: with two showing and 0.5
    // pixels per unit, it starts 105 pixels higher.
    float startY = fromPixels.Y + static_cast<float>(_texts.size()) * 105.0f * unit;
    if (const Engine::RectTransform* rect = GetSceneObject().GetRectTransform()) {
        // The highest start leaves 170 units below the top edge, the rise of 120 plus half a
        // text's height.
        const float top = rect->GetWorldCorners()[2].Y - (TextRise + TextHalfHeight) * unit;
        startY = std::min(startY, top);
    }
    for (std::size_t i = 0; withText && i < Texts.size(); ++i) {
        Engine::AlphaGroup* chip = Texts[i].Group.Get();
        Engine::TextLabel* label = Texts[i].Label.Get();
        // A chip needs both its group and its label to be used; the picture is optional.
        if (_textBusy[i] || chip == nullptr || label == nullptr)
            continue;
        _textBusy[i] = true;
        TextFit::SetText(*label, "+" + NumberFormatter::ToFormattedString(amount));
        if (Engine::Image* shown = Texts[i].Picture.Get(); shown != nullptr && picture != nullptr)
            shown->SetSprite(picture->GetSprite());
        chip->Alpha = 1.0f;
        _texts.push_back({i, {fromPixels.X, startY}, now});
        Place(chip->GetSceneObject(), _texts.back().At);
        break;
    }
    // The target's place is read once at launch; icons do not follow it if it moves later.
    const Engine::Vector2 to = CentreOf(*target);
    // A gain of 3 sends three icons, a gain of 500 sends five.
    const int count = std::clamp(amount, 1, MostIconsPerFlight);
    // i walks the pool while n counts the icons launched, so busy pieces leave no gap in the
    // scatter or the timing.
    for (int n = 0, i = 0; n < count && i < static_cast<int>(Icons.size()); ++i) {
        Engine::Image* icon = Icons[i].Get();
        if (_iconBusy[i] || icon == nullptr)
            continue;
        _iconBusy[i] = true;
        if (picture != nullptr)
            icon->SetSprite(picture->GetSprite());
        const Engine::Vector2 offset = Scatter(n);
        // The third icon (n = 2) starts 0.1 s after the first.
        IconFlight flight{static_cast<std::size_t>(i),
                          {fromPixels.X + offset.X, fromPixels.Y + offset.Y},
                          to,
                          now + StaggerSeconds * n};
        Place(icon->GetSceneObject(), flight.From);
        // Shown once its flight starts (the later ones wait a little).
        if (Engine::AlphaGroup* group = icon->GetSceneObject().GetComponent<Engine::AlphaGroup>())
            group->Alpha = StaggerSeconds * n <= 0.0f ? 1.0f : 0.0f;
        _icons.push_back(flight);
        ++n;
    }
}

void RewardFlightsBehaviour::Update() {
    if (_icons.empty() && _texts.empty())
        return;
    const double now = Now();
    for (auto it = _icons.begin(); it != _icons.end();) {
        Engine::Image* icon = Icons[it->Icon].Get();
        // Negative while a staggered icon waits for its start; it then stays invisible at its
        // starting point.
        const float t = static_cast<float>((now - it->Start) / FlightSeconds);
        Engine::AlphaGroup* group =
            icon != nullptr ? icon->GetSceneObject().GetComponent<Engine::AlphaGroup>() : nullptr;
        if (icon == nullptr || t >= 1.0f) {
            // The pooled pieces stay in the tree, only faded out: landing changes no structure.
            if (group != nullptr)
                group->Alpha = 0.0f;
            // The flag is released before the erase, which invalidates the iterator; left set, it
            // would keep the piece out of later flights.
            _iconBusy[it->Icon] = false;
            it = _icons.erase(it);
            continue;
        }
        if (group != nullptr)
            group->Alpha = t >= 0.0f ? 1.0f : 0.0f;
        const float k = EaseInOut(std::max(t, 0.0f));
        // A little arc above the straight line, highest half way.
        const float arc = 90.0f * std::sin(k * 3.14159265f);
        Place(icon->GetSceneObject(),
              {it->From.X + (it->To.X - it->From.X) * k, it->From.Y + (it->To.Y - it->From.Y) * k + arc});
        // Shrinks from full size to 0.65 at landing. Fly does not reset the scale; the first step
        // of the next flight does, as k is then near 0.
        const float scale = 1.0f - 0.35f * k;
        icon->GetTransform().SetLocalScale({scale, scale, 1.0f});
        ++it;
    }
    for (auto it = _texts.begin(); it != _texts.end();) {
        Engine::AlphaGroup* chip = Texts[it->Label].Group.Get();
        const float t = static_cast<float>((now - it->Start) / TextSeconds);
        if (chip == nullptr || t >= 1.0f) {
            if (chip != nullptr)
                chip->Alpha = 0.0f;
            _textBusy[it->Label] = false;
            it = _texts.erase(it);
            continue;
        }
        // The rise is fast at first: half way in time the text has covered 0.75 of it, 90 of 120
        // units.
        Place(chip->GetSceneObject(),
              {it->At.X, it->At.Y + TextRise * PixelsPerUnit() * (1.0f - (1.0f - t) * (1.0f - t))});
        // Opaque for the first 60 %, then fading out.
        chip->Alpha = std::clamp((1.0f - t) / 0.4f, 0.0f, 1.0f);
        ++it;
    }
}

Engine::Vector2 RewardFlightsBehaviour::CentreOf(const Engine::SceneObject& object) {
    const Engine::RectTransform* rect = object.GetRectTransform();
    if (rect == nullptr)
        return {0, 0};
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre.
    const auto corners = rect->GetWorldCorners();
    return {(corners[0].X + corners[2].X) * 0.5f, (corners[0].Y + corners[2].Y) * 0.5f};
}

float RewardFlightsBehaviour::PixelsPerUnit() const {
    const Engine::RectTransform* rect = GetSceneObject().GetRectTransform();
    if (rect == nullptr)
        return 1.0f;
    const auto corners = rect->GetWorldCorners();
    const float height = rect->GetRect().Height;
    // A layer 1920 units high drawn over 960 pixels gives 0.5. A height of 0 falls back to 1
    // instead of dividing by zero.
    return height > 0.0f ? (corners[2].Y - corners[0].Y) / height : 1.0f;
}

Engine::Vector2 RewardFlightsBehaviour::ToLocal(Engine::Vector2 pixels) const {
    return ScreenToLayer(GetSceneObject(), pixels);
}

// The position is worked out in this object's space, so the pieces placed must sit directly in it.
void RewardFlightsBehaviour::Place(Engine::SceneObject& object, Engine::Vector2 pixels) const {
    if (Engine::RectTransform* rect = object.GetRectTransform())
        rect->SetAnchoredPosition(ToLocal(pixels));
}

}  // namespace Tavlin
