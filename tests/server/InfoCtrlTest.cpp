// Merging "S2C_info", "S2C_invited" and the login's extra fields into the player info, in the booted program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/module/ModuleMgr.h"
#include "server/WSNetMgr.h"
#include "server/info/InfoCtrl.h"
#include "server/info/InfoModel.h"
#include "server/proto/S2CProtos.h"
#include "services/serialize/SerializeUtil.h"
#include "tests/server/LoginTestSupport.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Puts messages straight into the program's own receive path, so the merge runs in the booted
// program while the loopback server stays idle.
class InfoCtrlTest : public login_test::LoginProgram {
protected:
    void SetUp() override {
        Boot();
        model = ModuleMgr::Instance().GetModel<InfoModel>("InfoModel");
        ASSERT_TRUE(model);
        // Boot posts messages of its own, and ElementsAre compares the whole list, so leftovers
        // would fail the first check.
        posts.clear();
    }
    // One frame of no game time follows the message, so work left to the next frame is done before
    // anything is checked.
    void Receive(const std::string& text) {
        WSNetMgr::Instance().ReceiveProtoMsg(&text);
        program->StepFrames(1, 0.0f);
    }
    std::shared_ptr<InfoModel> model;
};

TEST_F(InfoCtrlTest, InfoMergesByPresenceInTheText) {
    // No account yet: the merge makes one.
    Receive(R"({"type":"S2C_info","data":{"basic":{"USD":3.5,"IDP":20,"gifts_switch":true}}})");
    ASSERT_TRUE(model->basic());
    EXPECT_DOUBLE_EQ(model->basic()->USD, 3.5);
    EXPECT_THAT(posts, ElementsAre("C101", "C7"));

    posts.clear();
    Receive(R"({"type":"S2C_info","data":{"basic":{"gifts_switch":true,"credit":99}}})");
    EXPECT_DOUBLE_EQ(model->basic()->USD, 3.5) << "absent keeps";
    EXPECT_EQ(model->basic()->credit, 0) << "credit is not merged here";
    EXPECT_THAT(posts, ElementsAre("C7")) << "an unchanged switch posts no 101";

    posts.clear();
    // A zero that the text names is a value like any other: USD goes from 3.5 to 0, while the
    // absent USD above kept 3.5. The switch goes from true to false, so C101 comes back.
    Receive(R"({"type":"S2C_info","data":{"basic":{"USD":0,"gifts_switch":false}}})");
    EXPECT_DOUBLE_EQ(model->basic()->USD, 0);
    EXPECT_FALSE(model->basic()->gifts_switch);
    EXPECT_THAT(posts, ElementsAre("C101", "C7"));

    posts.clear();
    Receive(R"({"type":"S2C_info","data":{"invite":{"code":"X","count":4}}})");
    EXPECT_THAT(posts, ElementsAre("C100:4", "C7"));
    ASSERT_TRUE(model->invite());
    EXPECT_EQ(model->invite()->code, "X");

    posts.clear();
    // A message with an error is dropped whole: USD stays 0 although the data says 9, and not even
    // C7 is posted.
    Receive(R"({"type":"S2C_info","err":"NO","data":{"basic":{"USD":9}}})");
    EXPECT_DOUBLE_EQ(model->basic()->USD, 0);
    EXPECT_THAT(posts, IsEmpty());
}

TEST_F(InfoCtrlTest, InvitedMakesAMissingPersonalRecordAndIgnoresAnError) {
    Receive(R"({"type":"S2C_invited","err":"BAD","data":{"invited":3}})");
    EXPECT_FALSE(model->infoData.personal);
    EXPECT_THAT(posts, IsEmpty());
    Receive(R"({"type":"S2C_invited","data":{"invited":3}})");
    ASSERT_TRUE(model->infoData.personal);
    EXPECT_EQ(model->infoData.personal->invited, 3);
    EXPECT_THAT(posts, ElementsAre("C7"));
}

TEST_F(InfoCtrlTest, TheLoginsExtraFieldsMergeWithoutTheInviteCountMessage) {
    const std::string text = R"({"type":"S2C_reg_login","data":{"uid":"u","extra_fields":{"invite":{"count":2},)"
                             R"("basic":{"USD":0,"gifts_switch":true}}}})";
    auto login = std::make_shared<S2C_reg_login>(SerializeUtil::ToObject<S2C_reg_login>(text));
    // The record keeps its text beside the parsed fields, since a parsed 0 does not show whether
    // the text named it.
    login->SetJson(text);
    // The account starts at 7 so that the login's explicit 0 shows as an overwrite.
    model->infoData.basic = std::make_shared<Basic>();
    model->infoData.basic->USD = 7;
    InfoCtrl::Instance()->UpdateInfo(*login);
    EXPECT_DOUBLE_EQ(model->basic()->USD, 0);
    EXPECT_TRUE(model->basic()->gifts_switch);
    ASSERT_TRUE(model->invite());
    EXPECT_EQ(model->invite()->count, 2);
    // The count of 2 reaches the model without a C100:2, which the same field in an S2C_info would
    // post.
    EXPECT_THAT(posts, ElementsAre("C101", "C7"));
}

}  // namespace
