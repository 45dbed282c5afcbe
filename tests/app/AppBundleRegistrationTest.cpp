// Start-up registers the permanent asset bundles, fills the bundle folder rules and builds the bundle manager in
// its place.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/mgr/GlobalMgr.h"
#include "services/bundle/ABPakConst.h"
#include "services/bundle/AssetBundleMgr.h"
#include "tests/app/StartupFixture.h"

namespace startup_test {
namespace {

using ::testing::ElementsAre;

TEST_F(StartupTest, StartUpRegistersTheStaticBundlesAndFillsTheFolderRules) {
    ABPakConst::PakTypeDic.clear();
    ABPakConst::OneSharedPakDic.clear();
    Start();
    const AssetBundleMgr& bundles = AssetBundleMgr::Instance();
    EXPECT_THAT(bundles.staticAssetBundleList,
                ElementsAre("atlas/common.bytes", "shared/staticshared.bytes", "shared/spinelibshared.bytes"));
    EXPECT_EQ(GlobalMgr::Instance().AllMgr().at(1), &AssetBundleMgr::Instance());
    EXPECT_EQ(ABPakConst::PakTypeDic.size(), 17u);
    EXPECT_EQ(ABPakConst::PakTypeDic.at("Skeleton/"), ABBuildPakType::Alone_SecFolderPath);
    EXPECT_EQ(ABPakConst::OneSharedPakDic.size(), 4u);
    EXPECT_EQ(ABPakConst::OneSharedPakDic.at("EffectLib/"), "shared/effectlibshared");
}

}  // namespace
}  // namespace startup_test
