#pragma once
// The base of the data models. A model is one object for the whole run, made by the module registry, which
// runs its constructor steps (Create) and then enters it under its class name (modelName).
//
// A model declares what it listens to once, in DeclareListeners, as a controller does (BaseCtrl.h): AddListener
// adds what it lists and RemoveListener removes the very same. Its other steps do nothing unless it overrides them.
//
// A model's stored data lives in the preference store under "M_" + modelName + "_" + the signed-in user's id,
// so each player on the device keeps data of its own. Until the login has named a user there is no such key:
// the storage calls log an error and do nothing. The key follows the user when another one signs in.
#include <memory>
#include <optional>
#include <string>

#include "framework/dispatcher/ModelDispatcher.h"
#include "framework/log/LogUtil.h"
#include "framework/module/ListenerTable.h"
#include "services/prefs/PrefsUtil.h"

class BaseModel {
public:
    using Listeners = ListenerTable<BaseModel>;

    virtual ~BaseModel() = default;
    BaseModel(const BaseModel&) = delete;
    BaseModel& operator=(const BaseModel&) = delete;

    // Constructs T and runs the steps of the model's construction: AddListener, then OnInit.
    template <typename T>
    static std::shared_ptr<T> Create() {
        auto model = std::make_shared<T>();
        model->Init();
        return model;
    }

    // The name the registry entered the model under; empty until the registry sets it after construction.
    std::string modelName;
    // The dispatcher on which the model announces its changes.
    ModelDispatcher* modelDispatcher = nullptr;

    virtual void OnInit() {}
    virtual void OnDispose() {}
    virtual void OnReset() {}
    virtual void OnReadData() {}
    // Add or remove the declared listeners.
    virtual void AddListener();
    virtual void RemoveListener();
    // Saves the model's own data; a model that stores something overrides it (adding
    // `using BaseModel::WriteLocalStorage;` keeps the writer below reachable).
    virtual void WriteLocalStorage() {}

    // AddListener, then OnInit.
    void Init();
    // RemoveListener, then OnDispose.
    void Dispose();
    // RemoveListener, OnDispose, AddListener, OnInit: the model starts over, its listeners behind everyone
    // else's. OnReset is not part of it.
    void Reset();
    void ReadData();

    // The key of the model's stored data: the custom key when one was set, else "M_" + modelName + "_" +
    // the current user's id. Empty, after logging an error, while no user is known or the model has no name.
    std::string GetLocalStorageKey();
    // From now on the key is modelName + "_" + customSuffixKey, whoever is signed in.
    void SetCustomLocalStorageKey(const std::string& customSuffixKey);

    // Writes the object's JSON under the key.
    template <typename T>
    void WriteLocalStorage(const T& storageData) {
        const std::string key = GetLocalStorageKey();
        if (key.empty())
            return;
        PrefsUtil::WriteObject(key, storageData);
    }
    // The object stored under the key; nothing when there is none (or no key).
    template <typename T>
    std::optional<T> ReadLocalStorage() {
        const std::string key = GetLocalStorageKey();
        if (key.empty())
            return std::nullopt;
        return PrefsUtil::ReadObject<T>(key);
    }
    bool HasLocalStorage();
    void DeleteLocalStorage();

protected:
    // Takes the model dispatcher's instance.
    BaseModel();

    // Lists every id the model hears with its handler; walked by AddListener and RemoveListener.
    virtual void DeclareListeners(Listeners&) {}

private:
    std::string localStorageKey;
    // The user the kept key was formed for; empty for a custom key.
    std::string m_keyUserId;
    bool m_isCustomKey = false;
};
