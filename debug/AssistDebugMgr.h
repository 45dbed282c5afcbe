#pragma once
// The debug-tools manager, first in the manager list. Its Init switches info logging to the application's
// debug-log switch with the program's JSON writer as the object serializer, and logs the device facts.
#include "framework/mgr/BaseMonoMgr.h"

class AssistDebugMgr : public BaseMonoMgr<AssistDebugMgr> {
public:
    void Init() override;

    // One info line "[AssistDebugMgr]DeviceInfo ..." with the device model and the graphics device.
    void PrintDeviceInfo();
};
