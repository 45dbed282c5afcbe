#pragma once
// One load-and-parse request of one configuration table. The configuration document (Base64 text of the
// AES-enciphered JSON object that maps each table name to its array of rows) is read and decoded once per
// process into AllConfigDict, the tables' still unparsed values; every later request takes its rows from there.
//
// Where the document comes from, first match wins: the server's copy ConfigDir + AppConst.ConfigServerVersion +
// ".bytes" when that version is set, is a safe file name and the file exists; else the built-in text asset at
// the request's resource path. A server copy that cannot be decoded, or whose rows do not parse, raises
// ConfigServerCopyException, on which ConfigMgr falls back to the built-in document. A built-in document that
// fails sets WSNetMgr's state to ConfigParseError, posts AppMsg.System_ConfigInitError, logs
// "[JsonConfigParser]{0} Error: {1}" and lets the exception go on.
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "services/serialize/Json.h"
#include "services/serialize/SerializeUtil.h"

// The server's copy of the configuration document could not be used; the message says why.
class ConfigServerCopyException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonConfigParser {
public:
    using ConfigDict = std::unordered_map<std::string, Json>;
    using LoadedFunc = std::function<void(JsonConfigParser&)>;

    static constexpr bool IsSyncLoadMode = true;
    static constexpr bool IsLoadInternallyConfig = false;

    // Null until the document has been read once; kept for the life of the process.
    static inline std::shared_ptr<const ConfigDict> AllConfigDict;

    // Starts the load at once; the callback runs before the constructor returns.
    JsonConfigParser(std::string assetPath, std::string configName, LoadedFunc onLoadedFunc);

    // The rows of this request's table, or nothing when the document has no such table.
    template <typename V>
    std::optional<std::vector<V>> ParseConfig() const {
        if (!AllConfigDict)
            return std::nullopt;
        const auto it = AllConfigDict->find(configName);
        if (it == AllConfigDict->end())
            return std::nullopt;
        try {
            return SerializeUtil::FromDocument<std::vector<V>>(it->second);
        } catch (const std::exception& e) {
            OnParseError(e);
        }
    }

    // Runs the normal load again.
    void Load();
    // The development variant: the document's packed file straight from the generated resources folder.
    void IOLoadConfig();
    // Drops the callback and the decoded text.
    void Dispose();

    // Decodes a document text (Base64, AES with EncryptConst's key and vector, JSON object of tables). Errors
    // reach the caller.
    static std::shared_ptr<const ConfigDict> ReadConfig(const std::string& text);
    // Whether a server version names a file that may be opened: [A-Za-z0-9_-][A-Za-z0-9._-]{0,63}.
    static bool IsSafeVersionName(const std::string& version);
    // The server copy's path for the current version (whether or not it exists).
    static std::string ServerCopyPath();
    // Whether AllConfigDict came from the server's copy.
    static bool IsServerCopyLoaded() { return s_fromServerCopy; }
    // After a failed server copy: deletes its file, clears AppConst.ConfigServerVersion and forgets the
    // decoded document, so that the next parse reads the built-in one.
    static void DiscardServerCopy();
    // Forgets the decoded document (a new process would not have it).
    static void ResetAllConfigDict();

    std::string assetPath;
    std::string configName;
    LoadedFunc onLoadedFunc;
    // Empty: the decoded document lives only in AllConfigDict, so the text is not held twice.
    std::string configContent;

private:
    void EngineLoadConfig();
    void OnConfigLoaded(const std::string& text, bool fromServerCopy);
    void InvokeLoaded();
    [[noreturn]] void OnParseError(const std::exception& e) const;
    // The failure of the built-in document, as the loading step reports it.
    void NotificationErrorMsg(const std::exception& e) const;

    static inline bool s_fromServerCopy = false;
};
