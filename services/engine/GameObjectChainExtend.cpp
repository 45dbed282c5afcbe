/*
 * Gives object operations a form that can be nested, with the work done by the object itself or by
 * EngineUtil and GameObjectExtend. Apart from DestroySelf, the methods need a live object, since
 * they or their helpers dereference it unchecked. Hide an object's children after setting layers
 * or sorting, not before, as those walks skip inactive children.
 */
#include "services/engine/GameObjectChainExtend.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "services/engine/EngineUtil.h"
#include "services/engine/GameObjectExtend.h"

engine::GameObject* GameObjectChainExtend::Show(engine::GameObject* go) {
    go->SetActive(true);
    return go;
}

engine::GameObject* GameObjectChainExtend::Hide(engine::GameObject* go) {
    go->SetActive(false);
    return go;
}

engine::GameObject* GameObjectChainExtend::Name(engine::GameObject* go, const std::string& name) {
    go->SetName(name);
    return go;
}

// A name without a layer is logged by SetLayer and changes nothing, yet the chain goes on with the
// same object.
engine::GameObject* GameObjectChainExtend::Layer(engine::GameObject* go, const std::string& layerName) {
    GameObjectExtend::SetLayer(go, layerName);
    return go;
}

engine::GameObject* GameObjectChainExtend::SortingLayerName(engine::GameObject* go,
                                                            const std::string& sortingLayerName) {
    for (engine::Renderer* renderer : EngineUtil::GetRenderers(go))
        renderer->sortingLayerName = sortingLayerName;
    return go;
}

engine::GameObject* GameObjectChainExtend::SortingOrder(engine::GameObject* go, int32_t sortingOrder) {
    EngineUtil::SetSortingOrder(go, sortingOrder);
    return go;
}

namespace {

// The object is held as a Ref and looked up only after the wait, because it may be destroyed while
// the routine is suspended.
engine::Routine DestroyAtEndOfFrame(engine::Ref<engine::GameObject> go) {
    co_await engine::WaitForEndOfFrame();
    EngineUtil::Destroy(go.Get());
}

}  // namespace

void GameObjectChainExtend::DestroySelf(engine::GameObject* go, float time) {
    // Zero and negative times both take the end-of-frame path below.
    if (time > 0) {
        EngineUtil::Destroy(go, time);
        return;
    }
    engine::Engine* engine = engine::Engine::Current();
    // Without a current engine no routine can be started, so the object is left as it is.
    if (engine && engine::IsAlive(go))
        engine->StartRoutine(DestroyAtEndOfFrame(go));
}
