/*
 * Passes each call on to the key-value store of the engine running at that moment. No value or key
 * is cached here, so defaults for absent keys, conversions and the writing itself are all decided
 * by the store.
 */
#include "platform/engine/PlayerPrefs.h"

#include "platform/engine/Engine.h"
#include "platform/engine/KeyValueStore.h"

namespace engine {
namespace {

// Looked up at every call; holding the reference in a static would tie later calls to an engine
// that may have ended.
KeyValueStore& Store() {
    return Engine::Require().GetKeyValueStore();
}

}  // namespace

bool PlayerPrefs::HasKey(const std::string& key) {
    return Store().HasKey(key);
}
int32_t PlayerPrefs::GetInt(const std::string& key, int32_t defaultValue) {
    return Store().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Store().GetString(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int32_t value) {
    Store().SetInt(key, value);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Store().SetFloat(key, value);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Store().SetString(key, value);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}
void PlayerPrefs::Save() {
    Store().Save();
}

}  // namespace engine
