/*
 * Turns model events into a burst of confetti and draws it with pooled images. The event handlers
 * start nothing themselves: they record a wish in _cheer or set the flags _dogAdded and
 * _otherReward. LateUpdate weighs what has come in, picks the origin, and starts the simulation
 * and the sound. Update then steps the simulation and copies each particle onto the piece with the
 * same index. Because the decision waits for LateUpdate, a dog and the reward it came with may be
 * reported in either order.
 */
#include "presentation/screens/rewards/CelebrationBehaviour.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/runtime/DisplaySystem.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"
#include "presentation/FeedbackSounds.h"
#include "presentation/PresentationContext.h"
#include "presentation/screens/common/LayerPoint.h"

namespace Tavlin {

namespace {

constexpr std::array<std::uint32_t, 5> Palette{0xffd23f, 0xff6b6b, 0x4ecdc4, 0x7b8cff, 0x8ee26b};

// One burst of 40 at time zero with no steady emission, so a single Play gives a single spray. A
// piece launched straight up at 900 turns after 900 / 2400 = 0.375 s, about 169 units up; at 1700
// it turns after about 0.71 s, some 602 units up. Both are within the shortest lifetime of 0.8 s,
// so such pieces are seen falling.
Engine::ParticleSettings Confetti() {
    Engine::ParticleSettings settings;
    settings.Duration = 0.2F;
    settings.Looping = false;
    settings.PlayOnAwake = false;
    settings.EmissionRate = 0.0F;
    settings.Bursts = {Engine::ParticleBurst{0.0F, 40}};
    settings.StartLifetimeMin = 0.8F;
    settings.StartLifetimeMax = 1.2F;
    // Canvas units per second: a spray up and out that gravity brings down.
    settings.StartSpeedMin = 900.0F;
    settings.StartSpeedMax = 1700.0F;
    settings.StartSizeMin = 24.0F;
    settings.StartSizeMax = 40.0F;
    settings.EndSizeFactor = 0.6F;
    settings.StartColor = Engine::Color::White();
    // Only the fading alpha reaches the screen, since Update takes the colour itself from Palette.
    settings.EndColor = Engine::Color{1.0F, 1.0F, 1.0F, 0.0F};
    settings.Gravity = {0.0F, -2400.0F, 0.0F};
    settings.Shape = Engine::ParticleShape::Cone;
    settings.ConeAngleDegrees = 70.0F;
    settings.MaxParticles = 64;
    return settings;
}

}  // namespace

void CelebrationBehaviour::OnGameContextReadyInternal() {
    _simulation = Engine::ParticleSimulation(Confetti());
}

void CelebrationBehaviour::RegisterEvents() {
    Listen(&CelebrationBehaviour::OnLevelup);
    Listen(&CelebrationBehaviour::OnTableUpgraded);
    Listen(&CelebrationBehaviour::OnEntityUpgraded);
    Listen(&CelebrationBehaviour::OnItemValueChanged);
    Listen(&CelebrationBehaviour::OnEntityAdded);
    Listen(&CelebrationBehaviour::OnOtherReward<EventMissionCollected>);
    Listen(&CelebrationBehaviour::OnOtherReward<OfferBoughtEvent>);
    // The stock at the start is the baseline for the first change. Left at 0, a first drop from 10
    // to 4 would not count as a decrease.
    _rocketParts = Screen().Player().GetPlayer().GetItem(ItemType::RocketParts).Value;
}

void CelebrationBehaviour::OnItemValueChanged(const EventItemValueChanged& evt) {
    if (evt.ItemType != ItemType::RocketParts)
        return;
    // A change from 10 to 4 asks for a cheer, while 4 to 7 only moves the baseline. A cheer
    // already asked for is kept, so a level-up stays centred.
    const int parts = Screen().Player().GetPlayer().GetItem(ItemType::RocketParts).Value;
    // Only building the rocket takes parts away.
    if (parts < _rocketParts && _cheer == Cheer::None)
        _cheer = Cheer::AtPointer;
    _rocketParts = parts;
}

void CelebrationBehaviour::LateUpdate() {
    // A dog that came alone (not with a mission, a level or an offer) was bought at random.
    if (_dogAdded && !_otherReward && _cheer == Cheer::None)
        _cheer = Cheer::AtPointer;
    // Cleared on each pass, so a dog is matched only with rewards reported since the previous
    // LateUpdate.
    _dogAdded = false;
    _otherReward = false;
    if (_cheer == Cheer::None)
        return;
    Engine::Vector2 from{0, 0};
    const Engine::RectTransform* rect = GetSceneObject().GetRectTransform();
    const auto corners = rect != nullptr ? rect->GetWorldCorners() : std::array<Engine::Vector3, 4>{};
    // Corners 0 and 2 are opposite, so their average is the centre. Without a rect all the corners
    // are zero and the burst starts from (0, 0).
    if (_cheer == Cheer::Centre || rect == nullptr) {
        from = {(corners[0].X + corners[2].X) * 0.5f, (corners[0].Y + corners[2].Y) * 0.5f};
    } else if (auto* display = GetWorld().GetService<Engine::DisplaySystem>()) {
        const Engine::PixelPoint pointer = display->Input().PointerPosition();
        // A pointer outside the layer is moved to its nearest edge: with a layer from 0 to 1080,
        // an X of -20 becomes 0.
        from = {std::clamp(pointer.X, corners[0].X, corners[2].X),
                std::clamp(pointer.Y, corners[0].Y, corners[2].Y)};
    }
    _cheer = Cheer::None;
    Celebrate(from);
    FeedbackSounds::Play(FeedbackSounds::Cheer);
}

void CelebrationBehaviour::Celebrate(Engine::Vector2 fromPixels) {
    _origin = ToLocal(fromPixels);
    // A burst still in the air is stopped first. The pieces share one _origin, so old particles
    // carried on would jump to the new point.
    _simulation.Stop(true);
    _simulation.Play();
    // The burst is drawn from the next frame on: an idle window must not sleep through its start.
    MarkChanged(Engine::WorldChange::Visual);
}

void CelebrationBehaviour::Update() {
    // _shown is still above zero on the pass after the last particle dies, and that pass is needed
    // to fade out the remaining pieces.
    if (!_simulation.IsAlive() && _shown == 0)
        return;
    _simulation.Simulate(GetWorld().GetTime().DeltaTime());
    const std::vector<Engine::Particle>& particles = _simulation.Particles();
    // Particles beyond the size of the pool are simulated but not drawn.
    const int count = std::min(static_cast<int>(particles.size()), static_cast<int>(Pieces.size()));
    for (int i = 0; i < static_cast<int>(Pieces.size()); ++i) {
        Engine::Image* piece = Pieces[i].Get();
        if (piece == nullptr)
            continue;
        // The pieces stay in the tree, faded out between bursts: a burst changes no structure.
        Engine::SceneObject& object = piece->GetSceneObject();
        Engine::AlphaGroup* group = object.GetComponent<Engine::AlphaGroup>();
        if (i >= count) {
            // Only pieces drawn on the previous pass need hiding: going from 40 to 37 fades pieces
            // 37 to 39 and leaves the rest alone.
            if (i < _shown && group != nullptr)
                group->Alpha = 0.0f;
            continue;
        }
        const Engine::Particle& particle = particles[i];
        if (group != nullptr)
            group->Alpha = 1.0f;
        if (Engine::RectTransform* placed = object.GetRectTransform()) {
            placed->SetAnchoredPosition({_origin.X + particle.Position.X, _origin.Y + particle.Position.Y});
            placed->SetSizeDelta({particle.Size, particle.Size * 0.6f});
        }
        // Each piece turns one and a half times a second, and the offset of 37 degrees per index
        // keeps neighbours from turning in step. Piece 2 at age 0.5 stands at 270 + 74 = 344
        // degrees.
        object.GetTransform().SetLocalRotation(
            Engine::Quaternion::Euler(0, 0, particle.Age * 540.0f + 37.0f * i));
        piece->SetColor(
            Engine::Color::FromHex(Palette[static_cast<std::size_t>(i) % Palette.size()], particle.Colour.A));
    }
    _shown = count;
}

Engine::Vector2 CelebrationBehaviour::ToLocal(Engine::Vector2 pixels) const {
    return ScreenToLayer(GetSceneObject(), pixels);
}

}  // namespace Tavlin
