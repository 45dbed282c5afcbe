#pragma once
// The device's key-value preference store: ints, floats and texts under text keys, kept in one SQLite file.
// Each value remembers its kind, and a read of another kind gives the caller's default. Every set is committed
// before it returns, so a later process sees it even when this one is killed right after. The file is private
// to the user (0600, in folders created 0700).
//
// Only a corrupt file (not a database, a malformed image, a failed integrity check) is logged, kept aside under a
// new name and replaced by an empty store. A file that can be read but not written (permissions, read-only
// media, a failed write set-up) is read and left as it is: its values are kept, and changes stay in memory for
// the run with a logged error. A file that cannot be read at all is left untouched and the run goes on in
// memory. Main thread only.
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
    // False when changes are not written to the file: it could not be opened, or only for reading.
    bool IsPersistent() const { return db_ != nullptr; }
    // True when the file was read but cannot be written: its values are there, changes stay in memory.
    bool IsReadOnly() const { return readOnly_; }

private:
    using Value = std::variant<int32_t, float, std::string>;

    // Corrupt: the file's contents are not a store; Failed: anything else (access, I/O), the file is sound or unknown.
    enum class OpenResult { Ok, Corrupt, Failed };
    OpenResult OpenWritable(std::string& error);
    OpenResult OpenReadOnly(std::string& error);
    OpenResult Load(bool writable, std::string& error);
    OpenResult Fail(int code, std::string& error);
    void Close();
    void SetAside(const std::string& reason);
    void Store(const std::string& key, const Value& value);
    bool Step(sqlite3_stmt* statement, const char* what);
    // Logs, once per run, that a change to a read-only store stays in memory.
    void ReportUnwritten(const char* what);

    std::string filePath_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::unordered_map<std::string, Value> values_;
    bool readOnly_ = false;
    std::string writeError_;  // why a read-only store cannot be written
    bool unwrittenReported_ = false;
};

}  // namespace engine
