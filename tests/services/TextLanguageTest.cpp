/*
 * Checks how a language is picked from a list of supported ones, both for one given name and for
 * the language of the device. The device language comes from a setting, or from the channel when
 * one is installed. The choice tries ever shorter forms of that name and then the default
 * language, and each try leaves one log line, so the tests read the captured log to prove the
 * order. Settings, log switches and the channel are shared by the whole process, so the tests set
 * them first and put the setting and the channel back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channel/BaseChannel.h"
#include "channel/Channel.h"
#include "framework/log/LogUtil.h"
#include "framework/settings/Settings.h"
#include "platform/engine/Debug.h"
#include "services/text/LanguageUtil.h"

namespace {

using List = std::vector<std::string>;

class TextLanguageTest : public testing::Test {
protected:
    // The old setting is kept for the tear-down. Logging has to be on and the capture empty,
    // because the tests compare the complete list of captured lines.
    void SetUp() override {
        saved_ = Settings::Current().Get("DeviceLanguage");
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
        LogUtil::IsEnableLog = true;
    }
    void TearDown() override { Settings::Current().Set("DeviceLanguage", saved_); }

    static void Device(const std::string& language) { Settings::Current().Set("DeviceLanguage", language); }

    std::string saved_;
};

TEST_F(TextLanguageTest, GetLanguageReadsDashesAsUnderscores) {
    // Only the asked name has its dashes changed. "zh-CN" therefore finds "zh_CN", but a list
    // entry spelled "zh-CN" is not matched. An entry marked with @ is returned with its mark, and
    // the plain entry wins when both are listed.
    EXPECT_EQ(LanguageUtil::GetLanguage("zh-CN", List{"en", "zh_CN"}), "zh_CN");
    EXPECT_EQ(LanguageUtil::GetLanguage("zh-CN", List{"en", "@zh_CN"}), "@zh_CN");
    EXPECT_EQ(LanguageUtil::GetLanguage("zh_CN", List{"zh_CN", "@zh_CN"}), "zh_CN");
    EXPECT_EQ(LanguageUtil::GetLanguage("zh-CN", List{"zh-CN"}), std::nullopt);
    EXPECT_EQ(LanguageUtil::GetLanguage("", List{"en"}), std::nullopt);
    // Success lines show the entry returned, failure lines the name after its dashes were changed.
    EXPECT_EQ(engine::Debug::CapturedLines(), (List{
                                                  "[LanguageUtil]GetLanguage Success: zh_CN",
                                                  "[LanguageUtil]GetLanguage Success: @zh_CN",
                                                  "[LanguageUtil]GetLanguage Success: zh_CN",
                                                  "[LanguageUtil]GetLanguage Failed: zh_CN",
                                                  "[LanguageUtil]GetLanguage Failed: ",
                                              }));
}

struct ChoiceCase {
    const char* device;
    List supported;
    const char* expected;
};

// Adds parameters to the fixture above, so each case still gets its set-up and tear-down.
class TextLanguageChoice : public TextLanguageTest, public testing::WithParamInterface<ChoiceCase> {};

TEST_P(TextLanguageChoice, Chooses) {
    Device(GetParam().device);
    EXPECT_EQ(LanguageUtil::GetCurrLanguage(GetParam().supported), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLanguageChoice,
    testing::Values(ChoiceCase{"pt_BR", {"en", "pt_BR", "pt"}, "pt_BR"},  // the device language itself
                    ChoiceCase{"en_US_POSIX", {"en", "en_US"}, "en_US"},  // its first two parts
                    ChoiceCase{"pt-BR", {"en", "pt"}, "pt"},              // its language code
                    ChoiceCase{"zh_Hant_TW", {"en", "zh"}, "zh"},         // two parts, then the code
                    ChoiceCase{"th", {"@th", "en"}, "@th"},               // the marked entry
                    ChoiceCase{"ko_KR", {"ja", "en"}, "en"},              // the default language
                    ChoiceCase{"ko_KR", {"ja", "@en"}, "@en"},            // the default, marked
                    ChoiceCase{"ko_KR", {"ja", "fr"}, "en"},              // the default, unlisted
                    ChoiceCase{"", {}, "en"}));

TEST_F(TextLanguageTest, TriesInOrder) {
    Device("en_US_POSIX");
    EXPECT_EQ(LanguageUtil::GetCurrLanguage(List{"fr"}), "en");
    // The two last lines look alike but are separate tries: first the language code cut from
    // "en_US_POSIX", then the default language. The default is returned even though the list lacks
    // it.
    EXPECT_EQ(engine::Debug::CapturedLines(), (List{
                                                  "[LanguageUtil]GetLanguage Failed: en_US_POSIX",
                                                  "[LanguageUtil]GetLanguage Failed: en_US",
                                                  "[LanguageUtil]GetLanguage Failed: en",
                                                  "[LanguageUtil]GetLanguage Failed: en",
                                              }));
}

// A channel whose device reports a fixed language.
class LanguageChannel : public BaseChannel {
public:
    explicit LanguageChannel(std::string language) : language_(std::move(language)) {}
    std::string lang() override { return language_; }

private:
    std::string language_;
};

TEST_F(TextLanguageTest, TheInstalledChannelGivesTheDeviceLanguage) {
    Device("fr");  // the setting only stands in while no channel is installed
    Channel::Current = std::make_shared<LanguageChannel>("pt-BR_x_y");
    const std::string chosen = LanguageUtil::GetCurrLanguage(List{"en", "pt", "fr"});
    // Reset before the checks, since Current outlives the test and would override the setting in
    // later ones.
    Channel::Current.reset();
    EXPECT_EQ(chosen, "pt");
    // Parts are cut at underscores while the dash still stands, so "pt-BR" counts as one part and
    // the first two are "pt-BR_x", logged as pt_BR_x. "fr" is supported but not tried, which shows
    // that the setting was ignored.
    EXPECT_EQ(engine::Debug::CapturedLines(), (List{
                                                  "[LanguageUtil]GetLanguage Failed: pt_BR_x_y",
                                                  "[LanguageUtil]GetLanguage Failed: pt_BR_x",
                                                  "[LanguageUtil]GetLanguage Success: pt",
                                              }));
}

}  // namespace
