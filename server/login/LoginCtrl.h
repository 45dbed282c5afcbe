#pragma once
// Logs the device's player in every time a connection to the game server opens: builds the login request from
// device facts and the local caches, handles the answer (a server-ordered wait, an application update, a refusal
// or the session's data), keeps the player id, the operation configuration and the game settings on the device,
// and announces the login. It reconnects by itself, with a growing delay for tries that cannot start.
//
// A refused login changes no model, announces nothing and closes the link; its reconnect waits 1, 2, 4 ... 60 s
// over consecutive refusals, until a login succeeds.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/module/BaseCtrl.h"
#include "server/proto/BaseJsonProto.h"
#include "server/proto/C2SProtos.h"
#include "server/proto/ConfRecords.h"

class LoginModel;
class InfoModel;
class S2C_reg_login;

class LoginCtrl : public BaseCtrl {
public:
    static constexpr const char* LocalUidKey = "LoginCtrl_localUid";
    static constexpr const char* OperationConfigLocalHashKey = "LoginCtrl_operationConfigLocalHash";
    static constexpr const char* WssGameConfigLocalHashKey = "LoginCtrl_wssGameConfigLocalHash";
    static constexpr const char* ConfigLocalUrlKey = "LoginCtrl_configLocalUrl";
    static constexpr const char* BeforeVerCodeKey = "LoginCtrl_beforeVerCode";
    static constexpr int32_t MaxAutoReConnectDelayTime = 60;
    // Passed as the limit of timed analytics events that have none.
    static constexpr double NoTimeLimit = 4294967295.0;

    // The registered controller; null before it initialises and after it is disposed.
    static LoginCtrl* Instance() { return s_instance; }

    std::shared_ptr<LoginModel> loginModel;
    std::shared_ptr<InfoModel> infoModel;

    bool isAutoReConnecting = false;
    int32_t autoReConnectTimes = 0;
    int32_t autoReConnectDelayTime = 1;
    bool isReLogin = false;
    int32_t loginTimes = 0;
    bool isDelayLogin = false;
    bool isWss = false;
    bool isCrackOperationConfig = false;
    std::shared_ptr<Conf> operationConfig;
    bool isUpdateConfigFailed = false;
    std::string configLocalUrl;
    std::string configCurrUrl;
    int32_t maxSendConfigUrlTimes = 2;
    int32_t sendConfigUrlTimes = 0;
    // Consecutive refused logins since the last success, and whether the next reconnect follows one.
    int32_t refusedLoginTimes = 0;
    bool isLoginRefusedClose = false;

    bool ConnectLogin();
    void ResumeAutoReConnect();
    bool IsReLogin() const { return isReLogin; }
    bool IsDelayLogin() const { return isDelayLogin; }

    // The request sent once the socket is open.
    void SendLoginReq();
    // The wait before the reconnect that follows the n-th consecutive refusal: 1, 2, 4 ... 60 s.
    static int32_t RefusedLoginDelay(int32_t refusals);
    // The player id as it may be logged: its first 4 characters and "…".
    static std::string MaskedUid(const std::string& uid);

    void OnInit() override;
    void OnDispose() override;

protected:
    void DeclareListeners(Listeners& on) override;

private:
    // Connection events.
    void OnNetworkStatusChangedTrue(const std::any& param);
    void OnConnectFailed(const std::any& param);
    void OnDisconnect(const std::any& param);
    void OnException(const std::any& param);
    void OnAppPauseFalse(const std::any& param);
    void ResetAndReConnect();
    void AutoReConnectLogin();
    void OnAutoReConnect();
    void OnDelayLoginEnd();

    // The request's parts and the caches it reads.
    void CheckVersionCode();
    std::optional<std::string> GetLocalUid();
    void SetLocalUid(const std::string& uid);
    void CheckLocalOperationConfig(C2S_reg_login& req);
    ProtoText CheckLocalWssGameConfig();

    // The reply.
    void OnLoginReply(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg);
    void LoginRefused(const std::string& reason);
    bool CheckApkUpdate(const std::shared_ptr<S2C_reg_login>& resp);
    void LoginProcess(const std::shared_ptr<S2C_reg_login>& resp);
    void SetOperationConfig(const S2C_reg_login& resp);
    void SetWssGameConfig(const S2C_reg_login& resp);
    void CheckDownConfig(const S2C_reg_login& resp);
    void SendDownConfig(const std::string& version);
    void OnDownConfigFailed(const std::string& version);
    void OnDelayDownConfig();
    bool SaveDownConfig(const std::string& version, const std::string& url, const std::string& bytes);
    void LoginSucceed();

    static inline LoginCtrl* s_instance = nullptr;
    // The version and address of the settings download that gave up, fetched once more 10 s later.
    std::string delayDownVersion;
    std::string delayDownUrl;
};
