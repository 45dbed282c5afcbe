/*
 * Gives each test a fresh engine, device channel and manager, and turns outgoing messages into
 * JSON that the test can compare. SetUp builds them in the order of their dependence and TearDown
 * takes them down from the manager back to the engine. A test normally calls Fill first, changes
 * values through `mgr`, and then reads `sent`. Much of the state sits in singletons that outlive
 * the fixture, so TearDown has to dispose or clear them for the next test.
 */
#pragma once
// A preferences manager on a running engine (for the device store), with the connection's send replaced by a
// recorder: each message sent is kept as its JSON document, and `linkUp` decides what the send reports.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <any>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/App.h"
#include "framework/dispatcher/PreferencesDispatcher.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "server/WSNetMgr.h"
#include "server/config/BaseVO.h"
#include "server/preferences/PreferencesMgr.h"
#include "server/proto/C2S_update_credit.h"
#include "server/proto/C2S_update_spec_coin.h"
#include "server/proto/C2S_update_usd.h"
#include "services/serialize/SerializeUtil.h"
#include "tests/support/InstalledChannel.h"

namespace preferences_test {

// A configuration row of a named table.
class TableRow : public BaseVO {
public:
    // The position in the table and the row id are separate values. VOName returns the name given
    // here, so this one class can stand for a row of any table.
    TableRow(std::string table, int32_t position, int32_t rowId) : table(std::move(table)) {
        index = position;
        id = rowId;
    }
    std::string VOName() const override { return table; }
    std::string table;
};

// The message arrives as its base type, so the concrete type is found by trying casts. A further
// message type needs its own branch: without one the test is marked as failed but goes on, and a
// null document takes the message's place in the list.
inline Json MessageDocument(const Tavorin::BaseC2SJsonProto& msg) {
    if (const auto* p = dynamic_cast<const C2S_preferences*>(&msg))
        return SerializeUtil::ToJsonDocument(*p);
    if (const auto* c = dynamic_cast<const C2S_update_credit*>(&msg))
        return SerializeUtil::ToJsonDocument(*c);
    if (const auto* u = dynamic_cast<const C2S_update_usd*>(&msg))
        return SerializeUtil::ToJsonDocument(*u);
    if (const auto* s = dynamic_cast<const C2S_update_spec_coin*>(&msg))
        return SerializeUtil::ToJsonDocument(*s);
    ADD_FAILURE() << "unexpected message " << msg.type;
    return Json();
}

// There is one dispatcher per value type, each a singleton. Listeners left in one would be called
// in the next test with references to locals that no longer exist, so a new value type needs a
// line here.
inline void ClearPreferenceDispatchers() {
    PreferencesDispatcher<bool>::Instance().Clear();
    PreferencesDispatcher<int32_t>::Instance().Clear();
    PreferencesDispatcher<int64_t>::Instance().Clear();
    PreferencesDispatcher<float>::Instance().Clear();
    PreferencesDispatcher<double>::Instance().Clear();
    PreferencesDispatcher<std::string>::Instance().Clear();
    PreferencesDispatcher<BigInteger>::Instance().Clear();
    PreferencesDispatcher<std::any>::Instance().Clear();
}

class PreferencesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetConsoleOutput(false);
        engine::Debug::ClearCaptured();
        std::string pattern = (std::filesystem::temp_directory_path() / "glimwick-prefs-XXXXXX").string();
        // mkdtemp replaces the six X in place, which is why it gets the string's own buffer. Each
        // test has its own directory and so starts with an empty device store.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        engine::EngineOptions options;
        options.dataDir = dataDir;
        options.assetsDir = GLIMWICK_ASSETS_DIR;
        options.platform = engine::RuntimePlatform::Android;
        theEngine = std::make_unique<engine::Engine>(options);
        channel = std::make_unique<support::InstalledChannel>();
        // Installed before the manager's Init, so that anything sent from there on is recorded.
        // The message is stored before the result is returned, so `sent` also holds messages whose
        // send reported failure.
        WSNetMgr::Instance().sendRecorder = [this](const Tavorin::BaseC2SJsonProto& msg) {
            sent.push_back(MessageDocument(msg));
            return linkUp;
        };
        mgr = &PreferencesMgr::Instance();
        mgr->Init();
    }

    void TearDown() override {
        // A test may have disposed the manager itself, and Instance() would then make a new one
        // just to dispose it.
        if (PreferencesMgr::HasInstance())
            PreferencesMgr::Instance().Dispose();
        WSNetMgr::Instance().Dispose();
        App::UserInfo.reset();
        ClearPreferenceDispatchers();
        channel.reset();
        theEngine.reset();
        // The directory goes last, after the engine that uses it. The error code keeps a failed
        // removal from throwing out of TearDown.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    // The fill from a record given as JSON text.
    void Fill(const std::string& recordJson = "{}", double usd = 0, int32_t credit = 0) {
        mgr->InitPreferences(usd, credit,
                             std::make_shared<Preferences>(SerializeUtil::ToObject<Preferences>(recordJson)));
    }

    // A new manager, as after a restart of the application.
    void Restart() {
        // The old pointer is useless after Dispose, so `mgr` is fetched again. The engine, its
        // data directory, `sent` and registered listeners stay, so stored values can be read back
        // and batches are counted across the restart.
        mgr->Dispose();
        mgr = &PreferencesMgr::Instance();
        mgr->Init();
    }

    // The data of the preferences messages sent so far.
    std::vector<Json> PreferenceBatches() const {
        std::vector<Json> batches;
        for (const Json& doc : sent) {
            if (doc["type"] == "C2S_preferences")
                batches.push_back(doc["data"]);
        }
        return batches;
    }

    // The Facebook events the device received: key, value to sum and parameters.
    std::vector<native::JavaArgs> FBEvents() const { return channel->Device().CallsTo("glimwick_onFBEvent"); }

    std::string dataDir;
    std::unique_ptr<engine::Engine> theEngine;
    std::unique_ptr<support::InstalledChannel> channel;
    // Not owned. It changes on Restart, so tests should not keep a copy of it across that call.
    PreferencesMgr* mgr = nullptr;
    bool linkUp = true;
    std::vector<Json> sent;
};

}  // namespace preferences_test
