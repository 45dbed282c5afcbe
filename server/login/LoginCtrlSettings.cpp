// The game settings of an accepted login: inline in the reply on "wss:", downloaded by address otherwise.
#include <exception>

#include "channel/Channel.h"
#include "channel/ChannelMgr.h"
#include "framework/app/AppConst.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/log/LogUtil.h"
#include "framework/msg/AppMsg.h"
#include "framework/timer/TimerUtil.h"
#include "server/NetConst.h"
#include "server/WSNetMgr.h"
#include "server/http/HttpMgr.h"
#include "server/login/LoginCacheFile.h"
#include "server/login/LoginCtrl.h"
#include "server/proto/S2CProtos.h"
#include "services/codec/ZlibHelper.h"
#include "services/prefs/PathConst.h"
#include "services/prefs/PrefsUtil.h"
#include "services/serialize/SerializeUtil.h"

namespace {

// The shorter limit is for the tries that a login waits for; the longer one is for the later
// download, which holds nothing up.
constexpr int32_t DownConfigTimeout = 5;
constexpr int32_t DelayDownConfigTimeout = 10;
constexpr float DelayDownConfigTime = 10;

// The inline settings as JSON text, or nothing (logged) when they are not a JSON object.
std::optional<std::string> InflateSettings(const std::string& zip) {
    try {
        std::string text = ZlibHelper::DecompressString(zip);
        // Damaged data and malformed JSON throw and end in the catch. Valid JSON of another kind,
        // such as an array, gets the error line below.
        if (SerializeUtil::Parse(text).is_object())
            return text;
        LogUtil::LogError("[LoginCtrl]SetWssGameConfig: the settings are not a JSON object");
    } catch (const std::exception& e) {
        LogUtil::LogErrorFormat("[LoginCtrl]SetWssGameConfig: {0}", LogUtil::ExceptionText(e));
    }
    return std::nullopt;
}

// The address's last part without ".json".
std::string VersionOfUrl(const std::string& url) {
    // For example "a/b/v12.json" gives "v12", and a text without a slash is used whole. Only the
    // five characters of ".json" are removed, so whatever follows them stays in the name.
    const size_t slash = url.rfind('/');
    std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
    const size_t json = name.find(".json");
    if (json != std::string::npos)
        name.erase(json, 5);
    return name;
}

}  // namespace

// Settings that are absent, unreadable or can't be stored do not stop the login: every path ends
// in LoginSucceed, and the values of the earlier settings stay in place.
void LoginCtrl::SetWssGameConfig(const S2C_reg_login& resp) {
    const std::shared_ptr<GameSettingsInfo> info = resp.data.game_settings_info;
    LogUtil::LogFormat("[LoginCtrl]WssGameConfig Cur_Ver:{0} | Latest_Ver:{1}", info ? info->cur_ver : 0,
                       info ? info->latest_ver : 0);
    if (info && !info->zip.empty()) {
        if (!LoginCacheFile::IsSafeName(info->hash)) {
            LogUtil::LogError("[LoginCtrl]SetWssGameConfig: the settings hash is not a file name; settings not stored");
        } else if (const std::optional<std::string> text = InflateSettings(info->zip)) {
            const std::string version = PathConst::WssGameConfigFilePrefix + info->hash;
            const std::string path = PathConst::ConfigDir() + version + ".bytes";
            // The version, the path and the stored hash change only after the file is written. The
            // next request sends this hash, so it must not name a file that was never stored.
            if (LoginCacheFile::WriteAtomic(path, LoginCacheFile::Encipher(*text), "the game settings")) {
                AppConst::ConfigServerVersion = version;
                PathConst::WssGameConfigPath = path;
                PrefsUtil::WriteString(WssGameConfigLocalHashKey, info->hash);
                LogUtil::Log("[LoginCtrl]Update WssGameConfig Succeed: " + version);
            }
        }
    }
    LoginSucceed();
}

// Finishes the login at once when the address gives no usable name, when the version is the
// built-in one, or when the same address was already downloaded. Otherwise the login waits for
// SendDownConfig.
void LoginCtrl::CheckDownConfig(const S2C_reg_login& resp) {
    configCurrUrl = resp.data.game_settings_url;
    configLocalUrl = PrefsUtil::ReadString(ConfigLocalUrlKey);
    const std::string version = VersionOfUrl(configCurrUrl);
    // The version becomes a file name under ConfigDir, so it is tested before any path is built
    // from it.
    if (!LoginCacheFile::IsSafeName(version)) {
        LogUtil::LogError("[LoginCtrl]CheckDownConfig: the settings address names no plain file; not downloaded");
        LoginSucceed();
        return;
    }
    AppConst::ConfigServerVersion = version;
    // A matching address is not enough: CheckVersionCode empties the folder after an upgrade but
    // leaves the stored address, so the file itself must exist too.
    if (version == AppConst::ConfigInternalVersion ||
        (!configLocalUrl.empty() && configLocalUrl == configCurrUrl &&
         LoginCacheFile::Exists(PathConst::ConfigDir() + version + ".bytes"))) {
        LoginSucceed();
        return;
    }
    SendDownConfig(version);
}

void LoginCtrl::SendDownConfig(const std::string& version) {
    WSNetMgr::Instance().Setstate(WSNetState::RequestConfiging);
    AppDispatcher::Instance().Dispatch(AppMsg::Http_RequestConfiging);
    // Counted before the request, since OnDownConfigFailed compares it with the limit. With a
    // limit of 2, the first failure finds 1 and tries again, and the second finds 2 and gives up.
    ++sendConfigUrlTimes;
    ChannelMgr& channel = ChannelMgr::Instance();
    channel.SendStatisticEventWithParam("game_settings_url_request", std::to_string(sendConfigUrlTimes));
    // The outcome is not known yet, so both timed events start here. The answer ends the one that
    // applies and deletes the other.
    channel.StartStatisticTimeEvent("game_settings_url_success");
    channel.StartStatisticTimeEvent("game_settings_url_fail");
    LogUtil::Log("[LoginCtrl]SendDownConfig: " + configCurrUrl);
    HttpMgr* http = HttpMgr::Instance();
    if (!http) {
        LogUtil::LogError("[LoginCtrl]SendDownConfig: no HTTP manager");
        OnDownConfigFailed(version);
        return;
    }
    // Copied because a later login may change configCurrUrl before the answer comes; the address
    // that is stored must belong to the downloaded bytes.
    const std::string url = configCurrUrl;
    http->GetUrl(
        url,
        [this, version, url](bool isError, const engine::DownloadHandler& handler) {
            // The answer may come after the controller was disposed, so this test stands before
            // any use of its members.
            if (s_instance != this)
                return;
            // A transfer can succeed and still bring something else, such as an error page. That
            // counts as a failure and is tried again like one.
            if (!isError && !LoginCacheFile::IsConfigDocument(handler.data)) {
                LogUtil::LogError("[LoginCtrl]SendDownConfig: the download is not a configuration document");
                isError = true;
            }
            if (isError) {
                OnDownConfigFailed(version);
                return;
            }
            ChannelMgr& events = ChannelMgr::Instance();
            events.EndStatisticTimeEvent("game_settings_url_success", NoTimeLimit, true);
            events.DeleteStatisticTimeEvent("game_settings_url_fail");
            // A failed save costs only the cached copy; the login succeeds either way.
            if (SaveDownConfig(version, url, handler.data))
                LogUtil::Log("[LoginCtrl]Update Config Succeed");
            LoginSucceed();
        },
        DownConfigTimeout);
}

// Tries again at once while tries are left. After the last one the login goes on without the new
// settings if the network is available; if not, neither LoginSucceed nor the later download is
// started here.
void LoginCtrl::OnDownConfigFailed(const std::string& version) {
    ChannelMgr& events = ChannelMgr::Instance();
    events.EndStatisticTimeEvent("game_settings_url_fail", NoTimeLimit, true);
    events.DeleteStatisticTimeEvent("game_settings_url_success");
    if (sendConfigUrlTimes < maxSendConfigUrlTimes) {
        SendDownConfig(version);
        return;
    }
    isUpdateConfigFailed = true;
    if (NetConst::IsNetAvailable()) {
        LoginSucceed();
        // Kept in fields because OnDelayDownConfig takes no arguments, and configCurrUrl may
        // belong to another login when the timer fires.
        delayDownVersion = version;
        delayDownUrl = configCurrUrl;
        if (SimpleTimer* timer = TimerUtil::GlobalSimpleTimer())
            timer->AddTimer(DelayDownConfigTime, SimpleTimer::Action::Bind<&LoginCtrl::OnDelayDownConfig>(this));
    }
    LogUtil::Log("[LoginCtrl]Update Config Failed");
}

// Makes a single try that only stores the file for a later login. The current login has already
// been announced, so success and failure alike leave its state alone.
void LoginCtrl::OnDelayDownConfig() {
    HttpMgr* http = HttpMgr::Instance();
    if (!http)
        return;
    const std::string version = delayDownVersion;
    const std::string url = delayDownUrl;
    http->GetUrl(
        url,
        [this, version, url](bool isError, const engine::DownloadHandler& handler) {
            if (s_instance != this || isError)
                return;
            if (!LoginCacheFile::IsConfigDocument(handler.data)) {
                LogUtil::LogError("[LoginCtrl]The later settings download is not a configuration document");
                return;
            }
            if (SaveDownConfig(version, url, handler.data))
                LogUtil::Log("[LoginCtrl]Save Update Config Succeed");
        },
        DelayDownConfigTimeout);
}

// The address is stored only after the file. If the write fails, the old address stays, so
// CheckDownConfig does not take the new settings for downloaded. The bytes are written as
// received, whereas inline settings are enciphered first.
bool LoginCtrl::SaveDownConfig(const std::string& version, const std::string& url, const std::string& bytes) {
    if (!LoginCacheFile::WriteAtomic(PathConst::ConfigDir() + version + ".bytes", bytes, "the game settings"))
        return false;
    PrefsUtil::WriteString(ConfigLocalUrlKey, url);
    return true;
}
