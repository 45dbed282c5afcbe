// The window declaration's defaults and the layer table.
#include <gtest/gtest.h>

#include "ui/window/UIInfo.h"
#include "ui/window/UILayerConst.h"

namespace {

TEST(UIInfoTest, ADeclarationStartsOnNormalWithTheDefaultMaskColourAndEverythingElseOff) {
    // This is the state a window's declare function starts from, so a test or window that leaves a
    // field alone relies on the values below.
    const UIInfo info;
    EXPECT_EQ(info.packageName, "");
    EXPECT_EQ(info.assetName, "");
    EXPECT_EQ(info.layerType, UILayerType::Normal);
    EXPECT_EQ(info.gComType, UIGComType::Component);
    EXPECT_EQ(info.uiType, UIType::NormalUI);
    EXPECT_EQ(info.openMsg.value, 0u);
    EXPECT_EQ(info.closeMsg.value, 0u);
    // The flags are copied into one list, so a failure here does not tell which of them was set.
    for (bool flag : {info.isCache, info.isSwitchSceneCloseUI, info.isTickUpdate, info.isClosetWorldRaycast,
                      info.isNeedUIAnimation, info.isNeedUIMask, info.isNeedUIMaskCloseUIEvent})
        EXPECT_FALSE(flag);
    EXPECT_FLOAT_EQ(info.uiMaskCustomColor.r, 0);
    EXPECT_FLOAT_EQ(info.uiMaskCustomColor.g, 0);
    EXPECT_FLOAT_EQ(info.uiMaskCustomColor.b, 0);
    // With the three zeros above this is black at three quarters opacity.
    EXPECT_FLOAT_EQ(info.uiMaskCustomColor.a, 0.75f);
}

TEST(UIInfoTest, TheEightLayersAreListedInTheOrderOfTheirValues) {
    const std::pair<UILayerType, const char*> layers[] = {
        {UILayerType::Bottom, "Bottom"},   {UILayerType::Normal, "Normal"},       {UILayerType::Top, "Top"},
        {UILayerType::Highest, "Highest"}, {UILayerType::Animation, "Animation"}, {UILayerType::Tips, "Tips"},
        {UILayerType::Loading, "Loading"}, {UILayerType::System, "System"}};
    // Stops the test before the loop could index past the end of a shorter table.
    ASSERT_EQ(UILayerConst::AllUILayer.size(), 8u);
    // The enum value is the index: Bottom is 0 and System is 7.
    for (const auto& [type, name] : layers)
        EXPECT_EQ(UILayerConst::AllUILayer[static_cast<size_t>(type)], name);
    // Cast to size_t, -1 becomes a huge index, so None must not be looked up in the table.
    EXPECT_EQ(static_cast<int32_t>(UILayerType::None), -1);
}

}  // namespace
