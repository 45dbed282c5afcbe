/*
 * Builds paths by joining text to RawDataPath, which already ends in "/"; no folder is created
 * here.
 */
#include "services/prefs/PathConst.h"

#include "services/prefs/PathUtil.h"

std::string PathConst::ConfigDir() {
    return PathUtil::RawDataPath() + "Data/Config/";
}

std::string PathConst::OperationConfigPath() {
    return ConfigDir() + "OperationConfig.bytes";
}

std::string PathConst::LogDir() {
    return PathUtil::RawDataPath() + "Log/";
}
