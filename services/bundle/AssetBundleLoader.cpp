/*
 * Loads assets out of bundles, either at once or through coroutines, opening the dependencies of a
 * bundle before the bundle itself. Asynchronous requests for one bundle share a list in the
 * manager's loadReqDic, which a single routine serves in order. The loaded bundles, the dependency
 * lists and the names being loaded also live in the manager, so both ways see each other's work.
 * Since a synchronous load can run while a routine is suspended, the routines look the tables up
 * again after waiting. Each asset handed out and each dependency link adds a reference.
 */
#include "services/bundle/AssetBundleLoader.h"

#include <utility>
#include <vector>

#include "framework/log/LogUtil.h"
#include "services/bundle/AssetBundleMgr.h"

AssetBundleMgr& AssetBundleLoader::mgr() {
    return AssetBundleMgr::Instance();
}

// Leaves the names empty, as LoadAsset fills them in, and the callback unset, as the caller sets
// the one for its kind.
std::shared_ptr<ABLoadRequest> AssetBundleLoader::MakeRequest(bool isSyncMode, UAssetType type,
                                                              engine::AssetKind kind) {
    auto request = std::make_shared<ABLoadRequest>();
    request->isSyncMode = isSyncMode;
    request->assetType = type;
    request->inLoadType = kind;
    return request;
}

std::shared_ptr<ABLoadRequest> AssetBundleLoader::MakeRequest(bool isSyncMode, UAssetType type) {
    return MakeRequest(isSyncMode, type, ABLoadRequest::EngineKindOf(type));
}

// Only logs; the null asset still goes on to the caller.
void AssetBundleLoader::CheckAsset(const UAsset& asset, const std::string& abName, const std::string& assetName) {
    if (!asset)
        LogUtil::LogErrorFormat("[AssetBundleLoader]Loaded Asset Is Null:{0}->{1}", abName, assetName);
}

// Keeps a throwing callback from ending the routine, which would leave the remaining requests
// unanswered and the list in loadReqDic. The immediate paths in LoadAsset call OnLoaded directly,
// so there an exception reaches the caller.
void AssetBundleLoader::Deliver(const ABLoadRequest& request, const UAsset& asset) {
    try {
        request.OnLoaded(asset);
    } catch (const std::exception& e) {
        LogUtil::LogError(e);
    }
}

// Gives back references taken for a bundle that this load did not register in the end. The list
// must hold just the dependencies that were really counted, or the counts of others would drop too
// low.
void AssetBundleLoader::ReleaseDependencies(const std::vector<std::string>& referenced) {
    for (const std::string& dep : referenced)
        mgr().InternalUnloadAB(dep, false);
}

// A synchronous request is answered before this returns. An asynchronous one joins the list of its
// bundle, and only the first for a bundle starts a routine.
void AssetBundleLoader::LoadAsset(const std::string& name, const std::string& assetName,
                                  std::shared_ptr<ABLoadRequest> request) {
    request->abName = mgr().GetCheckABName(name);
    request->assetName = assetName;
    if (request->abName.empty()) {
        request->OnLoaded(nullptr);
        return;
    }
    if (request->isSyncMode) {
        request->OnLoaded(SyncLoadAsset(request->abName, assetName, request->inLoadType));
        return;
    }
    auto& waiting = mgr().loadReqDic;
    // An entry means a routine is already working for this bundle and will reach the appended
    // request.
    if (const auto it = waiting.find(request->abName); it != waiting.end()) {
        it->second->push_back(std::move(request));
        return;
    }
    AssetBundleLoader* loader = Instance();
    if (!loader) {
        LogUtil::LogErrorFormat("[AssetBundleLoader]Load Dropped While Quitting:{0}->{1}", request->abName, assetName);
        request->OnLoaded(nullptr);
        return;
    }
    // Copied out because the request is moved into the list on the next line.
    const std::string abName = request->abName;
    // The list starts with this one request and must be stored before the routine starts, since
    // OnGetAssetBundle finds its work there by name.
    waiting.insert_or_assign(abName, std::make_shared<AssetBundleMgr::RequestList>(1, std::move(request)));
    loader->StartCoroutine(loader->OnGetAssetBundle(abName));
}

// Obtains the bundle, then serves its request list. The name is taken by value because the routine
// outlives the caller's string.
engine::Routine AssetBundleLoader::OnGetAssetBundle(std::string name) {
    auto item = mgr().GetLoadedAssetBundle(name);
    if (!item) {
        // A bundle that another request's routine is loading as a dependency is waited for, not opened twice.
        while (mgr().IsLoadingDependency(name) && !mgr().loadedABItemDic.contains(name))
            co_await engine::WaitForEndOfFrame();
        item = mgr().GetLoadedAssetBundle(name);
    }
    // Neither loaded nor brought in by another routine, so this one opens it.
    if (!item) {
        co_await OnLoadAssetBundle(name);
        item = mgr().GetLoadedAssetBundle(name);
    }
    if (!item) {
        std::shared_ptr<AssetBundleMgr::RequestList> dropped;
        if (const auto it = mgr().loadReqDic.find(name); it != mgr().loadReqDic.end())
            dropped = it->second;
        // The entry goes before the callbacks run, so a callback that asks for the same bundle
        // again starts a new load instead of joining a list that is no longer served.
        mgr().loadReqDic.erase(name);
        LogUtil::LogError("[AssetBundleLoader]OnGetAssetBundle Error: Dependency Incomplete " + name);
        if (dropped) {
            for (const auto& request : *dropped)
                Deliver(*request, nullptr);
        }
        co_return;
    }
    const auto it = mgr().loadReqDic.find(name);
    if (it == mgr().loadReqDic.end()) {
        LogUtil::LogError("[AssetBundleLoader]OnGetAssetBundle Error: LoadReqs Is Null " + name);
        co_return;
    }
    // Holding the list and, below, each request by shared pointer keeps them alive across the
    // waits. The loop uses an index because an append may move the vector's storage.
    const std::shared_ptr<AssetBundleMgr::RequestList> requests = it->second;
    // Requests that join while this runs are appended to the same list and served in turn.
    for (size_t i = 0; i < requests->size(); ++i) {
        const std::shared_ptr<ABLoadRequest> request = (*requests)[i];
        UAsset asset;
        // The handle is null if the item was unloaded during a wait; the request is then answered
        // with null.
        if (const std::shared_ptr<engine::AssetBundle> bundle = item->GetAssetBundle()) {
            const auto operation = bundle->LoadAssetAsync(request->assetName, request->inLoadType);
            co_await operation;
            asset = operation->asset();
        }
        CheckAsset(asset, name, request->assetName);
        // Counted before delivery, so the reference already exists if the callback releases the
        // asset. A null asset takes none.
        if (asset)
            item->AddReferenced();
        Deliver(*request, asset);
    }
    // Nothing suspends between the last size check and this erase, so no request can be added to
    // the list and then lost.
    mgr().loadReqDic.erase(name);
}

// Loads the dependencies, then opens the bundle unless it has been registered by then.
engine::Routine AssetBundleLoader::OnLoadAssetBundle(std::string name) {
    // Tells two cases apart after the wait. A bundle registered from the start keeps the new
    // references to its reloaded dependencies; one registered in the meantime has its own, so
    // those taken here are given back.
    const bool wasRegistered = mgr().loadedABItemDic.contains(name);
    std::vector<std::string> referenced;
    co_await OnLoadAssetBundleDependencies(name, &referenced);
    if (!mgr().loadedABItemDic.contains(name)) {
        co_await OpenAndRegister(name, std::move(referenced));
    } else if (!wasRegistered) {
        // A synchronous load registered it meanwhile, with references of its own.
        ReleaseDependencies(referenced);
    }
}

engine::Routine AssetBundleLoader::OnLoadDepAssetBundle(std::string name) {
    co_await OnLoadAssetBundle(name);
    // Removed whether or not the bundle opened, since other routines hold back while a name counts
    // as loading.
    std::erase(mgr().loadDepABReqList, name);
}

// Adds the name of each dependency it counted to the caller's list, which lives in the awaiting
// routine's frame and so stays valid during the waits.
engine::Routine AssetBundleLoader::OnLoadAssetBundleDependencies(std::string name,
                                                                 std::vector<std::string>* referenced) {
    const std::vector<std::string> deps = mgr().GetABAllDependencies(name);
    if (deps.empty())
        co_return;
    // A bundle registered before keeps the references it gave then; only dependencies loaded again now get one.
    const bool registered = mgr().loadedABItemDic.contains(name);
    // Stored before the bundle is open; OpenAndRegister removes it again if opening fails.
    mgr().dependencieDic.insert_or_assign(name, deps);
    for (const std::string& dep : deps) {
        const bool wasLoaded = mgr().loadedABItemDic.contains(dep);
        if (!wasLoaded) {
            // Evaluated again every frame, because the other load may end without registering the
            // bundle; waiting for registration alone could then last forever.
            const auto loadingElsewhere = [&] {
                return mgr().loadReqDic.contains(dep) || mgr().IsLoadingDependency(dep);
            };
            if (loadingElsewhere()) {
                while (!mgr().loadedABItemDic.contains(dep) && loadingElsewhere())
                    co_await engine::WaitForEndOfFrame();
            } else {
                mgr().loadDepABReqList.push_back(dep);
                co_await OnLoadDepAssetBundle(dep);
            }
        }
        // For example, if a registered bundle depends on two others and only one had been
        // unloaded, just that one gets a new reference; counting both would leave the other one
        // too high.
        if (registered && wasLoaded)
            continue;
        // A dependency that could not be loaded is passed over: it gets no reference, and the loop
        // goes on with the next.
        if (const auto it = mgr().loadedABItemDic.find(dep); it != mgr().loadedABItemDic.end()) {
            it->second->AddReferenced();
            referenced->push_back(dep);
        }
    }
}

// Takes over the references already made to the dependencies: they stay once the bundle is
// registered and are given back on the other paths.
engine::Routine AssetBundleLoader::OpenAndRegister(std::string name, std::vector<std::string> referenced) {
    const auto operation = engine::AssetBundle::LoadFromFileAsync(mgr().GetFullLoadPath(name));
    co_await operation;
    const std::shared_ptr<engine::AssetBundle> bundle = operation->assetBundle();
    if (mgr().loadedABItemDic.contains(name)) {
        // Registered by a synchronous load meanwhile, with references of its own: that one stays.
        if (bundle)
            bundle->Unload(false);
        ReleaseDependencies(referenced);
        co_return;
    }
    // A failed open undoes both earlier steps, the stored dependency list and the references.
    if (!bundle) {
        mgr().dependencieDic.erase(name);
        ReleaseDependencies(referenced);
        co_return;
    }
    mgr().AddLoadedAssetBundle(name, bundle);
}

UAsset AssetBundleLoader::SyncLoadAsset(const std::string& name, const std::string& assetName, engine::AssetKind kind) {
    const std::string checked = mgr().GetCheckABName(name);
    if (checked.empty())
        return nullptr;
    return SyncGetAssetBundle(checked, assetName, kind);
}

// Expects a name that has passed GetCheckABName. It opens the bundle if needed, loads the asset
// and counts one reference for it.
UAsset AssetBundleLoader::SyncGetAssetBundle(const std::string& checkedName, const std::string& assetName,
                                             engine::AssetKind kind) {
    auto item = mgr().GetLoadedAssetBundle(checkedName);
    if (!item) {
        SyncLoadAssetBundle(checkedName);
        item = mgr().GetLoadedAssetBundle(checkedName);
    }
    if (!item || !item->GetAssetBundle()) {
        LogUtil::LogError("[AssetBundleLoader]SyncGetAssetBundle Error: " + checkedName);
        return nullptr;
    }
    UAsset asset = item->GetAssetBundle()->LoadAsset(assetName, kind);
    CheckAsset(asset, checkedName, assetName);
    if (asset)
        item->AddReferenced();
    return asset;
}

// The synchronous counterpart of OnLoadAssetBundle and OpenAndRegister; as nothing suspends, it
// needs no check for a load that finished in between.
void AssetBundleLoader::SyncLoadAssetBundle(const std::string& name) {
    std::vector<std::string> referenced;
    SyncLoadAssetBundleDependencies(name, referenced);
    // A bundle that is already registered needed only its missing dependencies, and the references
    // to them stay.
    if (mgr().loadedABItemDic.contains(name))
        return;
    auto bundle = SyncLoadSingleAB(name);
    if (!bundle) {
        mgr().dependencieDic.erase(name);
        ReleaseDependencies(referenced);
        return;
    }
    mgr().AddLoadedAssetBundle(name, std::move(bundle));
}

void AssetBundleLoader::SyncLoadAssetBundleDependencies(const std::string& name, std::vector<std::string>& referenced) {
    const std::vector<std::string> deps = mgr().GetABAllDependencies(name);
    if (deps.empty())
        return;
    const bool registered = mgr().loadedABItemDic.contains(name);
    mgr().dependencieDic.insert_or_assign(name, deps);
    for (const std::string& dep : deps) {
        const bool wasLoaded = mgr().loadedABItemDic.contains(dep);
        // Recursion brings in the dependency with its own dependencies first. It does not wait for
        // a routine loading the same bundle; that routine later finds it registered and drops its
        // own copy.
        if (!wasLoaded)
            SyncLoadAssetBundle(dep);
        // Same counting rule as in OnLoadAssetBundleDependencies: a dependency that stayed loaded
        // already holds this bundle's reference.
        if (registered && wasLoaded)
            continue;
        if (const auto it = mgr().loadedABItemDic.find(dep); it != mgr().loadedABItemDic.end()) {
            it->second->AddReferenced();
            referenced.push_back(dep);
        }
    }
}

std::shared_ptr<engine::AssetBundle> AssetBundleLoader::SyncLoadSingleAB(const std::string& name) {
    return engine::AssetBundle::LoadFromFile(mgr().m_abLoadPath + name);
}

// Defines one public load method per use. Kind and Field must belong together: OnLoaded picks the
// callback by kind, so a mismatched pair would compile and then call nothing, because the field it
// looks at is empty.
#define GLIMWICK_AB_ASYNC(Method, Kind, FuncType, Field)                                                   \
    void AssetBundleLoader::Method(const std::string& abName, const std::string& assetName, FuncType func, \
                                   bool isSyncMode) {                                                      \
        auto request = MakeRequest(isSyncMode, UAssetType::Kind);                                          \
        request->Field = std::move(func);                                                                  \
        LoadAsset(abName, assetName, std::move(request));                                                  \
    }

GLIMWICK_AB_ASYNC(LoadObject, Object, LoadedObjectFunc, loadedObjectFunc)
GLIMWICK_AB_ASYNC(LoadPrefab, Prefab, LoadedPrefabFunc, loadedPrefabFunc)
GLIMWICK_AB_ASYNC(LoadGameObject, GameObject, LoadedGameObjectFunc, loadedGameObjectFunc)
GLIMWICK_AB_ASYNC(LoadSprite, Sprite, LoadedSpriteFunc, loadedSpriteFunc)
GLIMWICK_AB_ASYNC(LoadTexture, Texture, LoadedTextureFunc, loadedTextureFunc)
GLIMWICK_AB_ASYNC(LoadAudioClip, AudioClip, LoadedAudioClipFunc, loadedAudioClipFunc)
GLIMWICK_AB_ASYNC(LoadTextAsset, TextAsset, LoadedTextAssetFunc, loadedTextAssetFunc)
GLIMWICK_AB_ASYNC(LoadMaterial, Material, LoadedMaterialFunc, loadedMaterialFunc)
GLIMWICK_AB_ASYNC(LoadShader, Shader, LoadedShaderFunc, loadedShaderFunc)
GLIMWICK_AB_ASYNC(LoadFont, Font, LoadedFontFunc, loadedFontFunc)
GLIMWICK_AB_ASYNC(LoadVideoClip, VideoClip, LoadedVideoClipFunc, loadedVideoClipFunc)
GLIMWICK_AB_ASYNC(LoadAnimatorController, RuntimeAnimatorController, LoadedRuntimeAnimatorControllerFunc,
                  loadedRuntimeAnimatorControllerFunc)
GLIMWICK_AB_ASYNC(LoadScriptableObject, ScriptableObject, LoadedScriptableObjectFunc, loadedScriptableObjectFunc)
#undef GLIMWICK_AB_ASYNC

UAsset AssetBundleLoader::SyncLoadObject(const std::string& abName, const std::string& assetName) {
    // Any asks for no particular kind, and the asset is returned without conversion.
    return SyncLoadAsset(abName, assetName, engine::AssetKind::Any);
}

// The reference is counted inside SyncLoadAsset, before the conversion. Each kind goes through As
// here, including those whose callbacks demand the exact class, and a sprite has no fallback to a
// template's renderer.
#define GLIMWICK_AB_SYNC(Method, Kind, Type)                                                                         \
    std::shared_ptr<const Type> AssetBundleLoader::Method(const std::string& abName, const std::string& assetName) { \
        return AssetConvert::As<Type>(SyncLoadAsset(abName, assetName, ABLoadRequest::EngineKindOf(Kind)));          \
    }

GLIMWICK_AB_SYNC(SyncLoadPrefab, UAssetType::Prefab, engine::TemplateAsset)
GLIMWICK_AB_SYNC(SyncLoadSprite, UAssetType::Sprite, engine::Sprite)
GLIMWICK_AB_SYNC(SyncLoadTexture, UAssetType::Texture, engine::Texture)
GLIMWICK_AB_SYNC(SyncLoadAudioClip, UAssetType::AudioClip, engine::AudioClip)
GLIMWICK_AB_SYNC(SyncLoadTextAsset, UAssetType::TextAsset, engine::TextAsset)
GLIMWICK_AB_SYNC(SyncLoadMaterial, UAssetType::Material, engine::Material)
GLIMWICK_AB_SYNC(SyncLoadShader, UAssetType::Shader, engine::Shader)
GLIMWICK_AB_SYNC(SyncLoadFont, UAssetType::Font, engine::Font)
GLIMWICK_AB_SYNC(SyncLoadVideoClip, UAssetType::VideoClip, engine::VideoClip)
GLIMWICK_AB_SYNC(SyncLoadAnimatorController, UAssetType::RuntimeAnimatorController, engine::RuntimeAnimatorController)
GLIMWICK_AB_SYNC(SyncLoadScriptableObject, UAssetType::ScriptableObject, engine::ScriptableObject)
#undef GLIMWICK_AB_SYNC
