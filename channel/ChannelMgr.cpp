/*
 * Runs the manager's lifecycle and the plumbing its ad and event operations share. Init connects
 * the listeners, StartUp adds the cool-down object and the readiness timer, and Dispose undoes the
 * listeners and the timer but leaves the cool-down object. Channel callbacks arrive through the
 * dispatcher as std::any, so each handler has to check the payload type itself.
 */
#include "channel/ChannelMgr.h"

#include "channel/BaseChannel.h"
#include "channel/Channel.h"
#include "channel/FirebaseUserInfo.h"
#include "channel/ads/IntersitalCD.h"
#include "framework/app/AppObjConst.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/log/LogUtil.h"
#include "framework/module/ModuleMgr.h"
#include "framework/msg/AppMsg.h"
#include "framework/timer/TimerUtil.h"
#include "platform/engine/GameObject.h"
#include "rewards/RWGlobal.h"
#include "server/login/LoginModel.h"
#include "server/net/WSNetDispatcher.h"
#include "services/engine/PersistentObjectUtil.h"
#include "services/serialize/SerializeUtil.h"

AndroidChannelCBApi* ChannelMgr::api() {
    // A failed search is not remembered, so a call made before "[Channel]" exists does no harm to
    // later ones.
    if (!mApi) {
        if (engine::GameObject* go = engine::GameObject::Find(AppObjConst::Channel))
            mApi = go->GetComponent<AndroidChannelCBApi>();
    }
    return mApi.Get();
}

void ChannelMgr::Init() {
    BaseMgr::Init();
    AddListener();
}

void ChannelMgr::StartUp() {
    BaseMgr::StartUp();
    EnsureIntersitalCD();
    InitTimer();
}

void ChannelMgr::Dispose() {
    BaseMgr::Dispose();
    RemoveListener();
    DisposeTimer();
}

// Each call builds fresh bindings to this object, so the removal pass hands over the same ids and
// methods as the adding pass. A callback added to this table is covered by both.
std::vector<std::pair<ChannelMsgId, ChannelMgr::ChannelEvent>> ChannelMgr::ChannelListeners() {
    return {
        {ChannelRawMsg::OnLoginBindToken, ChannelEvent::Bind<&ChannelMgr::OnLoginBindToken>(this)},
        {ChannelRawMsg::SendAdwords, ChannelEvent::Bind<&ChannelMgr::SendAdwords>(this)},
        {ChannelRawMsg::OnInterstitialAdClose, ChannelEvent::Bind<&ChannelMgr::OnInterstitialAdClose>(this)},
        {ChannelRawMsg::OnVideoAdLoadStart, ChannelEvent::Bind<&ChannelMgr::OnVideoAdLoadStart>(this)},
        {ChannelRawMsg::OnVideoAdLoaded, ChannelEvent::Bind<&ChannelMgr::OnVideoAdLoaded>(this)},
        {ChannelRawMsg::OnVideoAdFaiToLoaded, ChannelEvent::Bind<&ChannelMgr::OnVideoAdFaiToLoaded>(this)},
        {ChannelRawMsg::OnVideoAdOpen, ChannelEvent::Bind<&ChannelMgr::OnVideoAdOpen>(this)},
        {ChannelRawMsg::OnVideoAdClick, ChannelEvent::Bind<&ChannelMgr::OnVideoAdClick>(this)},
        {ChannelRawMsg::OnVideoAdRewarded, ChannelEvent::Bind<&ChannelMgr::OnVideoAdRewarded>(this)},
        {ChannelRawMsg::OnVideoAdClosed, ChannelEvent::Bind<&ChannelMgr::OnVideoAdClosed>(this)},
        {ChannelRawMsg::OnAdEvent, ChannelEvent::Bind<&ChannelMgr::OnAdEvent>(this)},
    };
}

void ChannelMgr::AddListener() {
    if (ChannelDispatcher* channel = ChannelDispatcher::Instance()) {
        for (const auto& [id, handler] : ChannelListeners())
            channel->AddListener(id, handler);
    }
    AppDispatcher::Instance().AddListener(AppMsg::UI_ShowPlatformTipsUI,
                                          AppDispatcher::OnEvent::Bind<&ChannelMgr::OnShowPlatformTipsUI>(this));
    if (WSNetDispatcher* net = WSNetDispatcher::Instance())
        net->AddListener("S2C_push", OnProtoMsgEvent::Bind<&ChannelMgr::OnS2CPush>(this));
}

// Asks HasInstance before touching the channel and network dispatchers, so teardown only works on
// ones that exist. It mirrors AddListener: a listener added there outside the table needs its own
// removal here.
void ChannelMgr::RemoveListener() {
    if (ChannelDispatcher::HasInstance()) {
        for (const auto& [id, handler] : ChannelListeners())
            ChannelDispatcher::Instance()->RemoveListener(id, handler);
    }
    AppDispatcher::Instance().RemoveListener(AppMsg::UI_ShowPlatformTipsUI,
                                             AppDispatcher::OnEvent::Bind<&ChannelMgr::OnShowPlatformTipsUI>(this));
    if (WSNetDispatcher::HasInstance())
        WSNetDispatcher::Instance()->RemoveListener("S2C_push", OnProtoMsgEvent::Bind<&ChannelMgr::OnS2CPush>(this));
}

void ChannelMgr::InitTimer() {
    // Drops an earlier timer first, so a repeated StartUp does not leave two loops running.
    DisposeTimer();
    Timer* timer = TimerUtil::GlobalTimer();
    if (!timer) {
        LogUtil::LogError("[ChannelMgr]InitTimer: no global timer, the video readiness loop does not run");
        return;
    }
    videoAdCheckTimer = timer->AddLoopTimer(loopCheckVideoAdTime, [this](TimerInfo& entry) { OnCheckVideoAd(entry); });
    // The loop is registered switched off; OnCheckVideoAd has to wait until the timer is made
    // active.
    videoAdCheckTimer->SetActive(false);
}

void ChannelMgr::DisposeTimer() {
    if (videoAdCheckTimer) {
        videoAdCheckTimer->Dispose();
        videoAdCheckTimer.reset();
    }
}

void ChannelMgr::EnsureIntersitalCD() {
    // The object survives scene loads and Dispose, so the search by name keeps a later StartUp
    // from creating a second counter.
    if (engine::GameObject::Find(IntersitalCD::GoName))
        return;
    engine::GameObject* go = engine::GameObject::Create(IntersitalCD::GoName);
    PersistentObjectUtil::SetDontDestroyOnLoad(go);
    go->AddComponent<IntersitalCD>();
}

// Returns a borrowed pointer that Channel::Current owns. Callers have to test it for null and
// should not keep it, since Channel::Init and Channel::Dispose release the channel.
BaseChannel* ChannelMgr::CurrentChannel(const char* step) {
    if (!Channel::Current)
        LogUtil::LogWarningFormat("[ChannelMgr]{0}: no channel is installed", step);
    return Channel::Current.get();
}

// For a new player "login" becomes "new_user_login"; without a login model the key stays as it is.
std::string ChannelMgr::UserEventKey(const std::string& key) {
    const auto login = ModuleMgr::Instance().GetModel<LoginModel>("LoginModel");
    return login && login->isNewUser ? "new_user_" + key : key;
}

// The check matters because calling an empty std::function throws std::bad_function_call.
void ChannelMgr::Answer(const BoolCallback& callback, bool result) {
    if (callback)
        callback(result);
}

// Empties the slot before calling, because the callback may show another ad and store a new
// pending result there; clearing afterwards would wipe that one. The explicit nullptr is needed
// since a moved-from std::function is not guaranteed to be empty.
void ChannelMgr::AnswerPending(BoolCallback& pending, bool result) {
    BoolCallback callback = std::move(pending);
    pending = nullptr;
    Answer(callback, result);
}

// The sign-in result is re-posted as a record; nothing listens to it, so the post is dropped. Only the outcome
// is logged: the result carries tokens.
void ChannelMgr::OnLoginBindToken(const std::any& param) {
    auto info = std::make_shared<FirebaseUserInfo>();
    // A payload that is not a std::string skips the parsing, and the default record is logged and
    // posted instead. Text that fails to parse ends the method without a post.
    if (const auto* json = std::any_cast<std::string>(&param)) {
        try {
            *info = SerializeUtil::ToObject<FirebaseUserInfo>(*json);
        } catch (const std::exception&) {
            LogUtil::LogError("[ChannelMgr]OnLoginBindToken: the sign-in result is not a sign-in record");
            return;
        }
    }
    LogUtil::LogFormat("[ChannelMgr]OnLoginBindToken type:{0} isSuccess:{1}", info->type, info->isSuccess);
    if (ChannelDispatcher* channel = ChannelDispatcher::Instance())
        channel->Dispatch(ChannelMsg::OnLoginBindToken, info);
}

void ChannelMgr::OnShowPlatformTipsUI(const std::any& param) {
    // The pointer form of any_cast gives null on another payload type instead of throwing, and the
    // toast then gets an empty text.
    const auto* text = std::any_cast<std::string>(&param);
    RWGlobal::ShowToast(text ? *text : std::string());
}
