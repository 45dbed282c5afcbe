// The channel manager's hand-offs: push scheduling through the game server, the invite code's share, the
// clipboard, the contact e-mail and the install referrer.
#include <exception>

#include "channel/AndroidChannel.h"
#include "channel/Channel.h"
#include "channel/ChannelMgr.h"
#include "channel/share/ShareContent.h"
#include "framework/launcher/AppProjectInfo.h"
#include "framework/log/LogUtil.h"
#include "framework/module/ModuleMgr.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "server/WSNetMgr.h"
#include "server/config/statics/AppCommonVOStatic.h"
#include "server/login/LoginModel.h"
#include "server/proto/C2SProtos.h"
#include "services/serialize/SerializeUtil.h"
#include "services/time/DateTimeMgr.h"

namespace {

// A repeated push ends 15 days after today's midnight.
constexpr int64_t RepeatedPushSeconds = 1296000;

int32_t TimeStamp(const runtime::DateTime& dateTime) {
    return static_cast<int32_t>(DateTimeMgr::GetTimeStamp(dateTime));
}

// The type, the content and, when given, the title and the start; the rest stays as the record writes it.
C2S_push PushMessage(const std::string& type, const std::string& content, const std::string& title, int32_t start) {
    C2S_push msg;
    msg.data.type = type;
    msg.data.content = content;
    if (!title.empty())
        msg.data.title = title;
    if (start != 0)
        msg.data.start = start;
    return msg;
}

void SendPushMessage(const C2S_push& msg, const std::string& log) {
    msg.Send();
    LogUtil::Log(log + DateTimeMgr::TimestampToString(msg.data.start) + " 开始推送");
}

// An address as the log shows it: its first letter and its domain.
std::string MaskedEmail(const std::string& email) {
    // name@host is logged as n***@host. With no @, or with one at the very start, only asterisks
    // are left, so such a text stays out of the log.
    const size_t at = email.find('@');
    if (at == std::string::npos || at == 0)
        return "***";
    return email.substr(0, 1) + "***" + email.substr(at);
}

}  // namespace

void ChannelMgr::SendPush(const std::string& type, const std::string& content, const std::string& title,
                          int32_t dayOffset, int32_t hour, int32_t minute, int32_t interval) {
    const int32_t base = TimeStamp(runtime::DateTime::Today());
    // Seconds from today's midnight, summed in 64 bits before narrowing. A dayOffset of 1 with
    // hour 9 and minute 30 adds 86400 + 32400 + 1800 = 120600, which is 09:30 on the next day.
    const auto start =
        static_cast<int32_t>(static_cast<int64_t>(dayOffset) * 86400 + static_cast<int64_t>(hour) * 3600 +
                             static_cast<int64_t>(minute) * 60 + base);
    C2S_push msg = PushMessage(type, content, title, start);
    // Zero leaves the record's own interval and end. A negative interval is sent without setting
    // an end. A positive one ends 15 days after today's midnight, not after the start, so a
    // dayOffset of 3 leaves about 12 days of repeats.
    if (interval != 0) {
        msg.data.interval = interval;
        if (interval > 0)
            msg.data.end = static_cast<int32_t>(base + RepeatedPushSeconds);
    }
    SendPushMessage(msg, "[ChannelMgr]SendPush 推送消息将于：");
}

void ChannelMgr::SendOncePush(const std::string& type, const std::string& content, const std::string& title,
                              int32_t hour) {
    // Counts from the present moment, not from midnight as SendPush does: an hour of 2 means 7200
    // seconds from now.
    const int32_t start = TimeStamp(runtime::DateTime::Now()) + hour * 3600;
    SendPushMessage(PushMessage(type, content, title, start), "[ChannelMgr]SendOncePush 推送消息将于：");
}

void ChannelMgr::SendTestPush(const std::string& type, const std::string& content, const std::string& title,
                              int32_t second) {
    const int32_t start = TimeStamp(runtime::DateTime::Now()) + second;
    SendPushMessage(PushMessage(type, content, title, start), "[ChannelMgr]SendTestPush 推送消息将于：");
}

void ChannelMgr::SendClearPush(const std::optional<std::vector<std::string>>& types) {
    // No list at all sends nothing, while an empty list is still sent, so the two are not
    // interchangeable.
    if (!types)
        return;
    C2S_clear_push msg;
    msg.data.types = *types;
    msg.Send();
    LogUtil::Log("[ChannelMgr]清除推送");
}

void ChannelMgr::OnS2CPush(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg) {
    // The reply is only logged; a null message logs an empty text.
    LogUtil::Log("[ChannelMgr]响应推送回调 msg: " + (msg ? msg->GetJson() : std::string()));
}

void ChannelMgr::Share(const std::string& code, bool isWhitelist) {
    LogUtil::Log("[ChannelMgr]分享 code:" + code + " isWhitelist:" + runtime::ToString(isWhitelist));
    SendShare(isWhitelist ? AppCommonVOStatic::ShareContentWhiteList : AppCommonVOStatic::ShareContentBlackList, code,
              UserEventKey("share"));
}

void ChannelMgr::PayPalTrialShare() {
    const auto login = ModuleMgr::Instance().GetModel<LoginModel>("LoginModel");
    // A missing login reply gives an empty code and the share still goes ahead.
    const std::string code = login && login->loginData ? login->loginData->invite_code : std::string();
    LogUtil::Log("[ChannelMgr]PayPal体验卡分享 code:" + code + " ");
    SendShare(AppCommonVOStatic::ShareContentPayPalTrial, code, "paypaltrial_share");
}

// The format is a row of the server's configuration: one the formatter refuses shares nothing. Without links in
// the login reply the texts go without them.
void ChannelMgr::SendShare(const std::string& format, const std::string& code, const std::string& eventKey) {
    std::string text;
    try {
        // The configured text takes the prefix as its first argument and the code as its second.
        text = runtime::Format(format, AppProjectInfo::SDKApiPrefix, code);
    } catch (const std::exception& e) {
        LogUtil::LogError(std::string("[ChannelMgr]Share: the share text of the configuration is not a format: ") +
                          e.what());
        return;
    }
    const auto login = ModuleMgr::Instance().GetModel<LoginModel>("LoginModel");
    ShareLinks links;
    // Each pointer on the way is tested; if one is null, links keeps its defaults and the share
    // continues.
    if (login && login->loginData && login->loginData->conf && login->loginData->conf->share_links)
        links = *login->loginData->conf->share_links;
    else
        LogUtil::LogWarning("[ChannelMgr]Share: the login reply has no share links");
    ShareContent content;
    // The code goes directly behind the link, so the link has to end where a code can follow: a
    // link ending in ?c= and the code AB12 end the text with ?c=AB12.
    content.whatsapp = text + links.whatsapp + code;
    content.more = text + links.more + code;
    // Without a channel neither the share nor its statistic event goes out.
    BaseChannel* channel = CurrentChannel("Share");
    if (!channel)
        return;
    channel->share(SerializeUtil::ToJson(content));
    SendStatisticEvent(eventKey);
}

void ChannelMgr::RWCopy(const std::string& content) {
    if (BaseChannel* channel = CurrentChannel("RWCopy"))
        channel->copy(content, "Copied");
}

void ChannelMgr::RWContactUs(const std::string& error, const std::string& email) {
    LogUtil::LogFormat("[Channel]网红弹窗ContactUs: {0}, {1}", error, MaskedEmail(email));
    // The cast also yields null when no channel is installed, so this one test covers both cases.
    if (!dynamic_cast<AndroidChannel*>(Channel::Current.get()))
        return;
    AndroidChannelCBApi* callbacks = api();
    if (!callbacks) {
        LogUtil::LogWarning("[ChannelMgr]RWContactUs: no callback component on [Channel]");
        return;
    }
    // The native side gets the full address; the masking above is for the log only.
    callbacks->CallVoidApi("feedbackEmail", {native::JavaValue(error), native::JavaValue(email)});
}

void ChannelMgr::SendAdwords(const std::any&) {
    BaseChannel* channel = CurrentChannel("SendAdwords");
    if (!channel)
        return;
    const std::string referrer = channel->getAdWords();
    if (referrer.empty())
        return;
    C2S_adwords msg;
    msg.data.referrer = referrer;
    // The stored referrer is cleared only once the send reports success, so a failed send leaves
    // it for the next call. The log line is written in both cases.
    if (WSNetMgr::Instance().ImmediateSend(msg))
        channel->clearAdWords();
    LogUtil::Log("[ChannelMgr]SendAdwords adwords:" + referrer);
}
