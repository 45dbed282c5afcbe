/*
 * Keeps players and recorded messages in two SQLite tables that are created on opening. Queries
 * with values run through a Statement, which prepares the SQL, binds parameters counted from 1,
 * steps, and reads columns counted from 0. Save writes a whole player row and FindBy reads it
 * back, both tied to the order of one column list. There is no locking, so callers must take
 * turns, and no transaction is opened, so each write commits by itself.
 */
#include "tools/devserver/DevStore.h"

#include <sqlite3.h>

#include <stdexcept>

namespace devserver {

namespace {

// One prepared statement, finalised when it goes.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        // On an error SQLite sets stmt_ to null, so nothing is left to finalise even though the
        // destructor does not run after a throwing constructor.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("devserver store: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text at once. Save binds temporaries such as
        // dump() results, which are gone before Step runs.
        sqlite3_bind_text(stmt_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, int64_t value) { sqlite3_bind_int64(stmt_, index, value); }
    // True means a row is ready to read, false that the statement has finished, which is the
    // normal result of a write. Other results throw.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            throw std::runtime_error(std::string("devserver store: ") + sqlite3_errmsg(db_));
        return false;
    }
    std::string Text(int column) const {
        // The text is fetched before its byte count, because fetching may convert the value and
        // change the size. An SQL NULL reads as an empty string.
        const auto* text = sqlite3_column_text(stmt_, column);
        return text ? std::string(reinterpret_cast<const char*>(text),
                                  static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                    : std::string();
    }
    int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// A stored JSON column; a damaged one reads as its empty form so one bad row never stops the server.
Json ParseColumn(const std::string& text, Json fallback) {
    // Save stores null preferences as empty text, and this turns them back into the caller's
    // fallback.
    if (text.empty())
        return fallback;
    Json parsed = Json::parse(text, nullptr, false);
    return parsed.is_discarded() ? fallback : parsed;
}

// The order is shared: Save binds these as ?1 to ?12 and FindBy reads them as columns 0 to 11, so
// data_ver is ?12 there and column 11 here. A new column has to be added in both places and in the
// table.
constexpr const char* kPlayerColumns =
    "uid, reg_time, login_cnt, login_days, last_login_day, invite_code, invited_by, invite_count, basic, personal, "
    "preferences, data_ver";

}  // namespace

DevStore::DevStore(const std::string& path) {
    const std::string file = path.empty() ? ":memory:" : path;
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // The message belongs to the handle, so it is copied before the close. SQLite usually
        // returns a handle even when opening fails, and it must be closed here because the
        // destructor will not run.
        const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw std::runtime_error("devserver store: cannot open " + file + ": " + message);
    }
    // An existing table is left as it is, so a column added to this text does not appear in a
    // database file made earlier.
    Exec(
        "CREATE TABLE IF NOT EXISTS players (uid TEXT PRIMARY KEY, reg_time INTEGER, login_cnt INTEGER, "
        "login_days INTEGER, last_login_day INTEGER, invite_code TEXT UNIQUE, invited_by TEXT, "
        "invite_count INTEGER, basic TEXT, personal TEXT, preferences TEXT, data_ver INTEGER)");
    Exec(
        "CREATE TABLE IF NOT EXISTS messages (id INTEGER PRIMARY KEY AUTOINCREMENT, uid TEXT, type TEXT, "
        "json TEXT)");
}

DevStore::~DevStore() {
    sqlite3_close(db_);
}

void DevStore::Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // SQLite allocated the error text; it is copied and then released before the throw.
        const std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("devserver store: " + message);
    }
}

// The where text becomes part of the SQL and must be a fixed condition with one ?1; the value
// itself is bound. Both columns searched are unique, so the first row is the only one.
std::optional<Player> DevStore::FindBy(const char* where, const std::string& value) {
    Statement select(db_, (std::string("SELECT ") + kPlayerColumns + " FROM players WHERE " + where).c_str());
    select.Bind(1, value);
    if (!select.Step())
        return std::nullopt;
    Player player;
    player.uid = select.Text(0);
    player.reg_time = select.Int(1);
    player.login_cnt = static_cast<int32_t>(select.Int(2));
    player.login_days = static_cast<int32_t>(select.Int(3));
    player.last_login_day = select.Int(4);
    player.invite_code = select.Text(5);
    player.invited_by = select.Text(6);
    player.invite_count = static_cast<int32_t>(select.Int(7));
    player.basic = ParseColumn(select.Text(8), Json::object());
    player.personal = ParseColumn(select.Text(9), Json::object());
    // The fallback is null and not an object, because null means that the client has stored no
    // preferences.
    player.preferences = ParseColumn(select.Text(10), Json());
    player.data_ver = select.Int(11);
    return player;
}

std::optional<Player> DevStore::Find(const std::string& uid) {
    return FindBy("uid = ?1", uid);
}

std::optional<Player> DevStore::FindByInviteCode(const std::string& code) {
    return FindBy("invite_code = ?1", code);
}

// REPLACE deletes a row that clashes on uid or on the unique invite_code before inserting. Players
// therefore need distinct codes, and an empty string counts as a code like any other.
void DevStore::Save(const Player& player) {
    Statement upsert(db_, (std::string("INSERT OR REPLACE INTO players (") + kPlayerColumns +
                           ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)")
                              .c_str());
    upsert.Bind(1, player.uid);
    upsert.Bind(2, player.reg_time);
    upsert.Bind(3, int64_t{player.login_cnt});
    upsert.Bind(4, int64_t{player.login_days});
    upsert.Bind(5, player.last_login_day);
    upsert.Bind(6, player.invite_code);
    upsert.Bind(7, player.invited_by);
    upsert.Bind(8, int64_t{player.invite_count});
    upsert.Bind(9, player.basic.dump());
    upsert.Bind(10, player.personal.dump());
    upsert.Bind(11, player.preferences.is_null() ? std::string() : player.preferences.dump());
    upsert.Bind(12, player.data_ver);
    upsert.Step();
}

void DevStore::Record(const std::string& uid, const std::string& type, const std::string& json) {
    Statement insert(db_, "INSERT INTO messages (uid, type, json) VALUES (?1, ?2, ?3)");
    insert.Bind(1, uid);
    insert.Bind(2, type);
    insert.Bind(3, json);
    insert.Step();
}

std::vector<RecordedMessage> DevStore::Recorded() {
    // Ids only grow, so this order is the order of recording.
    Statement select(db_, "SELECT uid, type, json FROM messages ORDER BY id");
    std::vector<RecordedMessage> recorded;
    while (select.Step())
        recorded.push_back({select.Text(0), select.Text(1), select.Text(2)});
    return recorded;
}

}  // namespace devserver
