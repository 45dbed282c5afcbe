// The message-type registry and the protocol records: registration order, log filters, secret members in the
// log, and the shapes and defaults of the records.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/app/AppRegister.h"
#include "server/WSNetMgr.h"
#include "server/net/ProtoLogText.h"
#include "server/net/WSNetMgrRegister.h"
#include "server/proto/C2SProtos.h"
#include "server/proto/S2CProtos.h"
#include "services/serialize/SerializeUtil.h"

namespace {

class ProtoCatalogueTest : public ::testing::Test {
protected:
    // Registration fills the dictionaries of the manager singleton, and the destructor disposes
    // it, so each test starts from one complete registration.
    ProtoCatalogueTest() {
        WSNetMgrRegister::AutoRegisterProtoType();
        mgr = &WSNetMgr::Instance();
    }
    ~ProtoCatalogueTest() override { WSNetMgr::Instance().Dispose(); }
    WSNetMgr* mgr = nullptr;
};

TEST_F(ProtoCatalogueTest, RegistrationIsOrderedAndIgnoresRepeats) {
    // Both calls repeat what the constructor has already registered. The exact sizes below show
    // that no name is entered twice.
    WSNetMgrRegister::AutoRegisterProtoType();
    RWNetRegister::RegisterProtoType();
    const auto& c2s = mgr->protoC2STypeDict.Names();
    const auto& s2c = mgr->protoS2CTypeDict.Names();
    // The sizes and the names at fixed positions pin the order of registration, so adding or
    // moving a type means updating them. The asserts come first because the indexed reads below
    // need lists of that length.
    ASSERT_EQ(c2s.size(), 48u);
    ASSERT_EQ(s2c.size(), 43u);
    EXPECT_EQ(c2s.front(), "C2S_adwords");
    EXPECT_EQ(c2s[16], "C2S_heartbeat");
    EXPECT_EQ(c2s.back(), "C2S_reward_control");
    EXPECT_EQ(s2c.front(), "S2C_broadcast");
    EXPECT_EQ(s2c[27], "S2C_reg_login");
    EXPECT_EQ(s2c.back(), "S2C_get_counter");

    AppRegister::RegisterProtoLogIgnore();
    AppRegister::RegisterProtoLogIgnore();
    // The second registration adds no second entry. The server list is held through a pointer,
    // hence the dereference.
    EXPECT_THAT(mgr->c2sProtoLogIgnoreList, ::testing::ElementsAre("C2S_heartbeat"));
    EXPECT_THAT(*mgr->s2cProtoLogIgnoreList, ::testing::ElementsAre("S2C_heartbeat"));
}

// Every registered type reads a minimal message of its name and writes it back as {"type":...,"data":...}.
TEST_F(ProtoCatalogueTest, EveryRegisteredTypeParsesAndWritesItsEnvelope) {
    for (const ProtoTypeDict* dict : {&mgr->protoC2STypeDict, &mgr->protoS2CTypeDict}) {
        for (const std::string& name : dict->Names()) {
            SCOPED_TRACE(name);
            // The "extra" member is declared by no envelope, so this also checks that unknown
            // members are passed over without an error.
            const Json minimal = SerializeUtil::Parse(R"({"type":")" + name + R"(","data":{},"extra":1})");
            std::shared_ptr<Tavorin::BaseJsonProto> msg = dict->Find(name)->parse(minimal);
            ASSERT_NE(msg, nullptr);
            EXPECT_EQ(msg->type, name);
            const Json written = dict->Find(name)->document(*msg);
            EXPECT_EQ(written["type"], name);
            // Even a record that received empty data must write "data" as an object, not leave it
            // out or write null.
            ASSERT_TRUE(written.contains("data"));
            EXPECT_TRUE(written["data"].is_object()) << written.dump();
            // The text and document writers are compared after parsing, so they must agree in
            // content, while spacing does not matter.
            EXPECT_EQ(SerializeUtil::Parse(dict->Find(name)->text(*msg)), written);
            // A new record names itself.
            EXPECT_EQ(dict->Find(name)->parse(Json::object())->type, name);
        }
    }
}

TEST_F(ProtoCatalogueTest, ClientRecordsWriteTheirShapes) {
    struct Case {
        std::string json;
        std::string expected;
    };
    C2S_lucky_spin spin;
    spin.data.tutorial = 1;
    C2S_reg_login login;
    // Without this object "info" would have no members to look into; the check on "imsi" below
    // needs it.
    login.data.info = std::make_shared<Info>();
    const std::string expectedControl = R"({"type":"C2S_reward_control","data":{"switch":1,"game":null}})";
    C2S_reward_control control;
    control.data.switch_ = 1;
    Personal personal;
    personal.nick = "N";
    personal.firebase_token = "T";
    C2S_set_personal setPersonal;
    // Copies the account fields into the message. Only nick and token were set, and the expected
    // text shows the others going out as empty strings rather than being left out.
    setPersonal.SetData(personal);
    // Compared as text, so the order of members counts as well as their values. The cases also fix
    // the difference between null and an empty string: an unset counter name is null, while an
    // unset icon is "".
    const std::vector<Case> cases = {
        {SerializeUtil::ToJson(C2S_free_chest()), R"({"type":"C2S_free_chest","data":{}})"},
        {SerializeUtil::ToJson(spin),
         R"({"type":"C2S_lucky_spin","data":{"tutorial":1,"award":true,"super_spin":false}})"},
        {SerializeUtil::ToJson(control), expectedControl},
        {SerializeUtil::ToJson(C2S_clear_push()), R"({"type":"C2S_clear_push","data":{"types":[]}})"},
        {SerializeUtil::ToJson(C2S_redeem_history()), R"({"type":"C2S_redeem_history","data":{"type":"PP"}})"},
        {SerializeUtil::ToJson(C2S_add_counter()),
         R"({"type":"C2S_add_counter","data":{"name":null,"cnt":1,"type":null}})"},
        {SerializeUtil::ToJson(setPersonal),
         R"({"type":"C2S_set_personal","data":{"nick":"N","icon":"","sex":"","mobile":"","email":"","firebase_token":"T"}})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.json, c.expected);
    const Json loginDoc = SerializeUtil::ToJsonDocument(login);
    EXPECT_TRUE(loginDoc["data"]["game_settings_info"].is_null());
    EXPECT_EQ(loginDoc["data"]["d"], true);
    EXPECT_TRUE(loginDoc["data"]["conf_hash"].is_null());
    EXPECT_TRUE(loginDoc["data"]["info"]["imsi"].is_null());
    // `switch` is a C++ keyword, so the member has a trailing underscore while the JSON name has
    // none. This reads the name back, after the case above has written it.
    EXPECT_EQ(SerializeUtil::ToObject<C2S_reward_control>(expectedControl).data.switch_, 1);
    EXPECT_EQ(C2S_update_spec_coin().data.type, "PP");
    EXPECT_EQ(std::string(C2S_info::field_SPEC_COIN_records), "SPEC_COIN_records");
}

TEST_F(ProtoCatalogueTest, ServerRecordsKeepDefaultsAndSkipUndeclaredMembers) {
    // Only "basic" is given, and only one of its members. A missing object stays a null pointer
    // and a missing optional stays without a value, so readers must test for both before use.
    auto info = SerializeUtil::ToObject<S2C_info>(R"({"type":"S2C_info","data":{"basic":{"USD":2.5}}})");
    ASSERT_NE(info.data.basic, nullptr);
    EXPECT_EQ(info.data.basic->USD, 2.5);
    EXPECT_EQ(info.data.basic->credit, 0);
    EXPECT_EQ(info.data.basic->SPEC_COIN, nullptr);
    EXPECT_EQ(info.data.personal, nullptr);
    EXPECT_EQ(info.data.invite, nullptr);
    EXPECT_FALSE(info.data.gifts.has_value());
    EXPECT_FALSE(info.data.credits.has_value());

    // An empty object differs from a missing one: "personal":{} creates a record whose texts are
    // "", while its token, being optional, still has no value.
    auto login = SerializeUtil::ToObject<S2C_reg_login>(
        R"({"type":"S2C_reg_login","data":{"uid":"u1","personal":{},"update":{},"conf":{"ads":{"a":[1]}}}})");
    EXPECT_EQ(login.data.ip_country, "");
    EXPECT_EQ(login.data.country, "");
    ASSERT_NE(login.data.personal, nullptr);
    EXPECT_EQ(login.data.personal->nick, "");
    EXPECT_FALSE(login.data.personal->firebase_token.has_value());
    ASSERT_NE(login.data.update, nullptr);
    EXPECT_EQ(login.data.update->ver, "");
    ASSERT_NE(login.data.conf, nullptr);
    // The ads configuration is kept as plain JSON, so its nested content survives without a
    // declared type.
    EXPECT_EQ(login.data.conf->ads.dump(), R"({"a":[1]})");

    // "novel" is not a declared member and is skipped. The amount 1.5 has an exact binary form, so
    // comparing floats for equality works here.
    auto coin = SerializeUtil::ToObject<S2C_update_spec_coin>(
        R"({"type":"S2C_update_spec_coin","data":{"type":"PP","spec_coin":1.5,"novel":{"x":1}}})");
    EXPECT_EQ(coin.data.spec_coin, 1.5f);

    EXPECT_EQ(InviteTask().count, 1);
    EXPECT_EQ(InviteTask().status, "invite");
    EXPECT_TRUE(TaskCenter().orders.empty());

    // Reading and writing must give back the same text, so the members stand in the order of
    // writing and none may be missing. The second record also shows that a date-like text stays as
    // it was.
    const std::string raffle = R"({"NO":3,"name":"n","icon":"","country":"","revealed_time":0,"ticket":0,"price":0})";
    EXPECT_EQ(SerializeUtil::ToJson(SerializeUtil::ToObject<HistoryInfo>(raffle)), raffle);
    const std::string history = R"({"id":"g","time":"2026/01/02","status":0,"country":"","provider":"","type":"",)"
                                R"("currency":"","amount":1.5,"credit":0})";
    EXPECT_EQ(SerializeUtil::ToJson(SerializeUtil::ToObject<GiftRecordItemData>(history)), history);
    EXPECT_EQ(SerializeUtil::ToObject<CashRecordItemData>(R"({"time":"t"})").time, "t");

    // The push data may be any JSON value, here an array, so it is kept unparsed.
    auto push = SerializeUtil::ToObject<S2C_push>(R"({"type":"S2C_push","data":[1,"a"]})");
    EXPECT_EQ(push.data.dump(), R"([1,"a"])");

    // The login reply and the info model may hold the same account record.
    auto shared = login.data.personal;
    S2C_info_data model;
    model.personal = shared;
    shared->nick = "changed";
    EXPECT_EQ(model.personal->nick, "changed");
}

TEST_F(ProtoCatalogueTest, LogTextMasksSecretMembersAtAnyDepth) {
    const std::string reply =
        R"({"type":"S2C_reg_login","data":{"uid":"u1","personal":{"mobile":"555","email":"a@b","redeem_email":"r@b",)"
        R"("firebase_token":"tkn","nick":"n"},"extra_fields":{"invite":{"history":[{"uid":"u2"}]}},)"
        R"("list":[{"aid":"x","umid":"y","idfa":"z","imsi":"w"}],"empty":{"uid":null}}})";
    // The secrets sit directly in data, in nested objects and inside arrays, so masking has to
    // walk the whole document.
    const std::string masked = ProtoLogText::OfRaw(reply);
    // The one-letter values are searched with their quotes, as the bare letters also occur in
    // member names such as "type" or "extra_fields".
    for (const char* secret : {"u1", "555", "a@b", "r@b", "tkn", "u2", "\"x\"", "\"y\"", "\"z\"", "\"w\""})
        EXPECT_EQ(masked.find(secret), std::string::npos) << secret;
    EXPECT_NE(masked.find(R"("nick":"n")"), std::string::npos);
    // A null holds nothing to hide and stays visible, which tells a missing id from a masked one.
    EXPECT_NE(masked.find(R"("uid":null)"), std::string::npos);
    EXPECT_NE(masked.find(R"("uid":"***")"), std::string::npos);
    // A text that is no JSON still hides its secret texts.
    EXPECT_EQ(ProtoLogText::OfRaw(R"({"uid" : "u1", "nick":"n")"), R"({"uid" : "***", "nick":"n")");
}

TEST_F(ProtoCatalogueTest, LogTextIsCutAfterMaxBytesWithItsWholeSize) {
    const size_t max = ProtoLogText::MaxBytes;
    // What follows a cut text: an ellipsis and the size of the whole original, not of the part
    // shown.
    const std::string mark = "\u2026 (";
    // Exactly the limit is shown whole.
    const std::string fits = R"({"a":")" + std::string(max - 8, 'x') + R"("})";
    ASSERT_EQ(fits.size(), max);
    EXPECT_EQ(ProtoLogText::OfRaw(fits), fits);
    // A character of two bytes across the limit is left out whole.
    const std::string across = R"({"a":")" + std::string(max - 7, 'x') + "\u00e9" + R"("})";
    EXPECT_EQ(ProtoLogText::OfRaw(across),
              across.substr(0, max - 1) + mark + std::to_string(across.size()) + " bytes)");
    // In a text that is no JSON, a secret value the cut ends inside is masked too.
    const std::string broken = std::string(max - 10, ' ') + R"("uid":"player-0001-and-more)";
    EXPECT_EQ(ProtoLogText::OfRaw(broken),
              std::string(max - 10, ' ') + R"("uid":"***")" + mark + std::to_string(broken.size()) + " bytes)");
}

}  // namespace
