/*
 * Plays a clip by name through the sound manager of the current presentation context, and does
 * nothing while none is bound.
 */
#include "presentation/FeedbackSounds.h"

#include <string>

#include "presentation/BaseBehaviour.h"
#include "presentation/PresentationContext.h"

namespace Tavlin {

void FeedbackSounds::Play(std::string_view clip) {
    if (PresentationContext* context = BaseBehaviour::StaticPresentationContext)
        context->GetSoundManager().PlayAudioClip(std::string(clip));
}

}  // namespace Tavlin
