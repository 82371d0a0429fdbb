/*
 * Equips a popup's root for opening and closing: an alpha group to fade, an animator to run the
 * clips, and a clear cover over its whole area. Add puts in only what the root or the popup lacks,
 * so a popup that brings its own animator or shield keeps it. The two animator controllers are
 * built on first use and then shared by the popups that ask for them, so they must hold nothing
 * that belongs to one popup.
 */
#include "scenes/common/PopupOpenClose.h"

#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StandardAnimators.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "presentation/BasePopupBehaviour.h"

namespace Tavlin {

namespace {

using Engine::AnimationClip;
using Engine::AnimationTrack;

constexpr float OpenSeconds = 0.2F;
constexpr float SmallScale = 0.9F;

std::shared_ptr<const Engine::AnimatorController> PlainController() {
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        auto open = std::make_shared<const AnimationClip>(
            "PopupOpen",
            std::vector<AnimationTrack>{AnimationTrack::Alpha("", {{0.0F, 0.0F}, {OpenSeconds, 1.0F}}),
                                        AnimationTrack::Scale("", {{0.0F, {SmallScale, SmallScale, 1.0F}},
                                                                   {OpenSeconds, {1, 1, 1}}})});
        // Runs the opening backwards: it starts from full alpha and size, the values the open clip
        // ends on, so a fully open popup closes without a jump.
        auto close = std::make_shared<const AnimationClip>(
            "PopupClose", std::vector<AnimationTrack>{
                              AnimationTrack::Alpha("", {{0.0F, 1.0F}, {OpenSeconds, 0.0F}}),
                              AnimationTrack::Scale(
                                  "", {{0.0F, {1, 1, 1}}, {OpenSeconds, {SmallScale, SmallScale, 1.0F}}})});
        return Engine::StandardAnimators::Popup(std::move(open), std::move(close));
    }();
    return controller;
}

std::shared_ptr<const Engine::AnimatorController> CeremonyController() {
    static const std::shared_ptr<const Engine::AnimatorController> controller =
        Engine::StandardAnimators::Popup();
    return controller;
}

}  // namespace

// The ceremony flag counts only when the root has no animator yet; otherwise the existing one
// stays and just becomes the MainAnimator.
void PopupOpenClose::Add(BasePopupBehaviour& popup, bool ceremony) {
    Engine::SceneObject& root = popup.GetSceneObject();
    if (root.GetComponent<Engine::AlphaGroup>() == nullptr)
        root.AddComponent<Engine::AlphaGroup>();
    Engine::Animator* animator = root.GetComponent<Engine::Animator>();
    if (animator == nullptr)
        animator = &root.AddComponent<Engine::Animator>(ceremony ? CeremonyController() : PlainController());
    popup.MainAnimator = animator;
    if (!popup.OpeningShield) {
        Engine::SceneObject& shield =
            Engine::UiBuilder::Rectangle(root, "OpeningShield", Engine::RectPlacement::Stretch());
        // Clear, yet it takes the taps while the popup opens: nothing below reacts before it is open.
        Engine::Image& cover = shield.AddComponent<Engine::Image>();
        cover.SetColor(Engine::Color{1, 1, 1, 0});
        // The cover starts with its taps switched off, so adding it does not by itself block the
        // popup's buttons.
        cover.SetRaycastTarget(false);
        popup.OpeningShield = cover;
    }
}

}  // namespace Tavlin
