/*
 * Checks how debug logging is set up at start and how objects become JSON text in log lines. The
 * fixture pins the device facts so that the logged device text can be compared whole, and puts the
 * process-wide switches back afterwards. One test runs the set-up with the application's switch
 * off and on; the other feeds values of many types to the writer directly and then sends one
 * through LogUtil to see the finished line.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MgrTestSupport.h"
#include "debug/AssistDebugMgr.h"
#include "debug/AssistLogSerializer.h"
#include "framework/app/AppConst.h"
#include "framework/log/LogUtil.h"
#include "platform/engine/SystemInfo.h"
#include "services/serialize/JsonRecord.h"

namespace {

// A sample record: the macro names the fields that appear as keys in the JSON.
struct LoggedReward {
    int32_t c = 0;
    std::string name;
    float ratio = 0;
    GLIMWICK_RECORD(LoggedReward, c, name, ratio)
};

// Not registered with the serializer, so it stands for a type without a writer and comes out as
// "{}".
struct NotKnown {};

class LogAssistDebugTest : public mgr_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::SystemInfo::SetProcessorType("ARMv8");
        engine::SystemInfo::SetProcessorCount(8);
        engine::SystemInfo::SetProcessorFrequency(2841);
        engine::SystemInfo::SetGraphicsDeviceName("Adreno (TM) 730");
        engine::SystemInfo::SetGraphicsDeviceType(engine::GraphicsDeviceType::OpenGLES3);
        engine::SystemInfo::SetSystemMemorySize(7467);
    }
    // Device facts, switch and serializer outlive a test, so they are reset here for whichever
    // test runs next.
    void TearDown() override {
        engine::SystemInfo::Reset();
        AppConst::IsEnabledDebugLog = true;
        LogUtil::EnableLog(true, nullptr);
        EngineFixture::TearDown();
    }
};

// Init switches info logging to the application's switch, replaces the launcher's serializer with the JSON
// writer and logs the device facts as an info line (so not while info logging is off).
TEST_F(LogAssistDebugTest, InitSwitchesInfoLoggingInstallsTheJsonWriterAndLogsTheDeviceFacts) {
    // Screen size, byte order and battery are not set in SetUp; for these the text relies on what
    // the engine reports by itself.
    const std::string deviceLine =
        "[AssistDebugMgr]DeviceInfo\nCPU硬件:ARMv8\nCPU核心数量:8\nCPU频率:2841MHz\nGPU硬件:Adreno (TM) 730\n"
        "GPU渲染模式:OpenGLES3\n系统内存:7467MB\n屏幕分辨率:720x1280\n是否是小端字节序:True\n电池电量:-1\n"
        "电池状态:Unknown";
    for (bool enabled : {false, true}) {
        SCOPED_TRACE(enabled ? "on" : "off");
        // Both passes start with logging on and a foreign serializer, so whatever is found
        // afterwards was put there by Init.
        LogUtil::EnableLog(true, [](const std::any&) { return std::string("launcher"); });
        engine::Debug::ClearCaptured();
        AppConst::IsEnabledDebugLog = enabled;
        AssistDebugMgr::Instance()->Init();
        EXPECT_EQ(LogUtil::IsEnableLog, enabled);
        // Calling an empty std::function throws, so the test stops here if no writer was
        // installed. The next check would read "launcher" if the old one had stayed.
        ASSERT_TRUE(LogUtil::SerializeFunc);
        EXPECT_EQ(LogUtil::SerializeFunc(std::any(std::string("a"))), "\"a\"");
        EXPECT_EQ(Lines(engine::LogType::Log),
                  enabled ? std::vector<std::string>{deviceLine} : std::vector<std::string>{});
    }
}

TEST_F(LogAssistDebugTest, TheJsonWriterWritesTheTypesItKnows) {
    // Has to come before the table is run; this one registration covers both the plain record and
    // the shared pointer to it.
    AssistLogSerializer::Register<LoggedReward>();
    LoggedReward reward;
    reward.c = 3;
    reward.name = "coin";
    // As a double, 0.1f is about 0.10000000149, so the expected 0.1 shows that floats are written
    // at their own precision.
    reward.ratio = 0.1f;
    const struct {
        const char* name;
        std::any obj;
        const char* json;
    } cases[] = {
        {"nothing", std::any(), "null"},
        {"text", std::string("x\"y"), R"("x\"y")"},
        {"C text", "abc", R"("abc")"},
        {"bool", true, "true"},
        {"int", int32_t{-7}, "-7"},
        {"long", int64_t{1715938863000}, "1715938863000"},
        {"float", 0.1f, "0.1"},
        {"double", 2.5, "2.5"},
        {"JSON", Json{{"k", 1}}, R"({"k":1})"},
        {"record", reward, R"({"c":3,"name":"coin","ratio":0.1})"},
        {"shared record", std::make_shared<LoggedReward>(reward), R"({"c":3,"name":"coin","ratio":0.1})"},
        {"empty shared record", std::shared_ptr<LoggedReward>(), "null"},
        {"unknown type", NotKnown{}, "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AssistLogSerializer::ToJson(c.obj), c.json);
    }

    LogUtil::EnableLog(true, &AssistLogSerializer::ToJson);
    engine::Debug::ClearCaptured();
    LogUtil::LogObject("[A]reward", reward);
    // Message and JSON form one log entry, joined by a newline.
    EXPECT_EQ(engine::Debug::CapturedLines(),
              std::vector<std::string>{"[A]reward\n{\"c\":3,\"name\":\"coin\",\"ratio\":0.1}"});
}

}  // namespace
