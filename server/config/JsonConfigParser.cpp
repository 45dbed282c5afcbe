/*
 * Finds, decodes and shares the configuration document, then hands control to the requesting
 * table. The first request picks the server copy or the built-in asset, deciphers it and stores
 * its tables in AllConfigDict; later requests go straight to their callback, which calls
 * ParseConfig for its own rows. A flag stored with the document remembers its source, because it
 * decides how a failure is raised: a server copy's error asks ConfigMgr for a second pass, a
 * built-in one is reported and ends the parse.
 */
#include "server/config/JsonConfigParser.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "framework/app/AppConst.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/log/LogUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ResourceStore.h"
#include "platform/runtime/Exceptions.h"
#include "server/WSNetMgr.h"
#include "services/codec/AESEncryptUtil.h"
#include "services/prefs/PathConst.h"
#include "services/res/AssetLoader.h"
#include "services/res/ResMgr.h"

namespace {

// An empty file gives an empty string; only a failure to open or read gives nothing.
std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return text;
}

// Path separators are refused everywhere and a dot in first place, so the name cannot lead out of
// the configuration folder: "1.0.3" passes, "../a" fails at its first character.
bool IsVersionChar(char c, bool first) {
    const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    return alnum || c == '_' || c == '-' || (!first && c == '.');
}

// The server copy's text when one should be read, else nothing (the built-in document is used then).
std::optional<std::string> ReadServerCopy() {
    const std::string& version = AppConst::ConfigServerVersion;
    if (version.empty())
        return std::nullopt;
    if (!JsonConfigParser::IsSafeVersionName(version)) {
        LogUtil::LogErrorFormat("[JsonConfigParser]Refused the server configuration version {0}: not a file name",
                                version);
        return std::nullopt;
    }
    const std::string path = JsonConfigParser::ServerCopyPath();
    std::error_code ec;
    // With the error code overload a file system error counts as no file instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        // A read error says nothing about the copy itself: it stays for the next launch.
        LogUtil::LogErrorFormat("[JsonConfigParser]Cannot read the server configuration {0}; using the built-in one",
                                path);
    }
    return text;
}

}  // namespace

JsonConfigParser::JsonConfigParser(std::string assetPath_, std::string configName_, LoadedFunc onLoadedFunc_)
    : assetPath(std::move(assetPath_)), configName(std::move(configName_)), onLoadedFunc(std::move(onLoadedFunc_)) {
    EngineLoadConfig();
}

// The constructor's load has already used up the callback, so set onLoadedFunc again before
// calling this if it should run.
void JsonConfigParser::Load() {
    EngineLoadConfig();
}

void JsonConfigParser::EngineLoadConfig() {
    if (AllConfigDict) {
        InvokeLoaded();
        return;
    }
    // A copy that fails to decode throws from here and does not fall through to the built-in
    // asset; DiscardServerCopy has to run first.
    if (std::optional<std::string> serverCopy = ReadServerCopy()) {
        OnConfigLoaded(*serverCopy, true);
        return;
    }
    std::optional<std::string> text;
    // The callback writes to a local that is tested right after the call, so this depends on the
    // loader finishing synchronously.
    ResMgr::Loader()->LoadTextAsset(
        assetPath,
        [&text](const std::shared_ptr<const engine::TextAsset>& asset) {
            if (asset)
                text = asset->text();
        },
        IsSyncLoadMode);
    if (!text) {
        const runtime::IOException missing("the built-in configuration " + assetPath + " is missing");
        NotificationErrorMsg(missing);
        throw missing;
    }
    OnConfigLoaded(*text, false);
}

// Does not look at AllConfigDict first, so a successful read replaces a document that is already
// decoded.
void JsonConfigParser::IOLoadConfig() {
    const std::string path = engine::Engine::Current()->GetResourceStore().GeneratedRoot() + "/" + assetPath + ".bytes";
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        const runtime::IOException missing("cannot read " + path);
        NotificationErrorMsg(missing);
        throw missing;
    }
    OnConfigLoaded(*text, false);
}

void JsonConfigParser::OnConfigLoaded(const std::string& text, bool fromServerCopy) {
    try {
        // The flag changes only after decoding succeeded, so it keeps describing the document that
        // is held.
        AllConfigDict = ReadConfig(text);
        s_fromServerCopy = fromServerCopy;
    } catch (const std::exception& e) {
        // No error state is set for a server copy, since the parse can still succeed with the
        // built-in document.
        if (fromServerCopy)
            throw ConfigServerCopyException(LogUtil::ExceptionText(e));
        NotificationErrorMsg(e);
        throw;
    }
    // Stays outside the try: OnParseError has already handled rows that fail in the callback, and
    // catching them here would report them twice.
    InvokeLoaded();
}

void JsonConfigParser::InvokeLoaded() {
    // Moved out first because Dispose clears onLoadedFunc; this also makes the callback run once
    // per request.
    LoadedFunc callback = std::move(onLoadedFunc);
    Dispose();
    if (callback)
        callback(*this);
}

void JsonConfigParser::Dispose() {
    onLoadedFunc = nullptr;
    configContent.clear();
    configContent.shrink_to_fit();
}

std::shared_ptr<const JsonConfigParser::ConfigDict> JsonConfigParser::ReadConfig(const std::string& text) {
    const std::string json = AESEncryptUtil::DecryptBase64(text);
    Json document = SerializeUtil::Parse(json);
    if (!document.is_object())
        throw JsonReadException("the configuration document is not a JSON object", "");
    auto dict = std::make_shared<ConfigDict>();
    dict->reserve(document.size());
    for (auto& [name, value] : document.items())
        (*dict)[name] = std::move(value);
    return dict;
}

bool JsonConfigParser::IsSafeVersionName(const std::string& version) {
    if (version.empty() || version.size() > 64)
        return false;
    for (size_t i = 0; i < version.size(); ++i) {
        if (!IsVersionChar(version[i], i == 0))
            return false;
    }
    return true;
}

std::string JsonConfigParser::ServerCopyPath() {
    return PathConst::ConfigDir() + AppConst::ConfigServerVersion + ".bytes";
}

// The version is cleared and the document forgotten even when the file cannot be deleted, so the
// next pass still reads the built-in one. The name is checked again before a path is built from it
// for deletion.
void JsonConfigParser::DiscardServerCopy() {
    if (IsSafeVersionName(AppConst::ConfigServerVersion)) {
        const std::string path = ServerCopyPath();
        std::error_code ec;
        std::filesystem::remove(path, ec);
        if (ec)
            LogUtil::LogErrorFormat("[JsonConfigParser]Cannot delete {0}: {1}", path, ec.message());
    }
    AppConst::ConfigServerVersion.clear();
    ResetAllConfigDict();
}

void JsonConfigParser::ResetAllConfigDict() {
    AllConfigDict.reset();
    s_fromServerCopy = false;
}

// Call this only from inside a catch block: the bare throw passes on the exception being handled
// with its own type, and without one it would end the program.
void JsonConfigParser::OnParseError(const std::exception& e) const {
    if (s_fromServerCopy)
        throw ConfigServerCopyException(configName + ": " + LogUtil::ExceptionText(e));
    NotificationErrorMsg(e);
    throw;
}

void JsonConfigParser::NotificationErrorMsg(const std::exception& e) const {
    // Set before the dispatch, so listeners of the error message already find the new state.
    WSNetMgr::Instance().Setstate(WSNetState::ConfigParseError);
    AppDispatcher::Instance().Dispatch(AppMsg::System_ConfigInitError);
    LogUtil::LogErrorFormat("[JsonConfigParser]{0} Error: {1}", configName, LogUtil::ExceptionText(e));
}
