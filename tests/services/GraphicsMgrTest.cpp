// The graphics caches after the permanent asset set, and the screen captures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine/Graphics.h"
#include "platform/toolkit/UIPackage.h"
#include "services/graphics/GraphicsMgr.h"
#include "services/graphics/ScreenshotMgr.h"
#include "services/res/CommonLoadMgr.h"
#include "services/res/ResMgr.h"
#include "tests/support/ProgramHarness.h"

namespace {

TEST(GraphicsMgrTest, TheSixPermanentShadersFillOnlyTheShaderMapAndWarmUpOnce) {
    support::ProgramHarness program;
    program.Boot();
    // The main scene's permanent-assets step, over the six shaders start-up registered.
    ResMgr::Instance().InitPermanentAssets();
    // Loading is spread over frames, so the loop steps one at a time until the completion line is
    // logged. The limit of 300 frames bounds the wait, and the assertion after the loop then fails
    // instead of the test hanging.
    for (int i = 0; i < 300 && !program.Logged("[LoadPipelineMgr]AllLoadPermanentComplete"); ++i)
        program.StepFrames(1);
    ASSERT_TRUE(program.Logged("[LoadPipelineMgr]AllLoadPermanentComplete"));
    GraphicsMgr& graphics = GraphicsMgr::Instance();
    EXPECT_EQ(graphics.shaderCacheDict.size(), 6u);
    EXPECT_TRUE(graphics.materialCacheDict.empty());
    EXPECT_TRUE(graphics.fontCacheDict.empty());
    ASSERT_NE(graphics.GetShader("Shader/UI/BitmapFont"), nullptr);
    // Read after the set has finished, so the count covers the load of all six shaders: one
    // warm-up for the set, not one for each shader.
    EXPECT_EQ(engine::ShaderWarmup::WarmupCount(), 1);
    // A miss returns null and logs the path, so a caller has to check the pointer.
    EXPECT_EQ(graphics.GetShader("Shader/None"), nullptr);
    EXPECT_TRUE(program.Logged("[GraphicsMgr]No permanent shader at Shader/None"));
}

TEST(GraphicsMgrTest, EachKindGoesToItsMapAndOtherKindsAreSkipped) {
    support::ProgramHarness program;
    program.Boot();
    ResMgr& res = ResMgr::Instance();
    AssetTypeDict set;
    set.try_emplace("Shader/A", UAssetType::Shader);
    set.try_emplace("Material/M", UAssetType::Material);
    set.try_emplace("DynamicFont/F", UAssetType::Font);
    set.try_emplace("Audio/Click", UAssetType::AudioClip);
    // The set and the cache are filled under the same four paths before InitPermanentGraphics
    // runs. That call takes no argument, so its input has to be in place by then.
    res.SetPermanentAssets(set);
    res.AddCache("Shader/A", std::make_shared<engine::Shader>("A", "UI/A"));
    res.AddCache("Material/M", std::make_shared<engine::Material>("M", ""));
    res.AddCache("DynamicFont/F", std::make_shared<engine::Font>("F", "Family"));
    res.AddCache("Audio/Click", std::make_shared<engine::AudioClip>("Click", 1.0f, 44100, 1, ""));
    // A separate instance starts with empty maps, so whatever the shared one holds cannot enter
    // the count below.
    GraphicsMgr graphics;
    graphics.InitPermanentGraphics();
    // The map key is the asset path, while shaderName gives the second constructor argument:
    // Shader/A leads to UI/A.
    EXPECT_EQ(graphics.GetShader("Shader/A")->shaderName(), "UI/A");
    EXPECT_NE(graphics.GetMaterial("Material/M"), nullptr);
    EXPECT_EQ(graphics.GetFont("DynamicFont/F")->family(), "Family");
    // Four entries went in and three are held, because an audio clip has no map here. Adding up
    // the sizes would also expose an asset filed in two maps.
    EXPECT_EQ(graphics.shaderCacheDict.size() + graphics.materialCacheDict.size() + graphics.fontCacheDict.size(), 3u);
    EXPECT_EQ(graphics.GetFont("Audio/Click"), nullptr);
}

TEST(ScreenshotMgrTest, ACustomCaptureWritesAPngIntoTheDataFolderAtTheEndOfTheFrame) {
    support::ProgramHarness program;
    program.Boot();
    ScreenshotMgr* shots = ScreenshotMgr::Instance();
    ASSERT_NE(shots, nullptr);
    EXPECT_EQ(shots->captureWidth, 720);
    EXPECT_EQ(shots->captureHeight, 1280);
    // Width and height differ, so swapping them would show up in the header bytes checked below.
    shots->captureWidth = 4;
    shots->captureHeight = 3;
    shots->CustomCaptureScreenshot();
    const std::string path = program.DataDir() + "/Screenshot.png";
    EXPECT_EQ(shots->CustomCapturePath(), path);
    // Nothing is on disk yet: the call only asks for the capture, and the file is written when the
    // next frame is stepped.
    EXPECT_FALSE(std::filesystem::exists(path));
    program.StepFrames(1);
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A PNG opens with an 8-byte signature, a 4-byte chunk length and the 4-byte chunk type, so
    // the width takes bytes 16 to 19 and the height bytes 20 to 23. The size is asserted first
    // because those bytes are indexed below.
    ASSERT_GT(bytes.size(), 24u);
    // The first signature byte is not a letter, so the text starts at index 1.
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // The width and height in the header, big-endian.
    EXPECT_EQ(static_cast<unsigned char>(bytes[19]), 4);
    EXPECT_EQ(static_cast<unsigned char>(bytes[23]), 3);

    // CaptureScreenshot takes its target from fileName and puts it in the data folder, also by the
    // end of the frame.
    shots->fileName = "Full.png";
    shots->CaptureScreenshot();
    program.StepFrames(1);
    EXPECT_TRUE(std::filesystem::exists(program.DataDir() + "/Full.png"));
    // A name that leads out of the data folder is refused with a log line. The message is what is
    // checked here, not the absence of a file.
    shots->fileName = "../outside.png";
    shots->CaptureScreenshot();
    program.StepFrames(1);
    EXPECT_TRUE(program.Logged("[ScreenCapture]Refused a file name that is not a plain name: ../outside.png"));
}

TEST(CommonLoadMgrTest, PicturesAreFoundInTheCommonPackages) {
    support::ProgramHarness program;
    program.Boot();
    ASSERT_NE(toolkit::UIPackage::AddPackageFromJson(
                  R"({"name": "A000_common", "id": "a000pkg1", "items": [
                        {"id": "hed01", "name": "icon_defaultHead", "type": "picture", "width": 10, "height": 10},
                        {"id": "cin01", "name": "icon_coin", "type": "picture", "width": 10, "height": 10}]})",
                  "A000_common"),
              nullptr);
    // icon_coin is in this package and in A000_common under different ids, so the URL returned
    // below tells which package was chosen.
    ASSERT_NE(toolkit::UIPackage::AddPackageFromJson(
                  R"({"name": "A001_commonModule", "id": "a001pkg1", "items": [
                        {"id": "cin02", "name": "icon_coin", "type": "picture", "width": 10, "height": 10}]})",
                  "A001_commonModule"),
              nullptr);
    ASSERT_NE(toolkit::UIPackage::AddPackageFromJson(
                  R"({"name": "A001_commonRW", "id": "a001pkg2", "items": [
                        {"id": "nus01", "name": "nation_us", "type": "picture", "width": 10, "height": 10},
                        {"id": "ndf01", "name": "nation_default", "type": "picture", "width": 10, "height": 10}]})",
                  "A001_commonRW"),
              nullptr);
    CommonLoadMgr& common = CommonLoadMgr::Instance();
    // A URL joins the package id and the item id, here a001pkg1 and cin02. The module package wins
    // over A000_common for a name they share, and icon_defaultHead shows that A000_common is still
    // searched.
    EXPECT_EQ(common.LoadGameFguiUrl("icon_coin"), "ui://a001pkg1cin02");
    EXPECT_EQ(common.LoadGameFguiUrl("icon_defaultHead"), "ui://a000pkg1hed01");
    // An unknown name gives an empty string, not a URL to a missing item.
    EXPECT_EQ(common.LoadGameFguiUrl("icon_none"), "");
    // The country code is matched in lower case, so US finds nation_us. There is no nation_br, so
    // br falls back to nation_default.
    EXPECT_EQ(common.GetFlag("US"), "ui://a001pkg2nus01");
    EXPECT_EQ(common.GetFlag("br"), "ui://a001pkg2ndf01");

    std::vector<std::string> urls;
    int textures = 0;
    // Only the URL callback runs, once and before the call returns, since no frame is stepped
    // before the checks. It receives the default head picture.
    common.GetHeadNTextureOrUrl(
        "https://example.com/head.png", [&](const std::shared_ptr<const engine::Sprite>&) { ++textures; },
        [&](const std::string& url) { urls.push_back(url); });
    EXPECT_EQ(textures, 0);
    EXPECT_EQ(urls, (std::vector<std::string>{"ui://a000pkg1hed01"}));
    // Both callbacks are optional, so the call has to get through with neither set.
    common.GetHeadNTextureOrUrl("https://example.com/head.png", nullptr, nullptr);
}

}  // namespace
