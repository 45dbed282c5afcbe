/*
 * Manages a model's listeners and the preference key its data is stored under. The storage methods
 * ask GetLocalStorageKey each time and treat an empty key as nothing stored.
 */
#include "framework/module/BaseModel.h"

#include "framework/app/App.h"

BaseModel::BaseModel() : modelDispatcher(&ModelDispatcher::Instance()) {}

void BaseModel::AddListener() {
    Listeners on(this, Listeners::Step::Add, Listeners::Part::All);
    DeclareListeners(on);
}

void BaseModel::RemoveListener() {
    Listeners on(this, Listeners::Step::Remove, Listeners::Part::All);
    DeclareListeners(on);
}

void BaseModel::Init() {
    AddListener();
    OnInit();
}

void BaseModel::Dispose() {
    RemoveListener();
    OnDispose();
}

void BaseModel::Reset() {
    // Listeners are off while OnDispose clears the model, and back on before OnInit sets it up
    // again.
    RemoveListener();
    OnDispose();
    AddListener();
    OnInit();
}

void BaseModel::ReadData() {
    OnReadData();
}

std::string BaseModel::GetLocalStorageKey() {
    // A custom key wins before the name and user checks, so it also works with nobody signed in.
    if (m_isCustomKey)
        return localStorageKey;
    if (modelName.empty()) {
        LogUtil::LogError("[BaseModel]GetLocalStorageKey: the model has no name yet");
        return "";
    }
    const std::shared_ptr<UserInfo> user = App::UserInfo;
    if (!user || user->userId.empty()) {
        LogUtil::LogErrorFormat("[BaseModel]GetLocalStorageKey: no user is signed in, {0} has no storage key",
                                modelName);
        return "";
    }
    // The key is cached per user: model "Bag" and user "42" give "M_Bag_42", rebuilt once the user
    // id differs.
    if (localStorageKey.empty() || m_keyUserId != user->userId) {
        localStorageKey = "M_" + modelName + "_" + user->userId;
        m_keyUserId = user->userId;
    }
    return localStorageKey;
}

void BaseModel::SetCustomLocalStorageKey(const std::string& customSuffixKey) {
    // This key has no user id, so all users of the device share it. The name is read now and must
    // already be set.
    localStorageKey = modelName + "_" + customSuffixKey;
    m_keyUserId.clear();
    m_isCustomKey = true;
}

bool BaseModel::HasLocalStorage() {
    const std::string key = GetLocalStorageKey();
    return !key.empty() && PrefsUtil::HasKey(key);
}

void BaseModel::DeleteLocalStorage() {
    const std::string key = GetLocalStorageKey();
    if (key.empty())
        return;
    PrefsUtil::DeleteKey(key);
}
