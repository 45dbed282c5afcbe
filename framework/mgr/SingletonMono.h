#pragma once
// A single instance that is an engine component. Instance() creates, on first use, an object named after the type
// with the component on it, placed under "[EngineSingleton]" (directly, or under the named root the type asks for:
// "[Manager]", "[Dispatcher]", "[Loader]"). Once the engine has reported the end of the application to the
// component, Instance() hands out nothing for the rest of the process.
#include <string>

#include "framework/mgr/SingletonRoot.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"

template <typename T>
class SingletonMono : public engine::Behaviour {
public:
    static T* Instance() {
        if (!m_instance) {
            if (IsAppQuit)
                return nullptr;
            CreateInstance();
        }
        return m_instance;
    }

    static bool HasInstance() { return m_instance != nullptr; }

    static void CreateInstance() {
        engine::GameObject* go = engine::GameObject::Create(SingletonRoot::TypeName<T>());
        m_instance = go->template AddComponent<T>();
        SetSelfParentRoot(go, m_instance->ParentRootName());
        m_instance->New();
    }

    static void SetSelfParentRoot(engine::GameObject* go, const std::string& parentRootName) {
        SingletonRoot::Place(go, parentRootName);
    }

    // The name of the root under "[EngineSingleton]" that holds the object; empty for "[EngineSingleton]" itself.
    virtual std::string ParentRootName() const { return parentRootName; }
    void SetParentRootName(const std::string& value) { parentRootName = value; }

    virtual void New() {}
    virtual void Dispose() {}

    void OnDestroy() override {
        if (m_instance == this)
            m_instance = nullptr;
    }

    void OnApplicationQuit() override {
        IsAppQuit = true;
        engine::Destroy(gameObject());
    }

    static inline bool IsAppQuit = false;

protected:
    static inline T* m_instance = nullptr;

private:
    std::string parentRootName;
};
