/*
 * Builds the fixed list of table descriptions and serves it to two users: start-up registration
 * and the check of a source document. Each entry pairs a name with two plain function pointers,
 * one giving the table instance and one checking raw JSON rows, so a document can be checked
 * without making a table. AutoRegisterConfig has to run before ConfigMgr parses, because only
 * registered tables are filled.
 */
#include "server/config/ConfigMgrRegister.h"

#include "server/config/ConfigMgr.h"
#include "server/config/vo/AppCommonVOModel.h"
#include "server/config/vo/CheckInVOModel.h"
#include "server/config/vo/CoinTask1VOModel.h"
#include "server/config/vo/CoinTask2VOModel.h"
#include "server/config/vo/EliminateScoreVOModel.h"
#include "server/config/vo/GpCardConstVOModel.h"
#include "server/config/vo/GpCardVOModel.h"
#include "server/config/vo/LanguageVOModel.h"
#include "server/config/vo/LevelExpVOModel.h"
#include "server/config/vo/LevelGenerateVOModel.h"
#include "server/config/vo/LongTermRewardVOModel.h"
#include "server/config/vo/PassCoin1VOModel.h"
#include "server/config/vo/PassCoin2VOModel.h"
#include "server/config/vo/PpCardConstVOModel.h"
#include "server/config/vo/PpCardVOModel.h"
#include "server/config/vo/PropLimitVOModel.h"
#include "server/config/vo/PropRedeemVOModel.h"
#include "server/config/vo/RWGpCardConstVOModel.h"
#include "server/config/vo/RandomChest1VOModel.h"
#include "server/config/vo/RandomChest2VOModel.h"
#include "server/config/vo/RedeemVOModel.h"
#include "server/config/vo/RewardScoresVOModel.h"
#include "server/config/vo/ShareConfigVOModel.h"
#include "server/config/vo/SpinVOModel.h"
#include "server/config/vo/SuperReward1VOModel.h"
#include "server/config/vo/SuperReward2VOModel.h"
#include "server/config/vo/TargetScoresVOModel.h"
#include "server/config/vo/TaskVOModel.h"
#include "server/config/vo/gpCard1VOModel.h"

namespace {

// Derives one entry from a table class M, which must offer TableName, InstancePtr and VOType. A
// new table therefore needs its include above and one Row line in Tables.
template <typename M>
ConfigMgrRegister::TableRow Row() {
    // The lambda captures nothing, so it converts to the plain function pointer in TableRow. The
    // table itself is made only when that function is called, not while the list is built.
    return {M::TableName, [] { return std::static_pointer_cast<IVOModel>(M::InstancePtr()); },
            &ConfigMgrRegister::CheckRows<typename M::VOType>};
}

}  // namespace

const std::vector<ConfigMgrRegister::TableRow>& ConfigMgrRegister::Tables() {
    // Built on the first call and constant from then on, so references and row pointers into it
    // stay valid. The order here becomes the registration order and with it the order in which
    // ConfigMgr runs Init.
    static const std::vector<TableRow> rows = {
        Row<AppCommonVOModel>(),     Row<CheckInVOModel>(),        Row<CoinTask1VOModel>(),
        Row<CoinTask2VOModel>(),     Row<EliminateScoreVOModel>(), Row<gpCard1VOModel>(),
        Row<GpCardConstVOModel>(),   Row<GpCardVOModel>(),         Row<LanguageVOModel>(),
        Row<LevelExpVOModel>(),      Row<LevelGenerateVOModel>(),  Row<LongTermRewardVOModel>(),
        Row<RWGpCardConstVOModel>(), Row<PassCoin1VOModel>(),      Row<PassCoin2VOModel>(),
        Row<PpCardConstVOModel>(),   Row<PpCardVOModel>(),         Row<PropLimitVOModel>(),
        Row<PropRedeemVOModel>(),    Row<RandomChest1VOModel>(),   Row<RandomChest2VOModel>(),
        Row<RedeemVOModel>(),        Row<RewardScoresVOModel>(),   Row<ShareConfigVOModel>(),
        Row<SpinVOModel>(),          Row<SuperReward1VOModel>(),   Row<SuperReward2VOModel>(),
        Row<TargetScoresVOModel>(),  Row<TaskVOModel>(),
    };
    return rows;
}

// A second call while the names are still registered throws runtime::ArgumentException at the
// first row.
void ConfigMgrRegister::AutoRegisterConfig() {
    ConfigMgr& mgr = ConfigMgr::Instance();
    for (const TableRow& row : Tables())
        mgr.AddConfigVOModel(row.name, row.model());
}

// A linear scan with an exact, case-sensitive comparison, so a name that differs only in case
// gives null.
const ConfigMgrRegister::TableRow* ConfigMgrRegister::FindTable(std::string_view name) {
    for (const TableRow& row : Tables()) {
        if (name == row.name)
            return &row;
    }
    return nullptr;
}
