/*
 * Links an owned dog to its definition row and checks which of that row's skills its rarity has
 * unlocked.
 */
#include "model/EntityInstanceData.h"

#include "definitions/GameDefinitions.h"

namespace Tavlin {

const StructDog* EntityInstanceData::DefData() const {
    const auto& dogs = GameDefinitions::Singleton().Dogs;
    return dogs ? dogs->GetById(DefId) : nullptr;
}

bool EntityInstanceData::HasProfession(ProfessionType professionType) const {
    const std::string_view name = ProfessionTypeName(professionType);
    const StructDog* row = DefData();
    if (row == nullptr)
        return false;
    if (row->Skill1 == name)
        return true;
    // A dog of rarity 1 stops here even if Skill2 would match.
    if (Rarity < 2)
        return false;
    if (row->Skill2 == name)
        return true;
    if (Rarity < 3)
        return false;
    return row->Skill3 == name;
}

}  // namespace Tavlin
