#include "debug/AssistDebugMgr.h"

#include "framework/app/AppConst.h"
#include "framework/log/LogUtil.h"

// The object serializer set by the launcher stays in place: the program's JSON serializer of objects takes its
// place once it is registered here.
void AssistDebugMgr::Init() {
    BaseMonoMgr<AssistDebugMgr>::Init();
    LogUtil::EnableLog(AppConst::IsEnabledDebugLog, LogUtil::SerializeFunc);
}
