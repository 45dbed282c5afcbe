/*
 * Drives the preferences manager through its life: a login record fills it, setters and save calls
 * mark keys as pending, and a flush sends those keys as one JSON batch with a raised data_ver. The
 * fixture's sent list records each attempted message, and linkUp decides whether the attempt
 * counts as delivered, so a failed send shows up in sent too. Setters need a filled record first,
 * and Restart gives a test a new run of the manager. Dispatchers are shared singletons, so
 * listeners must be removed or cleared before the locals they capture go away.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/app/AppConst.h"
#include "framework/app/AppObjConst.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/dispatcher/ModelDispatcher.h"
#include "framework/timer/Timer.h"
#include "framework/timer/TimerMgr.h"
#include "platform/engine/GameObject.h"
#include "server/net/WSNetDispatcher.h"
#include "server/proto/S2C_update_credit.h"
#include "server/proto/S2C_update_usd.h"
#include "services/prefs/PrefsUtil.h"
#include "tests/server/PreferencesTestSupport.h"
#include "tests/support/LogCapture.h"

namespace preferences_test {
namespace {

using ::testing::ElementsAre;

// OnEvent depends on T, so typename is needed here; the alias keeps that out of the tests.
template <typename T>
using Listener = typename PreferencesDispatcher<T>::OnEvent;

// Records every change heard on one dispatcher for one key, as "old->new".
template <typename T>
struct Heard {
    // Without a text function just arithmetic types are written down: a Heard of BigInteger or
    // std::string that gets no function would stay empty even when changes arrive. The listener
    // captures this, so a Heard must stay where it was built and must not be copied or moved.
    Heard(const std::string& key, std::function<std::string(const T&)> text = nullptr) : key(key) {
        listener = Listener<T>::Lambda(this, [this, text](const ChangeValue<T>& change) {
            if (text) {
                lines.push_back(text(change.oldValue) + "->" + text(change.newValue));
            } else if constexpr (std::is_arithmetic_v<T>) {
                lines.push_back(std::to_string(change.oldValue) + "->" + std::to_string(change.newValue));
            }
        });
        PreferencesDispatcher<T>::Instance().AddListener(key, listener);
    }
    // Removal needs the same key and the same listener object that were registered, which is why
    // both are members. Without it the dispatcher would go on calling into a destroyed object.
    ~Heard() { PreferencesDispatcher<T>::Instance().RemoveListener(key, listener); }
    std::string key;
    Listener<T> listener;
    std::vector<std::string> lines;
};

// The fill must be silent for each property, since nothing has changed from the player's point of
// view, yet must announce once that the values are ready. The announcement is synchronous: inited
// is already 1 when Fill returns.
TEST_F(PreferencesFixture, TheFillCopiesWithoutEventsAndAnnouncesItselfInsideTheCall) {
    Heard<int32_t> curLevel("curLevel");
    int inited = 0;
    // -1 is no balance used here, so a listener that never ran cannot be mistaken for one that saw
    // the right value.
    double usdWhenInited = -1;
    CtrlDispatcher::Instance().AddListener(CtrlMsg::Preferences_Inited,
                                           CtrlDispatcher::OnEvent::Lambda(this, [&](const std::any&) {
                                               ++inited;
                                               usdWhenInited = mgr->USD;
                                           }));
    // The arguments are the record's text, then the USD balance, then the credit; the two balances
    // come beside the record, not inside it. The 24-digit _coin does not fit in 64 bits and has to
    // survive as text.
    Fill(R"({"curLevel":12,"data_ver":41,"_coin":"123456789012345678901234","gpCardTableName":"GpCard2",
             "gpCardCurrentReward":0.1,"coin":80.5})",
         2.5, 300);
    EXPECT_EQ(inited, 1);
    // The listener read 2.5, so the balance was already assigned when the event went out; a
    // listener may rely on filled values.
    EXPECT_EQ(usdWhenInited, 2.5);
    EXPECT_EQ(mgr->credit, 300);
    EXPECT_EQ(mgr->CurLevel(), 12);
    EXPECT_EQ(mgr->Data_ver(), 41);
    EXPECT_EQ(mgr->_Coin(), BigInteger("123456789012345678901234"));
    EXPECT_EQ(mgr->GpCardTableName(), "GpCard2");
    EXPECT_FLOAT_EQ(mgr->GpCardCurrentReward(), 0.1f);
    EXPECT_EQ(mgr->Coin(), 80.5);
    EXPECT_TRUE(curLevel.lines.empty());
    // A fill leaves no key pending, otherwise each login would send the record straight back to
    // the server.
    EXPECT_FALSE(mgr->SaveAutoDelayList());
    EXPECT_TRUE(sent.empty());
    // The listener above captures inited and usdWhenInited by reference, so it must be gone before
    // they leave scope.
    CtrlDispatcher::Instance().Clear();
}

TEST_F(PreferencesFixture, AMissingRecordOrCoinTextIsLoggedAndTheFillGoesOn) {
    // A null record is replaced by one with the default values, hence 500 coins and four props of
    // 1 each.
    mgr->InitPreferences(1, 2, nullptr);
    EXPECT_EQ(mgr->Coin(), 500);
    EXPECT_THAT(mgr->PropCount(), ElementsAre(1, 1, 1, 1));
    EXPECT_FALSE(support::CapturedLinesOf(engine::LogType::Warning).empty());

    Restart();
    engine::Debug::ClearCaptured();
    // Neither coin text can be read as a number: one has a stray letter, the other is null. Both
    // become 0 in the manager, and the short propCount is padded with its default 1.
    Fill(R"({"_coin":"12x","_acc_coin":null,"propCount":[5]})");
    EXPECT_EQ(mgr->_Coin(), BigInteger(0));
    EXPECT_EQ(mgr->_Acc_coin(), BigInteger(0));
    EXPECT_EQ(mgr->preferences->_coin, "12x");  // what the server holds stays as it is
    EXPECT_THAT(mgr->PropCount(), ElementsAre(5, 1, 1, 1));
    // Two errors for the two coin texts; padding propCount adds none.
    EXPECT_EQ(support::ErrorLines().size(), 2u);
}

// Setting a value equal to the current one is no change: no event, no pending key, no version
// step. Real changes are each announced at once, while the batch carries just the value that
// stands when it is sent.
TEST_F(PreferencesFixture, AnEqualValueDoesNothingAndTheLastOfSeveralChangesGoesOutOnce) {
    Fill(R"({"curLevel":3,"data_ver":10})");
    Heard<int32_t> curLevel("curLevel");
    mgr->SetCurLevel(3);
    EXPECT_TRUE(curLevel.lines.empty());
    EXPECT_FALSE(mgr->SaveAutoDelayList());
    EXPECT_EQ(mgr->Data_ver(), 10);

    mgr->SetCurLevel(4);
    mgr->SetCurLevel(5);
    // Going back to an earlier value still counts as a change, because the comparison is with the
    // current 5 and not with the 3 from login.
    mgr->SetCurLevel(4);
    EXPECT_THAT(curLevel.lines, ElementsAre("3->4", "4->5", "5->4"));
    EXPECT_EQ(mgr->preferences->curLevel, 4);
    EXPECT_TRUE(mgr->SaveAutoDelayList());
    ASSERT_EQ(sent.size(), 1u);
    // Three changes make one batch, so the version goes up by one, from 10 to 11.
    EXPECT_EQ(sent[0].dump(), R"({"type":"C2S_preferences","data":{"curLevel":4,"data_ver":11}})");
    EXPECT_EQ(mgr->preferences->data_ver, 10);  // the record keeps the login version
    // The key left the pending list when the send succeeded, so a second flush has nothing to do
    // and reports false.
    EXPECT_FALSE(mgr->SaveAutoDelayList());
}

// Each value type has its own dispatcher, so a listener is reached just by changes of its own
// type. The batch must use the same JSON forms as the login record, or the server's copy could not
// be read back.
TEST_F(PreferencesFixture, EveryKindOfPropertyReportsOnItsOwnDispatcherAndGoesOutInTheRecordsForm) {
    Fill();
    Heard<bool> flag("useNewDiff", [](bool b) { return std::string(b ? "true" : "false"); });
    Heard<int64_t> cooldown("spinCooldown");
    Heard<float> reward("gpCardCurrentReward", [](float f) { return runtime::ToString(f); });
    Heard<double> best("max_score", [](double d) { return runtime::ToString(d); });
    Heard<std::string> table("gpCardTableName", [](const std::string& s) { return "'" + s + "'"; });
    Heard<BigInteger> coins("_coin", [](const BigInteger& b) { return b.ToString(); });

    mgr->SetUseNewDiff(false);
    // 2 to the 40th is 1099511627776, too large for 32 bits, so a narrowed value would show in
    // both the event and the batch.
    mgr->SetSpinCooldown(int64_t{1} << 40);
    // The float must be written as 0.1; widened to double first, it would come out as
    // 0.10000000149011612.
    mgr->SetGpCardCurrentReward(0.1f);
    mgr->SetMax_score(12.25);
    mgr->SetGpCardTableName("GpCard3");
    mgr->Set_Coin(BigInteger("99999999999999999999"));

    EXPECT_THAT(flag.lines, ElementsAre("true->false"));
    EXPECT_THAT(cooldown.lines, ElementsAre("0->1099511627776"));
    EXPECT_THAT(reward.lines, ElementsAre("0->0.1"));
    EXPECT_THAT(best.lines, ElementsAre("0->12.25"));
    EXPECT_THAT(table.lines, ElementsAre("''->'GpCard3'"));
    EXPECT_THAT(coins.lines, ElementsAre("0->99999999999999999999"));
    // The record keeps big numbers as text, so the setter has to write the decimal string back
    // next to the parsed value.
    EXPECT_EQ(mgr->preferences->_coin, "99999999999999999999");

    ASSERT_TRUE(mgr->SaveAutoDelayList());
    // Keys stand in the order in which they were first changed, and data_ver joins last, raised
    // from 0 to 1.
    EXPECT_EQ(sent.at(0)["data"].dump(),
              R"({"useNewDiff":false,"spinCooldown":1099511627776,"gpCardCurrentReward":0.1,"max_score":12.25,)"
              R"("gpCardTableName":"GpCard3","_coin":"99999999999999999999","data_ver":1})");
}

// The key is what the server stores under, so a property whose derived key differs would be saved
// where no login reads it. An underscore in front is kept and the letter after it is lowered:
// _Acc_coin gives _acc_coin.
TEST_F(PreferencesFixture, KeysAreThePropertyNamesWithTheFirstLetterLowered) {
    struct Case {
        const char* property;
        const char* key;
        std::function<void()> set;
    };
    // Each setter gets a value other than the record's default; an equal one would leave nothing
    // pending and the case would send no batch.
    const std::vector<Case> cases = {
        {"Max_score", "max_score", [this] { mgr->SetMax_score(1); }},
        {"Level_progress", "level_progress", [this] { mgr->SetLevel_progress(1); }},
        {"PpcardUpVersion", "ppcardUpVersion", [this] { mgr->SetPpcardUpVersion(1); }},
        {"_Coin", "_coin", [this] { mgr->Set_Coin(BigInteger(7)); }},
        {"_Acc_coin", "_acc_coin", [this] { mgr->Set_Acc_coin(BigInteger(7)); }},
        {"Exp", "exp", [this] { mgr->SetExp(1); }},
        {"TodayHasBackToMainUI", "todayHasBackToMainUI", [this] { mgr->SetTodayHasBackToMainUI(true); }},
        {"Data_ver", "data_ver", [this] { mgr->SetData_ver(3); }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(preferences_detail::IsKeyOfName(c.property, c.key)) << c.property;
        // A new manager for each case leaves the property under test as the one change, so the
        // batch found in sent can be no other case's.
        Restart();
        sent.clear();
        Fill();
        c.set();
        mgr->SaveAutoDelayList();
        ASSERT_EQ(sent.size(), 1u) << c.property;
        EXPECT_TRUE(sent[0]["data"].contains(c.key)) << c.property << ": " << sent[0].dump();
    }
    // An unchanged name must be refused, also when it begins with an underscore.
    EXPECT_FALSE(preferences_detail::IsKeyOfName("Max_score", "Max_score"));
    EXPECT_FALSE(preferences_detail::IsKeyOfName("_Coin", "_Coin"));
}

// A collection is handed out by reference and edited in place, so the manager cannot notice a
// change by itself: the matching save call marks the key. The content is read when the batch is
// built, not when it is marked.
TEST_F(PreferencesFixture, ACollectionGoesOutWithItsContentAtTheFlush) {
    Fill(R"({"data_ver":5})");
    std::vector<std::string> heard;
    PreferencesDispatcher<std::any>::Instance().AddListener(
        "propCount", Listener<std::any>::Lambda(this, [&](const ChangeValue<std::any>& change) {
            // The event for a collection carries no value; a listener has to read the collection
            // from the manager.
            heard.push_back(change.newValue.has_value() ? "payload" : "none");
        }));
    mgr->PropCount()[0] = 7;
    mgr->SavePropCount();
    mgr->PropCount()[3] = 9;  // changed in place after the save call, before the flush
    mgr->LastLevel() = std::make_shared<LevelData>();
    mgr->LastLevel()->blockColors[0][0] = 3;
    mgr->SaveLastLevel();
    // Marking a key twice is harmless, since a pending key appears once in the batch.
    mgr->SaveLastLevel();
    mgr->Daily()["play"] = 4;
    mgr->SaveDaily();
    EXPECT_THAT(heard, ElementsAre("none"));

    ASSERT_TRUE(mgr->SaveAutoDelayList());
    const Json data = sent.at(0)["data"];
    // The 9 is there although it was written after SavePropCount, and the untouched middle entries
    // keep their default 1.
    EXPECT_EQ(data["propCount"].dump(), "[7,1,1,9]");
    EXPECT_EQ(data["lastLevel"]["blockColors"][0][0], 3);
    EXPECT_EQ(data["daily"].dump(), R"({"play":4})");
    EXPECT_EQ(data["data_ver"], 6);
}

// A failed send keeps its keys, and each attempt raises the version, so no two batches carry the
// same number.
TEST_F(PreferencesFixture, UnsentKeysStayPendingAndGoOutWithTheNextBatch) {
    Fill(R"({"data_ver":20})");
    linkUp = false;
    mgr->SetCurLevel(2);
    EXPECT_FALSE(mgr->SaveAutoDelayList());
    mgr->SetExp(30);
    EXPECT_FALSE(mgr->SaveAutoDelayList());
    mgr->SetCoin(10);
    linkUp = true;
    EXPECT_TRUE(mgr->SaveAutoDelayList());
    ASSERT_EQ(sent.size(), 3u);
    // The three attempts used versions 21, 22 and 23. data_ver stands second because it has been
    // pending since the first failed batch, and a key keeps its place while its value is renewed.
    EXPECT_EQ(sent[2]["data"].dump(), R"({"curLevel":2,"data_ver":23,"exp":30,"coin":10.0})");

    // With the link down and nothing changed since, the pending keys still go out with the next delayed batch.
    linkUp = false;
    mgr->SetLevel(4);
    EXPECT_FALSE(mgr->SaveAutoDelayList());
    linkUp = true;
    // False here means that the per-frame list is empty; it must not take over keys that failed in
    // the delayed list.
    EXPECT_FALSE(mgr->SaveGeneralList());  // the per-frame batch leaves them to the delayed one
    EXPECT_TRUE(mgr->SaveAutoDelayList());
    // The failed attempt used 24, so the retry is 25. It goes out although no property changed in
    // between.
    EXPECT_EQ(sent.back()["data"].dump(), R"({"level":4,"data_ver":25})");
    EXPECT_FALSE(mgr->SaveAutoDelayList());
    EXPECT_EQ(sent.size(), 5u);
}

// Three moments cannot wait for a timer: the pause of the application, a successful relogin and
// the end of the manager. Each flushes what is pending at once.
TEST_F(PreferencesFixture, PauseReloginAndTheEndSendAtOnce) {
    Fill(R"({"data_ver":1})");
    mgr->SetCurLevel(2);
    AppDispatcher::Instance().Dispatch(AppMsg::App_Pause_True, true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["data"].dump(), R"({"curLevel":2,"data_ver":2})");

    linkUp = false;
    mgr->SetCurLevel(3);
    // The attempt fails but is recorded and uses version 3, so the relogin below sends the same
    // key again with version 4.
    mgr->ImmediatelySendSave();
    linkUp = true;
    CtrlDispatcher::Instance().Dispatch(CtrlMsg::Login_ReloginSucceed, 1);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2]["data"].dump(), R"({"curLevel":3,"data_ver":4})");

    // The end: the fast batch first, then the delayed one.
    mgr->AddToSaveList("curLevel", int32_t{8});
    mgr->SetExp(5);
    mgr->DisposeBefore();
    ASSERT_EQ(sent.size(), 5u);
    EXPECT_EQ(sent[3]["data"].dump(), R"({"curLevel":8,"data_ver":5})");
    EXPECT_EQ(sent[4]["data"].dump(), R"({"exp":5,"data_ver":6})");

    // After Dispose the manager no longer hears pause or relogin.
    mgr->Dispose();
    AppDispatcher::Instance().Dispatch(AppMsg::App_Pause_True, true);
    CtrlDispatcher::Instance().Dispatch(CtrlMsg::Login_ReloginSucceed, 2);
    EXPECT_EQ(sent.size(), 5u);
}

// At the end, unsent keys are stored locally under the user's id together with the version they
// were to be sent with. The next login of that user applies them just when the server's version is
// lower than the stored one, and removes the stored text in either case.
TEST_F(PreferencesFixture, ChangesTheLastBatchCouldNotSendWaitForTheNextLoginOfTheSameUser) {
    struct Case {
        int64_t serverVersion;
        bool applied;
    };
    // The stored version is 6. A server still at 5 has not seen the batch, so it is applied; at 6
    // the versions tie and at 9 the server is ahead, so the server's values win.
    for (const Case c : {Case{5, true}, Case{6, false}, Case{9, false}}) {
        SCOPED_TRACE(c.serverVersion);
        App::UserInfo = std::make_shared<UserInfo>();
        App::UserInfo->userId = "u1";
        const std::string key = "PreferencesMgr_unsent_u1";
        Restart();
        sent.clear();
        Fill(R"({"data_ver":5,"curLevel":1})");
        linkUp = false;
        mgr->SetCurLevel(6);
        mgr->PropCount()[1] = 4;
        mgr->SavePropCount();
        // DisposeBefore tries to send first and stores the changes because that attempt fails.
        mgr->DisposeBefore();  // version 6, not sent
        ASSERT_TRUE(PrefsUtil::HasKey(key));

        Restart();
        linkUp = true;
        Heard<int32_t> curLevel("curLevel");
        Fill(R"({"data_ver":)" + std::to_string(c.serverVersion) + R"(,"curLevel":2})");
        EXPECT_FALSE(PrefsUtil::HasKey(key));
        // Applying the stored changes is part of the fill, so listeners hear nothing of it.
        EXPECT_TRUE(curLevel.lines.empty());
        EXPECT_EQ(mgr->CurLevel(), c.applied ? 6 : 2);
        // The record is updated along with the property; otherwise the two would disagree after
        // the fill.
        EXPECT_EQ(mgr->preferences->curLevel, c.applied ? 6 : 2);
        EXPECT_EQ(mgr->PropCount()[1], c.applied ? 4 : 1);
        const size_t before = sent.size();
        // Applied changes are pending again, since the server still lacks them. Discarded ones
        // leave nothing to send.
        EXPECT_EQ(mgr->SaveAutoDelayList(), c.applied);
        if (c.applied) {
            // The version continues from the stored 6, not from the server's 5, which gives 7.
            EXPECT_EQ(sent.at(before)["data"].dump(), R"({"curLevel":6,"propCount":[1,4,1,1],"data_ver":7})");
        }
    }

    // Another user's kept changes are not touched; without a user nothing can be kept.
    App::UserInfo->userId = "u2";
    // Version 99 would beat the new record, so just the user id in the key keeps these changes
    // away from u2.
    PrefsUtil::WriteString("PreferencesMgr_unsent_u1", R"({"curLevel":9,"data_ver":99})");
    Restart();
    Fill();
    EXPECT_EQ(mgr->CurLevel(), 1);
    EXPECT_TRUE(PrefsUtil::HasKey("PreferencesMgr_unsent_u1"));
    // The storage key is built from the user id, so without a user there is no place to keep the
    // changes and the loss is logged.
    App::UserInfo.reset();
    linkUp = false;
    mgr->SetCurLevel(2);
    engine::Debug::ClearCaptured();
    mgr->DisposeBefore();
    EXPECT_TRUE(support::CapturedContains("Unsent preferences are lost"));
}

TEST_F(PreferencesFixture, DamagedKeptChangesAreLoggedAndLeftInPlace) {
    App::UserInfo = std::make_shared<UserInfo>();
    App::UserInfo->userId = "u7";
    const std::string key = "PreferencesMgr_unsent_u7";
    // Three ways to be unusable: text that does not parse, an object without data_ver, so that its
    // age cannot be compared, and an array in place of an object. Each logs one error, and the
    // fill goes on with the server's values.
    for (const std::string text : {"{not json", R"({"curLevel":3})", R"([1,2])"}) {
        PrefsUtil::WriteString(key, text);
        Restart();
        engine::Debug::ClearCaptured();
        Fill(R"({"curLevel":2})");
        EXPECT_EQ(mgr->CurLevel(), 2) << text;
        EXPECT_TRUE(PrefsUtil::HasKey(key)) << text;
        EXPECT_EQ(support::ErrorLines().size(), 1u) << text;
    }
    // A kept key of the wrong kind is skipped; the others apply.
    PrefsUtil::WriteString(key, R"({"curLevel":"high","exp":12,"data_ver":3})");
    Restart();
    Fill(R"({"curLevel":2})");
    EXPECT_EQ(mgr->CurLevel(), 2);
    EXPECT_EQ(mgr->Exp(), 12);
    EXPECT_EQ(mgr->Data_ver(), 3);
    EXPECT_FALSE(PrefsUtil::HasKey(key));
}

// Builds a message as the base type and attaches the raw text, which holds the data part that the
// cases vary.
std::shared_ptr<Tavorin::BaseS2CJsonProto> Info(const std::string& text) {
    auto msg = std::make_shared<Tavorin::BaseS2CJsonProto>(SerializeUtil::ToObject<Tavorin::BaseS2CJsonProto>(text));
    msg->SetJson(text);
    return msg;
}

// As Info, but built as the concrete message type; it returns the base pointer so that both kinds
// go through the same Dispatch.
template <typename T>
std::shared_ptr<Tavorin::BaseS2CJsonProto> Proto(const std::string& text) {
    auto msg = std::make_shared<T>(SerializeUtil::ToObject<T>(text));
    msg->SetJson(text);
    return msg;
}

// A balance message may carry either value, both or neither, and an absent one must leave the old
// balance alone. Messages with an err, and values that are null or of the wrong kind, change
// nothing and notify no one.
TEST_F(PreferencesFixture, ServerBalancesChangeOnlyWhatTheMessageCarries) {
    Fill(R"({"acc_credit":10})", 1.5, 100);
    std::vector<uint32_t> models;
    for (ModelMsgId id : {ModelMsg::Database_UpdateUSD, ModelMsg::Database_UpdateCredit})
        ModelDispatcher::Instance().AddListener(
            id, ModelDispatcher::OnEvent::Lambda(this, [&models, id](const std::any&) { models.push_back(id.value); }));
    WSNetDispatcher& net = *WSNetDispatcher::Instance();

    struct Case {
        std::string text;
        double usd;
        int32_t credit;
        int32_t accCredit;
        std::vector<uint32_t> models;
    };
    // The cases run in order on one manager, so each starts from the result of the one before.
    // acc_credit adds up rises only: 100 to 150 lifts it from 10 to 60, the drop to 120 leaves it,
    // and 120 to 170 lifts it to 110. A USD of 0 is a real value and is applied, not taken as
    // absent.
    const std::vector<Case> cases = {
        {R"({"type":"S2C_info","data":{"basic":{"credit":150}}})", 1.5, 150, 60, {2}},
        {R"({"type":"S2C_info","data":{"basic":{"USD":0}}})", 0, 150, 60, {1}},
        {R"({"type":"S2C_info","data":{"basic":{"USD":3.25,"credit":120}}})", 3.25, 120, 60, {1, 2}},
        {R"({"type":"S2C_info","err":"NO","data":{"basic":{"USD":9,"credit":900}}})", 3.25, 120, 60, {}},
        {R"({"type":"S2C_info","data":{"personal":{}}})", 3.25, 120, 60, {}},
        {R"({"type":"S2C_info","data":{"basic":null}})", 3.25, 120, 60, {}},
        {R"({"type":"S2C_info","data":{"basic":{"USD":null,"credit":"x"}}})", 3.25, 120, 60, {}},
        {R"({"type":"S2C_update_credit","data":{"credit":170}})", 3.25, 170, 110, {2}},
        {R"({"type":"S2C_update_credit","err":"E","data":{"credit":999}})", 3.25, 170, 110, {}},
        {R"({"type":"S2C_update_usd","data":{"usd":4.5}})", 4.5, 170, 110, {1}},
        {R"({"type":"S2C_update_usd","err":"E","data":{"usd":0}})", 4.5, 170, 110, {}},
    };
    for (const Case& c : cases) {
        models.clear();
        const std::string type = SerializeUtil::Parse(c.text)["type"];
        if (type == "S2C_update_credit")
            net.Dispatch(Proto<S2C_update_credit>(c.text));
        else if (type == "S2C_update_usd")
            net.Dispatch(Proto<S2C_update_usd>(c.text));
        else
            net.Dispatch(Info(c.text));
        net.Update();
        EXPECT_EQ(mgr->USD, c.usd) << c.text;
        EXPECT_EQ(mgr->credit, c.credit) << c.text;
        EXPECT_EQ(mgr->Acc_credit(), c.accCredit) << c.text;
        EXPECT_EQ(models, c.models) << c.text;
    }
    // Until the player info exists, the dollar update says it could not write the info's balance.
    engine::Debug::ClearCaptured();
    // The missing info is logged, not thrown, so a balance that arrives early does not break the
    // caller.
    mgr->UpdateUSD(2);
    EXPECT_TRUE(support::CapturedContains("UpdateUSD: no player info account"));
    // The raised total went out like any other change.
    ASSERT_TRUE(mgr->SaveAutoDelayList());
    EXPECT_EQ(sent.back()["data"]["acc_credit"], 110);
    // The listeners capture the local models vector by reference and must not outlive it.
    ModelDispatcher::Instance().Clear();
}

// These reports are sent at once, outside the batches, and return whether the send worked. They
// name the table cell that caused the change, as text in from and as a list in conf_pos.
TEST_F(PreferencesFixture, ChangeReportsCarryTheRowPositionsAndTheirSendResult) {
    Fill();
    // The first number is the one that appears in the reports; the second differs so that a mix-up
    // would show. Row 1 with column staticValue gives AppCommon_1_staticValue.
    const TableRow appCommon("AppCommon", 1, 2);
    const TableRow passCoin("PassCoin1", 4, 5);
    const TableRow limit("AppCommon", 7, 8);
    const TableRow total("AppCommon", 9, 10);

    EXPECT_TRUE(mgr->SaveCredit(-30, appCommon, "staticValue"));
    EXPECT_EQ(sent.back().dump(),
              R"({"type":"C2S_update_credit","data":{"change":-30,"from":"AppCommon_1_staticValue",)"
              R"("conf_pos":["AppCommon",1,"staticValue"]}})");
    // A spend reaches the device as a Facebook event with the change's positions.
    EXPECT_EQ(FBEvents(),
              (std::vector<native::JavaArgs>{
                  {std::string("fb_mobile_spent_credits"), -30.0,
                   std::string(R"({"fb_content_type":"Credit","fb_content_id":"AppCommon_1_staticValue"})")}}));

    linkUp = false;
    // A failed report is not kept for later: the caller just gets false.
    EXPECT_FALSE(mgr->SaveCredit(40, passCoin, "reward"));
    EXPECT_EQ(sent.back()["data"]["from"], "PassCoin1_4_reward");
    EXPECT_EQ(FBEvents().size(), 1u);  // only spending is an event
    linkUp = true;

    // This variant is given no column, so from is the bare table name and the position list is
    // empty.
    EXPECT_TRUE(mgr->UnsafeSaveCredit(25, passCoin));
    EXPECT_EQ(sent.back().dump(),
              R"({"type":"C2S_update_credit","data":{"change":25,"from":"PassCoin1","conf_pos":[]}})");

    EXPECT_TRUE(mgr->SavePPSpecCoin(3, appCommon, "staticValue"));
    EXPECT_EQ(sent.back().dump(),
              R"({"type":"C2S_update_spec_coin","data":{"type":"PP","change":3.0,)"
              R"("from":"AppCommon_1_staticValue","detail":null,"conf_pos":["AppCommon",1,"staticValue"]}})");

    // The day limit is required and the total limit optional; leaving the total out gives an empty
    // list, not a missing member.
    EXPECT_TRUE(mgr->SaveUSD(0.5f, passCoin, "usd", limit, "dayLimit"));
    EXPECT_EQ(sent.back()["data"].dump(),
              R"({"change":0.5,"from":"PassCoin1_4_usd","conf_pos":["PassCoin1",4,"usd"],)"
              R"("day_limit_conf_pos":["AppCommon",7,"dayLimit"],"total_limit_conf_pos":[]})");
    // The optional row is passed by pointer. The amount is a float and must still be written as
    // 0.1.
    EXPECT_TRUE(mgr->SaveUSD(0.1f, passCoin, "usd", limit, "dayLimit", &total, "totalLimit"));
    EXPECT_EQ(sent.back()["data"]["change"].dump(), "0.1");
    EXPECT_EQ(sent.back()["data"]["total_limit_conf_pos"].dump(), R"(["AppCommon",9,"totalLimit"])");
}

// Before login there is no record to write to, so a setter or save call logs an error and leaves
// nothing pending. Credit lives in the manager itself and takes the 50 even so.
TEST_F(PreferencesFixture, NothingIsSetOrSavedBeforeTheRecordArrives) {
    mgr->SetCurLevel(4);
    mgr->SaveDaily();
    mgr->UpdateCredit(50);
    // 0 and not the record's default 1, because no record has been created yet.
    EXPECT_EQ(mgr->CurLevel(), 0);
    EXPECT_EQ(mgr->credit, 50);
    EXPECT_EQ(support::ErrorLines().size(), 3u);
    // The getter returns a reference into the record, so with no record it has nothing to return
    // and throws.
    EXPECT_THROW(mgr->PropCount(), runtime::InvalidOperationException);
    EXPECT_FALSE(mgr->SaveAutoDelayList());
    EXPECT_FALSE(mgr->SaveAll());
    EXPECT_TRUE(sent.empty());
}

// A full save writes the whole record, changed or not, and leaves data_ver at the login value,
// unlike the batches.
TEST_F(PreferencesFixture, SaveAllSendsEveryKeyWithoutRaisingTheVersion) {
    Fill(R"({"data_ver":4})");
    mgr->SetCurLevel(9);
    EXPECT_TRUE(mgr->SaveAll());
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["data"].size(), 63u);
    EXPECT_EQ(sent[0]["data"]["curLevel"], 9);
    EXPECT_EQ(mgr->Data_ver(), 4);
}

}  // namespace
}  // namespace preferences_test

namespace preferences_test {
namespace {

TEST_F(PreferencesFixture, TheFastLoopStaysALoopWhenNoFrameRateIsSetYet) {
    // The engine object must exist and be published before TimerMgr starts, and the timer manager
    // before StartUp creates its save timers.
    engine::GameObject* root = engine::GameObject::Create(AppObjConst::EngineSingletonGoName);
    AppObjConst::EngineSingletonGo = root;
    TimerMgr::Instance()->Init();
    const float keep = AppConst::FrameRateTimestep;
    // Zero stands for a frame rate not yet set. The old value is put back right after StartUp,
    // since the static is shared with other tests.
    AppConst::FrameRateTimestep = 0;
    mgr->StartUp();
    AppConst::FrameRateTimestep = keep;
    ASSERT_NE(mgr->saveTimer, nullptr);
    // With no usable timestep the timer takes the 30-frame interval and a warning is logged.
    EXPECT_FLOAT_EQ(mgr->saveTimer->interval, AppConst::FrameRate30Timestep);
    EXPECT_FALSE(support::CapturedLinesOf(engine::LogType::Warning).empty());

    Fill();
    // One change, time to send it, then a second change: a timer that fired once and stopped would
    // deliver just the first. The idle ticks in between send nothing, so exactly two batches are
    // expected.
    mgr->AddToSaveList("curLevel", int32_t{2});
    for (int i = 0; i < 3; ++i)
        theEngine->Tick(0.05f);
    mgr->AddToSaveList("curLevel", int32_t{3});
    for (int i = 0; i < 3; ++i)
        theEngine->Tick(0.05f);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1]["data"].dump(), R"({"curLevel":3,"data_ver":2})");
    // Both save loops, the fast and the delayed one, are still registered after firing.
    EXPECT_EQ(TimerMgr::Instance()->GlobalTimer()->TimerInfos().size(), 2u);
}

}  // namespace
}  // namespace preferences_test
