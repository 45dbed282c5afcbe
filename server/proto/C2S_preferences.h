#pragma once
// The changed preferences: a map from preference key to its value in the record's JSON form, plus "data_ver".
#include "server/proto/BaseJsonProto.h"
#include "services/serialize/Json.h"

class C2S_preferences : public Tavorin::C2SJsonProto<Json> {
public:
    C2S_preferences() {
        type = "C2S_preferences";
        data = Json::object();
    }
};
