/*
 * Free functions that pass a table name or asset path on to the log, the resource manager and the
 * configuration manager, or throw.
 */
#include "server/config/BaseVOModel.h"

#include "framework/app/AppConst.h"
#include "framework/log/LogUtil.h"
#include "server/config/ConfigMgr.h"
#include "services/res/ResMgr.h"

namespace config_detail {

void LogParse(const std::string& voName, const std::string& descName) {
    LogUtil::LogFormat("[Config]Parse: {0} - {1}", voName, descName);
}

std::string InternalAssetPath() {
    // A version "7" gives "Data/Config/7", with no file extension added.
    return "Data/Config/" + AppConst::ConfigInternalVersion;
}

void ReleaseAsset(const std::string& assetPath) {
    ResMgr::Instance().Unload(assetPath);
}

void LogInitVOStaticError(const std::string& voName) {
    LogUtil::LogError("VOName " + voName + " InitVOStatic error");
}

void NotifyConfigComplete() {
    ConfigMgr::Instance().OnOnceConfigComplete();
}

// Never returns, so code after the call may rely on a non-empty table.
void ThrowEmpty(const std::string& voName) {
    throw runtime::InvalidOperationException("Sequence contains no elements (table " + voName + ")");
}

}  // namespace config_detail
