#pragma once
// The signed-in player. The login controller makes one from each successful login reply and stores it in
// App::UserInfo; the data models name their stored data after its userId.
#include <string>

class UserInfo {
public:
    std::string userId;
};
