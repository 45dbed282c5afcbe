#pragma once
// A pool of copies of one template engine object. A copy waits while its engine object is inactive; Get hands
// out the oldest waiting copy (or a new one), under the get root, else under the template's parent, with its local
// placement kept, and active. Release of a copy the pool keeps moves it under the release root and deactivates it;
// anything else is ignored, as is the release of a copy that already waits.
//
// Copies are held by weak handles: one destroyed by other means is skipped and dropped, never touched. The counts
// are read from the copies kept: CountAll is the number kept alive and CountInactive the number of those waiting,
// so callbacks that get, release or clear from inside Get or Release cannot make them drift.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/GameObject.h"

class DynamicAssetLoader;

class GObjectPool {
public:
    using Callback = std::function<void(engine::GameObject*)>;

    // Loads the template synchronously through the loader; a path that does not load is logged, and Get then
    // logs and hands out nothing.
    void Init(DynamicAssetLoader* loader, const std::string& prefabPath, engine::Transform* releaseRoot,
              engine::Transform* getRoot);
    void Init(engine::GameObject* prefab, engine::Transform* releaseRoot, engine::Transform* getRoot);
    void Init(std::shared_ptr<const engine::TemplateAsset> prefab, engine::Transform* releaseRoot,
              engine::Transform* getRoot);
    void InitCallBack(Callback onNew, Callback onGet, Callback onRelease);

    engine::GameObject* Get();
    void Release(engine::GameObject* obj);
    bool Contains(const engine::GameObject* obj) const;
    void ReleaseAll();
    void ClearNotActive();
    void Clear();
    void Dispose();
    void DelObj(engine::GameObject* obj);

    int CountAll() const;
    int CountInactive() const;
    int CountActive() const { return CountAll() - CountInactive(); }

private:
    engine::GameObject* MakeCopy();
    void Prune();

    engine::Ref<engine::Transform> m_prefabRoot;
    engine::Ref<engine::Transform> m_releaseRoot;
    engine::Ref<engine::Transform> m_getRoot;
    Callback m_onNew;
    Callback m_onGet;
    Callback m_onRelease;
    std::vector<engine::Ref<engine::GameObject>> m_objects;
    engine::Ref<engine::GameObject> m_prefab;
    std::shared_ptr<const engine::TemplateAsset> m_prefabAsset;
    std::string m_prefabPath;
};
