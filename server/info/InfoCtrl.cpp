/*
 * Merges partial server records into the one S2C_info_data held by the model, so that whatever a
 * message leaves out keeps its old value. Members that can be empty are copied when they are set;
 * the plain account members have no empty state, so RawMembers looks in the message's own JSON
 * text to see whether they were sent. OnInfo and UpdateInfo share MergeBasicMembers and
 * MergeRecords and differ in where the record sits in the message and in which members they take.
 * Each merge ends with Info_Updated, after the model has been filled.
 */
#include "server/info/InfoCtrl.h"

#include <exception>
#include <initializer_list>
#include <string_view>

#include "channel/Channel.h"
#include "framework/log/LogUtil.h"
#include "framework/module/ModuleMgr.h"
#include "server/info/InfoModel.h"
#include "server/login/LoginModel.h"
#include "server/proto/C2SProtos.h"
#include "server/proto/S2CProtos.h"
#include "services/serialize/SerializeUtil.h"

namespace {

// The raw message's member at `path`, or null when the text is no JSON or lacks it.
struct RawMembers {
    // Owns the parsed tree that node points into. A copy of this struct would carry a node still
    // pointing into the original's tree, so it is built once and passed by reference.
    Json document;
    const Json* node = nullptr;

    // On unreadable text the error is logged and node stays null, so Has answers false for every
    // member: the plain account members then keep their values while the rest of the merge goes
    // on.
    RawMembers(const std::string& text, std::initializer_list<std::string_view> path) {
        try {
            document = SerializeUtil::Parse(text);
            node = SerializeUtil::Find(document, path);
        } catch (const std::exception& e) {
            LogUtil::LogErrorFormat("[InfoCtrl]The message text is unreadable: {0}", LogUtil::ExceptionText(e));
        }
        // Only an object can be asked for members; a value of another kind at the path is treated
        // like a missing one.
        if (node && !node->is_object())
            node = nullptr;
    }
    bool Has(const char* member) const { return node && node->contains(member); }
};

// For members whose empty state means "not sent". An empty source never clears the target, so a
// message cannot remove a record this way.
template <typename T>
void CopyWhenPresent(T& target, const T& source) {
    if (source)
        target = source;
}

// The account members merged by their presence in the text, the gift switch announcing a change.
void MergeBasicMembers(Basic& target, const Basic& source, const RawMembers& raw, bool withScratchers) {
    // Presence is checked in the text because an absent number looks like a default after parsing:
    // a message carrying only "USD" would otherwise overwrite IDP with a value the server never
    // sent.
    if (raw.Has("USD"))
        target.USD = source.USD;
    if (raw.Has("IDP"))
        target.IDP = source.IDP;
    // Announced only when the value differs, so a repeated message stays quiet. The new value is
    // stored first, so a listener that reads the model finds it there.
    if (raw.Has("gifts_switch") && target.gifts_switch != source.gifts_switch) {
        target.gifts_switch = source.gifts_switch;
        CtrlDispatcher::Instance().Dispatch(CtrlMsg::Module_GiftSwitchChange);
    }
    if (raw.Has("SPEC_COIN"))
        target.SPEC_COIN = source.SPEC_COIN;
    // The login reply stops here, which leaves the scratcher members as they were.
    if (!withScratchers)
        return;
    if (raw.Has("daily_scratcher"))
        target.daily_scratcher = source.daily_scratcher;
    if (raw.Has("claim_scratcher"))
        target.claim_scratcher = source.claim_scratcher;
    if (raw.Has("pay_scratcher"))
        target.pay_scratcher = source.pay_scratcher;
}

void MergeRecords(S2C_info_data& m, const S2C_info_data& d) {
    CopyWhenPresent(m.gifts, d.gifts);
    CopyWhenPresent(m.redeem_cashes, d.redeem_cashes);
    CopyWhenPresent(m.personal, d.personal);
    // Unlike the gift switch, this is announced whenever the record is sent, even if it equals the
    // stored one.
    if (d.rank_commision) {
        m.rank_commision = d.rank_commision;
        CtrlDispatcher::Instance().Dispatch(CtrlMsg::Module_RankCommissionChange, *d.rank_commision);
    }
    CopyWhenPresent(m.SPEC_COINs, d.SPEC_COINs);
    CopyWhenPresent(m.SPEC_COIN_records, d.SPEC_COIN_records);
}

}  // namespace

void InfoCtrl::OnInit() {
    s_instance = this;
    ModuleMgr& modules = ModuleMgr::Instance();
    model = modules.GetModel<InfoModel>("InfoModel");
    loginModel = modules.GetModel<LoginModel>("LoginModel");
}

void InfoCtrl::OnDispose() {
    // Clears the pointer only if it is still this object's, so disposing an older controller does
    // not unregister a newer one.
    if (s_instance == this)
        s_instance = nullptr;
}

void InfoCtrl::DeclareListeners(Listeners& on) {
    on.Server<&InfoCtrl::OnInfo>("S2C_info", ListenAs::Priority);
    on.Server<&InfoCtrl::OnInvited>("S2C_invited", ListenAs::Priority);
}

void InfoCtrl::OnInfo(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg) {
    const auto info = std::dynamic_pointer_cast<S2C_info>(msg);
    // A message of another type, or one whose err is not empty, changes nothing and announces
    // nothing.
    if (!info || !model || !info->err.empty())
        return;
    const S2C_info_data& d = info->data;
    S2C_info_data& m = model->infoData;
    if (d.invite) {
        m.invite = d.invite;
        CtrlDispatcher::Instance().Dispatch(CtrlMsg::Module_InviteCountChange, d.invite->count);
    }
    CopyWhenPresent(m.invite_wakeup, d.invite_wakeup);
    if (d.basic) {
        // The account record is created once and then filled in place, so holders of the pointer
        // see later merges.
        if (!m.basic)
            m.basic = std::make_shared<Basic>();
        CopyWhenPresent(m.basic->daily_check_in, d.basic->daily_check_in);
        MergeBasicMembers(*m.basic, *d.basic, RawMembers(info->GetJson(), {"data", "basic"}), true);
        CopyWhenPresent(m.basic->golden_egg, d.basic->golden_egg);
        CopyWhenPresent(m.basic->lotto, d.basic->lotto);
    }
    MergeRecords(m, d);
    CtrlDispatcher::Instance().Dispatch(CtrlMsg::Info_Updated);
}

// Narrower than OnInfo: golden_egg, lotto and the scratchers are not taken, and a new invite is
// stored without Module_InviteCountChange. Info_Updated goes out even when the reply has no
// extra_fields.
void InfoCtrl::UpdateInfo(const S2C_reg_login& loginMsg) {
    if (!model)
        return;
    S2C_info_data& m = model->infoData;
    if (const std::shared_ptr<S2C_info_data>& e = loginMsg.data.extra_fields) {
        CopyWhenPresent(m.invite, e->invite);
        CopyWhenPresent(m.invite_wakeup, e->invite_wakeup);
        if (e->basic) {
            if (!m.basic)
                m.basic = std::make_shared<Basic>();
            CopyWhenPresent(m.basic->daily_check_in, e->basic->daily_check_in);
            MergeBasicMembers(*m.basic, *e->basic, RawMembers(loginMsg.GetJson(), {"data", "extra_fields", "basic"}),
                              false);
        }
        MergeRecords(m, *e);
    }
    CtrlDispatcher::Instance().Dispatch(CtrlMsg::Info_Updated);
}

void InfoCtrl::OnInvited(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg) {
    const auto invited = std::dynamic_pointer_cast<S2C_invited>(msg);
    if (!invited || !model || !invited->err.empty())
        return;
    S2C_info_data& m = model->infoData;
    // An invitation can arrive before any personal record has, so one is made to hold the flag.
    if (!m.personal)
        m.personal = std::make_shared<Personal>();
    m.personal->invited = invited->data.invited;
    CtrlDispatcher::Instance().Dispatch(CtrlMsg::Info_Updated);
}

void InfoCtrl::SendFirebaseTokenToServer() {
    C2S_set_personal msg;
    // With no current channel an empty token is sent rather than nothing.
    msg.data.firebase_token = Channel::Current ? Channel::Current->getFirebaseToken() : std::string();
    if (!msg.Send())
        LogUtil::LogWarning("[InfoCtrl]SendFirebaseTokenToServer: the push token could not be sent");
}
