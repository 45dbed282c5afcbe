// Scene loading: at the end of the frame that asked, the roots not marked to survive go as Destroy takes them, and
// the scene's roots are built; a scene that does not exist, or cannot be read, changes nothing.
#include <string>
#include <vector>

#include "platform/engine/SceneManager.h"
#include "tests/engine/CoreFixture.h"
#include "tests/engine/TempFolder.h"

namespace engine_test {
namespace {

using engine::GameObject;

class SceneLoadTest : public CoreTest {
protected:
    SceneLoadTest() {
        engine.reset();
        assets.Write("Scenes/Level.scene.json",
                     R"([{"name": "Board", "children": [{"name": "Cell"}]}, {"name": "Sky"}])");
        assets.Write("Scenes/Empty.scene.json", "[]");
        assets.Write("Scenes/Broken.scene.json", R"({"name": "not a list"})");
        engine::EngineOptions options;
        options.assetsDir = assets.Path();
        engine = std::make_unique<engine::Engine>(options);
    }
    static std::vector<std::string> Roots() {
        std::vector<std::string> names;
        for (GameObject* root : GameObject::RootObjects())
            names.push_back(root->name());
        return names;
    }
    TempFolder assets;
};

TEST_F(SceneLoadTest, UnmarkedRootsGoAtTheEndOfTheFrameAndTheScenesRootsAreBuilt) {
    GameObject* stays = GameObject::Create("Stays");
    engine::DontDestroyOnLoad(stays);
    AddRecorder<QuietRecorder>(GameObject::Create("Child", stays), &r);
    AddRecorder<QuietRecorder>(GameObject::Create("Goes"), &r);
    Frames(1);
    r.clear();

    // Asked during a frame: the frame's own steps still see the old roots; at its end they change.
    std::vector<std::string> duringFrame;
    engine->AddFrameHook(engine::FramePhase::Update, [&] {
        if (engine::SceneManager::activeSceneName().empty() && duringFrame.empty()) {
            engine::SceneManager::LoadScene("Scenes/Level");
            duringFrame = Roots();
        }
    });
    Frames(1);
    EXPECT_EQ(duringFrame, (std::vector<std::string>{"Stays", "Goes"}));
    EXPECT_EQ(r, (std::vector<std::string>{"Goes.OnDisable", "Goes.OnDestroy"}));
    EXPECT_EQ(Roots(), (std::vector<std::string>{"Stays", "Board", "Sky"}));
    EXPECT_NE(GameObject::Find("Board/Cell"), nullptr);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Scenes/Level");

    // An empty scene keeps only what survives.
    engine::SceneManager::LoadScene("Scenes/Empty");
    Frames(1);
    EXPECT_EQ(Roots(), (std::vector<std::string>{"Stays"}));
}

TEST_F(SceneLoadTest, AMissingOrUnreadableSceneChangesNothing) {
    GameObject::Create("Goes");
    engine::SceneManager::LoadScene("Scenes/Nowhere");
    EXPECT_TRUE(Logged("[SceneManager]No scene Scenes/Nowhere"));
    engine::SceneManager::LoadScene("Scenes/Broken");
    EXPECT_TRUE(Logged("[SceneManager]Scene Scenes/Broken cannot be read"));
    engine::SceneManager::LoadScene("../outside");
    Frames(2);
    EXPECT_EQ(Roots(), (std::vector<std::string>{"Goes"}));
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "");
}

}  // namespace
}  // namespace engine_test
