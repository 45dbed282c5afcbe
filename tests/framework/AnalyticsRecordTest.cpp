// The recording analytics stand-in keeps only its latest calls, so a long run stays the same size.
#include <gtest/gtest.h>

#include <string>

#include "framework/scene/MainSceneSeams.h"

namespace {

TEST(AnalyticsRecord, TenThousandCallsKeepOnlyTheLatestThousandInOrder) {
    ChannelMgr& channel = ChannelMgr::Instance();
    channel.events.clear();
    for (int i = 0; i < 10'000; ++i)
        channel.SendStatisticEventWithParam("level", std::to_string(i));
    ASSERT_EQ(channel.events.size(), ChannelMgr::kKeptEvents);
    EXPECT_EQ(channel.events.front(), "send:level:9000");
    EXPECT_EQ(channel.events.back(), "send:level:9999");

    // Every kind of call goes through the same bound.
    channel.SendAdwords();
    channel.ShowClosePanelInterstitialAd(nullptr);
    EXPECT_EQ(channel.events.size(), ChannelMgr::kKeptEvents);
    EXPECT_EQ(channel.events.front(), "send:level:9002");
    EXPECT_EQ(channel.events[ChannelMgr::kKeptEvents - 2], "adwords");
    EXPECT_EQ(channel.events.back(), "interstitial:Interstitial_fs_close");
    channel.events.clear();
}

}  // namespace
