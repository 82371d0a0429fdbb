#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "model/ProfessionType.h"
#include "presentation/BaseBehaviour.h"

namespace Engine {
class SceneObject;
}

namespace Tavlin {

// One profession symbol of an icon slot.
struct IconProfessionType {
    Tavlin::ProfessionType ProfessionType = ProfessionType::None;
    Engine::Ref<Engine::SceneObject> Icon;
};

// One icon slot that shows one of the profession symbols (or nothing for None).
class IconProfessionBehaviour : public BaseBehaviour {
public:
    std::vector<IconProfessionType> IconProfessionTypes;

    // None hides the whole slot; any other profession shows the slot with exactly its symbol.
    void SetData(ProfessionType professionType);
};

// The profession named by a definition text (case-sensitive); None for empty or unknown text.
ProfessionType ParseProfession(std::string_view text);

}  // namespace Tavlin
