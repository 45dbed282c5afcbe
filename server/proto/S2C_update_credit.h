/*
 * Pairs a one-field JSON payload with the message that carries it, whose constructor sets the type
 * string to the class name.
 */
#pragma once
// The player's credit balance after a change.
#include <cstdint>

#include "server/proto/BaseJsonProto.h"
#include "services/serialize/JsonTraits.h"

class S2C_update_credit_data {
public:
    int32_t credit = 0;

    GLIMWICK_RECORD(S2C_update_credit_data, credit)
};

class S2C_update_credit : public Tavorin::S2CJsonProto<S2C_update_credit_data> {
public:
    S2C_update_credit() { type = "S2C_update_credit"; }
};
