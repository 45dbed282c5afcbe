#include <gtest/gtest.h>

#include <string>

#include "MgrTestSupport.h"
#include "debug/AssistDebugMgr.h"
#include "framework/app/AppConst.h"
#include "framework/log/LogUtil.h"

namespace {

class LogAssistDebugTest : public mgr_test::EngineFixture {
protected:
    void TearDown() override {
        AppConst::IsEnabledDebugLog = true;
        LogUtil::EnableLog(true, nullptr);
        EngineFixture::TearDown();
    }
};

// The debug-tools manager's Init switches info logging to the application's switch, keeping the serializer.
TEST_F(LogAssistDebugTest, InitSwitchesInfoLoggingToTheDebugLogSwitch) {
    LogUtil::EnableLog(true, [](const std::any&) { return std::string("{}"); });
    for (bool enabled : {false, true}) {
        AppConst::IsEnabledDebugLog = enabled;
        AssistDebugMgr::Instance()->Init();
        EXPECT_EQ(LogUtil::IsEnableLog, enabled);
        ASSERT_TRUE(LogUtil::SerializeFunc);
        EXPECT_EQ(LogUtil::SerializeFunc(std::any(1)), "{}");
    }
}

}  // namespace
