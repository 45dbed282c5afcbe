/*
 * Gives start-up tests one program at a time and a list of the messages it sends. A test calls
 * Start, or builds and boots the harness itself, and then registers the ids it wants to hear, so
 * messages sent during the boot are not recorded. Both dispatchers feed the same list, which keeps
 * their relative order.
 */
#pragma once
// A booted program (tests/support) and a recorder of what reaches the application dispatchers.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/MainThreadDispatcher.h"
#include "tests/support/ProgramHarness.h"

namespace startup_test {

struct Heard {
    std::string space;  // "App" or "MainThread"
    uint32_t id;
    std::any payload;
};

class StartupTest : public ::testing::Test {
protected:
    void Start(support::ProgramOptions options = {}) {
        program = std::make_unique<support::ProgramHarness>(std::move(options));
        program->Boot();
    }
    // Members are destroyed in reverse order, so without this the program would outlive the list
    // that its listeners write to.
    void TearDown() override { program.reset(); }

    void ListenApp(AppMsgId id) {
        // The id is captured by value because the listener runs after this call has returned.
        AppDispatcher::Instance().AddListener(id, AppDispatcher::OnEvent::Lambda(this, [this, id](const std::any& p) {
                                                  heard.push_back({"App", id.value, p});
                                              }));
    }
    void ListenMainThread(MainThreadMsgId id) {
        MainThreadDispatcher::Instance()->AddListener(
            id, MainThreadDispatcher::OnEvent::Lambda(this, [this, id](const std::any& p) {
                heard.push_back({"MainThread", id.value, p});
            }));
    }

    // The ids heard so far, as "App:201" and "MainThread:1".
    std::vector<std::string> HeardIds() const {
        std::vector<std::string> ids;
        for (const Heard& h : heard)
            ids.push_back(h.space + ":" + std::to_string(h.id));
        return ids;
    }

    std::unique_ptr<support::ProgramHarness> program;
    std::vector<Heard> heard;
};

}  // namespace startup_test
