#pragma once
// Guarded one-call helpers over the engine's objects: destroying, copying, finding by name, components,
// sorting orders of renderers and sprite objects.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Primitives.h"
#include "platform/engine/Renderer.h"
#include "platform/runtime/Exceptions.h"

class EngineUtil {
public:
    // Destroys the object when it exists; a missing or already destroyed one is skipped.
    static void Destroy(engine::Object* obj);
    // The same, after `time` seconds of game time.
    static void Destroy(engine::Object* obj, float time);

    // A new copy of the object (with everything below it). A missing source throws runtime::ArgumentException.
    static engine::GameObject* Instantiate(const engine::GameObject* source);
    // A new copy of the template.
    static engine::GameObject* Instantiate(const engine::ObjectTemplate& source);
    // A copy of the component's object; returns the copy's component that stands where `source` stood.
    template <typename T, typename = std::enable_if_t<std::is_base_of_v<engine::Component, T>>>
    static T* Instantiate(const T* source) {
        if (!engine::IsAlive(source))
            throw runtime::ArgumentException("The Object you want to instantiate is null.");
        const std::vector<T*> originals = source->gameObject()->template GetComponents<T>();
        size_t index = 0;
        while (index < originals.size() && originals[index] != source)
            ++index;
        engine::GameObject* copy = Instantiate(source->gameObject());
        const std::vector<T*> copies = copy->template GetComponents<T>();
        return index < copies.size() ? copies[index] : nullptr;
    }

    // The object's component of type T, added first when it has none.
    template <typename T>
    static T* GetComponentOrAdd(engine::GameObject* go) {
        return go->GetOrAddComponent<T>();
    }
    template <typename T>
    static T* GetComponentOrAdd(engine::Component* component) {
        return component->gameObject()->GetOrAddComponent<T>();
    }

    static bool CompareTag(const engine::GameObject* go, const std::string& tag);

    // The first object named `name`, depth first, each node before its children and the children in order;
    // the start node counts. Null when none.
    static engine::GameObject* RecursionFind(engine::GameObject* go, const std::string& name);
    static engine::Transform* RecursionFind(engine::Transform* tran, const std::string& name);
    // Adds every transform whose name is in `names` to `list`, depth first, each node before its children.
    // Before going down into a node's children it stops once the list holds exactly as many entries as
    // `names` has.
    static void RecursionFindTransforms(const std::vector<std::string>& names, engine::Transform* tran,
                                        std::vector<engine::Transform*>& list);

    // Every renderer on the object and on the active objects below it.
    static std::vector<engine::Renderer*> GetRenderers(engine::GameObject* go);
    static void SetSortingOrder(engine::GameObject* go, int32_t order);
    // A new object named after the sprite, with a sprite renderer showing it at that sorting order.
    static engine::SpriteRenderer* CreateSpriteGameObject(const std::shared_ptr<const engine::Sprite>& sprite,
                                                          int32_t sortOrder);

    // Nothing is needed to make an asset-bundle object's shaders work here, so this does nothing.
    template <typename T>
    static void AddFixABShader(engine::GameObject*) {}

    // One of the engine's primitive shapes, a new root object.
    static engine::GameObject* CreatePrimitiveObject(engine::PrimitiveType type);
    // The playback position in seconds: the position in samples over the clip's sample rate. 0 without a source,
    // a clip or a sample rate.
    static float GetAduioTrackTime(const engine::AudioSource* audioSource);

    // Ends the application at once through the engine's forced abort.
    [[noreturn]] static void ForceCrash();
};
