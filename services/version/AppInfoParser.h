#pragma once
// Reads the build's application facts, the text resource "Preset/VersionMgr/AppInfo", into AppInfoConst.
#include <string>

class AppInfoParser {
public:
    static inline const std::string AppInfoPath = "Preset/VersionMgr/AppInfo";

    // Loads and parses the resource and logs its text. A missing resource, a text that is not a JSON object, a
    // missing "ChannelType", "IsRelease" or "BundleVersionCode", or any of the six facts with another JSON kind
    // throws (runtime::NullReferenceException, FormatException, KeyNotFoundException, InvalidCastException):
    // start-up cannot go on without them.
    static void InitAppInfoConst();
    // Parses an AppInfo text into AppInfoConst, with the same errors.
    static void ParseAppInfo(const std::string& text);

    static void Init() { InitAppInfoConst(); }
    static void InitDefine() { InitAppInfoConst(); }
    static void AfterInitDefine() {}
};
