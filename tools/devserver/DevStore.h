#pragma once
// The development server's state in one SQLite file: the players (counts, account, personal data, stored
// preferences and their data version) and every message no handler answers. Used from the server's thread only.
// SQLite errors throw std::runtime_error; the server logs them and goes on.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/serialize/Json.h"

struct sqlite3;

namespace devserver {

struct Player {
    std::string uid;
    int64_t reg_time = 0;
    int32_t login_cnt = 0;
    int32_t login_days = 0;
    int64_t last_login_day = -1;  // Unix day of the last login
    std::string invite_code;
    std::string invited_by;  // uid of the inviter, empty while none
    int32_t invite_count = 0;
    Json basic = Json::object();
    Json personal = Json::object();
    Json preferences;  // null until the client stores some
    int64_t data_ver = 0;
};

struct RecordedMessage {
    std::string uid;
    std::string type;
    std::string json;
};

class DevStore {
public:
    // An empty path keeps the state in memory.
    explicit DevStore(const std::string& path);
    ~DevStore();
    DevStore(const DevStore&) = delete;
    DevStore& operator=(const DevStore&) = delete;

    std::optional<Player> Find(const std::string& uid);
    std::optional<Player> FindByInviteCode(const std::string& code);
    void Save(const Player& player);

    void Record(const std::string& uid, const std::string& type, const std::string& json);
    std::vector<RecordedMessage> Recorded();

private:
    std::optional<Player> FindBy(const char* sql, const std::string& value);
    void Exec(const char* sql);

    sqlite3* db_ = nullptr;
};

}  // namespace devserver
