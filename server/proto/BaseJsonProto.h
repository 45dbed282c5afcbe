#pragma once
// The message records of the server protocol. Every concrete record sets `type` to its own class name in its
// constructor; a client record carries its body in `data`, a server record also the server's error text `err`
// and, once parsed, the raw text it came from. A client record's Send() hands it to the connection manager and
// returns whether the frame went to the socket.
#include <initializer_list>
#include <string>
#include <string_view>

#include "services/serialize/JsonRecord.h"

namespace Tavorin {

struct BaseJsonProto {
    virtual ~BaseJsonProto() = default;
    std::string type;
    GLIMWICK_RECORD(BaseJsonProto, type)
};

struct BaseC2SJsonProto : BaseJsonProto {};

// Hands the record to the connection manager's Send.
bool SendProto(const BaseC2SJsonProto& msg);

template <typename T>
struct C2SJsonProto : BaseC2SJsonProto {
    T data{};
    bool Send() const { return SendProto(*this); }
    GLIMWICK_RECORD_BASE(C2SJsonProto, BaseC2SJsonProto, data)
};

struct BaseS2CJsonProto : BaseJsonProto {
    // Empty or absent when the server accepted the request, else its error text.
    std::string err;
    GLIMWICK_RECORD_BASE(BaseS2CJsonProto, BaseJsonProto, err)

    // The raw JSON text of the message as received; not a member of the message itself.
    void SetJson(const std::string& rawJson) { mJson = rawJson; }
    const std::string& GetJson() const { return mJson; }
    // Whether the raw text holds a value other than null at `path` (member names from the top): a value the
    // server sent, told from the record's default that stands in for a missing one.
    bool HasValueAt(std::initializer_list<std::string_view> path) const;

private:
    std::string mJson;
};

template <typename T>
struct S2CJsonProto : BaseS2CJsonProto {
    T data{};
    GLIMWICK_RECORD_BASE(S2CJsonProto, BaseS2CJsonProto, data)
};

}  // namespace Tavorin
