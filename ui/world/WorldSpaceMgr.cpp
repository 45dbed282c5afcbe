/*
 * Creates, fills and destroys one root object shared through AppObjConst::WorldSpaceGo, so Init
 * has to run before In.
 */
#include "ui/world/WorldSpaceMgr.h"

#include "framework/app/AppObjConst.h"
#include "services/engine/EngineUtil.h"
#include "services/engine/GameObjectExtend.h"
#include "services/engine/PersistentObjectUtil.h"

void WorldSpaceMgr::Init() {
    BaseMonoMgr<WorldSpaceMgr>::Init();
    engine::GameObject* go = engine::GameObject::Create(AppObjConst::WorldSpaceGoName);
    AppObjConst::WorldSpaceGo = go;
    // Without this mark, a scene load would destroy the root and its children.
    PersistentObjectUtil::SetDontDestroyOnLoad(go);
}

void WorldSpaceMgr::In(engine::GameObject* go) {
    if (!engine::IsAlive(go))
        return;
    GameObjectExtend::SetParent(go, AppObjConst::WorldSpaceGo.Get(), false);
}

void WorldSpaceMgr::SetWorldMaskActive(bool value) {
    if (engine::GameObject* mask = worldMask.Get())
        mask->SetActive(value);
}

void WorldSpaceMgr::OnDestroy() {
    BaseMonoMgr<WorldSpaceMgr>::OnDestroy();
    EngineUtil::Destroy(AppObjConst::WorldSpaceGo.Get());
    // Clears the shared reference, so later readers don't find the destroyed root.
    AppObjConst::WorldSpaceGo = nullptr;
}
