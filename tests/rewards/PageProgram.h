#pragma once
// The booted program with its reward canvas and page root, and a few page templates of the tests' own: a dialog
// and a full-screen page that call their shared steps at start, and plain pages that wish the banner shown or
// hidden. Tests open pages through the page controller and work them through the harness.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "channel/ChannelMgr.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/toolkit/GRoot.h"
#include "platform/toolkit/StageEngine.h"
#include "rewards/ctrl/RwUIToolCtrl.h"
#include "rewards/page/BaseDialog.h"
#include "rewards/page/BasePrefab.h"
#include "rewards/page/RwPageComponents.h"
#include "tests/support/ProgramHarness.h"

namespace page_test {

// A dialog as the dialog pages are: its start shows the background and the pop-in.
class TestDialog : public BaseDialog {
public:
    void Start() override {
        BaseDialog::Start();
        ShowBg();
    }
};

// A full-screen page as the full-screen pages are: its start shows the toolbar.
class TestPrefab : public BasePrefab {
public:
    void Start() override {
        BasePrefab::Start();
        ShowToolbar();
    }
};

// Notes each late step it runs, with whether its child "gift" was shown then ("late gift=1"), in a record that
// outlives it.
class LateProbe : public engine::Behaviour {
public:
    void LateUpdate() override {
        const engine::Transform* gift = transform()->Find("gift");
        notes.push_back(std::string("late gift=") + (gift && gift->gameObject()->activeSelf() ? "1" : "0"));
    }
    static inline std::vector<std::string> notes;
};

inline const std::map<std::string, std::string>& TestTemplates() {
    static const std::map<std::string, std::string> files = {
        {"Prefab/Test/Dialog.prefab.json", R"({"name": "Dialog",
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "TestDialog", "fields": {"closeBtn": {"ref": "Content/closeBtn"}}}],
            "children": [{"name": "Content", "rect": {"sizeDelta": [500, 400]},
                "components": [{"type": "Image"}],
                "children": [{"name": "closeBtn", "rect": {"anchorMin": [1, 1], "anchorMax": [1, 1],
                    "sizeDelta": [80, 80]}, "components": [{"type": "Image"}, {"type": "Button"}]}]}]})"},
        {"Prefab/Test/TwoPartDialog.prefab.json", R"({"name": "TwoPartDialog",
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "TestDialog"}],
            "children": [{"name": "Top", "rect": {"sizeDelta": [500, 200]}, "scale": [0.5, 0.5, 1]},
                         {"name": "Bottom", "rect": {"sizeDelta": [500, 200]}}]})"},
        {"Prefab/Test/FullPage.prefab.json", R"({"name": "FullPage",
            "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [{"type": "TestPrefab", "fields": {"isShowBannerAd": false}}, {"type": "LateProbe"}],
            "children": [{"name": "gift", "rect": {"sizeDelta": [100, 100]},
                          "components": [{"type": "GiftsSwitchComponent"}]}]})"},
        {"Prefab/Test/NoBanner.prefab.json", R"({"name": "NoBanner", "rect": {},
            "components": [{"type": "BasePage", "fields": {"isShowBannerAd": false}}]})"},
        {"Prefab/Test/Banner.prefab.json", R"({"name": "Banner", "rect": {},
            "components": [{"type": "BasePage", "fields": {"isShowBannerAd": true}}]})"},
        {"Prefab/Test/Loader.prefab.json", R"({"name": "Loader", "rect": {},
            "components": [{"type": "LoadingSce", "fields": {"slider": {"ref": "bar"}, "loadText": {"ref": "text"}}}],
            "children": [{"name": "bar", "rect": {}, "components": [{"type": "Slider", "fields": {"maxValue": 100}}]},
                         {"name": "text", "rect": {}, "components": [{"type": "Text"}]}]})"},
        {"Prefab/Test/Unknown.prefab.json", R"({"name": "Unknown", "rect": {},
            "components": [{"type": "NoSuchPageComponent"}, {"type": "BasePage"}],
            "children": [{"name": "label", "rect": {}, "components": [{"type": "Text", "fields": {"text": "hi"}}]}]})"},
    };
    return files;
}

class PageProgram : public ::testing::Test {
protected:
    PageProgram() {
        engine::ComponentRegistry::Register<TestDialog>("TestDialog", &RwPageComponents::ReadBasePage,
                                                        &RwPageComponents::BindBaseDialog);
        engine::ComponentRegistry::Register<TestPrefab>("TestPrefab", &RwPageComponents::ReadBasePage);
        engine::ComponentRegistry::Register<LateProbe>("LateProbe");
    }

    // Boots and runs until the reward canvas has made the page root.
    void Boot(std::map<std::string, std::string> files = {}) {
        program.reset();
        support::ProgramOptions options;
        options.assetFiles = TestTemplates();
        options.assetFiles.insert(files.begin(), files.end());
        program = std::make_unique<support::ProgramHarness>(options);
        program->Boot();
        program->StepSeconds(0.2);
        ASSERT_NE(program->PageRoot(), nullptr);
        // The loading window of the start-up stays (no server to log in to) and covers parts of the screen: the
        // stage's input goes off, as the title bar turns it off before it opens a page.
        toolkit::GRoot::inst()->stageObject()->GetComponent<toolkit::StageEngine>()->SetEnabled(false);
    }

    static engine::GameObject* Open(const std::string& path) {
        return RwUIToolCtrl::Instance()->OpenPrefab(path, nullptr);
    }

    // Whether the bottom banner is wanted now.
    static bool Shown() { return ChannelMgr::isShowBanner; }

    std::unique_ptr<support::ProgramHarness> program;
};

}  // namespace page_test
