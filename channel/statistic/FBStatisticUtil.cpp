/*
 * Builds the parameter map for each event and passes it to the channel manager with the event's
 * name. The spend event borrows its map from a shared pool and returns it once the send call is
 * over; the level event uses a local map.
 */
#include "channel/statistic/FBStatisticUtil.h"

#include <memory>

#include "channel/ChannelMgr.h"
#include "channel/statistic/FBStatisticConst.h"
#include "framework/pool/ObjectPool.h"

namespace {

// The parameter maps of the events, reused from call to call.
ObjectPool<ChannelMgr::FBParameters>& ParameterPool() {
    // The callback empties a map, so that one event's entries can't turn up in the next.
    static ObjectPool<ChannelMgr::FBParameters> pool(nullptr,
                                                     [](ChannelMgr::FBParameters& parameters) { parameters.clear(); });
    return pool;
}

}  // namespace

std::string FBStatisticUtil::MoneyTypeName(FBMoneyType type) {
    return type == FBMoneyType::Coin ? "Coin" : "Credit";
}

void FBStatisticUtil::AchieveLevelEvent(const std::string& level) {
    ChannelMgr::FBParameters parameters;
    parameters[FBStatisticConst::EVENT_PARAM_LEVEL] = level;
    ChannelMgr::Instance().SendFBEvent(FBStatisticConst::EVENT_NAME_ACHIEVED_LEVEL, parameters);
}

void FBStatisticUtil::SpendCreditsEvent(FBMoneyType contentType, const std::string& contentId, double totalValue) {
    std::shared_ptr<ChannelMgr::FBParameters> parameters = ParameterPool().Get();
    (*parameters)[FBStatisticConst::EVENT_PARAM_CONTENT_TYPE] = MoneyTypeName(contentType);
    (*parameters)[FBStatisticConst::EVENT_PARAM_CONTENT_ID] = contentId;
    // A float holds whole numbers exactly only up to 16,777,216; larger totals may be rounded.
    ChannelMgr::Instance().SendFBEvent(FBStatisticConst::EVENT_NAME_SPENT_CREDITS, static_cast<float>(totalValue),
                                       *parameters);
    // The pointer is moved away here, so the map must not be touched afterwards.
    ParameterPool().Release(std::move(parameters));
}
