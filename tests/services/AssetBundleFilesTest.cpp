// Bundles on disk: the offset-prefixed bundles and name map of the packed "Pak" folder, and the bundles the build
// packs from the readable sources, read through the manager and added to the UI toolkit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/toolkit/UIPackage.h"
#include "services/bundle/ABDecryptUtil.h"
#include "services/res/ResMgr.h"
#include "tests/services/AssetBundleTestSupport.h"

namespace bundle_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Carries one entry in each of the two dictionaries, so a test can tell that both were read and
// not mixed up.
constexpr const char* kMapJson = R"({"abDict":{"tex":"tex.bytes"},"pathMapDict":{"Texture/bg/sky":"sky_enc"}})";

// ASSERT_TRUE needs a function returning void. A failure leaves only this helper, and the calling
// test goes on with the file missing or incomplete.
void WriteOrFail(const std::string& file, const std::vector<engine::AssetBundleEntry>& entries,
                 const std::string& prefix) {
    std::string error;
    ASSERT_TRUE(engine::AssetBundleWriter::Write(file, entries, prefix, error)) << error;
}

TEST_F(BundleTest, TheNameMapIsReadFromItsOffsetBundle) {
    EXPECT_EQ(ABDecryptUtil::mapJsonPath(), root.Path() + "/Pak/ETextureMap.bytes");
    // The 111 filler bytes stand in front of the bundle, so the reader must start at byte 111 to
    // find it.
    WriteOrFail(ABDecryptUtil::mapJsonPath(), {{"assets/etexturemap.bytes", kMapJson}}, std::string(111, '#'));
    const auto map = ABDecryptUtil::GetABDecryptMap();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->abDict.at("tex"), "tex.bytes");
    EXPECT_EQ(map->pathMapDict.at("Texture/bg/sky"), "sky_enc");

    WriteOrFail(ABDecryptUtil::mapJsonPath(), {{"assets/etexturemap.bytes", R"({"abDict":[1]})"}},
                std::string(111, '#'));
    // The bundle opens and its text is valid JSON, but abDict is a list where a dictionary is
    // needed. The caller gets null and one logged error, not an exception.
    EXPECT_EQ(ABDecryptUtil::GetABDecryptMap(), nullptr);
    EXPECT_THAT(support::ErrorLines(), ElementsAre(HasSubstr("[ABDecryptUtil]Bad Map ")));
}

TEST_F(BundleTest, ThePlainNameMapIsReadInALaterFrame) {
    // Here the file is the JSON itself, with neither prefix nor bundle around it.
    root.Write("Pak/ETextureMap.bytes", kMapJson);
    std::shared_ptr<ABDecryptMap> map;
    int calls = 0;
    theEngine->StartRoutine(ABDecryptUtil::m_GetABDecryptMap([&](std::shared_ptr<ABDecryptMap> m) {
        map = std::move(m);
        ++calls;
    }));
    // Starting the routine must not deliver the map yet; the callback comes once, within the next
    // two frames.
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->pathMapDict.at("Texture/bg/sky"), "sky_enc");
}

TEST_F(BundleTest, AnOffsetBundleSkipsTheHashTextsBytes) {
    // The last character takes two bytes in UTF-8, so the text has 34 characters but 35 bytes. An
    // offset counted in characters would start one byte too early.
    const std::string hash = "d41d8cd98f00b204e9800998ecf8427e-\xc3\xa9";
    WriteOrFail(ABDecryptUtil::outputPath() + "tex.bytes", {{"assets/texture/sky.txt", "sky"}}, hash);
    const auto bundle = ABDecryptUtil::LoadOffsetAssetBundle("tex.bytes", hash);
    ASSERT_TRUE(bundle);
    // The asset is found by its bare file name, without folder or extension.
    EXPECT_TRUE(bundle->LoadAsset("sky", engine::AssetKind::Text));

    // The manifest is written without a prefix and lists one bundle that depends on nothing.
    engine::AssetBundleManifest::DependencyTable table;
    table.try_emplace("tex.bytes", std::vector<std::string>{});
    std::string error;
    ASSERT_TRUE(engine::AssetBundleWriter::WriteManifest(ABDecryptUtil::manifestPath(), table, error));
    const auto manifest = ABDecryptUtil::LoadAssetBundleManifest();
    ASSERT_TRUE(manifest);
    EXPECT_THAT(manifest->GetAllAssetBundles(), ElementsAre("tex.bytes"));
}

class PackedBundlesTest : public BundleTest {
protected:
    // Stands in for the base SetUp and does not call it: the engine reads the folder of generated
    // bundles instead of files written by the test. The platform is set to Android, and the
    // singleton object and the bundle constants are prepared by hand.
    void SetUp() override {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
        engine::EngineOptions options;
        options.assetsDir = GLIMWICK_GENERATED_BUNDLES_DIR;
        options.platform = engine::RuntimePlatform::Android;
        theEngine = std::make_unique<engine::Engine>(options);
        AppObjConst::EngineSingletonGo = engine::GameObject::Create(AppObjConst::EngineSingletonGoName);
        ABPakConst::Init();
    }
    // Packages and the resource manager are released before the base class takes down the engine
    // set up above. HasInstance is asked first, so a test that never used the manager has nothing
    // to dispose of.
    void TearDown() override {
        toolkit::UIPackage::RemoveAllPackages();
        if (ResMgr::HasInstance())
            ResMgr::Instance().Dispose();
        BundleTest::TearDown();
    }
};

TEST_F(PackedBundlesTest, TheBuildsBundlesServeTheirAssetsAndThePackage) {
    Mgr().InitAssetBundle(nullptr);
    // ElementsAre checks the order as well as the names, so reordering the list fails here.
    EXPECT_THAT(Mgr().m_abPakList,
                ElementsAre("shared/staticshared.bytes", "shared/spinelibshared.bytes", "atlas/common.bytes"));
    // The manager turns a resource path into the bundle and the asset name inside it, which are
    // the two things the loader needs.
    const auto [pak, asset] = ResMgr::Instance().GetPakAndAssetName("Shader/UI/Image");
    const auto shader = AssetBundleLoader::SyncLoadShader(pak, asset);
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader->shaderName(), "FairyGUI/Image");

    const auto common = AssetBundleLoader::SyncLoadSingleAB("atlas/common.bytes");
    ASSERT_TRUE(common);
    ResMgr::Instance().AddFguiPackage(common);
    EXPECT_TRUE(toolkit::UIPackage::GetByName("A000_common"));
    EXPECT_TRUE(support::ErrorLines().empty());

    // A null bundle must be reported as one logged error. The log was checked to be empty just
    // before, so the line can only come from this call.
    ResMgr::Instance().AddFguiPackage(std::shared_ptr<engine::AssetBundle>());
    EXPECT_THAT(support::ErrorLines(), ElementsAre("[ResMgr]AddFguiPackage Error: No AssetBundle"));
}

}  // namespace
}  // namespace bundle_test
