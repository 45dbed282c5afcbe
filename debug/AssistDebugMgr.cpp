/*
 * Brings up the debug tools in a fixed order when the manager starts. The log switch and the
 * serializer come first, because the steps after it write log lines of their own. The console and
 * the overlay each get a child object of the manager's object, so neither shares components with
 * the manager or with the other.
 */
#include "debug/AssistDebugMgr.h"

#include "debug/AssistAppConsole.h"
#include "debug/AssistAppProfiler.h"
#include "debug/AssistLogSerializer.h"
#include "framework/app/AppConst.h"
#include "framework/log/LogUtil.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SystemInfo.h"
#include "server/NetConst.h"
#include "services/engine/LayerMaskConst.h"

void AssistDebugMgr::Init() {
    // The base step runs before anything here uses the manager or logs.
    BaseMonoMgr<AssistDebugMgr>::Init();
    EnableDebugLog();
    PrintDeviceInfo();
    SetAssistConsole();
    SetAssistAppProfiler();
}

void AssistDebugMgr::EnableDebugLog() {
    LogUtil::EnableLog(AppConst::IsEnabledDebugLog, &AssistLogSerializer::ToJson);
}

void AssistDebugMgr::PrintDeviceInfo() {
    using engine::SystemInfo;
    // The placeholders are matched to the arguments by position, {0} to {10} for eleven values.
    // The resolution line takes two of them, {6} and {7}, so the lines after it carry a number one
    // higher than their place in the list. A fact inserted in the middle means renumbering what
    // follows.
    LogUtil::LogFormat(
        "[AssistDebugMgr]DeviceInfo\n"
        "CPU硬件:{0}\n"
        "CPU核心数量:{1}\n"
        "CPU频率:{2}MHz\n"
        "GPU硬件:{3}\n"
        "GPU渲染模式:{4}\n"
        "系统内存:{5}MB\n"
        "屏幕分辨率:{6}x{7}\n"
        "是否是小端字节序:{8}\n"
        "电池电量:{9}\n"
        "电池状态:{10}",
        SystemInfo::processorType(), SystemInfo::processorCount(), SystemInfo::processorFrequency(),
        SystemInfo::graphicsDeviceName(), engine::GraphicsDeviceTypeName(SystemInfo::graphicsDeviceType()),
        SystemInfo::systemMemorySize(), engine::Screen::width(), engine::Screen::height(), NetConst::IsLittleEndian,
        SystemInfo::batteryLevel(), engine::BatteryStatusName(SystemInfo::batteryStatus()));
}

void AssistDebugMgr::SetAssistConsole() {
    // Either switch being off ends the step before the log line and before an object is made.
    if (!AppConst::IsDebugMode || !AppConst::IsEnableAssistAppConsole)
        return;
    LogUtil::Log("[AssistDebugMgr]Init AssistConsole");
    engine::GameObject* go = engine::GameObject::Create("AssistConsole", gameObject());
    // The flag decides whether the console subscribes its log handler when it starts.
    go->AddComponent<AssistAppConsole>()->allowDebugging = true;
}

void AssistDebugMgr::SetAssistAppProfiler() {
    if (!AppConst::IsDebugMode || !AppConst::IsEnableGUI || !AppConst::IsEnableAssistAppProfiler)
        return;
    LogUtil::Log("[AssistDebugMgr]Init AssistAppProfiler");
    engine::GameObject* go = engine::GameObject::Create("AssistAppProfiler", gameObject());
    go->SetLayer(LayerMaskConst::UI);
    go->AddComponent<AssistAppProfiler>();
}

void AssistDebugMgr::AssistSetting() {
    SetAssistConsole();
    SetAssistAppProfiler();
}
