/*
 * Shows the one symbol of an icon slot that matches a profession, and turns definition text into
 * that profession.
 */
#include "presentation/screens/dogs/IconProfessionBehaviour.h"

#include "engine/core/SceneObject.h"

namespace Tavlin {

void IconProfessionBehaviour::SetData(ProfessionType professionType) {
    GetSceneObject().SetActive(professionType != ProfessionType::None);
    if (professionType == ProfessionType::None)
        return;
    // Entries that do not match are switched off, which clears the symbol of an earlier call.
    for (const IconProfessionType& entry : IconProfessionTypes) {
        if (Engine::SceneObject* icon = entry.Icon.Get())
            icon->SetActive(entry.ProfessionType == professionType);
    }
}

ProfessionType ParseProfession(std::string_view text) {
    return ProfessionTypeFromText(text).value_or(ProfessionType::None);
}

}  // namespace Tavlin
