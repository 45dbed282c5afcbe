/*
 * Mirrors the component's enabled state into the shared input switch, which is restored on
 * destruction.
 */
#include "platform/toolkit/StageEngine.h"

#include "platform/toolkit/GRoot.h"

namespace toolkit {

void StageEngine::OnEnable() {
    Stage::touchEnabled = true;
}

void StageEngine::OnDisable() {
    Stage::touchEnabled = false;
}

void StageEngine::OnDestroy() {
    Stage::touchEnabled = true;
}

}  // namespace toolkit
