#pragma once
// Where the shared player view reads the player's info record and the login reply: the info and login models
// supply them once they are registered. While no source is set, both read as none.
#include <functional>
#include <memory>

#include "server/proto/S2CProtos.h"

struct PlayerRecordSource {
    static inline std::function<std::shared_ptr<S2C_info_data>()> info;
    static inline std::function<std::shared_ptr<S2C_reg_login_data>()> login;
};
