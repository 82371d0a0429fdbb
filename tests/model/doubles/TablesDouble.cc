// Stand-in for rules whose source is not in the tree yet; linked only while it is missing (see
// CMakeLists.txt).
#include "model/GameModelContext.h"
#include "model/PlayerModel.h"

namespace Tavlin {

void PlayerModel::FinishTableProduction(TableInstanceData& table) {
    table.FinishProduction();
    Raise(EventTableProductionChanged{{}, table.TableId});
    SaveProgress = true;
}

}  // namespace Tavlin
