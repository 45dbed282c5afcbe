// The advertising policy: interstitial decisions and cool-down, rewarded videos and their callbacks, the
// readiness loop, ad events.
#include <optional>

#include "channel/BaseChannel.h"
#include "channel/ads/AdsConst.h"
#include "channel/ads/IntersitalCD.h"
#include "platform/engine/Random.h"
#include "tests/channel/ChannelMgrFixture.h"

namespace channel_test {
namespace {

// The first draw of the engine's source after this seed is exactly 1.
constexpr uint32_t SeedDrawingOne = 27628240;

// Drives the manager through its public calls and through callbacks sent by the fake device, then
// reads the outcome from the device's recorded calls, the analytics events, the tips and the wait
// windows.
class AdPolicyTest : public ChannelMgrTest {
protected:
    // A result heard by a callback: none until it is called; a second call fails the test.
    struct Heard {
        // Optional, so that "not answered yet" can be told from an answer of false.
        std::optional<bool> result;
        ChannelMgr::BoolCallback Callback() {
            // The lambda keeps a pointer to this Heard, so the object has to outlive any callback
            // the manager still holds.
            return [this](bool value) {
                EXPECT_FALSE(result.has_value()) << "called twice";
                result = value;
            };
        }
    };
};

// Each case sets all the inputs of the decision, asks for the game-end interstitial and checks
// either an immediate refusal or a show that is answered some frames later.
TEST_F(AdPolicyTest, InterstitialDecisionsFollowTheChanceTheCoolDownAndTheReadiness) {
    struct Case {
        const char* name;
        std::optional<double> idp;  // none: no login reply
        uint32_t seed;
        float coolDown;
        bool ready;
        bool newUser;
        bool shown;
    };
    // The chance is IDP divided by 100, and the draw has to be below it. IDP 100 gives 1.0, so a
    // draw of exactly 1 is still refused, while seed 1 draws less and shows. The later rows keep
    // that good draw and change one other input each, so the refusal can only come from that
    // input.
    const Case cases[] = {
        {"IDP 0", 0, 1, 0, true, false, false},
        {"IDP 100 draws 1", 100, SeedDrawingOne, 0, true, false, false},
        {"IDP 100", 100, 1, 0, true, false, true},
        {"IDP 100, new player", 100, 1, 0, true, true, true},
        {"cooling down", 100, 1, 0.5f, true, false, false},
        {"not ready", 100, 1, 0, false, false, false},
        {"no login reply", std::nullopt, 1, 0, true, false, false},
    };
    // Checks the seed's promise first: if the engine's source drew anything but 1, the second case
    // would test nothing.
    engine::Random::InitState(SeedDrawingOne);
    ASSERT_EQ(engine::Random::Value(), 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Device().ClearCalls();
        engine::Debug::ClearCaptured();
        if (c.idp)
            LogIn(*c.idp, c.newUser);
        else
            login->loginData = nullptr;
        // Seeded after the login and anew for each case, so the decision gets the first draw
        // whatever ran before it.
        engine::Random::InitState(c.seed);
        // The cool-down is static and would otherwise carry over from the case before.
        IntersitalCD::canShowInterstitial = c.coolDown;
        Device().SetAnswer("glimwick_isPreLoadIntersititialAd", c.ready);

        Heard heard;
        mgr->ShowGameEndInterstitialAd(heard.Callback());
        if (!c.shown) {
            // A refusal answers at once and shows and counts nothing.
            EXPECT_EQ(heard.result, false);
            EXPECT_EQ(Device().CallCount("glimwick_showInterstitialAd"), 0u);
            EXPECT_TRUE(Events().empty());
            continue;
        }
        EXPECT_EQ(Texts("glimwick_showInterstitialAd"), (std::vector<std::string>{"gameover_fs_close"}));
        // Whatever the placement, the close-panel one is asked for.
        EXPECT_EQ(Texts("glimwick_isPreLoadIntersititialAd"), (std::vector<std::string>{"Interstitial_fs_close"}));
        EXPECT_EQ(Events(),
                  (std::vector<std::string>{c.newUser ? "new_user_interstitial_ad_show" : "interstitial_ad_show"}));
        // The show itself does not answer; the result waits for the device's callback, which needs
        // frames to arrive.
        EXPECT_FALSE(heard.result);
        Frames(2);
        EXPECT_EQ(heard.result, true);
    }
    IntersitalCD::canShowInterstitial = 0;
    // With IDP 0 the refusal is logged without any draw, unlike the next one, whose line names the
    // number drawn.
    LogIn(0);
    mgr->ShowClosePanelInterstitialAd();
    EXPECT_TRUE(support::CapturedContains("[ChannelMgr]CanShowInterstitial 不显示插屏 IDP:0 probability:0"));
    // IDP 50 gives a chance of 0.5; the draw of 1 is not below it, so the line ends in False.
    LogIn(50);
    engine::Random::InitState(SeedDrawingOne);
    mgr->ShowClosePanelInterstitialAd();
    EXPECT_TRUE(
        support::CapturedContains("[ChannelMgr]CanShowInterstitial probability:0.5 randomSeed:1 是否显示插屏False"));
}

// Every other condition for a show is met here, so the cool-down alone decides.
TEST_F(AdPolicyTest, TheCoolDownRunsDownByScaledTimeOnly) {
    LogIn(100);
    engine::Random::InitState(1);
    Frames();
    IntersitalCD::canShowInterstitial = 3;
    // At scale 0 five seconds pass without taking anything off the 3 that were set.
    engine::Time::SetTimeScale(0);
    Seconds(5);
    EXPECT_FLOAT_EQ(IntersitalCD::canShowInterstitial, 3);
    EXPECT_FALSE(ChannelMgr::CanShowInterstitialByClient());
    engine::Time::SetTimeScale(1);
    // Leaves about 0.1 of the 3 seconds, still enough to refuse.
    Seconds(2.9);
    Heard refused;
    mgr->ShowClosePanelInterstitialAd(refused.Callback());
    EXPECT_EQ(refused.result, false);
    // In total 3.1 scaled seconds have now passed, so the cool-down has run out.
    Seconds(0.2);
    EXPECT_TRUE(ChannelMgr::CanShowInterstitialByClient());
    mgr->ShowClosePanelInterstitialAd();
    // A single entry also proves that the refused request showed nothing.
    EXPECT_EQ(Texts("glimwick_showInterstitialAd"), (std::vector<std::string>{"Interstitial_fs_close"}));
}

TEST_F(AdPolicyTest, TheGameBackPlacementLoadsAgainOnAnyResultBeforeItsCallbackHears) {
    LogIn(0);
    std::vector<size_t> preloadsWhenHeard;
    // Records how many loads had been asked for at the moment the callback ran, which is what
    // shows the order of the two.
    const auto heard = [&](bool) { preloadsWhenHeard.push_back(Device().CallCount("glimwick_preLoadInterstitialAd")); };
    mgr->ShowRWGameBackInterstitialAd(heard);
    // IDP 0 refuses at once, and the load is already counted when the callback hears of it.
    EXPECT_EQ(preloadsWhenHeard, (std::vector<size_t>{1}));
    // Without a callback the placement still loads again; this is the second load, missing from
    // the recorded list.
    mgr->ShowRWGameBackInterstitialAd();
    LogIn(100);
    engine::Random::InitState(1);
    mgr->ShowRWGameBackInterstitialAd(heard);
    EXPECT_EQ(Texts("glimwick_showInterstitialAd"), (std::vector<std::string>{"interstitial_game_back"}));
    Frames(2);
    // The shown ad makes the third load, again before its callback: 1 from the refusal, then 3.
    EXPECT_EQ(preloadsWhenHeard, (std::vector<size_t>{1, 3}));
    EXPECT_EQ(Texts("glimwick_preLoadInterstitialAd"), std::vector<std::string>(3, "interstitial_game_back"));
}

// The refusal path of a rewarded video: nothing is shown and no wait window opens, but a load is
// started so that a later try can succeed.
TEST_F(AdPolicyTest, AVideoThatIsNotReadyLoadsOneAndAnswersFalseAtOnce) {
    Device().SetAnswer("glimwick_isPreLoadVideoAdSuccess", false);
    Heard heard;
    mgr->ShowRWVideoAd(heard.Callback(), "INGAME_ITEM");
    // Checked without running a frame, so the answer came from inside the call.
    EXPECT_EQ(heard.result, false);
    EXPECT_EQ(AdsConst::Video_AdId, "INDEX_REWARD");
    EXPECT_EQ(Texts("glimwick_preLoadVideoAd"), (std::vector<std::string>{"INDEX_REWARD"}));
    EXPECT_EQ(tips, (std::vector<std::string>{"Watch video loading, Please try again."}));
    EXPECT_TRUE(waitOpens.empty());
    EXPECT_EQ(Device().CallCount("glimwick_showVideoAd"), 0u);
    // An empty callback is never called.
    mgr->ShowRWVideoAd(nullptr, "INGAME_ITEM");
    // The second request loads again and is otherwise silent, which also shows that an empty
    // callback does no harm on this path.
    EXPECT_EQ(Device().CallCount("glimwick_preLoadVideoAd"), 2u);
}

// Follows one video from request to reward, for an old and a new player; the two differ only in
// the prefix of their event names.
TEST_F(AdPolicyTest, AReadyVideoWaitsShowsCountsAndHearsTrueOnceAfterItsReward) {
    for (const bool newUser : {false, true}) {
        SCOPED_TRACE(newUser);
        LogIn(0, newUser);
        // Both passes use the same manager and device, so the records are emptied to let each one
        // count from zero.
        Device().ClearCalls();
        waitOpens.clear();
        waitCloses = 0;
        int calls = 0;
        bool result = false;
        mgr->ShowRWVideoAd(
            [&](bool value) {
                ++calls;
                result = value;
            },
            "INGAME_RESTART");
        ASSERT_EQ(waitOpens.size(), 1u);
        EXPECT_FLOAT_EQ(waitOpens[0]->waitTime, 5);
        EXPECT_EQ(Texts("glimwick_showVideoAd"), (std::vector<std::string>{"INDEX_REWARD"}));
        const std::string prefix = newUser ? "new_user_" : "";
        // The play is counted when the show is asked for; the completion appears only after the
        // reward.
        EXPECT_EQ(Events(), (std::vector<std::string>{prefix + "video_ad_play:INGAME_RESTART"}));
        EXPECT_EQ(calls, 0);
        // The device opens, rewards and closes the video; the answers arrive a frame later.
        Frames(2);
        // Both the reward and the close arrive, yet the callback is called once: the reward uses
        // it up.
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(result);
        // One close each for the opened, rewarded and closed callbacks. Closing the wait window is
        // therefore repeated and has to be harmless when it is already closed.
        EXPECT_EQ(waitCloses, 3);
        EXPECT_EQ(Events(),
                  (std::vector<std::string>{prefix + "video_ad_play:INGAME_RESTART", prefix + "video_ad_complete"}));
        // The wait window's time-out shows the failure tip.
        tips.clear();
        // Runs the time-out by hand instead of letting the five seconds pass.
        waitOpens[0]->action();
        EXPECT_EQ(tips, (std::vector<std::string>{"Watching video failed, Please try again."}));
    }
}

// Sends chosen callbacks for a video that has been asked for and checks what each does to the
// pending result, the wait window, the tips and the loading.
TEST_F(AdPolicyTest, TheVideoCallbacksDecideThePendingResult) {
    struct Case {
        std::vector<std::string> callbacks;
        std::optional<bool> result;
        int waitCloses;
        std::vector<std::string> tips;
        size_t preloads;
    };
    // Loading news and clicks change nothing, and opening only closes the wait window. A failed
    // load answers false, shows the tip and loads again. A close alone also answers false, but
    // after a reward it must not answer a second time, so the last row stays true with two closes
    // of the window.
    const Case cases[] = {
        {{"onVideoAdLoadStart", "onVideoAdLoaded", "onVideoAdClick"}, std::nullopt, 0, {}, 0},
        {{"onVideoAdOpen"}, std::nullopt, 1, {}, 0},
        {{"onVideoAdFaiToLoaded"}, false, 1, {"Watching video failed, Please try again."}, 1},
        {{"onVideoAdClosed"}, false, 1, {}, 0},
        {{"onVideoAdRewarded", "onVideoAdClosed"}, true, 2, {}, 0},
    };
    // Stops the device from playing the video by itself, so only the callbacks of the case arrive.
    Device().ClearReactions();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callbacks.front());
        Device().ClearCalls();
        waitCloses = 0;
        tips.clear();
        Heard heard;
        mgr->ShowRWVideoAd(heard.Callback(), "DAILY_X2");
        for (const std::string& callback : c.callbacks)
            Device().SendCallback(callback, "INDEX_REWARD");
        // Callbacks from the device are handled on a later frame, not inside SendCallback.
        Frames(2);
        EXPECT_EQ(heard.result, c.result);
        EXPECT_EQ(waitCloses, c.waitCloses);
        EXPECT_EQ(tips, c.tips);
        EXPECT_EQ(Device().CallCount("glimwick_preLoadVideoAd"), c.preloads);
        // What is still pending hears the next result that comes.
        mgr->videoAdCallBack = nullptr;
    }
}

// The manager keeps one pending video callback, so a second request replaces the first instead of
// queuing behind it.
TEST_F(AdPolicyTest, OfTwoVideosStartedBeforeEitherReturnsOnlyTheSecondHears) {
    Device().ClearReactions();
    Heard first;
    Heard second;
    mgr->ShowRWVideoAd(first.Callback(), "LUCKY_SPIN");
    mgr->ShowRWVideoAd(second.Callback(), "VIDEO_CHEST");
    // Both videos run to their end. The first reward answers the second request, and the later
    // callbacks find nothing left to call; Heard would fail on a repeated answer.
    for (const char* callback : {"onVideoAdRewarded", "onVideoAdClosed", "onVideoAdRewarded", "onVideoAdClosed"})
        Device().SendCallback(callback, "INDEX_REWARD");
    Frames(2);
    EXPECT_FALSE(first.result);
    EXPECT_EQ(second.result, true);
    // A show with an empty callback leaves nothing to call.
    mgr->ShowRWVideoAd(nullptr, "");
    Frames(2);
    // The empty callback took the place of whatever was stored, so the slot stays empty.
    EXPECT_FALSE(mgr->videoAdCallBack);
}

TEST_F(AdPolicyTest, TheDefaultChannelAnswersAFrameLater) {
    // Replaces the Android channel with the base one, which answers by itself without any device.
    Channel::Init(std::make_shared<BaseChannel>());
    LogIn(100);
    engine::Random::InitState(1);
    Heard interstitial;
    mgr->ShowClosePanelInterstitialAd(interstitial.Callback());
    Heard video;
    mgr->ShowRWVideoAd(video.Callback(), "INGAME_LEVELCHEST");
    EXPECT_FALSE(interstitial.result);
    EXPECT_FALSE(video.result);
    Frames(1);
    // The default channel's video reports only its reward (206).
    EXPECT_EQ(interstitial.result, true);
    EXPECT_EQ(video.result, true);
    EXPECT_EQ(waitOpens.size(), 1u);
    // Only the reward is reported, with no open or close around it, so the wait window is closed
    // once and not three times.
    EXPECT_EQ(waitCloses, 1);
    // Neither the ads nor their events reached the Android side.
    EXPECT_TRUE(Device().Calls().empty());
}

// Follows the timer that looks for the next video, first without a listener and then with one. The
// two differ in when the timer stops, so the times below depend on each other.
TEST_F(AdPolicyTest, TheReadinessLoopAsksEveryFiveSecondsUntilAVideoIsReady) {
    ASSERT_TRUE(mgr->videoAdCheckTimer);
    EXPECT_FALSE(mgr->videoAdCheckTimer->isActive);
    // A video closes while no next one is ready: the loop starts.
    Device().SetAnswer("glimwick_isPreLoadVideoAdSuccess", false);
    // The close asks whether a next video is ready; the answer is no, so it loads one and starts
    // the timer.
    Device().SendCallback("onVideoAdClosed", "INDEX_REWARD");
    Frames(2);
    EXPECT_TRUE(mgr->videoAdCheckTimer->isActive);
    EXPECT_EQ(Device().CallCount("glimwick_preLoadVideoAd"), 1u);
    // Slightly more than the interval, so that the first tick has surely run. It asks a second
    // time and loads a second time.
    Seconds(5.1);
    EXPECT_EQ(Device().CallCount("glimwick_isPreLoadVideoAdSuccess"), 2u);
    EXPECT_EQ(Device().CallCount("glimwick_preLoadVideoAd"), 2u);
    // Ready: the next tick finds it so and the loop stops on the one after.
    Device().SetAnswer("glimwick_isPreLoadVideoAdSuccess", true);
    Seconds(5);
    EXPECT_TRUE(mgr->isVideoAdFinish);
    // Without a listener the tick that finds the video only sets isVideoAdFinish and leaves the
    // timer running.
    EXPECT_TRUE(mgr->videoAdCheckTimer->isActive);
    Seconds(5);
    EXPECT_FALSE(mgr->videoAdCheckTimer->isActive);
    // Still 3: the last tick saw the flag and stopped without asking the device again.
    EXPECT_EQ(Device().CallCount("glimwick_isPreLoadVideoAdSuccess"), 3u);

    // A bound listener hears the state at once and the loop's news, which stops it at once.
    std::vector<bool> states;
    // Cleared so that the search can start over for the bound listener.
    mgr->isVideoAdFinish = false;
    Device().SetAnswer("glimwick_isPreLoadVideoAdSuccess", false);
    mgr->StartBindVideoAdState([&](bool ready) { states.push_back(ready); });
    EXPECT_EQ(states, (std::vector<bool>{false}));
    // Binding while no video is ready starts the timer by itself; no close is needed.
    EXPECT_TRUE(mgr->videoAdCheckTimer->isActive);
    Device().SetAnswer("glimwick_isPreLoadVideoAdSuccess", true);
    Seconds(5.1);
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
    // With a listener the timer stops in the same tick that brings the news, one interval earlier
    // than above.
    EXPECT_FALSE(mgr->videoAdCheckTimer->isActive);
    mgr->StartBindVideoAdState([&](bool ready) { states.push_back(ready); });
    EXPECT_EQ(states, (std::vector<bool>{false, true, true}));
    mgr->EndBindVideoAdState();
    EXPECT_FALSE(mgr->onVideoAdStateFunc);
}

// One kind of ad event is built by the manager and goes both to the server and to the analytics;
// the other comes ready-made from the Android side.
TEST_F(AdPolicyTest, AdEventsGoToTheServerAndToTheAnalytics) {
    mgr->SendAdEvent("interstitial", "impression", "gameover_fs_close");
    ASSERT_EQ(SentOf("C2S_ad_event").size(), 1u);
    // Compared as text, so the order of the fields counts too. The placement fills both id and
    // name.
    EXPECT_EQ(SentOf("C2S_ad_event")[0]["data"].dump(),
              R"({"sdk":"Dravent","type":"interstitial","id":"gameover_fs_close","name":"gameover_fs_close",)"
              R"("event":"impression"})");
    EXPECT_EQ(Events(), (std::vector<std::string>{"interstitial_sdk_impression:Dravent"}));
    EXPECT_TRUE(support::CapturedContains("[ChannelMgr]SendAdEvent:interstitial_sdk_impression | Dravent"));

    // The Android side's own ad event goes out as it came; a text that is no record sends nothing.
    const std::string body = R"({"sdk":"Other","type":"video","id":"p1","name":"Placement","event":"click"})";
    Device().SendCallback("onAdEvent", body);
    Device().SendCallback("onAdEvent", "not json");
    Frames(2);
    ASSERT_EQ(SentOf("C2S_ad_event").size(), 2u);
    // The record is passed on with its own sdk, name and field order, not rebuilt from the
    // manager's values.
    EXPECT_EQ(SentOf("C2S_ad_event")[1]["data"].dump(), body);
    // Exactly one line: the valid record logs no error, and the bad one logs one without its text.
    EXPECT_EQ(
        support::ErrorLines(),
        (std::vector<std::string>{"[ChannelMgr]OnAdEvent: the ad event is not an ad event record; nothing is sent"}));
}

}  // namespace
}  // namespace channel_test
