#pragma once
// How each member type is read from and written to JSON. JsonTraits<T> has
//   static void Read(const Json& value, T& target);   // throws JsonReadException for a value of the wrong kind
//   static Json Write(const T& value);
// Supported: bool; integers (range-checked); float and double; enumerations (as their numbers); std::string;
// runtime::DateTime ("yyyy/MM/dd HH:mm:ss", 24-hour clock); Json (any value, kept as it is); std::optional<T> and
// std::shared_ptr<T> (null <-> empty); std::vector<T>; maps (std::map, std::unordered_map, runtime::OrderedMap)
// with text, integer or enumeration keys; records (JsonRecord.h). A type of its own is supported by specialising
// JsonTraits for it.
//
// Reading follows the platform's reader: a number may arrive as its text ("12") and a number or boolean read
// into a text becomes its text; an integer member refuses a fraction; null empties a text, a list, a map or an
// optional, and is an error for a number, a boolean or a date. A list is replaced, never appended to.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/runtime/DateTime.h"
#include "services/serialize/Json.h"
#include "services/serialize/JsonReadException.h"
#include "services/serialize/JsonRecord.h"

template <typename T>
struct JsonTraits {
    static_assert(sizeof(T) == 0,
                  "no JSON form for this type: declare it with GLIMWICK_RECORD or specialise JsonTraits");
};

namespace serialize_detail {

[[noreturn]] void ThrowKind(const char* expected, const Json& value);
bool ReadBool(const Json& value);
int64_t ReadSigned(const Json& value, int64_t min, int64_t max);
uint64_t ReadUnsigned(const Json& value, uint64_t max);
double ReadDouble(const Json& value);
float ReadFloat(const Json& value);
void ReadString(const Json& value, std::string& target);
Json WriteFloat(float value);
Json WriteDouble(double value);
// Map keys: the member name as text, and back.
int64_t SignedKey(const std::string& key, int64_t min, int64_t max);
uint64_t UnsignedKey(const std::string& key, uint64_t max);

template <typename T>
void ReadInteger(const Json& value, T& target) {
    if constexpr (std::is_signed_v<T>) {
        target = static_cast<T>(ReadSigned(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else {
        target = static_cast<T>(ReadUnsigned(value, std::numeric_limits<T>::max()));
    }
}

template <typename K>
K KeyFromText(const std::string& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        return static_cast<K>(KeyFromText<std::underlying_type_t<K>>(key));
    } else if constexpr (std::is_signed_v<K>) {
        return static_cast<K>(SignedKey(key, std::numeric_limits<K>::min(), std::numeric_limits<K>::max()));
    } else {
        return static_cast<K>(UnsignedKey(key, std::numeric_limits<K>::max()));
    }
}

template <typename K>
std::string KeyToText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else {
        return std::to_string(key);
    }
}

template <typename K>
concept JsonKeyType = std::is_same_v<K, std::string> || std::is_enum_v<K> ||
    (std::is_integral_v<K> && !std::is_same_v<K, bool>);

template <typename T>
concept JsonMapType = !JsonRecordType<T> && JsonKeyType<typename T::key_type> && requires(T map) {
    typename T::mapped_type;
    map.clear();
    map[std::declval<typename T::key_type>()];
    map.begin()->second;
};

// One member of a record: its JSON name and how to read and write it on an object of type R.
template <typename R>
struct RecordEntry {
    std::string_view name;
    void (*read)(const Json&, R&);
    Json (*write)(const R&);
};

template <typename R, typename Owner, size_t I>
void ReadMember(const Json& value, R& record) {
    constexpr auto field = std::get<I>(Owner::GlimwickRecordFields());
    JsonTraits<typename decltype(field)::Member>::Read(value, record.*(field.member));
}

template <typename R, typename Owner, size_t I>
Json WriteMember(const R& record) {
    constexpr auto field = std::get<I>(Owner::GlimwickRecordFields());
    return JsonTraits<typename decltype(field)::Member>::Write(record.*(field.member));
}

template <typename R, typename Owner>
void AppendEntries(std::vector<RecordEntry<R>>& entries) {
    using Base = typename Owner::GlimwickRecordBase;
    if constexpr (!std::is_void_v<Base>) {
        static_assert(JsonRecordType<Base>, "the base of a record must be a record");
        AppendEntries<R, typename Base::GlimwickRecordSelf>(entries);
    }
    constexpr size_t count = std::tuple_size_v<decltype(Owner::GlimwickRecordFields())>;
    [&]<size_t... I>(std::index_sequence<I...>) {
        (entries.push_back(
             {std::get<I>(Owner::GlimwickRecordFields()).name, &ReadMember<R, Owner, I>, &WriteMember<R, Owner, I>}),
         ...);
    }
    (std::make_index_sequence<count>{});
}

// The members of record type R (its own declaration's type) with their bases', and an index by JSON name.
template <typename R>
class RecordTable {
public:
    static const RecordTable& Get() {
        static const RecordTable table;
        return table;
    }

    const std::vector<RecordEntry<R>>& Entries() const { return entries_; }

    // The entry named `name`; `hint` is tried first, as texts mostly list members in declaration order.
    const RecordEntry<R>* Find(std::string_view name, size_t hint) const {
        if (hint < entries_.size() && entries_[hint].name == name) {
            return &entries_[hint];
        }
        const auto it = index_.find(name);
        return it == index_.end() ? nullptr : &entries_[it->second];
    }

private:
    RecordTable() {
        AppendEntries<R, R>(entries_);
        for (size_t i = entries_.size(); i-- > 0;) {
            index_[entries_[i].name] = i;  // a name declared twice finds its first declaration
        }
    }

    std::vector<RecordEntry<R>> entries_;
    std::unordered_map<std::string_view, size_t> index_;
};

template <typename R>
void ReadRecord(const Json& value, R& record) {
    if (!value.is_object()) {
        ThrowKind("an object", value);
    }
    const RecordTable<R>& table = RecordTable<R>::Get();
    const auto* first = table.Entries().data();
    size_t hint = 0;
    for (const auto& [name, member] : value.get_ref<const Json::object_t&>()) {
        const RecordEntry<R>* entry = table.Find(name, hint);
        if (entry == nullptr) {
            continue;
        }
        hint = static_cast<size_t>(entry - first) + 1;
        try {
            entry->read(member, record);
        } catch (const JsonReadException& e) {
            throw e.InMember(name);
        }
    }
}

template <typename R>
Json WriteRecord(const R& record) {
    const RecordTable<R>& table = RecordTable<R>::Get();
    Json out(Json::value_t::object);
    auto& members = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
    members.reserve(table.Entries().size());
    for (const RecordEntry<R>& entry : table.Entries()) {
        members.emplace_back(std::string(entry.name), entry.write(record));
    }
    return out;
}

}  // namespace serialize_detail

template <>
struct JsonTraits<bool> {
    static void Read(const Json& value, bool& target) { target = serialize_detail::ReadBool(value); }
    static Json Write(bool value) { return value; }
};

template <typename T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct JsonTraits<T> {
    static void Read(const Json& value, T& target) { serialize_detail::ReadInteger(value, target); }
    static Json Write(T value) { return value; }
};

template <typename T>
requires std::is_enum_v<T>
struct JsonTraits<T> {
    using Underlying = std::underlying_type_t<T>;
    static void Read(const Json& value, T& target) {
        Underlying number{};
        serialize_detail::ReadInteger(value, number);
        target = static_cast<T>(number);
    }
    static Json Write(T value) { return static_cast<Underlying>(value); }
};

template <>
struct JsonTraits<float> {
    static void Read(const Json& value, float& target) { target = serialize_detail::ReadFloat(value); }
    static Json Write(float value) { return serialize_detail::WriteFloat(value); }
};

template <>
struct JsonTraits<double> {
    static void Read(const Json& value, double& target) { target = serialize_detail::ReadDouble(value); }
    static Json Write(double value) { return serialize_detail::WriteDouble(value); }
};

template <>
struct JsonTraits<std::string> {
    static void Read(const Json& value, std::string& target) { serialize_detail::ReadString(value, target); }
    static Json Write(const std::string& value) { return value; }
};

template <>
struct JsonTraits<runtime::DateTime> {
    static void Read(const Json& value, runtime::DateTime& target);
    static Json Write(const runtime::DateTime& value);
};

template <>
struct JsonTraits<Json> {
    static void Read(const Json& value, Json& target) { target = value; }
    static Json Write(const Json& value) { return value; }
};

template <typename T>
struct JsonTraits<std::optional<T>> {
    static void Read(const Json& value, std::optional<T>& target) {
        if (value.is_null()) {
            target.reset();
            return;
        }
        if (!target) {
            target.emplace();
        }
        JsonTraits<T>::Read(value, *target);
    }
    static Json Write(const std::optional<T>& value) { return value ? JsonTraits<T>::Write(*value) : Json(); }
};

// An optional nested record: null <-> no object. A present value fills the object already there (the
// constructor's), or a new one.
template <typename T>
struct JsonTraits<std::shared_ptr<T>> {
    static void Read(const Json& value, std::shared_ptr<T>& target) {
        if (value.is_null()) {
            target.reset();
            return;
        }
        if (!target) {
            target = std::make_shared<T>();
        }
        JsonTraits<T>::Read(value, *target);
    }
    static Json Write(const std::shared_ptr<T>& value) { return value ? JsonTraits<T>::Write(*value) : Json(); }
};

template <typename T, typename A>
struct JsonTraits<std::vector<T, A>> {
    static void Read(const Json& value, std::vector<T, A>& target) {
        target.clear();
        if (value.is_null()) {
            return;
        }
        if (!value.is_array()) {
            serialize_detail::ThrowKind("an array", value);
        }
        target.reserve(value.size());
        size_t index = 0;
        for (const Json& item : value) {
            T entry{};
            try {
                JsonTraits<T>::Read(item, entry);
            } catch (const JsonReadException& e) {
                throw e.InEntry(index);
            }
            target.push_back(std::move(entry));
            ++index;
        }
    }
    static Json Write(const std::vector<T, A>& value) {
        Json out(Json::value_t::array);
        auto& items = out.get_ref<Json::array_t&>();
        items.reserve(value.size());
        for (const auto& item : value) {
            items.push_back(JsonTraits<T>::Write(item));
        }
        return out;
    }
};

template <typename M>
requires serialize_detail::JsonMapType<M>
struct JsonTraits<M> {
    using Key = typename M::key_type;
    using Value = typename M::mapped_type;
    static void Read(const Json& value, M& target) {
        target.clear();
        if (value.is_null()) {
            return;
        }
        if (!value.is_object()) {
            serialize_detail::ThrowKind("an object", value);
        }
        for (const auto& [name, item] : value.get_ref<const Json::object_t&>()) {
            try {
                JsonTraits<Value>::Read(item, target[serialize_detail::KeyFromText<Key>(name)]);
            } catch (const JsonReadException& e) {
                throw e.InMember(name);
            }
        }
    }
    static Json Write(const M& value) {
        Json out(Json::value_t::object);
        auto& members = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
        members.reserve(value.size());
        for (const auto& [key, item] : value) {
            members.emplace_back(serialize_detail::KeyToText(key), JsonTraits<Value>::Write(item));
        }
        return out;
    }
};

template <JsonRecordType T>
struct JsonTraits<T> {
    using Record = typename T::GlimwickRecordSelf;
    static void Read(const Json& value, T& target) {
        if (value.is_null()) {
            target = T();
            return;
        }
        serialize_detail::ReadRecord<Record>(value, target);
    }
    static Json Write(const T& value) { return serialize_detail::WriteRecord<Record>(value); }
};
