#pragma once
// Records the shared player view reads in place of the info and login models' own, when set (tests supply the
// records this way without a login). Unset, the view reads the models "InfoModel" and "LoginModel".
#include <functional>
#include <memory>

#include "server/proto/S2CProtos.h"

struct PlayerRecordSource {
    static inline std::function<std::shared_ptr<S2C_info_data>()> info;
    static inline std::function<std::shared_ptr<S2C_reg_login_data>()> login;
};
