/*
 * Keeps one GObjectPool per prefab path and passes each request on to the right one, making the
 * pool on the first Get of a path. Calls into a pool can run callbacks that clear or add pools
 * here, so each method that hands out, releases or clears copies first takes its own shared
 * pointer, or a separate list of them, and stays off the map while callbacks run.
 */
#include "framework/pool/GObjectsPool.h"

#include "framework/log/LogUtil.h"

void GObjectsPool::InitRoot(engine::Transform* releaseRoot, engine::Transform* getRoot) {
    m_releaseRoot = releaseRoot;
    m_getRoot = getRoot;
}

void GObjectsPool::InitCallBack(GObjectPool::Callback onNew, GObjectPool::Callback onGet,
                                GObjectPool::Callback onRelease) {
    m_onNew = std::move(onNew);
    m_onGet = std::move(onGet);
    m_onRelease = std::move(onRelease);
}

engine::GameObject* GObjectsPool::Get(const std::string& path) {
    auto it = m_pools.find(path);
    if (it == m_pools.end()) {
        RegisterNew(path);
        it = m_pools.find(path);
    }
    // The local pointer keeps the pool alive if a callback calls ClearPool for this path during
    // Get.
    const std::shared_ptr<GObjectPool> pool = it->second;
    return pool->Get();
}

void GObjectsPool::RegisterNew(const std::string& path) {
    if (m_pools.count(path)) {
        LogUtil::LogErrorFormat("[GObjectsPool]RegisterNew: a pool for {0} exists already", path);
        return;
    }
    auto pool = std::make_shared<GObjectPool>();
    // Roots and callbacks are copied in at this point, so InitRoot and InitCallBack must come
    // first; later calls do not reach existing pools. A path that fails to load is registered too,
    // so the load is not tried again until the pool is cleared.
    pool->Init(m_loader.get(), path, m_releaseRoot.Get(), m_getRoot.Get());
    pool->InitCallBack(m_onNew, m_onGet, m_onRelease);
    m_pools.emplace(path, std::move(pool));
}

void GObjectsPool::Release(const std::string& path, engine::GameObject* obj) {
    auto it = m_pools.find(path);
    if (it == m_pools.end())
        return;
    const std::shared_ptr<GObjectPool> pool = it->second;
    pool->Release(obj);
}

void GObjectsPool::Release(engine::GameObject* obj) {
    for (const auto& [path, pool] : m_pools) {
        if (pool->Contains(obj)) {
            const std::shared_ptr<GObjectPool> keep = pool;
            keep->Release(obj);
            // Returning at once matters: the callback may have changed the map, and the loop's
            // iterator with it.
            return;
        }
    }
}

// Over a copy of the pools: a callback may make or clear pools.
void GObjectsPool::ReleaseAll() {
    std::vector<std::shared_ptr<GObjectPool>> pools;
    for (const auto& [path, pool] : m_pools)
        pools.push_back(pool);
    for (const auto& pool : pools)
        pool->ReleaseAll();
}

void GObjectsPool::ClearPool(const std::string& path) {
    auto it = m_pools.find(path);
    if (it == m_pools.end())
        return;
    const std::shared_ptr<GObjectPool> pool = it->second;
    // Removed before its copies are destroyed, so a Get of this path during that step makes a
    // fresh pool.
    m_pools.erase(it);
    pool->Clear();
}

void GObjectsPool::Clear() {
    std::unordered_map<std::string, std::shared_ptr<GObjectPool>> pools;
    pools.swap(m_pools);
    for (const auto& [path, pool] : pools)
        pool->Clear();
}

void GObjectsPool::Dispose() {
    Clear();
    m_pools = {};
}

int GObjectsPool::CountAll() const {
    int n = 0;
    for (const auto& [path, pool] : m_pools)
        n += pool->CountAll();
    return n;
}

int GObjectsPool::CountInactive() const {
    int n = 0;
    for (const auto& [path, pool] : m_pools)
        n += pool->CountInactive();
    return n;
}
