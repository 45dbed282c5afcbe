#pragma once
// The root "[WorldSpace]": a parent, surviving scene loads, for engine objects that live in the game world rather
// than in the UI. It goes with the manager's object at the end of the application (or a restart), taking
// everything placed under it.
#include "framework/mgr/BaseMonoMgr.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

class WorldSpaceMgr : public BaseMonoMgr<WorldSpaceMgr> {
public:
    // The world mask; nothing creates one, so it stays empty and SetWorldMaskActive has nothing to act on.
    engine::Ref<engine::GameObject> worldMask;

    // Makes "[WorldSpace]", keeps it in AppObjConst::WorldSpaceGo and marks it to survive scene loads.
    void Init() override;

    // Puts `go` under "[WorldSpace]", keeping its local position, rotation and scale values.
    void In(engine::GameObject* go);
    void InitWorldMask() {}
    // Shows or hides the world mask; without one, nothing.
    void SetWorldMaskActive(bool value);

    void OnDestroy() override;
};
