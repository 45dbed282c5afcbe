#pragma once
// The debug-tools manager, first in the manager list. Its Init switches info logging to the application's
// debug-log switch with the program's JSON writer as the object serializer, logs the device facts, and, only when
// the debug switches ask for them, makes the in-app console and the frame-rate and memory overlay on child objects
// of its own object. The shipped switches ask for neither.
#include "framework/mgr/BaseMonoMgr.h"

class AssistDebugMgr : public BaseMonoMgr<AssistDebugMgr> {
public:
    void Init() override;

    // LogUtil::EnableLog(AppConst::IsEnabledDebugLog, the JSON writer).
    void EnableDebugLog();
    // One info line: "[AssistDebugMgr]DeviceInfo", then the processor, graphics, memory, screen, byte-order and
    // battery facts, one labelled line each.
    void PrintDeviceInfo();
    // With IsDebugMode and IsEnableAssistAppConsole: the child "AssistConsole" with the console.
    void SetAssistConsole();
    // With IsDebugMode, IsEnableGUI and IsEnableAssistAppProfiler: the child "AssistAppProfiler" on the UI layer
    // with the overlay.
    void SetAssistAppProfiler();
    // The two steps above again.
    void AssistSetting();
};
