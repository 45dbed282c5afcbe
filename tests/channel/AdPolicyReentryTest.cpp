// Ads asked for from inside the answers of earlier ones: random shows, binds, banner switches and device
// callbacks, each possibly done by a callback while it is being called.
#include <functional>
#include <map>
#include <random>

#include "platform/engine/Random.h"
#include "tests/channel/ChannelMgrFixture.h"

namespace channel_test {
namespace {

// Plays random ad operations against one manager. Act picks an operation, and the callbacks it
// passes come from Answered, which may call Act again, so new requests arrive while an earlier
// answer is still being delivered.
class AdPolicyReentryTest : public ChannelMgrTest {
protected:
    // A video or interstitial callback that counts its calls and may act again from inside.
    ChannelMgr::BoolCallback Answered(int depth) {
        // The number is taken when the callback is made, not when it is called, so an unanswered
        // one leaves no entry in calls.
        const int id = nextId++;
        return [this, id, depth](bool) {
            ++calls[id];
            // Bounds the nesting: a callback made at depth 0 acts at depth 1, and so on up to 3,
            // where callbacks only count.
            if (depth < 3 && Roll(2))
                Act(depth + 1);
        };
    }
    // Roll(3) draws 0, 1 or 2 and is true for 0, one time in three.
    bool Roll(int oneIn) { return std::uniform_int_distribution<int>(0, oneIn - 1)(random) == 0; }

    void Act(int depth) {
        static const char* const callbacks[] = {"onInterstitialAdClose", "onVideoAdFaiToLoaded", "onVideoAdOpen",
                                                "onVideoAdRewarded", "onVideoAdClosed"};
        switch (std::uniform_int_distribution<int>(0, 9)(random)) {
            case 0:
                mgr->ShowRWVideoAd(Answered(depth), "LABEL");
                break;
            case 1:
                mgr->ShowClosePanelInterstitialAd(Answered(depth));
                break;
            case 2:
                mgr->ShowRWGameBackInterstitialAd(Answered(depth));
                break;
            case 3:
                mgr->StartBindVideoAdState([this, depth](bool) {
                    if (depth < 3 && Roll(4))
                        Act(depth + 1);
                });
                break;
            case 4:
                mgr->EndBindVideoAdState();
                break;
            case 5:
                Roll(2) ? ChannelMgr::ShowRWBanner() : ChannelMgr::HideRWBanner();
                break;
            case 6:
                Device().SendCallback(callbacks[std::uniform_int_distribution<int>(0, 4)(random)], "INDEX_REWARD");
                break;
            case 7:
                Device().SetAnswer("glimwick_isPreLoadVideoAdSuccess", Roll(2));
                Device().SetAnswer("glimwick_isPreLoadIntersititialAd", Roll(2));
                break;
            case 8:
                mgr->RefreshVideoAdState();
                break;
            default:
                mgr->ShowRWVideoAd(nullptr, "");
                break;
        }
    }

    // A fixed seed, so a failing sequence comes back on the next run.
    std::mt19937 random{20240611};
    int nextId = 0;
    std::map<int, int> calls;
};

TEST_F(AdPolicyReentryTest, EveryAnswerIsHeardAtMostOnceWhateverTheCallbacksDo) {
    LogIn(60);
    engine::Random::InitState(7);
    AppGlobal::IsLoginSucceed = true;
    AppCommonVOStatic::ShowBanner = 1;
    for (int step = 0; step < 400; ++step) {
        Act(0);
        if (Roll(3))
            Frames(Roll(2) ? 1 : 2);
        if (step % 50 == 0)
            Seconds(5.1);
    }
    // Gives answers still on their way time to arrive before the counts are read.
    Seconds(11);
    ASSERT_GT(nextId, 50);
    int heard = 0;
    // Only callbacks that were called are in the map, so a count of 1 for each entry means at most
    // one call for every callback made.
    for (const auto& [id, count] : calls) {
        EXPECT_EQ(count, 1) << "callback " << id;
        heard += count;
    }
    EXPECT_GT(heard, 0);
}

}  // namespace
}  // namespace channel_test
