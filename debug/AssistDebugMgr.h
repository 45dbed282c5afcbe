#pragma once
// The debug-tools manager, first in the manager list. Its Init switches info logging to the application's
// debug-log switch.
#include "framework/mgr/BaseMonoMgr.h"

class AssistDebugMgr : public BaseMonoMgr<AssistDebugMgr> {
public:
    void Init() override;
};
