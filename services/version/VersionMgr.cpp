/*
 * Copies the build facts held by AppInfoConst into the manager during Init, and reads numbers out
 * of a dotted version. The parts list is derived from the copied version text, so AppInfoConst has
 * to be filled before Init runs. The static helpers work on the list the caller passes and touch
 * no manager state.
 */
#include "services/version/VersionMgr.h"

#include "services/text/StringExtend.h"
#include "services/version/AppInfoConst.h"

namespace {

// The text after the last dot is a part too, so n dots give n + 1 parts: "1..3" gives "1", an
// empty part and "3".
std::vector<std::string> SplitAtDots(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t dot = text.find('.'); dot != std::string::npos; dot = text.find('.', start)) {
        parts.push_back(text.substr(start, dot - start));
        start = dot + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

int32_t PartNumber(const std::vector<std::string>& parts, size_t index) {
    return index < parts.size() ? StringExtend::ToInt(parts[index]) : 0;
}

}  // namespace

void VersionMgr::Init() {
    BaseMgr<VersionMgr>::Init();
    InitVersion();
}

void VersionMgr::StartUp() {
    BaseMgr<VersionMgr>::StartUp();
}

void VersionMgr::InitVersion() {
    SetAppName(AppInfoConst::AppName);
    SetChannelType(AppInfoConst::ChannelType);
    SetChannelName(AppInfoConst::ChannelName);
    SetIsRelease(AppInfoConst::IsRelease);
    SetAppVersion(AppInfoConst::AppVersion);
    SetBundleVersionCode(AppInfoConst::BundleVersionCode);
    // Splits the member that SetAppVersion has just stored, so it has to come after that call.
    SetAppVersions(SplitAtDots(m_AppVersion));
}

int32_t VersionMgr::GetMainVersion(const std::vector<std::string>& parts) {
    return PartNumber(parts, 0);
}
int32_t VersionMgr::GetSubVersion(const std::vector<std::string>& parts) {
    return PartNumber(parts, 1);
}
int32_t VersionMgr::GetSmallVersion(const std::vector<std::string>& parts) {
    return PartNumber(parts, 2);
}

std::string VersionMgr::GetVersionJoinText(const std::vector<std::string>& parts) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += '.';
        text += parts[i];
    }
    return text;
}
