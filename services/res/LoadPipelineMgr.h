#pragma once
// Loads whole asset sets a few entries per frame and puts every result in the persistent cache: the permanent set
// once at start-up through the shared loader, and each scene's preload set under its preload id through the
// scene's loader (unloaded again when the scene is left). One preload runs at a time.
//
// Loads still in flight reach the manager through its generation, so one ending after the manager was disposed
// touches nothing.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/mgr/BaseMgr.h"
#include "platform/engine/Routine.h"
#include "services/res/ResLoadDefine.h"
#include "services/res/UAssetType.h"

class AssetLoader;

using VoidPreLoadDelegate = std::function<void(int32_t curCount, int32_t totalCount)>;

class LoadPipelineMgr : public BaseMgr<LoadPipelineMgr> {
public:
    using AssetSet = std::shared_ptr<const AssetTypeDict>;

    void New() override;
    // The base's Init, then the pacing number: 5 entries issued per frame.
    void Init() override;
    // Loads the set under the id through the loader; see the class comment. A missing or empty set completes
    // inside the call without registering the id. Refused with an error while a preload runs or while the id is
    // registered (its completion then never runs).
    void PreLoad(int32_t preLoadId, std::shared_ptr<AssetLoader> loader, AssetSet preLoadAssetDict,
                 VoidPreLoadDelegate onPreLoadCB, std::function<void()> onPreLoadComplete);
    // For a registered id: the loader's ClearCache, then its Release, then the id is forgotten.
    void UnloadPreLoad(int32_t preLoadId);
    int32_t GetCurrPreLoadId() const { return currPreLoadId; }
    void LoadPermanentAssets(const AssetTypeDict& assets, std::function<void()> onAllLoadPermanentComplete);
    // The base's Dispose, then the registered loaders are forgotten.
    void Dispose() override;

    bool IsPreLoading() const { return isPreLoading; }
    bool IsRegistered(int32_t preLoadId) const { return preLoaderDic.contains(preLoadId); }
    int32_t FrameMaxLoadCount() const { return frameMaxLoadCount; }
    void SetFrameMaxLoadCount(int32_t value) { frameMaxLoadCount = value; }

private:
    // Whether the routine waits for the end of a frame before issuing entry `index`.
    static bool ShouldWait(int32_t frameMaxLoadCount, int32_t index);
    // The live manager of that generation, or null.
    static LoadPipelineMgr* Live(uint64_t generation);
    // An entry of a kind outside 1 to 13 is logged and counted as delivered with nothing.
    static bool CheckEntryType(const std::string& path, UAssetType type);
    // Issues one entry of a set; the manager is the live one of the walk's generation.
    using IssueEntry = std::function<void(LoadPipelineMgr& self, const std::string& path, UAssetType type)>;
    // Walks `set` at the manager's pace (an end-of-frame wait first, then the frame waits of `ShouldWait`) and
    // ends as soon as the manager of `generation` is gone.
    static engine::Routine PacedWalk(uint64_t generation, AssetSet set, IssueEntry issue);
    static engine::Routine PreLoadRoutine(uint64_t generation, std::shared_ptr<AssetLoader> loader, AssetSet set);
    static engine::Routine LoadPermanentRoutine(uint64_t generation, AssetSet set);
    // An entry of a bad kind counts without entering the cache, so a later load of its path still reads it.
    void OnPreLoadEntry(const std::string& path, const UAsset& asset, bool isCached);
    void OnPermanentEntry(const std::string& path, const UAsset& asset, bool isCached);
    void PreLoadComplete();
    void LoadPermanentComplete();
    static void StartRoutine(engine::Routine routine);

    static inline uint64_t s_nextGeneration = 1;

    uint64_t generation = 0;
    std::unordered_map<int32_t, std::shared_ptr<AssetLoader>> preLoaderDic;
    bool isPreLoading = false;
    AssetSet preLoadAssetDict;
    int32_t totalPreLoadCount = 0;
    int32_t preLoadCompleteCount = 0;
    int32_t frameMaxLoadCount = 5;
    VoidPreLoadDelegate onPreLoadCB;
    std::function<void()> onPreLoadComplete;
    int32_t currPreLoadId = 0;
    int32_t loadPermanentCompleteCount = 0;
    int32_t totalLoadPermanentCount = 0;
    std::function<void()> onAllLoadPermanentComplete;
};
