#include "debug/AssistDebugMgr.h"

#include "debug/AssistLogSerializer.h"
#include "framework/app/AppConst.h"
#include "framework/log/LogUtil.h"
#include "services/device/DeviceConst.h"

void AssistDebugMgr::Init() {
    BaseMonoMgr<AssistDebugMgr>::Init();
    LogUtil::EnableLog(AppConst::IsEnabledDebugLog, &AssistLogSerializer::ToJson);
    PrintDeviceInfo();
}

void AssistDebugMgr::PrintDeviceInfo() {
    LogUtil::LogFormat(
        "[AssistDebugMgr]DeviceInfo DeviceModel:{0} GraphicsDeviceName:{1} GraphicsDeviceType:{2} "
        "IsSupportsInstancing:{3}",
        DeviceConst::DeviceModel(), DeviceConst::GraphicsDeviceName(), DeviceConst::GraphicsDeviceType(),
        DeviceConst::IsSupportsInstancing());
}
