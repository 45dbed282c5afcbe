#pragma once
// Chainable operations on an engine object: each returns the object it was given.
//   GameObjectChainExtend::Name(GameObjectChainExtend::Show(go), "Panel");
#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"

class GameObjectChainExtend {
public:
    static engine::GameObject* Show(engine::GameObject* go);
    static engine::GameObject* Hide(engine::GameObject* go);
    static engine::GameObject* Name(engine::GameObject* go, const std::string& name);
    // The layer of the object and of every active object below it.
    static engine::GameObject* Layer(engine::GameObject* go, const std::string& layerName);
    // The sorting layer of every renderer on the object and its active children.
    static engine::GameObject* SortingLayerName(engine::GameObject* go, const std::string& sortingLayerName);
    // The sorting order of every renderer on the object and its active children.
    static engine::GameObject* SortingOrder(engine::GameObject* go, int32_t sortingOrder);
    // Destroys the object after `time` seconds of game time, or at the end of this frame for 0 (the next frame's
    // end between frames), so the steps still to run in this frame find it whole; an object already destroyed by
    // then is skipped. It ends a chain.
    static void DestroySelf(engine::GameObject* go, float time);
};
