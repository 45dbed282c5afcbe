#pragma once
// A registered message type: how a text becomes that record and how the record is written. Bound once per
// record class with ProtoType::Of<T>(); the functions are plain pointers, so a registry copies no state.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "server/proto/BaseJsonProto.h"
#include "server/proto/JsonEncryptUtil.h"
#include "services/serialize/SerializeUtil.h"

struct ProtoType {
    // A new record read from a parsed document; throws JsonReadException for a value of the wrong kind.
    std::shared_ptr<Tavorin::BaseJsonProto> (*parse)(const Json& document) = nullptr;
    // The record's JSON document, text frame and binary frame, written as this type (a record of another
    // class throws runtime::InvalidCastException).
    Json (*document)(const Tavorin::BaseJsonProto& msg) = nullptr;
    std::string (*text)(const Tavorin::BaseJsonProto& msg) = nullptr;
    std::vector<uint8_t> (*frame)(const Tavorin::BaseJsonProto& msg) = nullptr;

    template <typename T>
    static ProtoType Of() {
        ProtoType type;
        type.parse = [](const Json& document) -> std::shared_ptr<Tavorin::BaseJsonProto> {
            auto msg = std::make_shared<T>();
            JsonTraits<T>::Read(document, *msg);
            return msg;
        };
        type.document = [](const Tavorin::BaseJsonProto& msg) { return SerializeUtil::ToJsonDocument<T>(msg); };
        type.text = &Tavorin::JsonEncryptUtil::NoEncryptJsonProto<T>;
        type.frame = &Tavorin::JsonEncryptUtil::EncryptJsonProto<T>;
        return type;
    }
};

// Type names bound to record types, in the order they were registered; a second registration of a name is
// ignored.
class ProtoTypeDict {
public:
    // False (and nothing changes) when the name is already bound.
    bool Register(const std::string& name, const ProtoType& type) {
        if (!index.try_emplace(name, type).second)
            return false;
        names.push_back(name);
        return true;
    }
    const ProtoType* Find(const std::string& name) const {
        const auto it = index.find(name);
        return it == index.end() ? nullptr : &it->second;
    }
    bool Contains(const std::string& name) const { return index.contains(name); }
    size_t Count() const { return names.size(); }
    const std::vector<std::string>& Names() const { return names; }

private:
    std::unordered_map<std::string, ProtoType> index;
    std::vector<std::string> names;
};
