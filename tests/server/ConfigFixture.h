/*
 * Gives configuration tests a complete, isolated environment. A test registers its tables, places
 * an encoded document in one of the two temporary folders, runs ConfigMgr::ParseAllConfig and then
 * looks at the tables, the captured log and the two message counters. The engine, the singletons
 * and the static settings are shared by the whole process, so SetUp puts them in a known state and
 * TearDown takes them down in the reverse direction, before the folders are deleted.
 */
#pragma once
// A running engine over a fresh data folder and a fresh resources root, the AES key and vector of the default
// settings, and an empty configuration registry. Documents are packed with the packer's own call and placed as
// the built-in text asset or as a server copy; the messages 102 and 103 are counted.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "framework/app/AppConst.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/log/LogUtil.h"
#include "framework/module/ModuleMgr.h"
#include "framework/settings/Settings.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "server/WSNetMgr.h"
#include "server/config/ConfigMgr.h"
#include "server/config/ConfigMgrRegister.h"
#include "server/config/ConfigPacker.h"
#include "server/config/JsonConfigParser.h"
#include "services/codec/EncryptConst.h"
#include "services/res/ResMgr.h"

namespace config_test {

inline std::string MakeTempFolder(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp overwrites the six X characters in place, so it needs the string's own writable
    // buffer, and it returns null on failure.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

inline void WriteFile(const std::filesystem::path& file, const std::string& content) {
    // Fresh roots have no Data/Config folder yet, and a stream does not create folders itself.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

// A file that cannot be opened reads as an empty string, with no exception; callers that need the
// file must check for that.
inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The shipped readable document.
inline std::string ShippedSource() {
    return ReadFile(std::string(GLIMWICK_ASSETS_DIR) + "/../assets-src/Data/Config/20200624170446.json");
}

class ConfigFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::SetConsoleOutput(false);
        dataDir = MakeTempFolder("glimwick-config-data");
        assetsDir = MakeTempFolder("glimwick-config-assets");
        engine::EngineOptions options;
        options.dataDir = dataDir;
        // Both folders have to exist before this point, because the engine is constructed from
        // these options.
        options.assetsDir = assetsDir;
        engine_ = std::make_unique<engine::Engine>(options);
        Settings defaults;
        // The key and vector are kept in the fixture for packing and copied to EncryptConst for
        // the program, so both sides use the same pair.
        key = defaults.Get("AESKey");
        vector = defaults.Get("AESIVector");
        EncryptConst::AES_Key = key;
        EncryptConst::AES_IVector = vector;
        // Must match the file name used by WriteBuiltIn, or the parser would look for another
        // built-in document.
        AppConst::ConfigInternalVersion = "20200624170446";
        AppConst::ConfigServerVersion.clear();
        ResetRegistry();
        LogUtil::IsEnableLog = true;
        // The listeners are added after ResetRegistry, so messages raised during the reset would
        // not be counted.
        AppDispatcher::Instance().AddListener(
            AppMsg::System_ConfigInitComplete,
            AppDispatcher::OnEvent::Lambda(this, [this](const std::any&) { ++completeCount; }));
        AppDispatcher::Instance().AddListener(
            AppMsg::System_ConfigInitError,
            AppDispatcher::OnEvent::Lambda(this, [this](const std::any&) { ++errorCount; }));
        // Comes last, so that a test's log checks see none of the lines written during the setup.
        engine::Debug::ClearCaptured();
    }

    void TearDown() override {
        // Runs while the engine is still alive, because the reset asks the current engine to
        // unload its resources.
        ResetRegistry();
        // The listeners capture this fixture, so they must go before it is destroyed.
        AppDispatcher::Instance().Clear();
        EncryptConst::AES_Key.clear();
        EncryptConst::AES_IVector.clear();
        AppConst::ConfigInternalVersion.clear();
        AppConst::ConfigServerVersion.clear();
        engine_.reset();
        // With an error code remove_all does not throw, so a failed deletion cannot fail a test
        // that has passed.
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
        std::filesystem::remove_all(assetsDir, ignored);
        engine::Debug::SetConsoleOutput(true);
    }

    static void ResetRegistry() {
        // The HasInstance checks keep the reset from creating a singleton just to dispose of it.
        if (ConfigMgr::HasInstance())
            ConfigMgr::Instance().Dispose();
        if (WSNetMgr::HasInstance())
            WSNetMgr::Instance().Dispose();
        JsonConfigParser::ResetAllConfigDict();
        if (ResMgr::HasInstance())
            ResMgr::Instance().Dispose();
        // The resources store keeps what it read; a test that rewrites the built-in document reads it anew.
        if (engine::Engine::Current())
            engine::Resources::UnloadUnusedAssets();
    }

    // Pack checks the document and throws ConfigSourceException on a bad one; Encode skips the
    // check, for documents that are meant to be odd.
    std::string Pack(const std::string& json) const { return ConfigPacker::Pack(json, key, vector); }
    std::string Encode(const std::string& json) const { return ConfigPacker::Encode(json, key, vector); }

    void WriteBuiltIn(const std::string& packed) const {
        WriteFile(std::filesystem::path(assetsDir) / "Data/Config/20200624170446.bytes", packed);
    }
    std::string ServerCopyFile(const std::string& version) const {
        return dataDir + "/Data/Config/" + version + ".bytes";
    }
    void WriteServerCopy(const std::string& version, const std::string& packed) const {
        WriteFile(ServerCopyFile(version), packed);
    }

    std::string dataDir;
    std::string assetsDir;
    std::string key;
    std::string vector;
    // The counters start at 0 for each test, since the framework builds a new fixture object each
    // time.
    int completeCount = 0;
    int errorCount = 0;

private:
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace config_test
