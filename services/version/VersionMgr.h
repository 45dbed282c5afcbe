#pragma once
// The application's version facts for the rest of the program, copied from AppInfoConst when the managers are
// initialised, and the helpers that read one part of a dotted version.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/mgr/BaseMgr.h"
#include "services/version/ChannelType.h"

class VersionMgr : public BaseMgr<VersionMgr> {
public:
    VersionMgr() = default;

    void Init() override;
    void StartUp() override;
    void InitVersion();

    ::ChannelType ChannelType() const { return m_ChannelType; }
    void SetChannelType(::ChannelType value) { m_ChannelType = value; }
    const std::string& AppName() const { return m_AppName; }
    void SetAppName(const std::string& value) { m_AppName = value; }
    const std::string& ChannelName() const { return m_ChannelName; }
    void SetChannelName(const std::string& value) { m_ChannelName = value; }
    bool IsRelease() const { return m_IsRelease; }
    void SetIsRelease(bool value) { m_IsRelease = value; }
    const std::string& AppVersion() const { return m_AppVersion; }
    void SetAppVersion(const std::string& value) { m_AppVersion = value; }
    int64_t BundleVersionCode() const { return m_BundleVersionCode; }
    void SetBundleVersionCode(int64_t value) { m_BundleVersionCode = value; }
    // AppVersion split at every "." ("1.0.3" gives 1, 0 and 3).
    const std::vector<std::string>& AppVersions() const { return m_AppVersions; }
    void SetAppVersions(const std::vector<std::string>& value) { m_AppVersions = value; }

    // The integer of parts[0], parts[1] or parts[2]; a part that is not an integer, or is missing, gives 0.
    static int32_t GetMainVersion(const std::vector<std::string>& parts);
    static int32_t GetSubVersion(const std::vector<std::string>& parts);
    static int32_t GetSmallVersion(const std::vector<std::string>& parts);
    // The parts joined with "." between them.
    static std::string GetVersionJoinText(const std::vector<std::string>& parts);

private:
    ::ChannelType m_ChannelType = ::ChannelType::LocalDebug;
    std::string m_AppName;
    std::string m_ChannelName;
    bool m_IsRelease = false;
    std::string m_AppVersion;
    int64_t m_BundleVersionCode = 0;
    std::vector<std::string> m_AppVersions;
};
