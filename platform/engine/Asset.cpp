/*
 * Lookups by name or id: shader property ids, a material's stored values and a controller's clips.
 * A missing value gives a default or null, and looking one up in a material adds no entry.
 */
#include "platform/engine/Asset.h"

#include <mutex>

namespace engine {

int32_t Shader::PropertyToID(const std::string& name) {
    static std::mutex lock;
    static std::unordered_map<std::string, int32_t> ids;
    std::lock_guard<std::mutex> guard(lock);
    // Ids count up from 1 in order of first request, so the third new name gets 3. A known name
    // leaves the map as it is.
    const auto [it, added] = ids.try_emplace(name, static_cast<int32_t>(ids.size()) + 1);
    return it->second;
}

Color Material::GetColor(int32_t nameId) const {
    auto it = colors_.find(nameId);
    return it == colors_.end() ? Color(0, 0, 0, 0) : it->second;
}

float Material::GetFloat(int32_t nameId) const {
    auto it = floats_.find(nameId);
    return it == floats_.end() ? 0.0f : it->second;
}

std::shared_ptr<const AnimationClip> RuntimeAnimatorController::FindClip(const std::string& clipName) const {
    // Searched in list order, so of two clips with the same name the later one can't be reached
    // here.
    for (const auto& clip : clips_) {
        if (clip->name == clipName)
            return clip;
    }
    return nullptr;
}

}  // namespace engine
