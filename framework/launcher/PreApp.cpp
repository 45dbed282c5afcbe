/*
 * Creates the object that carries the event system component; the log line comes first, so it is
 * written even if creation then fails.
 */
#include "framework/launcher/PreApp.h"

#include "framework/app/AppObjConst.h"
#include "framework/launcher/EngineEventSystem.h"
#include "framework/log/LogUtil.h"
#include "platform/engine/GameObject.h"

void PreApp::InitEngineEventSystem() {
    LogUtil::Log("[PreApp]InitEngineEventSystem");
    engine::GameObject* go = engine::GameObject::Create(AppObjConst::EngineEventSystemGoName);
    go->AddComponent<EngineEventSystem>();
}
