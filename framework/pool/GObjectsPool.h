#pragma once
// One GObjectPool per template path, each made on the first Get of its path with the stored loader, roots and
// callbacks. Its counts are the sums over its pools.
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/pool/GObjectPool.h"

class GObjectsPool {
public:
    void InitRoot(engine::Transform* releaseRoot, engine::Transform* getRoot);
    void InitLoader(std::shared_ptr<DynamicAssetLoader> loader) { m_loader = std::move(loader); }
    void InitCallBack(GObjectPool::Callback onNew, GObjectPool::Callback onGet, GObjectPool::Callback onRelease);

    // An active copy of the path's template under the get root; null (logged) when the template does not load.
    engine::GameObject* Get(const std::string& path);
    // Makes the path's pool; a path that has one already is logged and keeps it.
    void RegisterNew(const std::string& path);
    void Release(const std::string& path, engine::GameObject* obj);
    void Release(engine::GameObject* obj);
    void ReleaseAll();
    void ClearPool(const std::string& path);
    void Clear();
    void Dispose();

    int CountAll() const;
    int CountInactive() const;
    int CountActive() const { return CountAll() - CountInactive(); }

    std::shared_ptr<DynamicAssetLoader> m_loader;

private:
    engine::Ref<engine::Transform> m_releaseRoot;
    engine::Ref<engine::Transform> m_getRoot;
    GObjectPool::Callback m_onNew;
    GObjectPool::Callback m_onGet;
    GObjectPool::Callback m_onRelease;
    // Pools are shared so that one stays alive while its own callback clears the map.
    std::unordered_map<std::string, std::shared_ptr<GObjectPool>> m_pools;
};
