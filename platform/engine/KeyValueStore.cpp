/*
 * Keeps preferences in a map in memory and mirrors each change into one SQLite table. Opening
 * loads the whole table into the map, so reads are answered from the map and do not query the
 * file. A change alters the map first and is then written through a prepared statement, if a
 * connection is open. A null connection is the sign of a memory-only run, whether the file was
 * read without write access or not opened at all, so every path that gives up on the file must
 * close it.
 */
#include "platform/engine/KeyValueStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/PrivateFiles.h"

namespace engine {
namespace {

// The stored kind of a value; the numbers are what the file holds.
enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

// Codes that mean the file's contents cannot serve as a store. Access, read-only, I/O and busy errors say nothing
// about the contents: such a file is never set aside.
bool IsCorrupt(int code) {
    // The low byte is the primary result code; extended codes add detail above it. For example 267
    // is 256 + 11, and 267 & 0xff gives 11, which is SQLITE_CORRUPT.
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return true;
        default:
            return false;
    }
}

// An SQLite URI naming the file, for opening it as immutable.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        // In a URI these three would start an escape, the query or the fragment. A path "a?b"
        // becomes "file:a%3Fb?immutable=1", so the only real query is the one added at the end.
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

bool Exists(const std::string& path) {
    // lstat does not follow links, so a dangling symbolic link counts as existing. Any lstat error
    // counts as absent.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string AsideName(const std::string& path) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path + ".corrupt-" + stamp;
    std::string name = base;
    // Both names must be free, because SetAside renames the file and its log, and rename replaces
    // a file already there. Two files set aside in the same second get the plain stamp and then
    // "-1".
    for (int n = 1; Exists(name) || Exists(name + "-wal"); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

KeyValueStore::KeyValueStore(const std::string& filePath) : filePath_(filePath) {
    std::string error;
    OpenResult result = OpenWritable(error);
    // Only Failed is worth a read-only try; a Corrupt result goes straight to being set aside.
    if (result == OpenResult::Failed && Exists(filePath_)) {
        std::string readError;
        result = OpenReadOnly(readError);
        if (result == OpenResult::Ok) {
            readOnly_ = true;
            writeError_ = error;
            Debug::LogError("[KeyValueStore]The preference file " + filePath_ + " cannot be written (" + error +
                            "); its values are read and changes are kept in memory only for this run");
            return;
        }
        // The read-only try may be the first to find the contents corrupt, and then its reason
        // alone matters. Otherwise both reasons are logged.
        error = result == OpenResult::Corrupt ? readError : error + "; " + readError;
    }
    if (result == OpenResult::Corrupt) {
        SetAside(error);
        // If the rename failed, the file is still there and is not opened again; the result stays
        // Corrupt and the run goes on in memory.
        if (!Exists(filePath_))
            result = OpenWritable(error);
    }
    if (result == OpenResult::Ok)
        return;
    // A load that failed partway may already have filled in some values, and a partial set must
    // not pass for the stored one.
    values_.clear();
    Debug::LogError("[KeyValueStore]Cannot open the preference file " + filePath_ + ": " + error +
                    "; the file is left as it is and preferences are kept in memory only for this run");
}

KeyValueStore::~KeyValueStore() {
    Close();
}

KeyValueStore::OpenResult KeyValueStore::Fail(int code, std::string& error) {
    // The message belongs to the connection, so it has to be copied before Close. Without a
    // connection only the code's general text is available.
    error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
    Close();
    return IsCorrupt(code) ? OpenResult::Corrupt : OpenResult::Failed;
}

KeyValueStore::OpenResult KeyValueStore::OpenWritable(std::string& error) {
    values_.clear();
    const std::string folder = std::filesystem::path(filePath_).parent_path().string();
    if (!folder.empty() && !CreatePrivateFolders(folder, error))
        return OpenResult::Failed;
    if (!MakePrivateFile(filePath_, error))
        return OpenResult::Failed;

    // Without SQLITE_OPEN_CREATE SQLite does not make the file itself, so the call above has to
    // come first. An empty file is a valid empty database.
    const int rc = sqlite3_open_v2(filePath_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK)
        return Fail(rc, error);
    // Waits up to 200 ms for another connection's lock before a call gives up with a busy error.
    sqlite3_busy_timeout(db_, 200);
    return Load(true, error);
}

// Reads the values and closes the file again: nothing is ever written to it. A store in write-ahead mode whose
// shared-memory file cannot be made is read as immutable.
KeyValueStore::OpenResult KeyValueStore::OpenReadOnly(std::string& error) {
    values_.clear();
    int rc = sqlite3_open_v2(filePath_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    OpenResult result = rc == SQLITE_OK ? Load(false, error) : Fail(rc, error);
    if (result == OpenResult::Failed) {
        // The first try may have stopped between rows, so the retry starts from an empty map.
        values_.clear();
        rc = sqlite3_open_v2(ImmutableUri(filePath_).c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        result = rc == SQLITE_OK ? Load(false, error) : Fail(rc, error);
    }
    // Closing on success too leaves db_ null, which sends later changes to ReportUnwritten. After
    // Fail this does nothing.
    Close();
    return result;
}

// Checks the file, prepares or looks for the table, fills the map and, for a writable store,
// prepares the three write statements. Every failing path closes the connection; on Ok it stays
// open and the caller decides.
KeyValueStore::OpenResult KeyValueStore::Load(bool writable, std::string& error) {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK)
        return Fail(rc, error);
    rc = sqlite3_step(check);
    const bool healthy =
        rc == SQLITE_ROW && std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!healthy) {
        // A row other than "ok", or no row, is a verdict on the contents without an error code, so
        // Corrupt is returned directly. Any other code, such as a busy lock, is sorted by Fail.
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
            error = "the file failed its integrity check";
            Close();
            return OpenResult::Corrupt;
        }
        return Fail(rc, error);
    }

    if (writable) {
        // WAL with synchronous=NORMAL: a commit reaches the operating system before the set returns, so it
        // survives the process being killed; only a power loss may drop the last commits, never corrupting the file.
        rc = sqlite3_exec(
            db_,
            "PRAGMA journal_mode=WAL;"
            "PRAGMA synchronous=NORMAL;"
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);",
            nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return Fail(rc, error);
    } else {
        // A read-only file that never got its table holds no values.
        sqlite3_stmt* table = nullptr;
        // Selecting from a missing table would be an ordinary SQL error and count as Failed, so
        // the table is looked up first.
        rc = sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'prefs'", -1, &table,
                                nullptr);
        if (rc != SQLITE_OK)
            return Fail(rc, error);
        rc = sqlite3_step(table);
        sqlite3_finalize(table);
        if (rc == SQLITE_DONE)
            return OpenResult::Ok;
        if (rc != SQLITE_ROW)
            return Fail(rc, error);
    }

    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK)
        return Fail(rc, error);
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // The length comes from SQLite and not from a terminator, so a key with a zero byte inside
        // is kept whole.
        std::string key(keyText ? keyText : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        const int kind = sqlite3_column_int(select, 1);
        const int type = sqlite3_column_type(select, 2);
        // The kind and SQLite's own storage type must agree, or the row is logged and skipped. So
        // is an integer outside the int32 range: 3000000000 is above 2147483647. A skipped row
        // stays in the file until a change replaces or deletes it.
        if (kind == kInt && type == SQLITE_INTEGER) {
            const sqlite3_int64 v = sqlite3_column_int64(select, 2);
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                values_[key] = static_cast<int32_t>(v);
                continue;
            }
        } else if (kind == kFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            values_[key] = static_cast<float>(sqlite3_column_double(select, 2));
            continue;
        } else if (kind == kString && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
            // SQLite gives a null pointer for a zero-length blob; with its byte count of 0 this
            // becomes an empty text.
            const auto* text = static_cast<const char*>(sqlite3_column_blob(select, 2));
            values_[key] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 2)));
            continue;
        }
        Debug::LogError("[KeyValueStore]Skipped the unreadable value of key \"" + key + "\" in " + filePath_);
    }
    sqlite3_finalize(select);
    // The loop also ends on an error, and only SQLITE_DONE proves that every row was seen.
    if (rc != SQLITE_DONE)
        return Fail(rc, error);
    if (!writable)
        return OpenResult::Ok;

    // A key already in the table has its kind and value replaced together, so an int can become a
    // text under the same key.
    rc = sqlite3_prepare_v2(db_,
                            "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                            -1, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db_, "DELETE FROM prefs", -1, &deleteAll_, nullptr);
    if (rc != SQLITE_OK)
        return Fail(rc, error);
    return OpenResult::Ok;
}

// May be called repeatedly: finalizing null does nothing, and the pointers are cleared for the
// next call. The statements go before the connection they belong to.
void KeyValueStore::Close() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    sqlite3_finalize(deleteAll_);
    upsert_ = delete_ = deleteAll_ = nullptr;
    if (db_)
        sqlite3_close_v2(db_);
    db_ = nullptr;
}

// The user's data is never deleted: the unreadable file and its write-ahead log are renamed and kept.
void KeyValueStore::SetAside(const std::string& reason) {
    if (!Exists(filePath_))
        return;
    const std::string aside = AsideName(filePath_);
    if (std::rename(filePath_.c_str(), aside.c_str()) != 0) {
        Debug::LogError("[KeyValueStore]The preference file " + filePath_ + " is unreadable (" + reason +
                        ") and could not be moved aside");
        return;
    }
    // The log takes the same new base name, so SQLite still pairs it with the renamed file, and
    // none is left beside the new store. The "-shm" file is only an index that SQLite rebuilds
    // from the log.
    if (Exists(filePath_ + "-wal"))
        std::rename((filePath_ + "-wal").c_str(), (aside + "-wal").c_str());
    std::remove((filePath_ + "-shm").c_str());
    Debug::LogError("[KeyValueStore]The preference file " + filePath_ + " is unreadable (" + reason +
                    "); it was kept as " + aside + " and the preferences start empty");
}

// Runs a bound statement as its own transaction. A failure is logged, but the callers have already
// changed the map, so the new state holds in memory for this run.
bool KeyValueStore::Step(sqlite3_stmt* statement, const char* what) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    // The bindings point into the caller's strings, which may be gone after the call.
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE)
        return true;
    Debug::LogError(std::string("[KeyValueStore]Cannot ") + what + " in " + filePath_ + ": " + sqlite3_errmsg(db_));
    return false;
}

void KeyValueStore::ReportUnwritten(const char* what) {
    // A store that could not be opened at all was logged by the constructor, so it stays silent
    // here. One flag covers all kinds of change: after a logged store, a later delete logs
    // nothing.
    if (!readOnly_ || std::exchange(unwrittenReported_, true))
        return;
    Debug::LogError(std::string("[KeyValueStore]Cannot ") + what + " in " + filePath_ +
                    ": the file cannot be written (" + writeError_ +
                    "); this and every later change are kept in memory only for this run");
}

void KeyValueStore::Store(const std::string& key, const Value& value) {
    values_[key] = value;
    if (!db_) {
        ReportUnwritten("store a value");
        return;
    }
    // SQLITE_STATIC makes no copy; that works because Step runs and clears the bindings before key
    // and value can go away.
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(upsert_, 2, kInt);
        sqlite3_bind_int64(upsert_, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(upsert_, 2, kFloat);
        // Every float fits a double exactly, so the cast back in Load returns the same number.
        sqlite3_bind_double(upsert_, 3, *f);
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_int(upsert_, 2, kString);
        sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    Step(upsert_, "store a value");
}

bool KeyValueStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

// Nothing is converted: a key set to the float 2.0 gives the default here, although HasKey is
// true.
int32_t KeyValueStore::GetInt(const std::string& key, int32_t defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    const auto* v = std::get_if<int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end())
        return defaultValue;
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : defaultValue;
}

// The setter's argument type picks the variant's alternative, and with it the kind written to the
// file.
void KeyValueStore::SetInt(const std::string& key, int32_t value) {
    Store(key, value);
}
void KeyValueStore::SetFloat(const std::string& key, float value) {
    Store(key, value);
}
void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    Store(key, value);
}

void KeyValueStore::DeleteKey(const std::string& key) {
    // A key absent from the map ends here, with no write and no log.
    if (values_.erase(key) == 0)
        return;
    if (!db_) {
        ReportUnwritten("delete a key");
        return;
    }
    sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    Step(delete_, "delete a key");
}

void KeyValueStore::DeleteAll() {
    values_.clear();
    if (db_)
        Step(deleteAll_, "delete every key");
    else
        ReportUnwritten("delete every key");
}

void KeyValueStore::Save() {
    // A passive checkpoint moves what it can without waiting for other readers or writers; what
    // remains stays in the log.
    if (db_)
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace engine
