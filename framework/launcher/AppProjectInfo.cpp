/*
 * Computes the setting-backed product constants on each call, without caching, so a caller sees
 * the settings as they are at that moment.
 */
#include "framework/launcher/AppProjectInfo.h"

#include "framework/settings/Settings.h"

namespace {

std::string ServerHost() {
    return Settings::Current().Get("ServerHost");
}

}  // namespace

std::string AppProjectInfo::AESKey() {
    return Settings::Current().Get("AESKey");
}

std::string AppProjectInfo::AESIVector() {
    return Settings::Current().Get("AESIVector");
}

std::string AppProjectInfo::WebSocketUrl() {
    // The host is inserted as configured, so a port in the setting stays in the address, unlike in
    // Domain.
    return "wss://" + ServerHost() + "/8006/";
}

std::string AppProjectInfo::WebSocketTestUrl() {
    return "wss://" + ServerHost() + "/8056/";
}

std::string AppProjectInfo::Domain() {
    const std::string host = ServerHost();
    // A bracketed IPv6 host keeps its brackets' content; otherwise the port follows the last colon.
    if (!host.empty() && host.front() == '[') {
        const auto close = host.find(']');
        // For "[ab]:90" the bracket closes at index 3, and two characters from index 1 give "ab".
        // Without a closing bracket the host is returned unchanged.
        return close == std::string::npos ? host : host.substr(1, close - 1);
    }
    const auto colon = host.rfind(':');
    // "game:90" gives "game", and a host without a colon is returned whole.
    return colon == std::string::npos ? host : host.substr(0, colon);
}

std::string AppProjectInfo::BuglyAppIDForAndroid() {
    return Settings::Current().Get("BuglyAppIDForAndroid");
}

std::string AppProjectInfo::BuglyAppIDForiOS() {
    return Settings::Current().Get("BuglyAppIDForiOS");
}
