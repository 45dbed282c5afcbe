/*
 * Checks how addresses are chosen per channel, how integers and byte arrays are swapped to network
 * order, and what form the reported MAC addresses take. The first test works through process-wide
 * statics: it sets the asset host and both socket URLs, then for each case assigns
 * AppConst::ChannelType and calls NetConst::AfterInit, which derives the three addresses from
 * them. The other two tests call static helpers and leave no state behind.
 */
#include <gtest/gtest.h>

#include "framework/app/AppConst.h"
#include "framework/settings/Settings.h"
#include "server/NetConst.h"
#include "server/NetEndianUtil.h"
#include "server/NetUtil.h"

namespace server_test {
namespace {

TEST(NetConstTest, AfterInitPicksTheAddressesByChannelType) {
    // The channel and the host are shared by the whole process, so both are saved here and put
    // back at the end. The loop uses EXPECT, not ASSERT, so a failed case still reaches the
    // restore.
    const ChannelType savedType = AppConst::ChannelType;
    const std::string savedHost = Settings::Current().Get("AssetHost");
    Settings::Current().Set("AssetHost", "cdn.example.org:8443");
    NetConst::WebSocketReleaseUrl = "wss://play.example.org/8006/";
    NetConst::WebSocketTestUrl = "wss://play.example.org/8056/";
    struct Case {
        ChannelType type;
        std::string ws;
        std::string assets;
        std::string login;
    };
    const std::string host = "https://cdn.example.org:8443";
    const std::vector<Case> cases = {
        {ChannelType::LocalDebug, "wss://play.example.org/8056/", host + "/assets/debug/",
         host + "/Test/server_list.php"},
        {ChannelType::NetCheck, "wss://play.example.org/8006/", host + "/assets/check/",
         host + "/LoginServer/server_list.php"},
        {ChannelType::NetRelease, "wss://play.example.org/8006/", host + "/assets/release/",
         host + "/ZizIzav/server_list.php"},
        // Another value changes nothing: the previous case's addresses stay.
        {static_cast<ChannelType>(7), "wss://play.example.org/8006/", host + "/assets/release/",
         host + "/ZizIzav/server_list.php"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        AppConst::ChannelType = c.type;
        NetConst::AfterInit();
        EXPECT_EQ(NetConst::WebSocketUrl, c.ws);
        EXPECT_EQ(NetConst::AssetsWebUrl, c.assets);
        EXPECT_EQ(NetConst::LoginWebUrl, c.login);
    }
    AppConst::ChannelType = savedType;
    Settings::Current().Set("AssetHost", savedHost);
}

TEST(NetConstTest, ByteOrderConversions) {
    // The swapped literals below hold just on a little-endian machine, so the test stops here on
    // another one.
    ASSERT_TRUE(NetConst::IsLittleEndian);
    EXPECT_EQ(NetEndianUtil::HostToNetworkOrder(int16_t{0x0102}), int16_t{0x0201});
    EXPECT_EQ(NetEndianUtil::HostToNetworkOrder(int32_t{0x01020304}), int32_t{0x04030201});
    EXPECT_EQ(NetEndianUtil::HostToNetworkOrder(uint32_t{0xA1B2C3D4u}), uint32_t{0xD4C3B2A1u});
    EXPECT_EQ(NetEndianUtil::NetworkToHostOrder(int64_t{0x0102030405060708}), int64_t{0x0807060504030201});
    // -2 is 0xFFFFFFFE and swaps to 0xFEFFFFFF; the second swap must bring back the sign as well.
    EXPECT_EQ(NetEndianUtil::NetworkToHostOrder(NetEndianUtil::HostToNetworkOrder(int32_t{-2})), -2);
    std::vector<uint8_t> bytes = {1, 2, 3};
    EXPECT_EQ(NetEndianUtil::HostToNetworkOrder(bytes), (std::vector<uint8_t>{3, 2, 1}));
}

TEST(NetConstTest, MacAddressesAreHexWithoutZeros) {
    EXPECT_EQ(NetUtil::GetVerificationCode(), 0);
    // An empty list passes this loop, so a machine that reports no address does not fail here.
    for (const std::string& mac : NetUtil::GetMacList()) {
        EXPECT_EQ(mac.find_first_not_of("0123456789ABCDEF"), std::string::npos) << mac;
        EXPECT_NE(mac.find_first_not_of('0'), std::string::npos) << mac;
    }
    EXPECT_FALSE(NetUtil::GetToServerdMac().empty());
}

}  // namespace
}  // namespace server_test
