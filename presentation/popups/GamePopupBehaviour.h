#pragma once

#include <memory>
#include <type_traits>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/SafeAreaFitter.h"
#include "presentation/PresentationContext.h"
#include "presentation/popups/PopupBehaviour.h"
#include "presentation/popups/PopupEvents.h"
#include "services/sound/GenericAudioClip.h"
#include "services/sound/SoundManager.h"

namespace Tavlin {

// The game's base for framework popups bound to a module context T: announces openings and closings
// on the context's hub, plays the popup sounds, keeps the popup inside the safe area when asked, and
// closes on the back button (Escape).
template <typename T>
class GamePopupBehaviour : public PopupBehaviour {
public:
    bool SafeAreaAwareness = false;
    // When false the popup ignores every close request.
    bool TUTORIAL_IsClosable = true;

    static void Inject(const std::weak_ptr<T>& context) { _context = context; }
    static T* Context() { return _context.lock().get(); }
    static Tavlin::PresentationContext* PresentationContext() {
        if constexpr (std::is_same_v<T, Tavlin::PresentationContext>)
            return Context();
        else
            return nullptr;
    }

    void OnOpenPopup(const PopupArgs& args) override {
        PopupBehaviour::OnOpenPopup(args);
        if (T* context = Context()) {
            OnPopupOpenedEvent opened;
            opened.Popup = *this;
            context->GetEventAggregator().Trigger(opened);
        }
        if (Tavlin::PresentationContext* presentation = PresentationContext())
            presentation->GetSoundManager().PlayAudioClip(GenericAudioClip::popup_open);
        EnableSafeAreaComponent(SafeAreaAwareness);
    }

    void OnClosePopup() override {
        if (!TUTORIAL_IsClosable || IsClosing())
            return;
        PopupBehaviour::OnClosePopup();
        if (T* context = Context()) {
            OnPopupClosedEvent closed;
            closed.Popup = *this;
            context->GetEventAggregator().Trigger(closed);
        }
        if (Tavlin::PresentationContext* presentation = PresentationContext())
            presentation->GetSoundManager().PlayAudioClip(GenericAudioClip::popup_close);
        OnClose();
    }

    // Runs after a close has been accepted.
    virtual void OnClose() {}
    void OnBackButtonPressed() override { OnClosePopup(); }

    void EnableSafeAreaComponent(bool safeAreaAwareness) {
        Engine::SceneObject& target = MainAnimator ? MainAnimator->GetSceneObject() : GetSceneObject();
        auto* safeArea = target.GetComponent<Engine::SafeAreaFitter>();
        if (safeArea == nullptr) {
            if (safeAreaAwareness)
                target.AddComponent<Engine::SafeAreaFitter>();
            return;
        }
        safeArea->SetEnabled(safeAreaAwareness);
    }

private:
    static inline std::weak_ptr<T> _context;
};

}  // namespace Tavlin
