#pragma once
// The application's identity and version facts, read from the build's AppInfo resource at launch.
#include <cstdint>
#include <string>

#include "services/version/ChannelType.h"

class AppInfoConst {
public:
    // A text fact that the resource gives as null, or leaves out, is empty.
    static inline std::string AppName;
    static inline ::ChannelType ChannelType = ::ChannelType::LocalDebug;
    static inline std::string ChannelName;
    static inline bool IsRelease = false;
    // Three numbers joined by dots.
    static inline std::string AppVersion;
    // The build number.
    static inline int64_t BundleVersionCode = 0;
};
