// Asset bundles: zip archives read from a byte offset, assets by name in any case and by kind, the asynchronous
// forms, unloading with and without the assets, and the manifest.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/AssetBundleWriter.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "tests/engine/TempFolder.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Writes small bundles into a temporary folder and reads them back while an Engine is alive. A
// failed open or load doesn't throw: it gives null, in some cases with a captured log line, so
// tests check both and clear the log where they count lines. Asynchronous requests are completed
// by a Tick of the engine. The pictures in these bundles are bare PNG headers made here, enough
// for a reader that needs just the width and height.
std::string PngHeader(uint32_t width, uint32_t height) {
    // PNG stores numbers with the highest byte first: 16 becomes 00 00 00 10.
    const auto be = [](uint32_t v) {
        return std::string{char((v >> 24) & 0xff), char((v >> 16) & 0xff), char((v >> 8) & 0xff), char(v & 0xff)};
    };
    // The header chunk declares 13 data bytes: width, height and five single bytes. Just the first
    // two of those follow, bit depth 8 and colour type 6 (RGBA), so the text ends after 26 bytes.
    return std::string("\x89PNG\r\n\x1a\n", 8) + be(13) + "IHDR" + be(width) + be(height) + "\x08\x06";
}

class AssetBundleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleOutput(false);
        // Captured lines outlive a single test, so what earlier tests logged has to go before
        // errors are counted.
        Debug::ClearCaptured();
        EngineOptions options;
        options.assetsDir = root.Path();
        theEngine = std::make_unique<Engine>(options);
    }
    void TearDown() override {
        // The engine goes first, while its assets folder still exists; the folder is a member and
        // is removed later.
        theEngine.reset();
        Debug::SetConsoleOutput(true);
    }

    // The prefix is put in front of the archive, so the bundle then starts at an offset equal to
    // the prefix length.
    std::string WriteBundle(const std::string& name, const std::string& prefix = "") {
        // The entries cover one kind each. Main has a capital letter to test the lowering of
        // names, and the audio entry is deliberately not JSON so that loading it fails.
        const std::vector<AssetBundleEntry> entries = {
            {"assets/etexturemap.bytes", R"({"abDict":{}})"},
            {"assets/prefab/ui/Main.prefab.json", R"({"name":"Main","children":[{"name":"Face"}]})"},
            {"assets/texture/bg/sky.png", PngHeader(16, 8)},
            {"assets/shader/ui/image.shader.json", R"({"name":"FairyGUI/Image"})"},
            {"assets/audio/broken.audio.json", "not json"},
        };
        std::string error;
        const std::string file = root / name;
        // The error text is streamed so that a failed write shows its reason; the path is returned
        // either way.
        EXPECT_TRUE(AssetBundleWriter::Write(file, entries, prefix, error)) << error;
        return file;
    }

    engine_test::TempFolder root;
    std::unique_ptr<Engine> theEngine;
};

TEST_F(AssetBundleTest, AssetsAreFoundByPathStemOrShortNameInAnyCase) {
    const auto bundle = AssetBundle::LoadFromFile(WriteBundle("plain.bytes"));
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->name(), "plain.bytes");
    // Names are listed in the order written and in lower case: Main.prefab.json appears as
    // main.prefab.json.
    EXPECT_THAT(
        bundle->GetAllAssetNames(),
        ElementsAre("assets/etexturemap.bytes", "assets/prefab/ui/main.prefab.json", "assets/texture/bg/sky.png",
                    "assets/shader/ui/image.shader.json", "assets/audio/broken.audio.json"));
    // The same asset by full path, in capitals, without its extension and by short name.
    for (const std::string name :
         {"assets/etexturemap.bytes", "ASSETS/ETEXTUREMAP.BYTES", "assets/etexturemap", "ETextureMap"}) {
        SCOPED_TRACE(name);
        const auto text = std::dynamic_pointer_cast<const TextAsset>(bundle->LoadAsset(name, AssetKind::Text));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), R"({"abDict":{}})");
        EXPECT_EQ(text->name(), "etexturemap");
    }
    // One picture serves a sprite and a texture; the kind Any gives the first kind found.
    const auto sprite = std::dynamic_pointer_cast<const Sprite>(bundle->LoadAsset("sky", AssetKind::Sprite));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->width(), 16);
    EXPECT_TRUE(std::dynamic_pointer_cast<const Texture2D>(bundle->LoadAsset("sky", AssetKind::Texture)));
    // Comparing the pointers shows that both calls give one shared object, not two equal ones.
    EXPECT_EQ(bundle->LoadAsset("Main"), bundle->LoadAsset("main", AssetKind::Template));
    const auto shader = std::dynamic_pointer_cast<const Shader>(bundle->LoadAsset("Image", AssetKind::Shader));
    ASSERT_TRUE(shader);
    // This name comes from the JSON text, while the lookup went by the file name image.shader.json
    // with both extensions dropped.
    EXPECT_EQ(shader->shaderName(), "FairyGUI/Image");

    EXPECT_EQ(bundle->LoadAsset("sky", AssetKind::Shader), nullptr);
    EXPECT_EQ(bundle->LoadAsset("nothing"), nullptr);
    // A wrong kind and an unknown name give null without logging. This has to be checked before
    // the next load, which does log an error.
    EXPECT_TRUE(support::ErrorLines().empty());
    EXPECT_EQ(bundle->LoadAsset("broken", AssetKind::AudioClip), nullptr);
    EXPECT_THAT(support::ErrorLines(), ElementsAre(HasSubstr("assets/audio/broken.audio.json: not a JSON object")));
}

TEST_F(AssetBundleTest, APrefixedBundleOpensOnlyFromItsOffset) {
    // Any length would do, as long as the same number is passed as the offset when the bundle is
    // opened.
    const std::string prefix(111, 'x');
    const std::string file = WriteBundle("Pak/ETextureMap.bytes", prefix);
    const auto bundle = AssetBundle::LoadFromFile(file, prefix.size());
    ASSERT_TRUE(bundle);
    EXPECT_TRUE(bundle->LoadAsset("assets/etexturemap.bytes", AssetKind::Text));

    struct Case {
        std::string file;
        uint64_t offset;
    };
    // The start of the filler, one byte before the archive, a point past the end of the file
    // (1048576), and a file that doesn't exist. Each gives null and exactly one error line.
    for (const Case& c : {Case{file, 0}, Case{file, 110}, Case{file, 1u << 20}, Case{root / "missing.bytes", 0}}) {
        SCOPED_TRACE(c.offset);
        // Cleared in every round, since the matcher accepts a single line and those of earlier
        // rounds would add up.
        Debug::ClearCaptured();
        EXPECT_EQ(AssetBundle::LoadFromFile(c.file, c.offset), nullptr);
        EXPECT_THAT(support::ErrorLines(), ElementsAre(HasSubstr("[AssetBundle]Cannot open " + c.file + ": ")));
    }
}

TEST_F(AssetBundleTest, AsynchronousFormsFinishInALaterFrame) {
    const std::string file = WriteBundle("async.bytes");
    const auto create = AssetBundle::LoadFromFileAsync(file);
    EXPECT_FALSE(create->IsDone());
    theEngine->Tick(0.02f);
    ASSERT_TRUE(create->IsDone());
    const auto bundle = create->assetBundle();
    ASSERT_TRUE(bundle);

    const auto request = bundle->LoadAssetAsync("sky", AssetKind::Sprite);
    EXPECT_FALSE(request->IsDone());
    // Asking too early gives null and doesn't wait for the load.
    EXPECT_EQ(request->asset(), nullptr);
    theEngine->Tick(0.02f);
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(std::dynamic_pointer_cast<const Sprite>(request->asset()));

    // Unloaded before the request is carried out: nothing.
    const auto late = bundle->LoadAssetAsync("sky", AssetKind::Texture);
    // The request is still pending here. It must finish all the same, with null, so that a caller
    // waiting for IsDone isn't left hanging.
    bundle->Unload(false);
    theEngine->Tick(0.02f);
    EXPECT_TRUE(late->IsDone());
    EXPECT_EQ(late->asset(), nullptr);

    const auto missing = AssetBundle::LoadFromFileAsync(root / "missing.bytes");
    theEngine->Tick(0.02f);
    // A failed open counts as done too; the null bundle is what tells failure from success.
    EXPECT_TRUE(missing->IsDone());
    EXPECT_EQ(missing->assetBundle(), nullptr);
}

TEST_F(AssetBundleTest, UnloadingWithTheAssetsMarksThemUnloaded) {
    const std::string file = WriteBundle("unload.bytes");
    for (const bool withAssets : {false, true}) {
        SCOPED_TRACE(withAssets);
        const auto bundle = AssetBundle::LoadFromFile(file);
        ASSERT_TRUE(bundle);
        const auto sky = bundle->LoadAsset("sky", AssetKind::Sprite);
        // A repeated load returns the object already loaded.
        EXPECT_EQ(bundle->LoadAsset("sky", AssetKind::Sprite), sky);
        bundle->Unload(withAssets);
        bundle->Unload(true);  // a second call does nothing
        EXPECT_FALSE(bundle->IsLoaded());
        // The first call decides: in the round with false, the later Unload(true) must not mark
        // the sprite, which stays usable after its bundle is gone.
        EXPECT_EQ(sky->IsUnloaded(), withAssets);
        EXPECT_EQ(bundle->LoadAsset("sky", AssetKind::Sprite), nullptr);
        EXPECT_TRUE(bundle->GetAllAssetNames().empty());
    }
}

TEST_F(AssetBundleTest, TheManifestListsBundlesAndEveryDependencyDeepestFirst) {
    AssetBundleManifest::DependencyTable table;
    // Both dependencies of this bundle need shared/staticshared.bytes, so the walk meets it twice
    // but may list it once.
    table.try_emplace("prefab/ui.bytes", std::vector<std::string>{"atlas/common.bytes", "texture/sky.bytes"});
    table.try_emplace("atlas/common.bytes", std::vector<std::string>{"shared/staticshared.bytes"});
    table.try_emplace("texture/sky.bytes", std::vector<std::string>{"shared/staticshared.bytes"});
    table.try_emplace("shared/staticshared.bytes", std::vector<std::string>{});
    // These two depend on each other, so the walk has to stop at a bundle it has already seen.
    table.try_emplace("loop/a.bytes", std::vector<std::string>{"loop/b.bytes"});
    table.try_emplace("loop/b.bytes", std::vector<std::string>{"loop/a.bytes"});
    std::string error;
    ASSERT_TRUE(AssetBundleWriter::WriteManifest(root / "android", table, error)) << error;
    // The manifest is itself stored in a bundle file and is read back through the usual open.
    const auto bundle = AssetBundle::LoadFromFile(root / "android");
    ASSERT_TRUE(bundle);
    const auto manifest = bundle->LoadManifest();
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->GetAllAssetBundles().size(), 6u);
    // The walk enters atlas/common first and lists what that needs before it: staticshared, then
    // common. Next comes texture/sky, whose only dependency is already listed. Loading in this
    // order finds each dependency ready.
    EXPECT_THAT(manifest->GetAllDependencies("prefab/ui.bytes"),
                ElementsAre("shared/staticshared.bytes", "atlas/common.bytes", "texture/sky.bytes"));
    EXPECT_THAT(manifest->GetDirectDependencies("atlas/common.bytes"), ElementsAre("shared/staticshared.bytes"));
    // The starting bundle isn't among its own dependencies, even in a loop.
    EXPECT_THAT(manifest->GetAllDependencies("loop/a.bytes"), ElementsAre("loop/b.bytes"));
    EXPECT_TRUE(manifest->GetAllDependencies("unknown.bytes").empty());

    struct Bad {
        const char* json;
        const char* error;
    };
    // Each text gets one step further than the one before: no object, no table, no list, a list
    // with a number, and a name that isn't a key of the table.
    for (const Bad& bad : {Bad{"[]", "not a JSON object"}, Bad{"{}", "no \"AssetBundles\" object"},
                           Bad{R"({"AssetBundles":{"a":"b"}})", "the dependencies of a are not a list"},
                           Bad{R"({"AssetBundles":{"a":[1]}})", "a dependency of a is not a text"},
                           Bad{R"({"AssetBundles":{"a":["b"]}})", "the dependency b of a names no bundle"}}) {
        // The same error string is reused, so each failure has to overwrite the text of the last
        // one.
        EXPECT_EQ(AssetBundleManifest::Parse(bad.json, error), nullptr);
        EXPECT_EQ(error, bad.error);
    }
    const auto plain = AssetBundle::LoadFromFile(WriteBundle("plain.bytes"));
    EXPECT_EQ(plain->LoadManifest(), nullptr);
    // One line in the whole test, so the failed parses above reported only through their error
    // argument and logged nothing.
    EXPECT_THAT(support::ErrorLines(), ElementsAre(HasSubstr("[AssetBundle]No AssetBundleManifest in ")));
}

}  // namespace
}  // namespace engine
