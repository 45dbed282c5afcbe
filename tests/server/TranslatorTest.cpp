// The translation tables: built from the language data, chosen for the device's locale, and looked up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/native/SimulatedDevice.h"
#include "server/translator/Translator.h"
#include "server/translator/TranslatorTools.h"
#include "tests/support/LogCapture.h"

namespace {

// The device's language, then the tables built from `data` and chosen, as the component's start does.
void Launch(const std::string& language, const std::string& data) {
    // The order matters: InitLangCode takes its locale from the connected device, and ChooseLang
    // can only pick among the tables InitLangDict has built.
    native::SimulatedDevice::Connect({.apiPrefix = "glimwick", .language = language});
    Translator::InitLangCode();
    Translator::InitLangDict(data);
    Translator::ChooseLang();
}

// Translator keeps its tables and chosen language in static members, so they are reset on both
// sides of a test. Otherwise the test that looks up a key before any table exists would depend on
// what ran before it.
class TranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
        Translator::Reset();
    }
    void TearDown() override {
        Translator::Reset();
        native::SimulatedDevice::Disconnect();
    }
    // Returns a copy. On a miss GetTranslate hands back a reference to the very key it was given,
    // which may be a temporary here.
    static std::string T(const std::string& key) { return TranslatorTools::GetTranslate(key); }
};

// "OnlyEn" has no Portuguese text, so its lookup shows whether English was consulted.
constexpr const char* kEnPt = R"([{"Key": "Hello", "en": "Hello", "pt": "Olá"}, {"Key": "OnlyEn", "en": "English"}])";

TEST_F(TranslatorTest, TheTableFollowsTheDeviceLocale) {
    struct Case {
        std::string locale;
        std::string data;
        std::string language;
        std::string languageCountry;
        std::vector<std::pair<std::string, std::string>> lookups;
        // Whether EnStrings, the English table kept for fallback, is expected to be set.
        bool englishFallback;
    };
    const std::vector<Case> cases = {
        // The language's table is chosen; a key missing there shows as the key, English is not asked.
        {"pt_BR", kEnPt, "pt", "pt_BR", {{"Hello", "Olá"}, {"OnlyEn", "OnlyEn"}}, false},
        // No table for the language: English, also as the fallback.
        {"de_DE", kEnPt, "en", "de_DE", {{"Hello", "Hello"}, {"OnlyEn", "English"}}, true},
        {"pt_BR", R"([{"Key": "Hello", "en": "Hello", "pt_BR": "Oi"}])", "pt_BR", "pt_BR", {{"Hello", "Oi"}}, false},
        // The script part after "#" is cut with the "_" before it.
        {"zh_CN_#Hans",
         R"([{"Key": "Hello", "en": "Hello", "zh_CN": "你好"}])",
         "zh_CN",
         "zh_CN",
         {{"Hello", "你好"}},
         false},
        // No table matches and there is no English one: every text is its key.
        {"fr_FR", R"([{"Key": "Hello", "pt": "Olá"}])", "fr", "fr_FR", {{"Hello", "Hello"}}, false},
    };
    // Nothing is reset between cases, so each Launch has to replace what the former one left: the
    // third case expects no fallback table right after the second has set one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale + " " + c.data);
        Launch(c.locale, c.data);
        EXPECT_EQ(Translator::CurrentLanguage, c.language);
        EXPECT_EQ(Translator::CurrentLanguageCountry, c.languageCountry);
        for (const auto& [key, text] : c.lookups)
            EXPECT_EQ(T(key), text) << key;
        EXPECT_EQ(Translator::EnStrings != nullptr, c.englishFallback);
        // The log shows the part before the first underscore, so "zh_CN_#Hans" must give "lang:
        // zh_".
        EXPECT_TRUE(support::CapturedContains("lang: " + c.locale.substr(0, c.locale.find('_')) + "_"));
        EXPECT_TRUE(support::CapturedContains("langCode:"));
    }
}

TEST_F(TranslatorTest, WithoutALocaleTheDefaultLanguageIsChosen) {
    Launch("", kEnPt);
    EXPECT_TRUE(support::CapturedContains("lang null"));
    EXPECT_TRUE(support::CapturedContains("langCode:en, lang:en"));
    EXPECT_TRUE(support::CapturedContains("Translator language is en"));
    EXPECT_EQ(Translator::CurrentLanguage, "en");
    EXPECT_EQ(T("OnlyEn"), "English");
}

TEST_F(TranslatorTest, ALookupBeforeTheTablesAreBuiltGivesTheKey) {
    EXPECT_EQ(T("Common_1"), "Common_1");
    const std::string key = "Common_2";
    // Comparing addresses shows that a miss returns the argument itself and not a copy, so a
    // caller must keep the key alive as long as it uses the result.
    EXPECT_EQ(&TranslatorTools::GetTranslate(key), &key);
}

TEST_F(TranslatorTest, ARepeatedKeyWarnsOncePerLanguageAndTheLaterTextWins) {
    Launch("pt_BR", R"([{"Key": "A", "en": "a1", "pt": "p1"}, {"Key": "B", "en": "b"},
                       {"Key": "A", "en": "a2", "pt": "p2"}, {"Key": "A", "pt": "p3"}])");
    // The third entry repeats A in both languages and gives two warnings, the fourth repeats only
    // pt and gives one. B is new and gives none.
    EXPECT_EQ(support::CapturedLinesOf(engine::LogType::Warning),
              (std::vector<std::string>{"Translator duplicate key A, en", "Translator duplicate key A, pt",
                                        "Translator duplicate key A, pt"}));
    EXPECT_EQ(T("A"), "p3");
    // The last entry for A has no English text, so the one from the third entry stays.
    EXPECT_EQ(Translator::DictionariesCore.at("en").at("A"), "a2");
}

TEST_F(TranslatorTest, BadEntriesAreSkippedAndTheRestLoads) {
    Launch("en_US", R"([1, {"en": "no key"}, {"Key": 5, "en": "five"}, {"Key": "Ok", "en": "Fine", "pt": 3},
                       {"Key": "Next", "en": "Later"}])");
    const auto errors = support::ErrorLines();
    // The first three entries are lost whole: a number, an object without a key, and a key that is
    // not a string. The fourth loses only its pt value, and its English text still loads.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("entry 0"), std::string::npos);
    EXPECT_NE(errors[1].find("entry 1"), std::string::npos);
    EXPECT_NE(errors[2].find("entry 2"), std::string::npos);
    EXPECT_NE(errors[3].find("entry 3: pt"), std::string::npos);
    EXPECT_EQ(T("Ok"), "Fine");
    EXPECT_EQ(T("Next"), "Later");
    // A value that was refused must not leave an empty table behind, as ChooseLang could then pick
    // it.
    EXPECT_EQ(Translator::DictionariesCore.count("pt"), 0u);
}

TEST_F(TranslatorTest, DataThatIsNotAnArrayLeavesEveryTextItsKey) {
    for (const char* data : {R"({"Key": "A", "en": "a"})", "not json", ""}) {
        SCOPED_TRACE(data);
        // The count below covers everything captured so far, so the former round's error has to go
        // first.
        engine::Debug::ClearCaptured();
        Launch("en_US", data);
        EXPECT_EQ(support::ErrorLines().size(), 1u);
        EXPECT_TRUE(Translator::DictionariesCore.empty());
        EXPECT_EQ(T("A"), "A");
    }
}

TEST_F(TranslatorTest, GetStrSplitsAtUnderscores) {
    // Two underscores in a row give an empty piece between them; pieces are not merged.
    EXPECT_EQ(Translator::GetStr("a_b__c"), (std::vector<std::string>{"a", "b", "", "c"}));
    EXPECT_EQ(Translator::GetStr("abc"), (std::vector<std::string>{"abc"}));
}

}  // namespace
