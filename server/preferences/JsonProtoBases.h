#pragma once
// The message records of the server protocol: every message is {"type": its record's name, "data": its body},
// and a server message may carry "err", the server's refusal. A client record's Send() hands it to the
// connection manager and returns whether the frame went to the socket.
#include <string>

#include "services/serialize/JsonRecord.h"

namespace Tavorin {

class BaseJsonProto {
public:
    virtual ~BaseJsonProto() = default;

    std::string type;

    GLIMWICK_RECORD(BaseJsonProto, type)
};

class BaseC2SJsonProto : public BaseJsonProto {};

// Hands the record to the connection manager's Send.
bool SendProto(const BaseC2SJsonProto& msg);

template <typename T>
class C2SJsonProto : public BaseC2SJsonProto {
public:
    T data{};

    bool Send() const { return SendProto(*this); }

    GLIMWICK_RECORD_BASE(C2SJsonProto, BaseC2SJsonProto, data)
};

class BaseS2CJsonProto : public BaseJsonProto {
public:
    // Empty or absent when the server accepted the request.
    std::string err;

    // The raw text as received; not part of the JSON form.
    void SetJson(const std::string& rawJson) { mJson = rawJson; }
    const std::string& GetJson() const { return mJson; }

    std::string mJson;

    GLIMWICK_RECORD_BASE(BaseS2CJsonProto, BaseJsonProto, err)
};

template <typename T>
class S2CJsonProto : public BaseS2CJsonProto {
public:
    T data{};

    GLIMWICK_RECORD_BASE(S2CJsonProto, BaseS2CJsonProto, data)
};

}  // namespace Tavorin
