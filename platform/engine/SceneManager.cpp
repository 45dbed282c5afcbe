/*
 * Turns a scene file into a pending request on the engine. Parsing and template building happen at
 * once, while creating the objects is left to the engine, which picks the request up from
 * pendingScene_.
 */
#include "platform/engine/SceneManager.h"

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/ResourceStore.h"

namespace engine {

void SceneManager::LoadScene(const std::string& name) {
    Engine& engine = Engine::Require();
    const std::optional<std::string> text = engine.GetResourceStore().ReadFile(name, ".scene.json");
    if (!text) {
        Debug::LogError("[SceneManager]No scene " + name);
        return;
    }
    // Collected locally and handed over only when complete, so a fault in the third of five roots
    // leaves any earlier pending request as it was.
    std::vector<std::shared_ptr<const ObjectTemplate>> roots;
    try {
        const nlohmann::json description = nlohmann::json::parse(*text);
        if (!description.is_array())
            throw runtime::FormatException("a list of template descriptions is expected");
        for (const nlohmann::json& root : description)
            roots.push_back(BuildTemplate(root));
    } catch (const std::exception& e) {
        Debug::LogError("[SceneManager]Scene " + name + " cannot be read: " + e.what());
        return;
    }
    engine.pendingScene_ = Engine::PendingScene{name, std::move(roots)};
}

// LoadScene leaves this name alone; it fills only the pending request.
const std::string& SceneManager::activeSceneName() {
    return Engine::Require().activeScene_;
}

}  // namespace engine
