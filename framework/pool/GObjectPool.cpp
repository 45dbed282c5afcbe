/*
 * Lends and takes back copies of one template, using the active flag of each copy as the sole
 * record of whether it waits. An Init sets the template and roots, Get reuses or makes a copy, and
 * Release sends it back for a later Get. Callbacks run in the middle of these calls and may change
 * the pool or destroy the copy, so the code checks again afterwards that the copy is alive and
 * walks a separate list where a callback could alter the main one.
 */
#include "framework/pool/GObjectPool.h"

#include <algorithm>

#include "framework/log/LogUtil.h"
#include "platform/engine/ObjectTemplate.h"
#include "services/engine/EngineUtil.h"
#include "services/res/DynamicAssetLoader.h"

void GObjectPool::Init(DynamicAssetLoader* loader, const std::string& prefabPath, engine::Transform* releaseRoot,
                       engine::Transform* getRoot) {
    std::shared_ptr<const engine::TemplateAsset> prefab = loader ? loader->SyncLoadPrefab(prefabPath) : nullptr;
    if (!prefab)
        LogUtil::LogErrorFormat("[GObjectPool]Init Load Prefab Is Null:{0}", prefabPath);
    Init(std::move(prefab), releaseRoot, getRoot);
    // Set after the other Init, which leaves it alone; it serves the message that MakeCopy logs.
    m_prefabPath = prefabPath;
}

void GObjectPool::Init(engine::GameObject* prefab, engine::Transform* releaseRoot, engine::Transform* getRoot) {
    // Drops the handles without destroying the copies. Copies of an earlier template stay in the
    // scene and Release ignores them from now on, so call Clear first if they should go.
    m_objects.clear();
    m_prefab = prefab;
    m_prefabAsset.reset();
    // Read once, here: if the template is moved to another parent later, Get still uses this one.
    m_prefabRoot = engine::IsAlive(prefab) ? prefab->transform()->parent() : nullptr;
    m_releaseRoot = releaseRoot;
    m_getRoot = getRoot;
}

void GObjectPool::Init(std::shared_ptr<const engine::TemplateAsset> prefab, engine::Transform* releaseRoot,
                       engine::Transform* getRoot) {
    m_objects.clear();
    m_prefab = nullptr;
    m_prefabAsset = std::move(prefab);
    m_prefabRoot = nullptr;  // a loaded template has no parent
    m_releaseRoot = releaseRoot;
    m_getRoot = getRoot;
}

void GObjectPool::InitCallBack(Callback onNew, Callback onGet, Callback onRelease) {
    m_onNew = std::move(onNew);
    m_onGet = std::move(onGet);
    m_onRelease = std::move(onRelease);
}

engine::GameObject* GObjectPool::MakeCopy() {
    // At most one of the two sources is set. When the template object has been destroyed since
    // Init, no asset stands behind it and the call ends in the log and null.
    if (engine::GameObject* prefab = m_prefab.Get())
        return EngineUtil::Instantiate(prefab);
    if (m_prefabAsset)
        return engine::Instantiate(*m_prefabAsset);
    LogUtil::LogErrorFormat("[GObjectPool]Get: no template to copy: {0}", m_prefabPath);
    return nullptr;
}

engine::GameObject* GObjectPool::Get() {
    Prune();
    engine::GameObject* obj = nullptr;
    for (const auto& kept : m_objects) {
        // A lent copy that its user deactivates without Release also counts as waiting and can be
        // handed out again.
        if (engine::GameObject* go = kept.Get(); go && !go->activeSelf()) {
            obj = go;
            break;
        }
    }
    if (!obj) {
        obj = MakeCopy();
        if (!obj)
            return nullptr;
        // Listed before the callback runs, so onNew can already pass the copy to Contains or
        // DelObj.
        m_objects.emplace_back(obj);
        if (m_onNew)
            m_onNew(obj);
        // The callback may have destroyed it.
        if (!engine::IsAlive(obj))
            return nullptr;
    }
    if (engine::Transform* root = m_getRoot.Get())
        obj->transform()->SetParent(root, false);
    else if (engine::Transform* parent = m_prefabRoot.Get())
        obj->transform()->SetParent(parent, false);
    obj->SetActive(true);
    if (m_onGet)
        m_onGet(obj);
    return engine::IsAlive(obj) ? obj : nullptr;
}

void GObjectPool::Release(engine::GameObject* obj) {
    // Contains comes first because it rejects null and destroyed objects, which makes the
    // activeSelf call valid.
    if (!Contains(obj) || !obj->activeSelf())
        return;
    if (engine::Transform* root = m_releaseRoot.Get())
        obj->transform()->SetParent(root, false);
    obj->SetActive(false);
    if (m_onRelease)
        m_onRelease(obj);
}

bool GObjectPool::Contains(const engine::GameObject* obj) const {
    // Without this test a null obj would match a kept handle whose object is gone, as both sides
    // would be null.
    if (!engine::IsAlive(obj))
        return false;
    return std::any_of(m_objects.begin(), m_objects.end(),
                       [obj](const engine::Ref<engine::GameObject>& kept) { return kept.Get() == obj; });
}

// Over a copy of the list: a release callback may get or release copies.
void GObjectPool::ReleaseAll() {
    const std::vector<engine::Ref<engine::GameObject>> copies = m_objects;
    for (const auto& kept : copies) {
        if (engine::GameObject* go = kept.Get(); go && go->activeSelf())
            Release(go);
    }
}

// The copies leave the list before they are destroyed, so a destroy step that calls back into the pool finds
// the list consistent.
void GObjectPool::ClearNotActive() {
    // Gathered from the back, so the newest goes first: with A waiting, B active and C waiting, C
    // and then A are destroyed and B stays listed.
    std::vector<engine::Ref<engine::GameObject>> doomed;
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        if (engine::GameObject* go = it->Get(); go && !go->activeSelf())
            doomed.push_back(*it);
    }
    std::erase_if(m_objects, [](const engine::Ref<engine::GameObject>& kept) {
        const engine::GameObject* go = kept.Get();
        return !go || !go->activeSelf();
    });
    for (const auto& go : doomed)
        EngineUtil::Destroy(go.Get());
}

void GObjectPool::Clear() {
    std::vector<engine::Ref<engine::GameObject>> doomed;
    // Takes lent copies as well as waiting ones, and leaves the pool's own list empty before the
    // first destroy.
    doomed.swap(m_objects);
    for (const auto& go : doomed)
        EngineUtil::Destroy(go.Get());
}

// The roots and callbacks stay set, but with no template left Get returns null until another Init.
void GObjectPool::Dispose() {
    Clear();
    m_objects.shrink_to_fit();
    m_prefab = nullptr;
    m_prefabAsset.reset();
}

void GObjectPool::DelObj(engine::GameObject* obj) {
    // An object the pool does not keep matches nothing here, yet the next line still passes it on
    // to be destroyed.
    std::erase_if(m_objects, [obj](const engine::Ref<engine::GameObject>& kept) { return kept.Get() == obj; });
    EngineUtil::Destroy(obj);
}

void GObjectPool::Prune() {
    std::erase_if(m_objects, [](const engine::Ref<engine::GameObject>& kept) { return !kept; });
}

int GObjectPool::CountAll() const {
    return static_cast<int>(std::count_if(m_objects.begin(), m_objects.end(),
                                          [](const engine::Ref<engine::GameObject>& kept) { return bool(kept); }));
}

int GObjectPool::CountInactive() const {
    return static_cast<int>(
        std::count_if(m_objects.begin(), m_objects.end(),
                      [](const engine::Ref<engine::GameObject>& kept) { return kept && !kept->activeSelf(); }));
}
