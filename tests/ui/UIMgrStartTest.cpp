// What the window manager sets up at start: common packages, fonts and translated package texts.
#include <gtest/gtest.h>

#include "tests/ui/UITestSupport.h"

namespace ui_test {
namespace {

// The key joins the fixture package's id "t000pkg1", the item id "com01" of "com_a", a dash and
// the child's name, so this one entry replaces the "Hello" of "text_title". If an id in the
// fixture package changes, this key must change with it.
constexpr const char* kThai = R"(<resources><string name="t000pkg1com01-text_title">สวัสดี</string></resources>)";

// Reads the title from a real window, since ProbeSpec defaults to "com_a". The fixture package
// joins only after the boot, so a translated title also shows that the strings loaded at start
// reach packages added later.
std::string TitleText(UIProgram& test) {
    auto ui = test.Open({.name = "T"});
    return ui->baseUI->GetChild("text_title")->asTextField()->text();
}

TEST(UIMgrStart, TranslationsFollowTheChosenLanguageAndBadFilesKeepThePackageTexts) {
    struct Case {
        const char* name;
        const char* device;
        // Null only leaves the list out of the options, so the program's own assets decide. The
        // "shipped list" case expects "Hello" there, although the device says Thai and th.xml is
        // supplied.
        const char* list;      // null: no list file
        const char* thaiFile;  // null: no file
        std::string title;
        bool thai;
        const char* warning;  // a part of the expected warning; null: none
    };
    const Case cases[] = {
        {"thai", "th_TH", R"(["en", "th"])", kThai, "สวัสดี", true, nullptr},
        {"english keeps the package texts", "en_US", R"(["en", "th"])", kThai, "Hello", false, nullptr},
        {"missing file", "th_TH", R"(["en", "th"])", nullptr, "Hello", false, nullptr},
        {"shipped list", "th_TH", nullptr, kThai, "Hello", false, nullptr},
        {"list not JSON", "th_TH", "[\"en\", ", kThai, "Hello", false, "[UIMgr]MultiLanguageInfo is not a list"},
        {"list of numbers", "th_TH", "[1, 2]", kThai, "Hello", false, "[UIMgr]MultiLanguageInfo is not a list"},
        {"file not a source", "th_TH", R"(["en", "th"])", "<resources><string name=", "Hello", false,
         "[UIMgr]Data/MultiLanguage/th is not a string source"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new program for each case, because the language is chosen during the boot.
        UIProgram test;
        support::ProgramOptions options;
        if (c.list)
            options.assetFiles["Data/MultiLanguage/MultiLanguageInfo.json"] = c.list;
        if (c.thaiFile)
            options.assetFiles["Data/MultiLanguage/th.xml"] = c.thaiFile;
        // The device's answer is set in the hook that runs between building the harness and
        // booting it; after Boot it would come too late for the choice of language.
        test.Boot(options,
                  [&](support::ProgramHarness& p) { p.Device().SetAnswer("glimwick_lang", std::string(c.device)); });
        EXPECT_EQ(TitleText(test), c.title);
        EXPECT_EQ(toolkit::UIConfig::thaiEnabled, c.thai);
        if (c.warning) {
            EXPECT_TRUE(test.program->Logged(c.warning));
        }
        // Expected in every case: a broken list or language file costs the translation, not the
        // start.
        EXPECT_TRUE(test.program->Logged("[GlobalMgr]StartUp End"));
    }
}

TEST(UIMgrStart, StartUpRegistersEveryShippedFontAndAMissingOneIsLogged) {
    UIProgram test;
    support::ProgramOptions options;
    // The family differs from the asset name on purpose: GetFont("Carter One") must give "Carter
    // One Regular", while the fonts in the loop below resolve to their own names.
    options.assetFiles["DynamicFont/Carter One.font.json"] = R"({"family": "Carter One Regular"})";
    test.Boot(options);
    EXPECT_TRUE(toolkit::UIConfig::outlineEnabled);
    EXPECT_EQ(toolkit::UIConfig::defaultFont, "Baloo");
    for (const char* name : {"Baloo", "ArialMT", "Oduda Bold", "FZCuYuan-M03S", "CooperBlackStd"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(toolkit::FontManager::HasFont(name));
        EXPECT_EQ(toolkit::FontManager::GetFont(name), name);
    }
    EXPECT_EQ(toolkit::FontManager::GetFont("Carter One"), "Carter One Regular");
    // Checked before the missing font is requested, so the same message found later can only come
    // from that request.
    EXPECT_FALSE(test.program->Logged("[ResourcesLoader]Load Asset Is Null"));

    test.mgr->RegisterFont("Baloo", {"Missing Sans"});
    // Gives the font load some frames to end before its result is read.
    test.program->StepFrames(3);
    EXPECT_TRUE(test.program->Logged("[ResourcesLoader]Load Asset Is Null:DynamicFont/Missing Sans"));
    EXPECT_FALSE(toolkit::FontManager::HasFont("Missing Sans"));
}

TEST(UIMgrStart, CommonPackagesRegisteredBeforeInitAreAddedOnceInOrder) {
    UIProgram test;
    support::ProgramOptions options;
    options.assetFiles["UI/T002_common.json"] = R"({"name": "T002_common", "id": "t002pkg1", "items": []})";
    options.assetFiles["UI/T003_late.json"] = R"({"name": "T003_late", "id": "t003pkg1", "items": []})";
    // The manager already exists before the boot, and the repeated name must leave a single path.
    test.Boot(options, [](support::ProgramHarness&) {
        UIMgr::Instance()->RegisterCommonPackage("T002_common");
        UIMgr::Instance()->RegisterCommonPackage("T002_common");
    });
    // Registered before boot, so ahead of the two that the automatic registration lists.
    EXPECT_EQ(test.mgr->commonPackagePaths,
              (std::vector<std::string>{"UI/T002_common", "UI/A000_common", "UI/A001_commonRW"}));
    EXPECT_NE(toolkit::UIPackage::GetByName("T002_common"), nullptr);
    test.mgr->RegisterCommonPackage("T003_late");
    EXPECT_EQ(test.mgr->commonPackagePaths,
              (std::vector<std::string>{"UI/T002_common", "UI/A000_common", "UI/A001_commonRW", "UI/T003_late"}));
    // After the start a registration only extends the list; the package itself is not added.
    EXPECT_EQ(toolkit::UIPackage::GetByName("T003_late"), nullptr);
}

TEST(UIMgrStart, TheHarnessReadsTheOpenWindowsByLayer) {
    UIProgram test;
    test.Boot({});
    test.Open({.name = "A"});
    test.Open({.name = "B", .assetName = "com_b"});
    test.Open({.name = "T", .declare = [](UIInfo& i) { i.layerType = UILayerType::Top; }});
    // A and B declare no layer and land in "Normal", in opening order. The whole map is compared,
    // so any further open window would fail the test.
    EXPECT_EQ(test.program->OpenWindows(),
              (std::map<std::string, std::vector<std::string>>{{"Normal", {"A", "B"}}, {"Top", {"T"}}}));
}

}  // namespace
}  // namespace ui_test
