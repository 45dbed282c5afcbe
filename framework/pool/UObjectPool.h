/*
 * Keeps each wrapper it makes in one list, in use or waiting, and tells the two apart by IsActive,
 * which the base wrapper sets in Get and clears in Release. Get takes the first usable waiting
 * wrapper or makes one, Release parks the copy again, and the clearing methods all go through
 * DisposeObj. CountAll and CountInactive are kept by hand beside the list, so a step that adds,
 * removes or flips a wrapper has to adjust them too.
 */
#pragma once
// A pool of wrappers (classes derived from ReusbleUObject) around copies of one template engine object. It works
// as GObjectPool, except that a wrapper waits while its IsActive is false, a new wrapper gets a new copy and runs
// New, and the wrapper's own Get and Release run after the pool's moves. A wrapper whose copy was destroyed by
// other means is skipped on Get and dropped.
#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "framework/log/LogUtil.h"
#include "framework/pool/ReusbleUObject.h"
#include "services/engine/EngineUtil.h"

template <typename T>
class UObjectPool {
    // The pool itself uses IsActive, gameObject and the four lifecycle steps of the base.
    static_assert(std::is_base_of_v<ReusbleUObject, T>, "pooled wrappers derive from ReusbleUObject");

public:
    // A null component becomes a null template: construction succeeds, and Get later logs and
    // returns null.
    UObjectPool(engine::Component* prefab, engine::Transform* releaseRoot, engine::Transform* getRoot)
        : UObjectPool(prefab ? prefab->gameObject() : nullptr, releaseRoot, getRoot) {}
    UObjectPool(engine::GameObject* prefab, engine::Transform* releaseRoot, engine::Transform* getRoot)
        : m_prefab(prefab),
          m_prefabRoot(engine::IsAlive(prefab) ? prefab->transform()->parent() : nullptr),
          m_releaseRoot(releaseRoot),
          m_getRoot(getRoot) {}

    std::shared_ptr<T> Get() {
        std::shared_ptr<T> obj;
        // The scan runs in creation order. With A in use, B waiting but its copy destroyed, and C
        // waiting, C is handed out and CountInactive goes from 2 to 1.
        for (const auto& kept : m_objects) {
            if (!kept->IsActive && kept->gameObject) {
                obj = kept;
                --CountInactive;
                break;
            }
        }
        if (!obj) {
            engine::GameObject* prefab = m_prefab.Get();
            if (!prefab) {
                LogUtil::LogError("[UObjectPool]Get: the template is gone");
                return nullptr;
            }
            obj = std::make_shared<T>();
            obj->gameObject = EngineUtil::Instantiate(prefab);
            m_objects.push_back(obj);
            ++CountAll;
            // New runs while IsActive is still false and before the copy is moved or activated.
            // CountInactive is untouched because the wrapper goes straight to its caller.
            obj->New();
        }
        if (engine::GameObject* go = obj->gameObject.Get()) {
            if (engine::Transform* root = m_getRoot.Get())
                go->transform()->SetParent(root, false);
            else if (engine::Transform* parent = m_prefabRoot.Get())
                go->transform()->SetParent(parent, false);
            go->SetActive(true);
        }
        // Comes last so that OnGet finds the copy already placed and active.
        obj->Get();
        return obj;
    }

    void Release(const std::shared_ptr<T>& obj) {
        // Null, foreign and already waiting wrappers are ignored, so a double release cannot raise
        // CountInactive twice.
        if (!Contains(obj) || !obj->IsActive)
            return;
        if (engine::GameObject* go = obj->gameObject.Get()) {
            // Without a release root the copy stays under its present parent and is only
            // deactivated.
            if (engine::Transform* root = m_releaseRoot.Get())
                go->transform()->SetParent(root, false);
            go->SetActive(false);
        }
        ++CountInactive;
        obj->Release();
    }

    bool Contains(const std::shared_ptr<T>& obj) const {
        return obj && std::find(m_objects.begin(), m_objects.end(), obj) != m_objects.end();
    }

    void ReleaseAll() {
        // Iterates over a copy because an OnRelease hook may change m_objects.
        const std::vector<std::shared_ptr<T>> copies = m_objects;
        for (const auto& obj : copies) {
            if (obj->IsActive)
                Release(obj);
        }
    }

    void ClearNotActive() {
        const std::vector<std::shared_ptr<T>> copies = m_objects;
        for (auto it = copies.rbegin(); it != copies.rend(); ++it) {
            if (!(*it)->IsActive)
                DisposeObj(*it);
        }
    }

    // Removes the wrapper, destroys its copy and runs its Dispose.
    void DisposeObj(const std::shared_ptr<T>& obj) {
        auto it = std::find(m_objects.begin(), m_objects.end(), obj);
        if (it == m_objects.end())
            return;
        // The argument may refer to the very list element being erased, so a copy keeps the
        // wrapper alive until its Dispose has run.
        const std::shared_ptr<T> keep = obj;
        const bool waiting = !keep->IsActive;
        m_objects.erase(it);
        --CountAll;
        // From 3 in all with 1 waiting, disposing the waiting one leaves 2 and 0; disposing one in
        // use leaves 2 and 1.
        if (waiting)
            --CountInactive;
        EngineUtil::Destroy(keep->gameObject.Get());
        keep->Dispose();
    }

    void Clear() {
        const std::vector<std::shared_ptr<T>> copies = m_objects;
        for (const auto& obj : copies)
            DisposeObj(obj);
        m_objects.clear();
        CountAll = 0;
        CountInactive = 0;
    }

    void Dispose() {
        Clear();
        m_objects.shrink_to_fit();
        // Clear keeps the template, so a cleared pool can fill again; without it Get logs and
        // returns null.
        m_prefab = nullptr;
    }

    int CountActive() const { return CountAll - CountInactive; }
    const std::vector<std::shared_ptr<T>>& Objects() const { return m_objects; }

    int CountAll = 0;
    int CountInactive = 0;

private:
    std::vector<std::shared_ptr<T>> m_objects;
    engine::Ref<engine::GameObject> m_prefab;
    engine::Ref<engine::Transform> m_prefabRoot;
    engine::Ref<engine::Transform> m_releaseRoot;
    engine::Ref<engine::Transform> m_getRoot;
};
