// The login request and the local caches it reads.
#include <exception>
#include <filesystem>

#include "channel/Channel.h"
#include "channel/ChannelMgr.h"
#include "framework/app/AppConst.h"
#include "framework/log/LogUtil.h"
#include "server/NetConst.h"
#include "server/WSNetMgr.h"
#include "server/config/statics/AppCommonVOStatic.h"
#include "server/login/LoginCacheFile.h"
#include "server/login/LoginCtrl.h"
#include "services/camera/ScreenConst.h"
#include "services/codec/AESEncryptUtil.h"
#include "services/prefs/IOUtil.h"
#include "services/prefs/PathConst.h"
#include "services/prefs/PrefsUtil.h"
#include "services/serialize/SerializeUtil.h"
#include "services/time/DateTimeMgr.h"

// Prepares the cache folder, gathers the device facts, then lets the cache checks add their hashes
// before the request is sent. Without a platform channel nothing is sent and the connection state
// is left as it was.
void LoginCtrl::SendLoginReq() {
    AppCommonVOStatic::ShowBanner = 0;
    ResumeAutoReConnect();
    ChannelMgr::Instance().EndStatisticTimeEvent("networkavailable_connect_delay", NoTimeLimit, true);
    const std::shared_ptr<BaseChannel> channel = Channel::Current;
    if (!channel) {
        LogUtil::LogError("[LoginCtrl]SendLoginReq: no platform channel");
        return;
    }
    // Must come before the folder is created and the caches are read, since it may empty that
    // folder. Otherwise the request could carry hashes of files that are about to be deleted.
    CheckVersionCode();
    std::error_code error;
    std::filesystem::create_directories(PathConst::ConfigDir(), error);
    if (error)
        LogUtil::LogErrorFormat("[LoginCtrl]Can't create {0}: {1}", PathConst::ConfigDir(), error.message());

    WSNetMgr& net = WSNetMgr::Instance();
    net.Setstate(WSNetState::Logining);
    // loginTimes counts successes, not tries, so after a refused first login the next request is
    // still a first login.
    isReLogin = loginTimes > 0;

    C2S_reg_login req;
    C2S_reg_login_data& data = req.data;
    data.relogin = isReLogin;
    data.ver_code = channel->ver_code();
    data.pg = channel->pg();
    data.d = channel->debug();
    auto info = std::make_shared<Info>();
    info->lang = channel->lang();
    info->ver = channel->ver();
    info->dev_fac = channel->dev_fac();
    info->channel = channel->channel();
    info->ver_code = channel->ver_code();
    info->sdk_int = channel->sdk_int();
    info->pg = data.pg;
    info->resolution = ScreenConst::CurrResolutionInfo();
    info->dev_model = channel->dev_model();
    info->network = channel->network();
    info->root = channel->isRoot() ? 1 : 0;
    info->tz = DateTimeMgr::GetCurrTimeZone();
    info->imsi = channel->imsi();
    info->os_ver = channel->os_ver();
    data.info = info;
    // The list stays empty on a direct connection and holds both words when a proxy and a VPN are
    // in use.
    if (channel->isProxy())
        data.network_config.push_back("Proxy");
    if (channel->isVPN())
        data.network_config.push_back("VPN");
    auto crypt = std::make_shared<CryptInfo>();
    // Has no value when no id is stored or the stored one can't be read; the request is sent all
    // the same.
    crypt->uid = GetLocalUid();
    crypt->umid = channel->umid();
    crypt->idfa = channel->idfa();
    crypt->aid = channel->aid();
    crypt->hash = channel->hash();
    // A failure found at an earlier login of this run; the check below may find one for the next request.
    crypt->crack_conf = isCrackOperationConfig;
    data.crypt_info = crypt;
    data.extra_fields = {"invite_wakeup", "invite"};
    data.game_settings = true;

    // Decides here how the reply is handled: LoginProcess reads isWss to choose between inline
    // settings and a download. The settings hash is added only on "wss:".
    isWss = WSNetMgr::IsWssUrl(NetConst::WebSocketUrl);
    if (isWss) {
        auto settings = std::make_shared<GameSettingsReqInfo>();
        settings->hash = CheckLocalWssGameConfig();
        settings->zip = true;
        data.game_settings_info = settings;
    }
    // Writes conf_hash straight into the request, so it has to run before the send.
    CheckLocalOperationConfig(req);
    if (!net.ImmediateSend(req)) {
        LogUtil::LogError("[LoginCtrl]SendLoginReq: the login request could not be sent");
        net.Setstate(WSNetState::SendLoginError);
    }
}

// Compares the running version code with the one stored at an earlier login. With 12 stored and 13
// running, 13 is stored and the caches are deleted; with 13 or 14 stored nothing happens. The
// first run only stores the code.
void LoginCtrl::CheckVersionCode() {
    const int32_t verCode = Channel::Current ? Channel::Current->ver_code() : 0;
    if (!PrefsUtil::HasKey(BeforeVerCodeKey)) {
        PrefsUtil::WriteInt(BeforeVerCodeKey, verCode);
        return;
    }
    if (PrefsUtil::ReadInt(BeforeVerCodeKey, verCode) >= verCode)
        return;
    PrefsUtil::WriteInt(BeforeVerCodeKey, verCode);
    // An upgraded application starts from its own settings: the caches of the older version go.
    try {
        IOUtil::DeleteTargetFolderTheAllFileAndFolder(PathConst::ConfigDir());
    } catch (const std::exception& e) {
        LogUtil::LogErrorFormat("[LoginCtrl]Can't empty {0}: {1}", PathConst::ConfigDir(), LogUtil::ExceptionText(e));
    }
}

// A stored id that can't be deciphered is logged and treated like a missing one, so the exception
// does not stop the login. The log gets only the masked form.
std::optional<std::string> LoginCtrl::GetLocalUid() {
    std::optional<std::string> uid;
    if (PrefsUtil::HasKey(LocalUidKey)) {
        try {
            uid = AESEncryptUtil::DecryptBase64(PrefsUtil::ReadString(LocalUidKey));
        } catch (const std::exception& e) {
            LogUtil::LogErrorFormat("[LoginCtrl]GetLocalUid: the stored player id is unreadable: {0}",
                                    LogUtil::ExceptionText(e));
        }
    }
    LogUtil::LogFormat("[LoginCtrl]GetLocalUid:{0}", uid ? MaskedUid(*uid) : std::string("null"));
    return uid;
}

// The first id stays: once the key exists, later logins leave it alone. It is stored enciphered,
// in the form that GetLocalUid deciphers.
void LoginCtrl::SetLocalUid(const std::string& uid) {
    if (PrefsUtil::HasKey(LocalUidKey))
        return;
    PrefsUtil::WriteString(LocalUidKey, LoginCacheFile::Encipher(uid));
    LogUtil::LogFormat("[LoginCtrl]SetLocalUid:{0}", MaskedUid(uid));
}

// Sends the hash only for a copy that could really be loaded, because LoginProcess falls back on
// operationConfig when the reply brings no configuration. With no hash or no file, the request
// simply carries no conf_hash.
void LoginCtrl::CheckLocalOperationConfig(C2S_reg_login& req) {
    const std::string path = PathConst::OperationConfigPath();
    const std::string hash = PrefsUtil::ReadString(OperationConfigLocalHashKey);
    if (hash.empty() || !LoginCacheFile::Exists(path))
        return;
    try {
        operationConfig = std::make_shared<Conf>(
            SerializeUtil::ToObject<Conf>(AESEncryptUtil::DecryptBase64(LoginCacheFile::ReadAll(path))));
        // Set after the parse, so that an exception above leaves the request without a hash.
        req.data.conf_hash = hash;
    } catch (const std::exception& e) {
        isCrackOperationConfig = true;
        operationConfig.reset();
        LogUtil::LogErrorFormat("[LoginCtrl]CheckLocalOperationConfig: {0}", LogUtil::ExceptionText(e));
    }
}

// Returns the stored hash only when its file exists, can be deciphered and is JSON. In the other
// cases the request carries no settings hash.
ProtoText LoginCtrl::CheckLocalWssGameConfig() {
    const std::string hash = PrefsUtil::ReadString(WssGameConfigLocalHashKey);
    if (hash.empty())
        return std::nullopt;
    // The hash becomes part of a path below, so it must be a plain file name.
    if (!LoginCacheFile::IsSafeName(hash)) {
        LogUtil::LogError("[LoginCtrl]CheckLocalWssGameConfig: the stored settings hash is not a file name");
        return std::nullopt;
    }
    // For the hash "ab12" the file name is the prefix followed by "ab12.bytes", the same name that
    // SetWssGameConfig writes. Both places must change together.
    const std::string version = PathConst::WssGameConfigFilePrefix + hash;
    PathConst::WssGameConfigPath = PathConst::ConfigDir() + version + ".bytes";
    if (!LoginCacheFile::Exists(PathConst::WssGameConfigPath))
        return std::nullopt;
    AppConst::ConfigServerVersion = version;
    try {
        // Parsed only as a test: the result is dropped, and an exception turns into an empty
        // answer.
        SerializeUtil::Parse(AESEncryptUtil::DecryptBase64(LoginCacheFile::ReadAll(PathConst::WssGameConfigPath)));
        return hash;
    } catch (const std::exception& e) {
        LogUtil::LogErrorFormat("[LoginCtrl]CheckLocalWssGameConfig: {0}", LogUtil::ExceptionText(e));
        return std::nullopt;
    }
}
