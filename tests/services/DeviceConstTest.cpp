/*
 * Tests the device and platform queries by setting simulated values in the engine layer and
 * reading them back through DeviceConst and PlatformUtil. Those values are shared by the whole
 * process, so the fixture resets them after each test. The thread test needs no simulated value
 * and asks the same question from two threads.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/Application.h"
#include "platform/engine/SystemInfo.h"
#include "services/device/DeviceConst.h"
#include "services/device/PlatformUtil.h"

namespace {

class DeviceConstTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::SystemInfo::Reset();
        // The platform is kept apart from SystemInfo, so Reset alone is not relied on to restore
        // it.
        engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    }
};

TEST_F(DeviceConstTest, KnowsTheMainThread) {
    EXPECT_TRUE(DeviceConst::IsRunInMainThread());
    // Starting from true, the check below fails unless the worker really stores false.
    bool inWorker = true;
    std::thread worker([&] { inWorker = DeviceConst::IsRunInMainThread(); });
    // The join must come before the read, otherwise both threads would access the variable at
    // once.
    worker.join();
    EXPECT_FALSE(inWorker);
}

TEST_F(DeviceConstTest, NetworkReachability) {
    using engine::NetworkReachability;
    // Either kind of connection counts as available, but just one of the two specific queries may
    // hold.
    struct Case {
        NetworkReachability reachability;
        bool available, carrier, local;
    };
    for (const Case& c : {Case{NetworkReachability::NotReachable, false, false, false},
                          Case{NetworkReachability::ReachableViaCarrierDataNetwork, true, true, false},
                          Case{NetworkReachability::ReachableViaLocalAreaNetwork, true, false, true}}) {
        SCOPED_TRACE(static_cast<int>(c.reachability));
        engine::SystemInfo::SetInternetReachability(c.reachability);
        EXPECT_EQ(DeviceConst::IsCanNetAvailable(), c.available);
        EXPECT_EQ(DeviceConst::IsCarrierDataNetwork(), c.carrier);
        EXPECT_EQ(DeviceConst::IsLocalAreaNetwork(), c.local);
    }
}

TEST_F(DeviceConstTest, GraphicsAndDeviceFacts) {
    // Two calls must agree even before a test sets an identifier.
    EXPECT_EQ(DeviceConst::DeviceIdentifier(), DeviceConst::DeviceIdentifier());
    EXPECT_FALSE(DeviceConst::DeviceIdentifier().empty());
    engine::SystemInfo::SetDeviceUniqueIdentifier("a1b2");
    engine::SystemInfo::SetDeviceModel("Pixel 7");
    EXPECT_EQ(DeviceConst::DeviceIdentifier(), "a1b2");
    EXPECT_EQ(DeviceConst::DeviceModel(), "Pixel 7");

    engine::SystemInfo::SetGraphicsDeviceType(engine::GraphicsDeviceType::OpenGLES3);
    // The query returns the plain number of the engine's enum value.
    EXPECT_EQ(DeviceConst::GraphicsDeviceType(), 11);
    EXPECT_TRUE(DeviceConst::IsSupportOpenGLES3());
    EXPECT_FALSE(DeviceConst::IsSupportOpenGLES2());
    engine::SystemInfo::SetGraphicsDeviceType(engine::GraphicsDeviceType::OpenGLES2);
    EXPECT_TRUE(DeviceConst::IsSupportOpenGLES2());
    EXPECT_FALSE(DeviceConst::IsSupportsInstancing());
}

TEST_F(DeviceConstTest, PlatformNames) {
    struct Case {
        int32_t platform;
        const char* name;
    };
    // 2 and 7 share one name, while 0 and 13 have none and give an empty text.
    for (const Case& c : {Case{11, "android"}, Case{1, "osx"}, Case{2, "windows"}, Case{7, "windows"}, Case{8, "ios"},
                          Case{17, "webgl"}, Case{0, ""}, Case{13, ""}}) {
        SCOPED_TRACE(c.platform);
        engine::Application::SetPlatform(static_cast<engine::RuntimePlatform>(c.platform));
        EXPECT_EQ(PlatformUtil::PlatformName(), c.name);
    }
    // The loop ends with platform 13, whose name is empty, so a true IsAndroid does not imply that
    // PlatformName returns "android".
    EXPECT_TRUE(PlatformUtil::IsAndroid());
    EXPECT_FALSE(PlatformUtil::IsEditor());
    EXPECT_FALSE(PlatformUtil::IsTestRelease);
}

}  // namespace
