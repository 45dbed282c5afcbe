#pragma once
// A dollar change with the configuration positions of its amount, its daily limit and its total limit.
#include <string>

#include "server/proto/BaseJsonProto.h"
#include "services/serialize/JsonTraits.h"

class C2S_update_usd_data {
public:
    float change = 0;
    std::string from;
    Json conf_pos = Json::array();
    Json day_limit_conf_pos = Json::array();
    Json total_limit_conf_pos = Json::array();

    GLIMWICK_RECORD(C2S_update_usd_data, change, from, conf_pos, day_limit_conf_pos, total_limit_conf_pos)
};

class C2S_update_usd : public Tavorin::C2SJsonProto<C2S_update_usd_data> {
public:
    C2S_update_usd() { type = "C2S_update_usd"; }
};
