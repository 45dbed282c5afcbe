/*
 * Loads texts, templates, sprites and audio clips straight from a `ResourceStore`, with no engine
 * around it. Helper functions build tiny WAV and PNG files byte by byte, and the fixture writes
 * them beside JSON descriptions in a temporary root. The tests then cover which file answers a
 * path, what is logged, which paths are refused and how long the cache keeps an asset.
 * Asynchronous loads move forward only through `Poll`, which the tests call in place of a frame
 * loop.
 */
#include "platform/engine/ResourceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/engine/Debug.h"
#include "tests/engine/TempFolder.h"

namespace engine {
namespace {

// Low byte first, as RIFF files store numbers: 8000 is 0x1F40 and becomes 40 1F 00 00.
std::string Le32(uint32_t v) {
    return {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
}
std::string Le16(uint16_t v) {
    return {char(v & 0xff), char((v >> 8) & 0xff)};
}
// High byte first, as PNG stores numbers.
std::string Be32(uint32_t v) {
    return {char((v >> 24) & 0xff), char((v >> 16) & 0xff), char((v >> 8) & 0xff), char(v & 0xff)};
}

// A 16-bit stereo WAV at 8000 Hz holding `seconds` of silence.
std::string Wav(uint32_t seconds) {
    // Rate times two channels times two bytes per sample gives 32000 bytes a second. `Wav(2)` thus
    // holds 64000 bytes of samples, from which a reader gets back 64000 / 32000 = 2 seconds.
    const uint32_t byteRate = 8000 * 2 * 2;
    const std::string data(byteRate * seconds, '\0');
    // The fields add up to 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes, the size written before them. They
    // are PCM, two channels, the rate, the bytes per second, 4 bytes per frame and 16 bits per
    // sample.
    std::string fmt = Le16(1) + Le16(2) + Le32(8000) + Le32(byteRate) + Le16(4) + Le16(16);
    // The LIST chunk sits before the samples on purpose of position: a reader must step over a
    // chunk it doesn't use to reach `data`. Its length is 3, and RIFF pads odd chunks to an even
    // size, hence the extra zero byte; skipping just 3 bytes would misread the next tag.
    return "RIFF" + Le32(uint32_t(4 + 8 + fmt.size() + 8 + data.size())) + "WAVE" + "fmt " + Le32(16) + fmt + "LIST" +
           Le32(3) + "abc" + '\0' + "data" + Le32(uint32_t(data.size())) + data;
}

std::string PngHeader(uint32_t width, uint32_t height) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + "IHDR" + Be32(width) + Be32(height) + "\x08\x06";
}

class ResourceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::SetConsoleOutput(false);
        Debug::ClearCaptured();
        root.Write("Preset/VersionMgr/AppInfo.json", R"({"version":"1.0.0"})");
        // The length is given because the text has a zero byte in the middle; without it the
        // string would end after one byte.
        root.Write("Data/Table.bytes", std::string("\x01\x00\x02", 3));
        root.Write("Data/Both.txt", "from txt");
        root.Write("Data/Both.json", "from json");
        root.Write("UI/Strings.xml", "<root/>");
        root.Write("Prefab/Board.prefab.json", R"({"name":"Board","children":[{"name":"Cell"}]})");
        root.Write("Prefab/Broken.prefab.json", R"({"name": )");
        root.Write("Sprite/Block/star_1.sprite.json", R"({"width":64,"height":32,"texture":"atlas.png"})");
        root.Write("Sprite/Block/star_2.png", PngHeader(128, 256));
        root.Write("Sprite/Bad.sprite.json", R"({"width":"wide","height":32})");
        root.Write("Audio/prize_popup.wav", Wav(2));
        // Holds just a tag and no audio, so the length and frequency can come only from the JSON
        // beside it.
        root.Write("Audio/bgm_MainScene.ogg", "OggS");
        root.Write("Audio/bgm_MainScene.audio.json", R"({"length":93.5,"frequency":48000})");
        outside.Write("secret.txt", "outside the root");
    }
    void TearDown() override { Debug::SetConsoleOutput(true); }

    // Matches a whole captured line, not a part of it, so the expected text must be complete.
    bool Logged(const std::string& text) {
        const auto lines = Debug::CapturedLines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l == text; });
    }

    // Must stay declared before `store`, whose initializer reads `root.Path()`. The store is built
    // on a still empty folder; `SetUp` adds the files afterwards.
    engine_test::TempFolder root;
    engine_test::TempFolder outside;
    ResourceStore store{root.Path()};
};

TEST_F(ResourceStoreTest, TextAssetsAreFoundByPathWithoutExtension) {
    EXPECT_EQ(store.LoadText("Preset/VersionMgr/AppInfo"), R"({"version":"1.0.0"})");
    EXPECT_EQ(store.LoadText("Data/Table"), std::string("\x01\x00\x02", 3));
    EXPECT_EQ(store.LoadText("UI/Strings"), "<root/>");
    // With the same path under two extensions, `.txt` is preferred to `.json`.
    EXPECT_EQ(store.LoadText("Data/Both"), "from txt");
    const auto asset = store.LoadTextAsset("Preset/VersionMgr/AppInfo");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->name(), "AppInfo");
    // The second load returns the same object, since the cache still has the one held in `asset`.
    EXPECT_EQ(store.LoadTextAsset("Preset/VersionMgr/AppInfo"), asset);
}

TEST_F(ResourceStoreTest, AMissingResourceIsNothingAndNotAnError) {
    EXPECT_EQ(store.LoadText("Preset/Nothing"), std::nullopt);
    EXPECT_EQ(store.LoadTemplate("Prefab/Nothing"), nullptr);
    EXPECT_EQ(store.LoadSprite("Sprite/Nothing"), nullptr);
    EXPECT_EQ(store.LoadAudioClip("Audio/Nothing"), nullptr);
    // A file of another kind is not this kind's resource.
    EXPECT_EQ(store.LoadSprite("Preset/VersionMgr/AppInfo"), nullptr);
    // The file ends in `.json`, yet `.prefab.json` marks it as a template, so it is not offered as
    // text.
    EXPECT_EQ(store.LoadText("Prefab/Board"), std::nullopt);
    EXPECT_TRUE(Debug::CapturedLines().empty());
}

TEST_F(ResourceStoreTest, PathsThatLeaveTheRootAreRefusedAndLogged) {
    // Climbs out of the root by the other folder's name, leaving out the extension as a normal
    // path would.
    const std::string up = "../" + std::filesystem::path(outside.Path()).filename().string() + "/secret";
    for (const std::string& path :
         {up, "Data/../../" + up.substr(3), outside.Path() + "/secret", std::string(".."), std::string("")}) {
        // Cleared for each path, so a refusal logged for an earlier one cannot satisfy the check.
        Debug::ClearCaptured();
        EXPECT_EQ(store.LoadText(path), std::nullopt) << path;
        EXPECT_TRUE(Logged("[Resources]Refused a resource path outside the resources root: " + path)) << path;
    }
    // Two dots at the start of a longer name are not a step upwards. The path is merely not found,
    // and no refusal is logged.
    EXPECT_EQ(store.LoadText("Data/..hidden"), std::nullopt);
    EXPECT_FALSE(Logged("[Resources]Refused a resource path outside the resources root: Data/..hidden"));
}

TEST_F(ResourceStoreTest, TemplatesAreTheirJsonDescription) {
    const auto board = store.LoadTemplate("Prefab/Board");
    ASSERT_TRUE(board);
    EXPECT_EQ(board->name(), "Board");
    EXPECT_EQ(board->Description()["children"][0]["name"], "Cell");
    // The JSON breaks off after the key. Unlike an absent file, an unreadable one is logged as
    // well as giving null.
    EXPECT_EQ(store.LoadTemplate("Prefab/Broken"), nullptr);
    EXPECT_TRUE(
        Logged("[Resources]Unreadable resource file " + root.Path() + "/Prefab/Broken.prefab.json: not a JSON object"));
}

TEST_F(ResourceStoreTest, SpritesAndClipsCarryTheirSizes) {
    const auto star1 = store.LoadSprite("Sprite/Block/star_1");
    ASSERT_TRUE(star1);
    EXPECT_EQ(star1->name(), "star_1");
    EXPECT_EQ(star1->width(), 64);
    EXPECT_EQ(star1->height(), 32);
    // 64 pixels are 0.64 units wide, which is 100 pixels to a unit.
    EXPECT_FLOAT_EQ(star1->BoundsWidth(), 0.64f);
    // The texture name is taken relative to the sprite file's own folder, not to the root.
    EXPECT_EQ(star1->texturePath(), root.Path() + "/Sprite/Block/atlas.png");
    const auto star2 = store.LoadSprite("Sprite/Block/star_2");
    ASSERT_TRUE(star2);
    EXPECT_EQ(star2->width(), 128);
    EXPECT_EQ(star2->height(), 256);
    EXPECT_EQ(store.LoadSprite("Sprite/Bad"), nullptr);
    EXPECT_FALSE(Debug::CapturedLines().empty());

    const auto prize = store.LoadAudioClip("Audio/prize_popup");
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->name(), "prize_popup");
    EXPECT_FLOAT_EQ(prize->length(), 2.0f);
    EXPECT_EQ(prize->frequency(), 8000);
    EXPECT_EQ(prize->channels(), 2);
    const auto bgm = store.LoadAudioClip("Audio/bgm_MainScene");
    ASSERT_TRUE(bgm);
    EXPECT_FLOAT_EQ(bgm->length(), 93.5f);
    EXPECT_EQ(bgm->frequency(), 48000);
    // The clip points to the audio file, not to the JSON that supplied its numbers.
    EXPECT_EQ(bgm->filePath(), root.Path() + "/Audio/bgm_MainScene.ogg");
}

// A request finishes on the second `Poll`, not the first. One that finds nothing finishes too,
// with a null asset, so a caller waiting on it is not stuck.
TEST_F(ResourceStoreTest, AsynchronousLoadsCompleteAfterAFrameBoundary) {
    const auto found = store.LoadAsync("Preset/VersionMgr/AppInfo", AssetKind::Text);
    const auto missing = store.LoadAsync("Preset/Nothing", AssetKind::Text);
    EXPECT_FALSE(found->IsDone());
    store.Poll();
    EXPECT_FALSE(found->IsDone());
    store.Poll();
    ASSERT_TRUE(found->IsDone());
    ASSERT_TRUE(missing->IsDone());
    EXPECT_EQ(found->asset(), store.Load("Preset/VersionMgr/AppInfo", AssetKind::Text));
    EXPECT_EQ(missing->asset(), nullptr);
    EXPECT_FLOAT_EQ(found->progress(), 1.0f);
}

TEST_F(ResourceStoreTest, UnusedAssetsLeaveTheCache) {
    const auto held = store.LoadTextAsset("Data/Both");
    // The result is dropped, so only the cache holds this asset and the unload counts exactly one.
    store.LoadTextAsset("UI/Strings");
    EXPECT_EQ(store.UnloadUnusedAssets(), 1u);
    EXPECT_EQ(store.LoadTextAsset("Data/Both"), held);
}

}  // namespace
}  // namespace engine
