/*
 * Lookups scan Data from the front, so the first matching row wins; the pointers returned point
 * into Data and are good only while the table lives with its rows unchanged.
 */
#include "definitions/Definitions.h"

#include "engine/base/SharedRandom.h"

namespace Tavlin {

const StructTable* DefinitionTables::GetByLevel(int tableId, int level) const {
    for (const StructTable& row : Data) {
        if (row.TableId == tableId && row.Level == level)
            return &row;
    }
    return nullptr;
}

const StructMissionsPool* DefinitionMissionsPool::GetByDifficulty(int difficulty) const {
    for (const StructMissionsPool& row : Data) {
        if (row.Pool == difficulty)
            return &row;
    }
    return nullptr;
}

std::optional<std::string> DefinitionLoca::GetRandomLoca(std::string_view category) const {
    std::vector<const StructLoca*> matching;
    for (const StructLoca& row : Data) {
        if (row.Category == category)
            matching.push_back(&row);
    }
    if (matching.empty())
        return std::nullopt;
    // The empty case has already returned, so the bound is at least 1 and the index fits matching.
    const int index = Engine::SharedRandom::Below(static_cast<int>(matching.size()));
    return matching[static_cast<std::size_t>(index)]->Text;
}

}  // namespace Tavlin
