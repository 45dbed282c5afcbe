#pragma once
// The device's key-value preference store: ints, floats and texts under text keys, kept in one SQLite file.
// Each value remembers its kind, and a read of another kind gives the caller's default. Every set is committed
// before it returns, so a later process sees it even when this one is killed right after. The file is private
// to the user (0600, in folders created 0700). A file that is not a readable store is logged, kept aside under
// a new name, and replaced by an empty store. Main thread only.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    explicit KeyValueStore(const std::string& filePath);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool HasKey(const std::string& key) const;
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int32_t value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Every set is already durable; Save folds the write-ahead log into the main file.
    void Save();

    const std::string& FilePath() const { return filePath_; }
    // False when the file could not be opened even after setting a bad one aside: values then live in memory only.
    bool IsPersistent() const { return db_ != nullptr; }

private:
    using Value = std::variant<int32_t, float, std::string>;

    enum class OpenResult { Ok, BadFile, Failed };
    OpenResult Open(std::string& error);
    void Close();
    void SetAside(const std::string& reason);
    void Store(const std::string& key, const Value& value);
    bool Step(sqlite3_stmt* statement, const char* what);

    std::string filePath_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::unordered_map<std::string, Value> values_;
};

}  // namespace engine
