/*
 * Fills three path-keyed caches from the resource manager and answers lookups from them. New only
 * installs a callback; the caches stay empty until InitPermanentGraphics runs, and a getter called
 * earlier logs an error and returns null. Dispose empties them again.
 */
#include "services/graphics/GraphicsMgr.h"

#include "framework/log/LogUtil.h"
#include "platform/engine/Graphics.h"
#include "services/res/ResMgr.h"

namespace {

template <typename T>
std::shared_ptr<const T> Lookup(const std::unordered_map<std::string, std::shared_ptr<const T>>& cache,
                                const std::string& path, const char* kind) {
    // A path that is present returns its stored pointer as it is, even a null one; only an absent
    // path is logged.
    const auto it = cache.find(path);
    if (it != cache.end())
        return it->second;
    LogUtil::LogErrorFormat("[GraphicsMgr]No permanent {0} at {1}", std::string(kind), path);
    return nullptr;
}

}  // namespace

void GraphicsMgr::New() {
    // The callback captures nothing and looks up the instance when it is called.
    ResMgr::InitPermanentGraphics = [] { GraphicsMgr::Instance().InitPermanentGraphics(); };
}

void GraphicsMgr::InitPermanentGraphics() {
    const ResMgr& res = ResMgr::Instance();
    for (const auto& [path, type] : res.GetPermanentAssets()) {
        switch (type) {
            case UAssetType::Material:
                // Assignment replaces an existing entry, so a repeated run refreshes the pointers.
                // Asset types without a case here are passed over.
                materialCacheDict[path] = res.GetInCache<engine::Material>(path);
                break;
            case UAssetType::Shader:
                shaderCacheDict[path] = res.GetInCache<engine::Shader>(path);
                break;
            case UAssetType::Font:
                fontCacheDict[path] = res.GetInCache<engine::Font>(path);
                break;
            default:
                break;
        }
    }
    engine::ShaderWarmup::WarmupAllShaders();
}

std::shared_ptr<const engine::Shader> GraphicsMgr::GetShader(const std::string& path) const {
    return Lookup(shaderCacheDict, path, "shader");
}

std::shared_ptr<const engine::Material> GraphicsMgr::GetMaterial(const std::string& path) const {
    return Lookup(materialCacheDict, path, "material");
}

std::shared_ptr<const engine::Font> GraphicsMgr::GetFont(const std::string& path) const {
    return Lookup(fontCacheDict, path, "font");
}

void GraphicsMgr::Dispose() {
    BaseMgr<GraphicsMgr>::Dispose();
    // Clearing drops only this manager's references; an object someone else still shares stays
    // alive.
    shaderCacheDict.clear();
    materialCacheDict.clear();
    fontCacheDict.clear();
}
