#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/core/MathVector.h"
#include "engine/core/Ref.h"
#include "model/ItemType.h"
#include "model/ModelEvents.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class AlphaGroup;
class Image;
class SceneObject;
class TextLabel;
}  // namespace Engine

namespace Tavlin {

class HUDItemBehaviour;

// Rewards fly home: when a claim, a collected mission, a level-up, an offer or a bought dog adds to a
// balance, a "+N" floats up where the player tapped and a few icons fly from there to the HUD counter
// (or button) of that item, whose shown value then counts up. Only the show moves; the balances are the
// model's. Everything it draws is pooled at build time, and once the last icon has landed and the last
// text has faded nothing is left that changes.
class RewardFlightsBehaviour : public BaseBehaviour {
public:
    static constexpr float FlightSeconds = 0.55f;
    // The icons leave one after another, this far apart.
    static constexpr float StaggerSeconds = 0.05f;
    static constexpr float TextSeconds = 1.0f;
    static constexpr float TextRise = 120.0f;
    // Half a floating text's height, in canvas units.
    static constexpr float TextHalfHeight = 50.0f;
    static constexpr int MostIconsPerFlight = 5;

    // Where an item's icons land: an object on the HUD, and the counter that counts up (optional).
    struct Home {
        Engine::Ref<Engine::SceneObject> Target;
        Engine::Ref<HUDItemBehaviour> Counter;
        // The picture the flying icons show (the counter's icon, the button's picture).
        Engine::Ref<Engine::Image> Picture;
    };
    // By item type value (1 gems ... 5 table nails); index 0 is unused.
    std::array<Home, 6> Homes;
    // Where a new dog lands (the HUD's dogs button).
    Home DogsHome;
    // The pools, set in the builder: inactive icons and labels under this object.
    std::vector<Engine::Ref<Engine::Image>> Icons;
    // A floating "+N" with the item's picture, on a small dark chip that fades as a whole.
    struct Chip {
        Engine::Ref<Engine::AlphaGroup> Group;
        Engine::Ref<Engine::TextLabel> Label;
        Engine::Ref<Engine::Image> Picture;
    };
    std::vector<Chip> Texts;

    // Sends amount of an item home from a point in window pixels (origin bottom-left); amount > 0.
    // A "+N" text floats at the source unless withText is off: a reward popup lists the amounts
    // itself, and texts over it would hide its title and its tiles.
    void Fly(const Home& home, int amount, Engine::Vector2 fromPixels, bool withText);
    // Icons in the air or texts still showing.
    bool IsFlying() const { return !_icons.empty() || !_texts.empty(); }

protected:
    void RegisterEvents() override;
    void AfterGameContextReady() override;
    void Update() override;
    void LateUpdate() override;

private:
    struct IconFlight {
        std::size_t Icon = 0;
        Engine::Vector2 From;
        Engine::Vector2 To;
        double Start = 0.0;
    };
    struct TextFloat {
        std::size_t Label = 0;
        Engine::Vector2 At;
        double Start = 0.0;
    };

    void OnItemValueChanged(const EventItemValueChanged& evt);
    template <typename E>
    void OnReward(const E&) {
        _rewardThisFrame = true;
    }
    // The rewards a popup shows at the screen's centre (a level, a mission, an offer) fly from there.
    template <typename E>
    void OnRewardPopup(const E&) {
        _rewardThisFrame = true;
        _fromCentre = true;
    }
    void OnEntityAdded(const EventEntityAdded& evt);
    int Balance(ItemType type) const;
    double Now() const;
    // A window pixel as a position of this object's rectangle (its local space, origin bottom-left).
    Engine::Vector2 ToLocal(Engine::Vector2 pixels) const;
    // Screen pixels per canvas unit of the layer the flights are drawn on.
    float PixelsPerUnit() const;
    static Engine::Vector2 CentreOf(const Engine::SceneObject& object);
    void Place(Engine::SceneObject& object, Engine::Vector2 pixels) const;

    std::array<int, 6> _known{};
    std::array<int, 6> _gained{};
    int _dogsGained = 0;
    bool _rewardThisFrame = false;
    bool _fromCentre = false;
    std::vector<IconFlight> _icons;
    std::vector<TextFloat> _texts;
    std::vector<bool> _iconBusy;
    std::vector<bool> _textBusy;
};

}  // namespace Tavlin
