#include "services/prefs/PathUtil.h"

#include "platform/engine/Paths.h"

std::string PathUtil::RawDataPath() {
    return engine::Paths::PersistentDataPath() + "/";
}

std::string PathUtil::ProjectPath() {
    return engine::Paths::DataPath() + "/";
}

std::string PathUtil::StreamingAssetsPath() {
    return engine::Paths::StreamingAssetsPath() + "/";
}

std::string PathUtil::FileProtoStreamingAssetsPath() {
    return "file:///" + StreamingAssetsPath();
}
