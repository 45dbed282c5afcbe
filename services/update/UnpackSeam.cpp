/*
 * Logs the requested archive's path and returns false; the target folder is ignored.
 */
#include "services/update/UnpackSeam.h"

#include "framework/log/LogUtil.h"

bool UnpackSeam::UnZip(const std::string& fileToUnZip, const std::string&) {
    LogUtil::LogError("[VersionUpdateMgr]No archive unpacker is available for " + fileToUnZip);
    return false;
}
