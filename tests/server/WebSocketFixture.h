/*
 * Drives sockets by ticking an engine and turns their callbacks into text that a test can compare
 * in one step. A test attaches an EventLog before it connects, then calls Until, which ticks the
 * engine until the log shows what is expected. The handlers hold a plain pointer to the log, so it
 * must stay in place for as long as its socket can raise events.
 */
#pragma once
// A fresh engine per test, the test CA trusted through the "TlsCaFile" setting, and a record of a socket's events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/settings/Settings.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "server/websocket/WebSocket.h"
#include "tests/support/NetTestLoop.h"
#include "tests/support/TestCertificates.h"

namespace server_test {

// Every event of one socket as text: "open", "message:<data>", "binary:<size>", "error", "close:<code>".
struct EventLog {
    std::vector<std::string> events;
    // Text and binary payloads share this list in order of arrival, so its size counts both kinds.
    std::vector<std::string> messages;
    std::string closeText;
    std::string errorText;
    int closes = 0;

    void Attach(Tavorin::WebSocket& socket) {
        socket.AddOnOpen(Tavorin::WebSocketOpenEventHandler::Lambda(
            this, [this](const std::shared_ptr<Tavorin::WebSocket>&) { events.push_back("open"); }));
        socket.AddOnMessage(Tavorin::WebSocketMessageEventHandler::Lambda(
            this, [this](const std::shared_ptr<Tavorin::WebSocket>&, const std::string& data) {
                // Text of more than 64 bytes is logged by its size: 10000 characters become
                // "message:10000". The full data is kept in messages.
                events.push_back("message:" + (data.size() > 64 ? std::to_string(data.size()) : data));
                messages.push_back(data);
            }));
        socket.AddOnBinary(Tavorin::WebSocketBinaryEventHandler::Lambda(
            this, [this](const std::shared_ptr<Tavorin::WebSocket>&, const std::vector<uint8_t>& data) {
                events.push_back("binary:" + std::to_string(data.size()));
                messages.emplace_back(data.begin(), data.end());
            }));
        socket.AddOnError(Tavorin::WebSocketErrorEventHandler::Lambda(
            this, [this](const std::shared_ptr<Tavorin::WebSocket>&, const std::exception& e) {
                events.push_back("error");
                errorText = e.what();
            }));
        socket.AddOnClose(Tavorin::WebSocketCloseEventHandler::Lambda(
            this, [this](const std::shared_ptr<Tavorin::WebSocket>&, Tavorin::WebSocketCloseCode code,
                         const std::string& text) {
                events.push_back("close:" + std::to_string(static_cast<int>(code)));
                closeText = text;
                ++closes;
            }));
    }
    // Matches the whole entry, so "close" does not find "close:1006".
    bool Has(const std::string& event) const {
        for (const auto& e : events) {
            if (e == event)
                return true;
        }
        return false;
    }
};

class NetTest : public ::testing::Test {
protected:
    NetTest() {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
        Settings::Current().Set("TlsCaFile", support::TestCertificates::Get().caFile);
        engine = std::make_unique<engine::Engine>(engine::EngineOptions{});
    }
    ~NetTest() override {
        // The engine goes first, while the console is still quiet and the test CA is still set.
        engine.reset();
        Settings::Current().Set("TlsCaFile", "");
        engine::Debug::SetConsoleOutput(true);
    }

    // Returns false when the time runs out, so a caller has to check the result before it relies
    // on the condition.
    bool Until(const std::function<bool()>& done, double seconds = 10.0) {
        return support::TickUntil(*engine, done, seconds);
    }

    // Shares its name with the namespace. engine::Engine still compiles inside the class because a
    // name before :: is looked up only among namespaces and types.
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace server_test
