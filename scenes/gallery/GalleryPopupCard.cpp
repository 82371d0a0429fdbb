#include "scenes/gallery/GalleryPopupCard.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"

namespace Tavlin {

void GalleryPopupCard::Open() {
    // Showing the object again starts its animator afresh; the open state then plays from its start.
    GetSceneObject().SetActive(true);
    if (Engine::Animator* animator = CardAnimator.Get()) {
        animator->Play("PopupOpen");
    }
    if (Changed) {
        Changed(true);
    }
}

void GalleryPopupCard::Close() {
    Engine::Animator* animator = CardAnimator.Get();
    if (!GetSceneObject().ActiveInHierarchy() || animator == nullptr) {
        return;
    }
    const Engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo();
    if (state.IsName("PopupClose") || state.IsName("Close")) {
        return;  // already on its way out
    }
    animator->Play("PopupClose");
    if (Changed) {
        Changed(false);
    }
}

bool GalleryPopupCard::IsOpen() const {
    const Engine::Animator* animator = CardAnimator.Get();
    return GetSceneObject().ActiveInHierarchy() && animator != nullptr &&
           animator->GetCurrentAnimatorStateInfo().IsName(OpenedState);
}

void GalleryPopupCard::Start() {
    // The card pops in when the gallery opens, without a sound: nobody asked for it.
    if (Engine::Animator* animator = CardAnimator.Get()) {
        animator->Play("PopupOpen");
    }
}

void GalleryPopupCard::Update() {
    const Engine::Animator* animator = CardAnimator.Get();
    if (animator != nullptr && animator->GetCurrentAnimatorStateInfo().IsName("Close")) {
        GetSceneObject().SetActive(false);
    }
}

}  // namespace Tavlin
