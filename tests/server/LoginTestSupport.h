#pragma once
// The booted program logging in to a scripted loopback server on "wss:" (text frames, the test CA trusted):
// the test reads what the server received and answers with server messages. Waiting for the network runs frames
// of no game time, so the simulated clock moves only when the test steps it.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/CtrlDispatcher.h"
#include "services/serialize/Json.h"
#include "tests/support/LoopbackWsServer.h"
#include "tests/support/ProgramHarness.h"
#include "tests/support/TestCertificates.h"

namespace login_test {

class LoginProgram : public ::testing::Test {
protected:
    LoginProgram() : server({.tls = support::ServerTls::Trusted}) {}

    void Boot(std::map<std::string, std::string> settings = {}) {
        support::ProgramOptions options;
        options.settings = std::move(settings);
        options.settings["ServerHost"] = "127.0.0.1:" + std::to_string(server.Port());
        options.settings["TlsCaFile"] = support::TestCertificates::Get().caFile;
        program = std::make_unique<support::ProgramHarness>(options);
        program->Boot();
        Record();
    }

    // Every controller and application message id posted from now on, as "C<id>" and "A<id>", with payloads
    // of int as ":<value>"; heard first, so nested posts follow the one that caused them.
    void Record() {
        for (int id : {1, 2, 3, 4, 5, 7, 9, 100, 101, 102})
            CtrlDispatcher::Instance().AddPriorityListener(
                CtrlMsgId{static_cast<uint32_t>(id)},
                CtrlDispatcher::OnEvent::Lambda(this,
                                                [this, id](const std::any& p) { posts.push_back(Name("C", id, p)); }));
        for (int id : {102, 1100, 1103, 1104, 1105, 1106, 1108})
            AppDispatcher::Instance().AddPriorityListener(
                AppMsgId{static_cast<uint32_t>(id)},
                AppDispatcher::OnEvent::Lambda(this,
                                               [this, id](const std::any& p) { posts.push_back(Name("A", id, p)); }));
    }
    static std::string Name(const char* kind, int id, const std::any& p) {
        std::string name = kind + std::to_string(id);
        if (const int32_t* value = std::any_cast<int32_t>(&p))
            name += ":" + std::to_string(*value);
        return name;
    }

    // Frames of no game time until `done` holds; false after that much real time.
    bool Until(const std::function<bool()>& done, double seconds = 10) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            program->StepFrames(1, 0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // The messages the server received, parsed.
    std::vector<Json> Received() const {
        std::vector<Json> messages;
        for (const auto& message : server.Messages())
            messages.push_back(Json::parse(message.data));
        return messages;
    }
    std::vector<Json> ReceivedOf(const std::string& type) const {
        std::vector<Json> messages;
        for (Json& message : Received()) {
            if (message.value("type", "") == type)
                messages.push_back(std::move(message));
        }
        return messages;
    }
    size_t CountOf(const std::string& type) const { return ReceivedOf(type).size(); }
    // Gives a message that should not come a short while to arrive anyway.
    void Settle() {
        Until([] { return false; }, 0.2);
    }
    // Waits for the n-th message of the type.
    Json WaitFor(const std::string& type, size_t n = 1) {
        EXPECT_TRUE(Until([&] { return CountOf(type) >= n; })) << "no " << type << " #" << n;
        const auto all = ReceivedOf(type);
        return all.size() >= n ? all[n - 1] : Json();
    }

    // Steps game time until the program's first login request reached the server.
    Json FirstRequest() {
        for (int i = 0; i < 100 && CountOf("C2S_reg_login") == 0; ++i) {
            program->StepSeconds(0.1);
            Until([&] { return CountOf("C2S_reg_login") > 0 || server.Connections() == 0; });
        }
        return WaitFor("C2S_reg_login");
    }

    static Json Accepted(const std::string& uid = "player-0001") {
        Json reply = {{"type", "S2C_reg_login"},
                      {"data",
                       {{"uid", uid},
                        {"login_cnt", 1},
                        {"login_days", 1},
                        {"now", 1'700'000'100},
                        {"invite_code", "INV1"},
                        {"basic", {{"USD", 2.5}, {"credit", 40}}},
                        {"personal", {{"nick", "Nick"}}}}}};
        return reply;
    }
    void Reply(const Json& message) { server.SendText(message.dump()); }
    // Answers the latest request with the reply and waits for the login to be processed.
    void LogIn(const Json& reply = Accepted()) {
        const size_t before = posts.size();
        Reply(reply);
        ASSERT_TRUE(Until([&] {
            for (size_t i = before; i < posts.size(); ++i) {
                if (posts[i] == "C1" || posts[i].rfind("C4:", 0) == 0)
                    return true;
            }
            return false;
        }));
    }
    bool Posted(const std::string& name) const { return std::find(posts.begin(), posts.end(), name) != posts.end(); }
    int64_t IndexOf(const std::string& name) const {
        const auto it = std::find(posts.begin(), posts.end(), name);
        return it == posts.end() ? -1 : it - posts.begin();
    }

    support::LoopbackWsServer server;
    std::unique_ptr<support::ProgramHarness> program;
    std::vector<std::string> posts;
};

}  // namespace login_test
