#include "services/engine/GameObjectChainExtend.h"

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

void GameObjectChainExtend::DestroySelf(engine::GameObject* go, float time) {
    EngineUtil::Destroy(go, time);
}
