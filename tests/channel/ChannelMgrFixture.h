#pragma once
// The channel manager on an engine that runs as Android, with the simulated device behind the installed channel,
// the login and info models registered, the messages sent to the game server recorded and a simulated wall
// clock. Tests script the device, step frames and read what the device, the server link and the dispatchers got.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "channel/ChannelMgr.h"
#include "framework/app/AppGlobal.h"
#include "framework/app/WaitTimeActionClass.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/CtrlDispatcher.h"
#include "framework/dispatcher/UICtrlDispatcher.h"
#include "framework/module/ModuleMgr.h"
#include "framework/msg/AppMsg.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "server/WSNetMgr.h"
#include "server/config/statics/AppCommonVOStatic.h"
#include "server/info/InfoModel.h"
#include "server/login/LoginModel.h"
#include "server/proto/C2SProtos.h"
#include "services/serialize/SerializeUtil.h"
#include "tests/support/InstalledChannel.h"
#include "tests/support/LogCapture.h"

namespace channel_test {

class ChannelMgrTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;

    ChannelMgrTest() {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
        engine::EngineOptions options;
        options.platform = engine::RuntimePlatform::Android;
        engine = std::make_unique<engine::Engine>(options);
        engine::Clock::SetNowUnixMs(1'700'000'000'000);
        login = BaseModel::Create<LoginModel>();
        info = BaseModel::Create<InfoModel>();
        ModuleMgr::Instance().AddModel("LoginModel", login);
        ModuleMgr::Instance().AddModel("InfoModel", info);
        WSNetMgr::Instance().sendRecorder = [this](const Tavorin::BaseC2SJsonProto& msg) {
            sent.push_back(Document(msg));
            return linkUp;
        };
        channel = std::make_unique<support::InstalledChannel>();
        mgr = &ChannelMgr::Instance();
        Listen();
    }
    ~ChannelMgrTest() override {
        channel.reset();
        WSNetMgr::Instance().Dispose();
        ModuleMgr::Instance().Dispose();
        AppDispatcher::Instance().Clear();
        CtrlDispatcher::Instance().Clear();
        UICtrlDispatcher::Instance().Clear();
        AppGlobal::IsLoginSucceed = false;
        AppCommonVOStatic::ShowBanner = 0;
        engine.reset();
        engine::Clock::UseSystemClock();
        engine::Debug::SetConsoleOutput(true);
    }

    native::SimulatedDevice& Device() { return channel->Device(); }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine->Tick(kFrame);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    // A login reply with an account whose interstitial chance is `idp` percent.
    void LogIn(double idp, bool newUser = false) {
        auto data = std::make_shared<S2C_reg_login_data>();
        data->basic = std::make_shared<Basic>();
        data->basic->IDP = idp;
        login->loginData = data;
        login->isNewUser = newUser;
    }

    // The texts of the device's calls of one method, argument `index` of each.
    std::vector<std::string> Texts(const std::string& method, size_t index = 0) {
        std::vector<std::string> texts;
        for (const native::JavaArgs& args : Device().CallsTo(method))
            texts.push_back(std::get<std::string>(args.at(index)));
        return texts;
    }
    // The device's analytics calls in order, as "<key>" or "<key>:<param>".
    std::vector<std::string> Events() {
        std::vector<std::string> events;
        for (const native::SimulatedDevice::Call& call : Device().Calls()) {
            if (call.method == "glimwick_onEvent")
                events.push_back(std::get<std::string>(call.args.at(0)));
            else if (call.method == "glimwick_onEventParam")
                events.push_back(std::get<std::string>(call.args.at(0)) + ":" + std::get<std::string>(call.args.at(1)));
            else if (call.method == "glimwick_onEventValue")
                events.push_back(std::get<std::string>(call.args.at(0)) + "=" +
                                 std::to_string(std::get<int32_t>(call.args.at(1))));
        }
        return events;
    }
    std::vector<Json> SentOf(const std::string& type) const {
        std::vector<Json> out;
        for (const Json& doc : sent) {
            if (doc["type"] == type)
                out.push_back(doc);
        }
        return out;
    }

    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<LoginModel> login;
    std::shared_ptr<InfoModel> info;
    std::unique_ptr<support::InstalledChannel> channel;
    ChannelMgr* mgr = nullptr;
    bool linkUp = true;
    // Every message sent to the game server: the channel's own as their documents, others as their type alone.
    std::vector<Json> sent;
    // The wait window's opens (their records) and closes, and the platform tips, as posted.
    std::vector<std::shared_ptr<WaitTimeActionClass>> waitOpens;
    int waitCloses = 0;
    std::vector<std::string> tips;

private:
    template <typename... T>
    static Json DocumentAs(const Tavorin::BaseC2SJsonProto& msg) {
        Json doc = {{"type", msg.type}};
        ((dynamic_cast<const T*>(&msg) ? (doc = SerializeUtil::ToJsonDocument(dynamic_cast<const T&>(msg)), 0) : 0),
         ...);
        return doc;
    }
    static Json Document(const Tavorin::BaseC2SJsonProto& msg) {
        return DocumentAs<C2S_ad_event, C2S_push, C2S_clear_push, C2S_adwords, C2S_set_personal>(msg);
    }
    void Listen() {
        AppDispatcher& app = AppDispatcher::Instance();
        app.AddListener(AppMsg::UI_DisplayWaitTimeUI, AppDispatcher::OnEvent::Lambda(this, [this](const std::any& p) {
                            waitOpens.push_back(std::any_cast<std::shared_ptr<WaitTimeActionClass>>(p));
                        }));
        app.AddListener(AppMsg::UI_HideWaitUI,
                        AppDispatcher::OnEvent::Lambda(this, [this](const std::any&) { ++waitCloses; }));
        app.AddPriorityListener(AppMsg::UI_ShowPlatformTipsUI,
                                AppDispatcher::OnEvent::Lambda(this, [this](const std::any& p) {
                                    const auto* text = std::any_cast<std::string>(&p);
                                    tips.push_back(text ? *text : "(not a text)");
                                }));
    }
};

}  // namespace channel_test
