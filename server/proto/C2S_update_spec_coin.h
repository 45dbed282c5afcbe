#pragma once
// A change of a special coin ("PP": the PayPal coin) and the configuration position that caused it.
#include <optional>
#include <string>

#include "server/proto/BaseJsonProto.h"
#include "services/serialize/JsonTraits.h"

class C2S_update_spec_coin_data {
public:
    std::string type = "PP";
    float change = 0;
    std::string from;
    std::optional<std::string> detail;
    Json conf_pos = Json::array();

    GLIMWICK_RECORD(C2S_update_spec_coin_data, type, change, from, detail, conf_pos)
};

class C2S_update_spec_coin : public Tavorin::C2SJsonProto<C2S_update_spec_coin_data> {
public:
    C2S_update_spec_coin() { type = "C2S_update_spec_coin"; }
};
