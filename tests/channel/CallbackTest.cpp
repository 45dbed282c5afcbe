// The Android side's messages to "[Channel]" reach ChannelDispatcher's listeners with their payloads.
#include <optional>

#include "channel/DraventChannel.h"
#include "tests/channel/ChannelFixture.h"

namespace channel_test {
namespace {

// Installs the channel and then listens to the sixteen ids these tests know. A message posted
// under an id outside this list would not be recorded, so a check that nothing was delivered
// covers these ids alone.
class CallbackTest : public ChannelTest {
protected:
    CallbackTest() {
        Channel::Init(std::make_shared<DraventChannel>());
        Listen({1, 2, 100, 101, 102, 103, 200, 201, 202, 203, 204, 205, 206, 207, 208, 300});
    }

    // Sends the message and runs the frames that bring it to the listeners: the executor turn that delivers
    // the message to the entry, then the dispatcher's frame update.
    void Send(const std::string& method, const std::string& value) {
        device->SendCallback(method, value);
        Frames(2);
    }
};

// One message from the device and what must come of it. An empty text means the delivery carries
// no payload at all, which is different from an empty string.
struct CallbackCase {
    std::string method;
    std::string value;
    uint32_t id;
    std::optional<std::string> text;  // the payload when it is a text
};

TEST_F(CallbackTest, EachCallbackPostsItsIdWithItsText) {
    const std::vector<CallbackCase> cases = {
        {"onAccountKitMobile", "15550001111", 1, "15550001111"},
        {"onLoginBindToken", "{\"isSuccess\":true}", 2, "{\"isSuccess\":true}"},
        {"onInterstitialAdClose", "wheel", 200, "wheel"},
        {"onVideoAdLoadStart", "wheel", 201, "wheel"},
        {"onVideoAdLoaded", "wheel", 202, "wheel"},
        {"onVideoAdFaiToLoaded", "wheel", 203, "wheel"},
        {"onVideoAdOpen", "wheel", 204, "wheel"},
        {"onVideoAdClick", "wheel", 205, "wheel"},
        {"onVideoAdRewarded", "wheel", 206, "wheel"},
        {"onVideoAdClosed", "wheel", 207, "wheel"},
        {"onAdEvent", "{\"ad_type\":\"video\"}", 208, "{\"ad_type\":\"video\"}"},
        {"onHandlePurchase", "{\"orderId\":\"GPA.1\"}", 300, "{\"orderId\":\"GPA.1\"}"},
        {"sendAdwords", "", 103, std::nullopt},
    };
    for (const CallbackCase& c : cases) {
        SCOPED_TRACE(c.method);
        // Earlier deliveries are dropped so that index 0 is this case's own. The ASSERT on the
        // size then stops the test before an empty vector could be indexed.
        delivered.clear();
        Send(c.method, c.value);
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_EQ(delivered[0].id, c.id);
        // any_cast to a value throws when the stored type differs, so this checks that the payload
        // is a std::string as well as its content.
        if (c.text)
            EXPECT_EQ(std::any_cast<std::string>(delivered[0].payload), *c.text);
        else
            EXPECT_FALSE(delivered[0].payload.has_value());
    }
}

// Keeps the text sent and the payload expected apart, because for networkStatusChanged the two can
// disagree.
struct BoolCase {
    std::string method;
    std::string value;
    bool networkAvailable;
    uint32_t id;
    bool payload;
};

TEST_F(CallbackTest, BooleanCallbacksReadTheirText) {
    // The second row shows that surrounding spaces and letter case are ignored. The last two send
    // a text that contradicts the device: "true" with the network down gives false, and "False"
    // with it up gives true.
    const std::vector<BoolCase> cases = {
        {"shareSuccess", "true", true, 100, true},
        {"shareSuccess", " FALSE ", true, 100, false},
        // The payload is the network state read again, not the message's text.
        {"networkStatusChanged", "true", false, 101, false},
        {"networkStatusChanged", "False", true, 102, true},
    };
    for (const BoolCase& c : cases) {
        SCOPED_TRACE(c.method + "(" + c.value + ")");
        delivered.clear();
        // Set before the message goes out, because the network state is read while the callback is
        // handled.
        device->SetAnswer("glimwick_isNetworkAvailable", c.networkAvailable);
        Send(c.method, c.value);
        ASSERT_EQ(delivered.size(), 1u);
        EXPECT_EQ(delivered[0].id, c.id);
        EXPECT_EQ(std::any_cast<bool>(delivered[0].payload), c.payload);
    }
    // The log is not cleared between cases, so the connected and disconnected texts may come from
    // different rows; both network rows are needed for the pair.
    EXPECT_TRUE(Logged("已连接"));
    EXPECT_TRUE(Logged("已断开"));
}

// Neither "yes" nor "1" counts as a boolean. The network callback rejects its text too, although a
// readable text would not decide its payload. The valid message at the end shows that a rejected
// one does not block later deliveries.
TEST_F(CallbackTest, AnUnreadableBooleanIsAnErrorAndPostsNothing) {
    Send("shareSuccess", "yes");
    Send("networkStatusChanged", "1");
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(Logged("[Channel]shareSuccess: not a boolean, nothing is posted: yes"));
    EXPECT_TRUE(Logged("[Channel]networkStatusChanged: not a boolean, nothing is posted: 1"));
    Send("shareSuccess", "true");
    EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(CallbackTest, LogOnlyCallbacksPostNothing) {
    Send("onFirebaseToken", "push-token");
    Send("updatePersonInfo", "{}");
    Send("updateAppLists", "[]");
    Send("onAndroidLifecycleListener", "onResume");
    EXPECT_TRUE(delivered.empty());
}

// Both messages are sent before any frame runs, so they wait together. The same method is used
// twice, leaving the payload as the only way to tell which came first.
TEST_F(CallbackTest, CallbacksPostedInOneFrameArriveInOrder) {
    device->SendCallback("onVideoAdRewarded", "first");
    device->SendCallback("onVideoAdRewarded", "second");
    Frames(2);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(std::any_cast<std::string>(delivered[0].payload), "first");
    EXPECT_EQ(std::any_cast<std::string>(delivered[1].payload), "second");
}

TEST_F(CallbackTest, SecretsAreLoggedByLengthOnly) {
    // The JSON values and the push token contain the marker SECRET, so one search covers them; the
    // phone number has no marker and gets its own check.
    const std::vector<std::pair<std::string, std::string>> secrets = {
        {"onAccountKitMobile", "15550009999"},
        {"onLoginBindToken", "{\"firebase_token\":\"tok-SECRET-1\"}"},
        {"onHandlePurchase", "{\"purchaseToken\":\"pt-SECRET-2\"}"},
        {"onFirebaseToken", "fcm-SECRET-3"},
        {"updatePersonInfo", "{\"email\":\"SECRET-4@example.com\"}"},
    };
    for (const auto& [method, value] : secrets)
        Send(method, value);
    EXPECT_FALSE(Logged("SECRET"));
    EXPECT_FALSE(Logged("15550009999"));
    // The lengths count the whole value, not just the hidden part: the number has 11 characters,
    // and the purchase JSON has 31 including braces and quotes.
    EXPECT_TRUE(Logged("[Channel]onAccountKitMobile mobile (11 chars)"));
    EXPECT_TRUE(Logged("[Channel]onHandlePurchase purchase (31 chars)"));
}

// No message is sent by hand here. Showing a video makes the simulated device report open,
// rewarded and closed by itself, arriving as 204, 206 and 207 in that order.
TEST_F(CallbackTest, ADeviceAnswersWithItsOwnCallbacks) {
    Channel::Current->showVideoAd("INDEX_REWARD", 3);
    Frames(2);
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[0].id, 204u);
    EXPECT_EQ(delivered[1].id, 206u);
    EXPECT_EQ(delivered[2].id, 207u);
}

}  // namespace
}  // namespace channel_test
