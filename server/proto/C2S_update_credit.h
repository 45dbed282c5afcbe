#pragma once
// A credit change and the configuration position that caused it.
#include <cstdint>
#include <string>

#include "server/proto/BaseJsonProto.h"
#include "services/serialize/JsonTraits.h"

class C2S_update_credit_data {
public:
    int32_t change = 0;
    std::string from;
    // [table name, row position, field name], or empty.
    Json conf_pos = Json::array();

    GLIMWICK_RECORD(C2S_update_credit_data, change, from, conf_pos)
};

class C2S_update_credit : public Tavorin::C2SJsonProto<C2S_update_credit_data> {
public:
    C2S_update_credit() { type = "C2S_update_credit"; }
};
