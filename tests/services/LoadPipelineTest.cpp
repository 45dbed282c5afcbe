/*
 * Drives the preload pipeline through the frame loop and checks how loads are spread over frames,
 * when the callbacks fire, which calls are refused and what an unload takes out of the cache. A
 * test starts a preload directly or from inside a frame, steps frames, then reads callback counts,
 * the captured log and the resource cache. The pipeline is one shared instance that runs one
 * preload at a time, so a preload needs enough frames to end before the next can start. The last
 * test makes random calls, many of them from inside the callbacks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "services/res/AssetLoader.h"
#include "tests/services/ResTestSupport.h"

namespace res_test {
namespace {

using ::testing::ElementsAre;

// Numbers the paths from the given start: Entries(2, 2) holds Data/Entry2 and Data/Entry3. A count
// of 0 gives an empty set, not null.
std::shared_ptr<AssetTypeDict> Entries(int from, int count, UAssetType type = UAssetType::TextAsset) {
    auto set = std::make_shared<AssetTypeDict>();
    for (int i = from; i < from + count; ++i)
        set->try_emplace("Data/Entry" + std::to_string(i), type);
    return set;
}

class PipelineTest : public ResTest {
protected:
    LoadPipelineMgr& Pipeline() { return LoadPipelineMgr::Instance(); }

    // Runs `call` inside the next frame's update step, as a scene's completion does.
    void InFrame(std::function<void()> call) {
        // The hook may be called again on later frames, so the call sits in a shared slot that the
        // first run empties.
        auto pending = std::make_shared<std::function<void()>>(std::move(call));
        theEngine->AddFrameHook(engine::FramePhase::Update, [pending] {
            if (*pending) {
                // A moved-from std::function is left in an unspecified state, so the slot is set
                // to null explicitly. Doing that before run() also means the call cannot be
                // started a second time while it is still running.
                auto run = std::move(*pending);
                *pending = nullptr;
                run();
            }
        });
        // The frame is stepped here, so the call has been made when InFrame returns and a test
        // counts its frames from that point.
        Frames(1);
    }
};

TEST_F(PipelineTest, AnEmptySetCompletesInsideTheCallAndCanBeStartedAgain) {
    // A null set and an empty one must behave alike.
    for (const auto& set : {std::shared_ptr<AssetTypeDict>(), std::make_shared<AssetTypeDict>()}) {
        engine::Debug::ClearCaptured();
        int completions = 0;
        int progress = 0;
        // With nothing to load, completion fires within PreLoad and progress does not fire. The id
        // is not kept, which lets the second pass use 1 again.
        Pipeline().PreLoad(
            1, std::make_shared<AssetLoader>(), set, [&](int32_t, int32_t) { ++progress; }, [&] { ++completions; });
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(progress, 0);
        EXPECT_FALSE(Pipeline().IsRegistered(1));
        // The current id stays 0, and the log lines below carry that 0 rather than the id passed
        // in.
        EXPECT_EQ(Pipeline().GetCurrPreLoadId(), 0);
        EXPECT_THAT(engine::Debug::CapturedLines(),
                    ElementsAre("[LoadPipelineMgr]PreLoad: 0", "[LoadPipelineMgr]AllPreLoadComplete: 0"));
    }
}

TEST_F(PipelineTest, TwelveEntriesAreIssuedFiveAFrameStartingOneFrameAfterTheCall) {
    auto loader = std::make_shared<AssetLoader>();
    std::vector<std::pair<int32_t, int32_t>> progress;
    int completions = 0;
    // Starting inside an update step pins the timing: the frame of the call issues nothing, and
    // the next three issue 5, 5 and 2 entries.
    InFrame([&] {
        Pipeline().PreLoad(
            7, loader, Entries(0, 12), [&](int32_t c, int32_t t) { progress.emplace_back(c, t); },
            [&] { ++completions; });
    });
    EXPECT_TRUE(loader->LoadedPaths().empty());
    std::vector<size_t> issued;
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        issued.push_back(loader->LoadedPaths().size());
    }
    EXPECT_EQ(issued, (std::vector<size_t>{5, 10, 12}));
    // Index 5 opens the second batch and shows that entries go out in insertion order. Sorted by
    // text, Entry10 and Entry11 would come before Entry2, and index 5 would hold Entry3.
    EXPECT_EQ(loader->LoadedPaths()[5], "Data/Entry5");
    // Everything has been issued by now, but the preload counts as running until its loads have
    // completed.
    EXPECT_TRUE(Pipeline().IsPreLoading());
    Frames(4);
    EXPECT_EQ(completions, 1);
    // Progress fires once for each entry and already counts that entry, so it runs from 1 to 12.
    // The size is asserted first because front() and back() need a filled vector.
    ASSERT_EQ(progress.size(), 12u);
    EXPECT_EQ(progress.front(), std::make_pair(1, 12));
    EXPECT_EQ(progress.back(), std::make_pair(12, 12));
    EXPECT_FALSE(Pipeline().IsPreLoading());
    // Unlike an empty set, a finished preload stays registered and current until it is unloaded.
    EXPECT_TRUE(Pipeline().IsRegistered(7));
    EXPECT_EQ(Pipeline().GetCurrPreLoadId(), 7);
    EXPECT_TRUE(support::CapturedContains("[LoadPipelineMgr]AllPreLoadComplete: 7"));
    EXPECT_TRUE(Res().HasCache("Data/Entry11"));
}

TEST_F(PipelineTest, ABusyPipelineAndARepeatedIdAreRefused) {
    auto loader = std::make_shared<AssetLoader>();
    int completions = 0;
    Pipeline().PreLoad(1, loader, Entries(0, 2), nullptr, [&] { ++completions; });
    engine::Debug::ClearCaptured();
    // The first preload is still running, so this one is refused. Its callback would add 100,
    // which makes a wrongly accepted call stand out in the count.
    Pipeline().PreLoad(2, loader, Entries(2, 2), nullptr, [&] { completions += 100; });
    EXPECT_THAT(Errors(), ElementsAre("[LoadPipelineMgr]Error:PreLoading Now"));
    Frames(6);
    EXPECT_EQ(completions, 1);
    engine::Debug::ClearCaptured();
    // The pipeline is idle again, but id 1 is still registered. The refusal applies even to an
    // empty set, so the id is checked before the shortcut for empty sets.
    Pipeline().PreLoad(1, loader, std::make_shared<AssetTypeDict>(), nullptr, [&] { completions += 100; });
    EXPECT_THAT(Errors(), ElementsAre("[LoadPipelineMgr]Error:Repeat PreLoad 1"));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Pipeline().IsRegistered(2));
}

TEST_F(PipelineTest, UnloadingRemovesExactlyWhatThePreloadCached) {
    // Entry0 is cached before the preload starts, so the loader is asked only for Entry1 and
    // Entry2.
    Res().AddCache("Data/Entry0", Res().SyncLoadTextAsset("Data/Entry0"));
    auto loader = std::make_shared<AssetLoader>();
    int completions = 0;
    Pipeline().PreLoad(1, loader, Entries(0, 3), nullptr, [&] { ++completions; });
    Frames(6);
    ASSERT_EQ(completions, 1);
    EXPECT_EQ(loader->LoadedPaths(), (std::vector<std::string>{"Data/Entry1", "Data/Entry2"}));
    engine::Debug::ClearCaptured();
    Pipeline().UnloadPreLoad(1);
    // Id 9 was never preloaded; unloading it changes nothing and logs no error.
    Pipeline().UnloadPreLoad(9);
    // Entry0 stays because the preload did not put it there. The two entries it loaded are gone,
    // and the loader's own list is emptied as well.
    EXPECT_EQ(Res().GetCacheAssetsInfo(), (std::vector<std::string>{"Data/Entry0"}));
    EXPECT_TRUE(loader->LoadedPaths().empty());
    EXPECT_FALSE(Pipeline().IsRegistered(1));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PipelineTest, AFullyCachedSetCompletesInTheFrameThatIssuesItAndUnloadsNothing) {
    const auto set = Entries(0, 4);
    for (const auto& [path, type] : *set)
        Res().AddCache(path, Res().SyncLoadTextAsset(path));
    int completions = 0;
    // The call's own frame issues nothing. On the next one the four entries are found in the
    // cache, so there is no load to wait for and issue and completion share a frame.
    InFrame([&] { Pipeline().PreLoad(3, std::make_shared<AssetLoader>(), set, nullptr, [&] { ++completions; }); });
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(completions, 1);
    Pipeline().UnloadPreLoad(3);
    // The preload added none of the four entries, so unloading it removes none.
    EXPECT_EQ(Res().GetCacheAssetsInfo().size(), 4u);
}

TEST_F(PipelineTest, ThePermanentSetAndBadKinds) {
    int permanent = 0;
    // An empty permanent set also completes inside the call.
    Pipeline().LoadPermanentAssets(AssetTypeDict{}, [&] { ++permanent; });
    EXPECT_EQ(permanent, 1);
    EXPECT_TRUE(support::CapturedContains("[LoadPipelineMgr]AllLoadPermanentComplete"));

    // An entry of a kind no loader accepts is logged and counted, so its set still completes and the next preload
    // is accepted.
    auto set = Entries(0, 1);
    set->try_emplace("Data/Entry1", UAssetType::Generic);
    set->try_emplace("Data/Entry2", static_cast<UAssetType>(42));
    int completions = 0;
    engine::Debug::ClearCaptured();
    Pipeline().PreLoad(1, std::make_shared<AssetLoader>(), set, nullptr, [&] { ++completions; });
    Frames(6);
    EXPECT_EQ(completions, 1);
    // The message prints the kind as a number, so Generic shows up as 0.
    EXPECT_THAT(Errors(), ElementsAre("[LoadPipelineMgr]Error:Unloadable Asset Type 0 Of Data/Entry1",
                                      "[LoadPipelineMgr]Error:Unloadable Asset Type 42 Of Data/Entry2"));
    EXPECT_FALSE(Res().HasCache("Data/Entry1"));
    // A new id is needed, since id 1 stays registered after its preload completed.
    Pipeline().PreLoad(2, std::make_shared<AssetLoader>(), Entries(3, 1), nullptr, [&] { ++completions; });
    Frames(6);
    EXPECT_EQ(completions, 2);
}

// Progress and completion callbacks start, refuse and unload preloads from inside the pipeline's own steps.
TEST_F(PipelineTest, CallbacksThatReenterThePipelineEndEveryPreloadOnce) {
    // The seed differs from run to run. The trace prints it with a failure, so the same sequence
    // can be replayed by fixing the seed here.
    const uint32_t seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::map<int32_t, int> completions;  // accepted preload id -> completions
    int32_t nextId = 1;
    // Declared before it is assigned because the lambda calls itself, through a reference, from
    // the callbacks it hands out.
    std::function<void()> act;
    act = [&] {
        switch (random() % 4) {
            case 0:
            case 1: {
                const int32_t id = nextId++;
                const int from = static_cast<int>(random() % 10);
                // Sets hold 0 to 2 entries, so those that complete inside PreLoad turn up too. The
                // paths run from Data/Entry0 to at most Data/Entry10.
                auto set = Entries(from, static_cast<int>(random() % 3));
                if (random() % 4 == 0)
                    set->try_emplace("Bad" + std::to_string(id), UAssetType::Generic);
                // Read before the call, because PreLoad may change the state. Ids are not reused,
                // so a busy pipeline is the reason for refusal that matters here.
                const bool accepted = !Pipeline().IsPreLoading();
                // The zero has to be stored before PreLoad: an empty set completes inside the
                // call, and storing it afterwards would wipe out that completion.
                if (accepted)
                    completions[id] = 0;
                Pipeline().PreLoad(
                    id, std::make_shared<AssetLoader>(), set,
                    [&](int32_t, int32_t) {
                        if (random() % 3 == 0)
                            act();
                    },
                    [&, id] {
                        // The id is captured by copy because the local variable is gone when a
                        // later frame completes the preload.
                        ++completions[id];
                        if (random() % 2 == 0)
                            act();
                    });
                break;
            }
            case 2:
                // Picks from 0 to nextId - 1, so the id can belong to a running, finished or
                // refused preload, or to none. nextId starts at 1, which keeps the divisor above
                // zero.
                Pipeline().UnloadPreLoad(static_cast<int32_t>(random() % nextId));
                break;
            default:
                // These paths overlap those of the preloads, so an entry can appear in the cache
                // while a preload of it is under way.
                Res().AddCache("Data/Entry" + std::to_string(random() % 12), nullptr);
                break;
        }
    };
    for (int round = 0; round < 200; ++round) {
        act();
        Frames(1);
    }
    // Gives a preload that is still running time to end before the counts are read.
    Frames(10);
    EXPECT_FALSE(Pipeline().IsPreLoading());
    // A count of 0 would be a lost completion, and 2 a repeated one.
    for (const auto& [id, count] : completions)
        EXPECT_EQ(count, 1) << "preload " << id;
}

}  // namespace
}  // namespace res_test
