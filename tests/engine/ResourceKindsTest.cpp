/*
 * Turns small files in a temporary folder into typed assets through the static `Resources` calls,
 * and checks the kind, the field values and the lifetime of what comes back. The fixture writes
 * the files first and then starts an engine on that folder, because the running engine serves
 * those calls. Tests load by path without extension; where they compare two loads, equal pointers
 * mean that both got the same cached asset. Unloading of unused assets is spread over frames, so
 * the test for it has to tick the engine itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Resources.h"
#include "tests/engine/TempFolder.h"

namespace engine {
namespace {

// Builds only the front of a PNG: the 8-byte signature, the IHDR length and tag, then the two
// sizes and two more bytes, 26 in all. Width therefore starts at byte 16 and height at byte 20,
// which is enough for a reader that needs the size and no pixels.
std::string PngHeader(uint32_t width, uint32_t height) {
    // PNG stores integers with the high byte first, so 16 becomes 00 00 00 10. The brace list
    // keeps the zero bytes, where a C string would end at the first one.
    const auto be = [](uint32_t v) {
        return std::string{char((v >> 24) & 0xff), char((v >> 16) & 0xff), char((v >> 8) & 0xff), char(v & 0xff)};
    };
    return std::string("\x89PNG\r\n\x1a\n", 8) + be(13) + "IHDR" + be(width) + be(height) + "\x08\x06";
}

class ResourceKindsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleOutput(false);
        Debug::ClearCaptured();
        root.Write("Tex/Plain.texture.json", R"({"width":4,"height":2})");
        root.Write("Tex/Target.texture.json", R"({"width":8,"height":8,"kind":"RenderTexture"})");
        root.Write("Tex/Picture.png", PngHeader(16, 32));
        root.Write("Tex/Bad.texture.json", R"({"width":4,"height":2,"kind":"Cube"})");
        root.Write("Mat/Glow.mat.json", R"({"shader":"Shader/UI/Image"})");
        root.Write("Shader/UI/Image.shader.json", R"({"name":"FairyGUI/Image"})");
        root.Write("Shader/Plain.shader.json", R"({})");
        root.Write("DynamicFont/Main.font.json", R"({"family":"Main Sans"})");
        // The contents are no real font, so the load can succeed only if the kind follows from the
        // extension. The same goes for `outro.mp4` below.
        root.Write("DynamicFont/Other.ttf", "ttf");
        root.Write("video/intro.video.json", R"({"length":12.5})");
        root.Write("video/outro.mp4", "mp4");
        root.Write("Anim/Block.controller.json", R"({})");
        root.Write("Anim/BlockGold.controller.json", R"({"override":true})");
        root.Write("Data/Level.asset.json", R"({"type":"LevelData","data":{"rows":10}})");
        // This path has both a picture and a prefab. The prefab's `sprite` field names the same
        // path again, which has to resolve to the picture and not back to the prefab.
        root.Write("Sprite/Block/star_1.png", PngHeader(64, 64));
        root.Write(
            "Sprite/Block/star_1.prefab.json",
            R"({"name":"star_1","components":[{"type":"SpriteRenderer","fields":{"sprite":"Sprite/Block/star_1","sortingOrder":3}}]})");
        root.Write("Prefab/NoRenderer.prefab.json", R"({"name":"Plain"})");
        root.Write("Data/Notes.txt", "notes");
        EngineOptions options;
        options.assetsDir = root.Path();
        // Started after the writes, so the engine sees a complete folder however early it looks.
        theEngine = std::make_unique<Engine>(options);
    }
    void TearDown() override {
        // The engine goes while its assets folder still exists; `root` is destroyed later, with
        // the fixture.
        theEngine.reset();
        Debug::SetConsoleOutput(true);
    }

    engine_test::TempFolder root;
    std::unique_ptr<Engine> theEngine;
};

// Runs one table of path, requested kind and expected result, then checks the fields read from the
// files. `Data/Level` appears twice: it loads as a ScriptableObject, but asking for the same path
// as a Texture gives null.
TEST_F(ResourceKindsTest, EveryKindIsKnownFromItsFileAndDerivedKindsCountAsTheirBase) {
    struct Case {
        const char* path;
        AssetKind kind;
        bool found;
        const char* derived;  // the class the asset must also be, when any
    };
    const Case cases[] = {
        {"Tex/Plain", AssetKind::Texture, true, "Texture2D"},
        {"Tex/Target", AssetKind::Texture, true, "RenderTexture"},
        {"Tex/Picture", AssetKind::Texture, true, "Texture2D"},
        {"Tex/Bad", AssetKind::Texture, false, ""},
        {"Mat/Glow", AssetKind::Material, true, ""},
        {"Shader/UI/Image", AssetKind::Shader, true, ""},
        {"DynamicFont/Main", AssetKind::Font, true, ""},
        {"DynamicFont/Other", AssetKind::Font, true, ""},
        {"video/intro", AssetKind::VideoClip, true, ""},
        {"video/outro", AssetKind::VideoClip, true, ""},
        {"Anim/Block", AssetKind::AnimatorController, true, ""},
        {"Anim/BlockGold", AssetKind::AnimatorController, true, "AnimatorOverrideController"},
        {"Data/Level", AssetKind::ScriptableObject, true, ""},
        {"Data/Level", AssetKind::Texture, false, ""},
        {"Mat/Missing", AssetKind::Material, false, ""},
    };
    for (const Case& c : cases) {
        // Adds the path to failure messages, since all rows share the same assertions.
        SCOPED_TRACE(c.path);
        const auto asset = Resources::Load(c.path, c.kind);
        // Fatal on a mismatch, so the checks below run only on a row whose outcome was expected.
        ASSERT_EQ(asset != nullptr, c.found);
        if (!asset)
            continue;
        EXPECT_TRUE(asset->IsOfKind(c.kind));
        EXPECT_TRUE(asset->IsOfKind(AssetKind::Any));
        // No row asks for Text, so this holds for each asset found, even those described by a JSON
        // file.
        EXPECT_FALSE(asset->IsOfKind(AssetKind::Text));
        const std::string derived = c.derived;
        if (derived == "Texture2D") {
            EXPECT_TRUE(std::dynamic_pointer_cast<const Texture2D>(asset));
        } else if (derived == "RenderTexture") {
            EXPECT_TRUE(std::dynamic_pointer_cast<const RenderTexture>(asset));
        } else if (derived == "AnimatorOverrideController") {
            EXPECT_TRUE(std::dynamic_pointer_cast<const AnimatorOverrideController>(asset));
        }
    }
    // `static_pointer_cast` checks nothing at run time; the kind passed to `Load` is what makes
    // each of these casts valid. The 16 comes from the PNG header, as no JSON gives a size for
    // this texture.
    EXPECT_EQ(std::static_pointer_cast<const Texture>(Resources::Load("Tex/Picture", AssetKind::Texture))->width(), 16);
    EXPECT_EQ(std::static_pointer_cast<const Material>(Resources::Load("Mat/Glow", AssetKind::Material))->shaderPath(),
              "Shader/UI/Image");
    EXPECT_EQ(
        std::static_pointer_cast<const Shader>(Resources::Load("Shader/UI/Image", AssetKind::Shader))->shaderName(),
        "FairyGUI/Image");
    // The shader's JSON is an empty object, so the name falls back to the last part of the path.
    EXPECT_EQ(std::static_pointer_cast<const Shader>(Resources::Load("Shader/Plain", AssetKind::Shader))->shaderName(),
              "Plain");
    EXPECT_EQ(std::static_pointer_cast<const Font>(Resources::Load("DynamicFont/Main", AssetKind::Font))->family(),
              "Main Sans");
    EXPECT_DOUBLE_EQ(
        std::static_pointer_cast<const VideoClip>(Resources::Load("video/intro", AssetKind::VideoClip))->length(),
        12.5);
    const auto level =
        std::static_pointer_cast<const ScriptableObject>(Resources::Load("Data/Level", AssetKind::ScriptableObject));
    EXPECT_EQ(level->typeName(), "LevelData");
    EXPECT_EQ(level->data()["rows"], 10);
}

TEST_F(ResourceKindsTest, AnyGivesTheFirstKindFoundAtThePath) {
    // Both a prefab and a PNG match here, and the prefab wins. The other paths in this test have
    // one file each.
    EXPECT_EQ(Resources::Load("Sprite/Block/star_1", AssetKind::Any)->Kind(), AssetKind::Template);
    EXPECT_EQ(Resources::Load("Data/Notes", AssetKind::Any)->Kind(), AssetKind::Text);
    EXPECT_EQ(Resources::Load("Mat/Glow", AssetKind::Any)->Kind(), AssetKind::Material);
    EXPECT_EQ(Resources::Load("Nothing/Here", AssetKind::Any), nullptr);
}

TEST_F(ResourceKindsTest, ATemplateCarriesItsSpriteRendererSprite) {
    const auto star = Resources::LoadTemplate("Sprite/Block/star_1");
    ASSERT_TRUE(star);
    const auto sprite = TemplateSprite(*star);
    ASSERT_TRUE(sprite);
    // Compares pointers: the template's sprite and a direct load must be the same object, not two
    // equal ones.
    EXPECT_EQ(sprite, Resources::LoadSprite("Sprite/Block/star_1"));
    EXPECT_EQ(TemplateSprite(*Resources::LoadTemplate("Prefab/NoRenderer")), nullptr);

    GameObject* copy = Instantiate(*star);
    auto* renderer = copy->GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sprite, sprite);
    EXPECT_EQ(renderer->sortingOrder, 3);
}

TEST_F(ResourceKindsTest, UnloadingOneAssetOrTheUnusedOnesLater) {
    auto notes = Resources::Load("Data/Notes", AssetKind::Text);
    Resources::UnloadAsset(notes);
    const auto again = Resources::Load("Data/Notes", AssetKind::Text);
    // `notes` is released only after this comparison. While it is held, a new asset cannot be
    // given the old address and pass for the same object.
    EXPECT_NE(again, notes);
    notes.reset();

    auto shader = Resources::Load("Shader/Plain", AssetKind::Shader);
    // Watches the shader without owning it. After the reset below, the cache is what can still
    // keep it alive.
    const std::weak_ptr<const Asset> weakShader = shader;
    shader.reset();
    const auto unloading = Resources::UnloadUnusedAssetsAsync();
    EXPECT_FALSE(unloading->IsDone());
    theEngine->Tick(0.02f);
    EXPECT_FALSE(unloading->IsDone());
    // Neither the call nor the first tick drops the shader; the second tick both drops it and
    // completes the operation.
    EXPECT_FALSE(weakShader.expired());
    theEngine->Tick(0.02f);
    EXPECT_TRUE(unloading->IsDone());
    EXPECT_TRUE(weakShader.expired());
    // Held assets stay.
    EXPECT_EQ(Resources::Load("Data/Notes", AssetKind::Text), again);
}

}  // namespace
}  // namespace engine
