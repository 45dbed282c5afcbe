#pragma once
// The player's dollar balance after a change.
#include "server/proto/BaseJsonProto.h"
#include "services/serialize/JsonTraits.h"

class S2C_update_usd_data {
public:
    double usd = 0;

    GLIMWICK_RECORD(S2C_update_usd_data, usd)
};

class S2C_update_usd : public Tavorin::S2CJsonProto<S2C_update_usd_data> {
public:
    S2C_update_usd() { type = "S2C_update_usd"; }
};
