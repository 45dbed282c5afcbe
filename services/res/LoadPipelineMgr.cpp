/*
 * Runs two kinds of set load over one paced walk. PreLoad and LoadPermanentAssets store the total
 * and the completion, then start a routine that issues the entries. Each result comes back through
 * OnPreLoadEntry or OnPermanentEntry, which caches it and counts it, and the count that reaches
 * the total runs the completion. The two kinds keep separate counters and completions but share
 * the pace and the generation. New has to run before a load starts, because the routines and
 * callbacks capture the generation it assigns.
 */
#include "services/res/LoadPipelineMgr.h"

#include "framework/log/LogUtil.h"
#include "framework/routine/CoroutineMgr.h"
#include "services/engine/YieldConst.h"
#include "services/res/AssetLoader.h"
#include "services/res/ResMgr.h"

void LoadPipelineMgr::New() {
    // Numbers start at 1 and each New takes a fresh one, so a callback from an earlier life of the
    // manager does not match the present one.
    generation = s_nextGeneration++;
}

void LoadPipelineMgr::Init() {
    BaseMgr<LoadPipelineMgr>::Init();
    frameMaxLoadCount = 5;
}

LoadPipelineMgr* LoadPipelineMgr::Live(uint64_t generation) {
    if (!HasInstance())
        return nullptr;
    LoadPipelineMgr& mgr = Instance();
    // A disposed manager has generation 0, which New does not hand out from its counter starting
    // at 1, so a captured number fails to match even while the instance still exists.
    return mgr.generation == generation ? &mgr : nullptr;
}

// N = 0 waits before the first entry only (a plain "i mod 0" would divide by zero); N = -1 before every entry.
bool LoadPipelineMgr::ShouldWait(int32_t n, int32_t index) {
    if (n == 0)
        return index == 0;
    if (n == -1)
        return true;
    // With n = 5 the waits fall before entries 0, 5 and 10, so 12 entries go out in groups of 5, 5
    // and 2.
    return index % n == 0;
}

bool LoadPipelineMgr::CheckEntryType(const std::string& path, UAssetType type) {
    if (IsLoadableAssetType(type))
        return true;
    LogUtil::LogErrorFormat("[LoadPipelineMgr]Error:Unloadable Asset Type {0} Of {1}", static_cast<int32_t>(type),
                            path);
    return false;
}

void LoadPipelineMgr::StartRoutine(engine::Routine routine) {
    CoroutineMgr* routines = CoroutineMgr::Instance();
    if (!routines) {
        LogUtil::LogError("[LoadPipelineMgr]Error:No Routine Manager While Quitting");
        return;
    }
    routines->StartRoutine(std::move(routine));
}

void LoadPipelineMgr::PreLoad(int32_t preLoadId, std::shared_ptr<AssetLoader> loader, AssetSet set,
                              VoidPreLoadDelegate onProgress, std::function<void()> onComplete) {
    // Both refusals come before any member is written, so a refused call leaves the running
    // preload's completion, progress callback and counts as they were.
    if (isPreLoading) {
        LogUtil::LogError("[LoadPipelineMgr]Error:PreLoading Now");
        return;
    }
    if (preLoaderDic.contains(preLoadId)) {
        LogUtil::LogError("[LoadPipelineMgr]Error:Repeat PreLoad " + std::to_string(preLoadId));
        return;
    }
    LogUtil::Log("[LoadPipelineMgr]PreLoad: " + std::to_string(currPreLoadId));
    onPreLoadComplete = std::move(onComplete);
    // The completion is already stored here, because PreLoadComplete takes it from the member.
    // currPreLoadId keeps its earlier value on this path.
    if (!set || set->empty()) {
        PreLoadComplete();
        return;
    }
    currPreLoadId = preLoadId;
    isPreLoading = true;
    preLoadAssetDict = set;
    totalPreLoadCount = static_cast<int32_t>(set->size());
    onPreLoadCB = std::move(onProgress);
    preLoaderDic[preLoadId] = loader;
    StartRoutine(PreLoadRoutine(generation, std::move(loader), std::move(set)));
}

// The parameters are taken by value so that the coroutine frame owns them: the set and the issuing
// function must survive each wait. The function is static and finds the manager through Live,
// since the manager may be gone when the routine resumes.
engine::Routine LoadPipelineMgr::PacedWalk(uint64_t generation, AssetSet set, IssueEntry issue) {
    co_await YieldConst::WaitForEndOfFrame;
    int32_t index = 0;
    for (const auto& [path, type] : *set) {
        // Looked up again for every entry, because issuing the previous one may have run callbacks
        // that disposed the manager.
        LoadPipelineMgr* self = Live(generation);
        if (!self)
            co_return;
        if (ShouldWait(self->frameMaxLoadCount, index)) {
            co_await YieldConst::WaitForEndOfFrame;
            // The pointer from before the wait may be stale by now, so it is fetched anew before
            // use.
            self = Live(generation);
            if (!self)
                co_return;
        }
        ++index;
        issue(*self, path, type);
    }
}

engine::Routine LoadPipelineMgr::PreLoadRoutine(uint64_t generation, std::shared_ptr<AssetLoader> loader,
                                                AssetSet set) {
    // This is not a coroutine itself: it only builds the issuing function and returns the walk,
    // which keeps that function and, through it, the loader.
    return PacedWalk(
        generation, std::move(set),
        [generation, loader = std::move(loader)](LoadPipelineMgr& self, const std::string& path, UAssetType type) {
            if (!CheckEntryType(path, type)) {
                self.OnPreLoadEntry(path, nullptr, false);
                return;
            }
            // A loader its owner disposed meanwhile would never deliver: the entry counts, so the set
            // still ends.
            if (loader->IsDisposed()) {
                LogUtil::LogErrorFormat("[LoadPipelineMgr]Error:Loader Disposed Before {0}", path);
                self.OnPreLoadEntry(path, nullptr, false);
                return;
            }
            // Two plain pointers: the callback fits in the function object itself. The set outlives
            // every delivery of its entries, since the manager holds it until the last one.
            const std::string* entryPath = &path;
            loader->LoadTypeAsset(
                path, type,
                [generation, entryPath](const UAsset& asset) {
                    if (LoadPipelineMgr* live = Live(generation))
                        live->OnPreLoadEntry(*entryPath, asset, true);
                },
                false);
        });
}

void LoadPipelineMgr::OnPreLoadEntry(const std::string& path, const UAsset& asset, bool isCached) {
    // Entries that were refused count too, otherwise the total would not be reached. In a set of 3
    // with one bad kind, progress still reports 1, 2 and 3 of 3. The result is cached before the
    // completion runs, so the completion can rely on it being there.
    ++preLoadCompleteCount;
    if (isCached)
        ResMgr::Instance().AddCache(path, asset);
    if (onPreLoadCB)
        onPreLoadCB(preLoadCompleteCount, totalPreLoadCount);
    // This has to stay the last step: PreLoadComplete lets go of the set that `path` may point
    // into.
    if (preLoadCompleteCount == totalPreLoadCount)
        PreLoadComplete();
}

void LoadPipelineMgr::PreLoadComplete() {
    LogUtil::Log("[LoadPipelineMgr]AllPreLoadComplete: " + std::to_string(currPreLoadId));
    // Cleared before the completion runs, since a PreLoad started from inside it would otherwise
    // be refused. The loader stays registered under its id until UnloadPreLoad or Dispose.
    isPreLoading = false;
    preLoadCompleteCount = 0;
    preLoadAssetDict.reset();
    // Forgotten before the call: the completion may start the next preload with its own.
    const std::function<void()> complete = std::move(onPreLoadComplete);
    onPreLoadComplete = nullptr;
    if (complete)
        complete();
}

void LoadPipelineMgr::UnloadPreLoad(int32_t preLoadId) {
    const auto it = preLoaderDic.find(preLoadId);
    if (it == preLoaderDic.end())
        return;
    // The copy keeps the loader alive once its map entry is erased. The id is free before
    // ClearCache and Release run, and for a loader already disposed only the id is dropped.
    const std::shared_ptr<AssetLoader> loader = it->second;
    preLoaderDic.erase(it);
    if (loader && !loader->IsDisposed()) {
        loader->ClearCache();
        loader->Release();
    }
}

void LoadPipelineMgr::LoadPermanentAssets(const AssetTypeDict& assets, std::function<void()> onComplete) {
    LogUtil::Log("[LoadPipelineMgr]LoadPermanentAssets");
    onAllLoadPermanentComplete = std::move(onComplete);
    totalLoadPermanentCount = static_cast<int32_t>(assets.size());
    if (assets.empty()) {
        LoadPermanentComplete();
        return;
    }
    // The set is copied because the routine runs on after this call, when the caller's dictionary
    // may no longer exist.
    StartRoutine(LoadPermanentRoutine(generation, std::make_shared<const AssetTypeDict>(assets)));
}

engine::Routine LoadPipelineMgr::LoadPermanentRoutine(uint64_t generation, AssetSet set) {
    return PacedWalk(generation, std::move(set),
                     [generation](LoadPipelineMgr& self, const std::string& path, UAssetType type) {
                         if (!CheckEntryType(path, type)) {
                             self.OnPermanentEntry(path, nullptr, false);
                             return;
                         }
                         // The path is copied: the permanent set is this routine's own and ends with it.
                         ResMgr::Loader()->LoadTypeAsset(
                             path, type,
                             [generation, path](const UAsset& asset) {
                                 if (LoadPipelineMgr* live = Live(generation))
                                     live->OnPermanentEntry(path, asset, true);
                             },
                             false);
                     });
}

void LoadPipelineMgr::OnPermanentEntry(const std::string& path, const UAsset& asset, bool isCached) {
    ++loadPermanentCompleteCount;
    if (isCached)
        ResMgr::Instance().AddCache(path, asset);
    // As with preloads, refused entries are counted, so one bad kind does not hold back the
    // completion.
    if (loadPermanentCompleteCount == totalLoadPermanentCount)
        LoadPermanentComplete();
}

void LoadPipelineMgr::LoadPermanentComplete() {
    LogUtil::Log("[LoadPipelineMgr]AllLoadPermanentComplete");
    // The count is reset and the completion moved out before the call, so a load started from
    // inside the completion begins at zero and keeps its own callback.
    loadPermanentCompleteCount = 0;
    const std::function<void()> complete = std::move(onAllLoadPermanentComplete);
    onAllLoadPermanentComplete = nullptr;
    if (complete)
        complete();
}

void LoadPipelineMgr::Dispose() {
    BaseMgr<LoadPipelineMgr>::Dispose();
    // From here on Live returns null for numbers captured earlier, which ends waiting walks and
    // drops late results. Clearing the map gives up the references without calling Release on the
    // loaders.
    generation = 0;
    preLoaderDic.clear();
}
