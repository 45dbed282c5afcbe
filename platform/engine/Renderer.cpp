#include "platform/engine/Renderer.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/ResourceStore.h"

namespace engine {

std::shared_ptr<const Sprite> TemplateSprite(const ObjectTemplate& original) {
    for (const ComponentTemplate& component : original.components) {
        if (component.type != "SpriteRenderer")
            continue;
        const auto it = component.fields.find("sprite");
        if (it == component.fields.end() || !it->is_string() || !Engine::Current())
            return nullptr;
        return Engine::Current()->GetResourceStore().LoadSprite(it->get<std::string>());
    }
    return nullptr;
}

}  // namespace engine
