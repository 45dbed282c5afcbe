// The reward canvas in the booted program: it carries the translator and the page root, survives a scene load
// (the loader page included), comes back after an application restart, and pages answer the desktop driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ConsoleInput.h"
#include "framework/app/GameMgr.h"
#include "framework/scene/MainScene.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/Selectable.h"
#include "platform/canvas/Slider.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/toolkit/GKinds.h"
#include "platform/toolkit/GRoot.h"
#include "platform/toolkit/StageEngine.h"
#include "rewards/page/LoadingSce.h"
#include "rewards/page/RwCanvas.h"
#include "server/translator/Translator.h"
#include "tests/rewards/PageProgram.h"

namespace page_test {
namespace {

using engine::GameObject;

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Names the roots that are marked to outlive a scene load, in the order RootObjects gives them.
// The scene-load test compares this list as a whole with the roots left afterwards, so order and
// duplicates count too.
std::vector<std::string> SurvivingRoots() {
    std::vector<std::string> names;
    for (GameObject* root : GameObject::RootObjects()) {
        if (root->IsDontDestroyOnLoad())
            names.push_back(root->name());
    }
    return names;
}

TEST_F(PageProgram, TheCanvasCarriesTheTranslatorAndThePageRootAndSurvivesASceneLoad) {
    Boot();
    ASSERT_TRUE(RwCanvas::Instance);
    GameObject* canvas = RwCanvas::Instance->gameObject();
    EXPECT_EQ(canvas->name(), "RwCanvas(Clone)");
    EXPECT_TRUE(canvas->IsDontDestroyOnLoad());
    ASSERT_TRUE(Translator::Instance);
    // The translator is a component of the canvas object itself, so it outlives a load with the
    // canvas and no root of its own may appear.
    EXPECT_EQ(Translator::Instance->gameObject(), canvas);
    EXPECT_FALSE(Contains(program->RootNames(), "[Translator]"));
    EXPECT_EQ(program->PageRoot()->transform()->parent(), canvas->transform());
    EXPECT_EQ(program->PageRoot()->name(), "RwRootUI(Clone)");

    // The loader's 35 ticks show 2, 5, 8 ... 100, and its last one loads the level: what does not survive goes,
    // the canvas and its pages stay.
    GameObject::Create("Unmarked");
    // Taken after "Unmarked" exists and before the loader opens. The list leaves "Unmarked" out,
    // so finding the roots equal to it after the load shows both that the unmarked object went and
    // that no marked one was lost or added.
    const std::vector<std::string> surviving = SurvivingRoots();
    Open("Prefab/Test/Loader");
    std::vector<std::string> shown;
    // Steps one frame at a time and keeps a text only when it differs from the last one kept, so a
    // tick that lasts several frames counts once. The limit of 300 frames ends the loop if the
    // text stops changing.
    for (int i = 0; i < 300 && shown.size() < 35; ++i) {
        program->StepFrames(1);
        const std::string text = program->PageText("Loader(Clone)/text");
        if (!text.empty() && (shown.empty() || shown.back() != text))
            shown.push_back(text);
    }
    // An assertion, because the reads below go up to index 34. The values fit n * 100 / 35 cut to
    // a whole number: 2.86 gives 2, 5.71 gives 5, 8.57 gives 8, and the 35th gives 100.
    ASSERT_EQ(shown.size(), 35u);
    EXPECT_EQ(shown[0], "Loading...2");
    EXPECT_EQ(shown[1], "Loading...5");
    EXPECT_EQ(shown[2], "Loading...8");
    EXPECT_EQ(shown[34], "Loading...100");
    EXPECT_EQ(program->FindPage("Loader(Clone)/bar")->GetComponent<canvas::Slider>()->value(), 100);
    program->StepFrames(1);
    EXPECT_EQ(program->RootNames(), surviving);
    EXPECT_TRUE(RwCanvas::Instance);
    EXPECT_EQ(program->OpenPages(), (std::vector<std::string>{"Loader(Clone)"}));
    program->StepSeconds(1);
    EXPECT_EQ(program->PageText("Loader(Clone)/text"), "Loading...100") << "no tick after the last";
}

TEST_F(PageProgram, AfterAnApplicationRestartTheNewCanvasMakesThePageRootAgain) {
    Boot();
    GameMgr::Instance().RestartGame();
    // Checked before any frame runs: the restart itself has to drop the old canvas and its start
    // flag, not some later step.
    EXPECT_FALSE(RwCanvas::Instance);
    EXPECT_FALSE(RwCanvas::isStart);
    program->StepSeconds(1);
    ASSERT_TRUE(RwCanvas::Instance);
    ASSERT_NE(program->PageRoot(), nullptr);
    GameObject* page = Open("Prefab/Test/Banner");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(program->OpenPages(), (std::vector<std::string>{"Banner(Clone)"}));

    // A second canvas beside the live one makes no second root.
    GameObject* second = engine::Instantiate(*engine::Resources::LoadTemplate(MainScene::RwCanvasPath));
    // The frame gives the second canvas time to start; without it, having no children would prove
    // nothing.
    program->StepFrames(1);
    EXPECT_EQ(second->transform()->childCount(), 0);
    EXPECT_EQ(program->OpenPages(), (std::vector<std::string>{"Banner(Clone)"}));
}

TEST_F(PageProgram, PagesAnswerTheDesktopDriversTapDragAndType) {
    // The page is handed to Boot as a path with its JSON text. The label inside the email field
    // has raycastTarget off, so that a tap on it goes to the field and not to the label.
    Boot({{"Prefab/Test/Form.prefab.json",
           R"({"name": "Form", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "components": [{"type": "BasePage"}],
        "children": [
          {"name": "email", "rect": {"anchoredPosition": [0, 200], "sizeDelta": [500, 80]},
           "components": [{"type": "Image"}, {"type": "InputField", "fields": {"characterLimit": 12, "textComponent": {"ref": "shown"}}}],
           "children": [{"name": "shown", "rect": {}, "components": [{"type": "Text", "fields": {"raycastTarget": false}}]}]},
          {"name": "go", "rect": {"anchoredPosition": [0, -200], "sizeDelta": [200, 90]},
           "components": [{"type": "Image"}, {"type": "Button"}]}]})"}});
    GameObject* form = Open("Prefab/Test/Form");
    program->StepFrames(1);
    int clicks = 0;
    // The counter is never reset, so the checks below are running totals: 1, 2, then 3.
    program->FindPage("Form(Clone)/go")->GetComponent<canvas::Button>()->onClick.AddListener([&] { ++clicks; });

    // With the stage's input on, a toolkit object over the button takes the tap; with it off the page hears it.
    auto* stageInput = toolkit::GRoot::inst()->stageObject()->GetComponent<toolkit::StageEngine>();
    // Switched on explicitly, so the first tap does not depend on the state that booting or
    // opening the page left behind.
    stageInput->SetEnabled(true);
    auto cover = std::make_shared<toolkit::GButton>();
    cover->SetSize(toolkit::GRoot::inst()->width(), toolkit::GRoot::inst()->height());
    toolkit::GRoot::inst()->AddChild(cover);
    EXPECT_EQ(program->TapPage("Form(Clone)/go"), nullptr);
    EXPECT_EQ(clicks, 0);
    // The cover stays in the toolkit's tree until the end. From here on, only the switched-off
    // stage input lets taps through to the page.
    stageInput->SetEnabled(false);
    EXPECT_EQ(program->TapPage("Form(Clone)/go"), program->FindPage("Form(Clone)/go"));
    EXPECT_EQ(clicks, 1);

    // Typing succeeds even when the text is cut: 14 characters go in and the limit of 12 drops the
    // final "om".
    EXPECT_TRUE(program->TypePage("Form(Clone)/email", "me@example.com"));
    EXPECT_EQ(program->PageText("Form(Clone)/email"), "me@example.c") << "twelve characters at most";
    EXPECT_EQ(program->PageText("Form(Clone)/email/shown"), "me@example.c");
    EXPECT_FALSE(program->TypePage("Form(Clone)/go", "x")) << "no input field there";
    EXPECT_EQ(program->TapPage("Form(Clone)/go"), program->FindPage("Form(Clone)/go"));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(program->TapPage("Form(Clone)/nothing"), nullptr);

    // The driver's commands: taps at screen points (y upwards), a line of typing with its blanks.
    const float middle = static_cast<float>(engine::Screen::height()) / 2;
    // The offsets from the middle are the form's own: the button lies 200 below the centre and the
    // email field 200 above it. The command only takes effect in the frame stepped after it.
    EXPECT_TRUE(app::ApplyConsoleCommand("tap 360 " + std::to_string(middle - 200)));
    program->StepFrames(1);
    EXPECT_EQ(clicks, 3);
    // The field is already full at twelve characters, so it is emptied first; otherwise the typed
    // line would have no room.
    program->FindPage("Form(Clone)/email")->GetComponent<canvas::InputField>()->SetText("");
    EXPECT_TRUE(app::ApplyConsoleCommand("tap 360 " + std::to_string(middle + 200)));
    program->StepFrames(1);
    // One blank ends the command word and everything after it is typed, so two blanks leave " a b"
    // with its leading blank. The text goes to the field because the tap before it chose that
    // field.
    EXPECT_TRUE(app::ApplyConsoleCommand("type  a b"));
    program->StepFrames(1);
    EXPECT_EQ(program->PageText("Form(Clone)/email"), " a b");
    (void)form;
}

}  // namespace
}  // namespace page_test
