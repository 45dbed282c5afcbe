#pragma once
// Declaring a JSON record. A record is a plain struct whose members carry the JSON names; one line inside it
// lists the members, in the order they are written:
//
//   struct TaskReward {
//       int32_t c = 0;
//       int32_t get = 0;
//       GLIMWICK_RECORD(TaskReward, c, get)
//   };
//
//   struct C2S_reward_control_data {
//       int32_t switch_ = 0;       // a C++ keyword: the trailing underscore is dropped, the JSON name is "switch"
//       std::string game;
//       GLIMWICK_RECORD(C2S_reward_control_data, switch_, game)
//   };
//
//   template <typename T>
//   struct C2SJsonProto : BaseC2SJsonProto {
//       T data;
//       GLIMWICK_RECORD_BASE(C2SJsonProto, BaseC2SJsonProto, data)   // the base's members come first
//   };
//
// A class derived from a record without a declaration of its own is read and written as that record (a message
// class that only sets its type in its constructor needs no line). A JSON name that is not a C++ name is
// declared by writing the three lines the macro makes, with JsonField("json name", &Type::member).
//
// What SerializeUtil does with a record: members present in the text replace the member, absent ones keep the
// constructor's value, unknown ones are skipped, a value of the wrong kind throws JsonReadException; every member
// is written, in declaration order, nulls included. Member types: see JsonTraits.h.
#include <cstddef>
#include <string_view>
#include <tuple>

template <typename Owner, typename M>
struct JsonFieldInfo {
    using Member = M;
    std::string_view name;
    M Owner::*member;
};

// The JSON name of a C++ member name: a trailing underscore (which marks a C++ keyword) is dropped.
constexpr std::string_view JsonNameOf(std::string_view cppName) {
    if (cppName.size() > 1 && cppName.back() == '_') {
        cppName.remove_suffix(1);
    }
    return cppName;
}

template <typename Owner, typename M>
constexpr JsonFieldInfo<Owner, M> JsonField(std::string_view jsonName, M Owner::*member) {
    return {jsonName, member};
}

template <typename T>
concept JsonRecordType = requires {
    typename T::GlimwickRecordSelf;
    typename T::GlimwickRecordBase;
    T::GlimwickRecordFields();
};

// Repeats a macro over up to 300 arguments, separated by commas.
#define GLIMWICK_RECORD_PARENS ()
#define GLIMWICK_RECORD_EXPAND(...) \
    GLIMWICK_RECORD_EXPAND4(GLIMWICK_RECORD_EXPAND4(GLIMWICK_RECORD_EXPAND4(GLIMWICK_RECORD_EXPAND4(__VA_ARGS__))))
#define GLIMWICK_RECORD_EXPAND4(...) \
    GLIMWICK_RECORD_EXPAND3(GLIMWICK_RECORD_EXPAND3(GLIMWICK_RECORD_EXPAND3(GLIMWICK_RECORD_EXPAND3(__VA_ARGS__))))
#define GLIMWICK_RECORD_EXPAND3(...) \
    GLIMWICK_RECORD_EXPAND2(GLIMWICK_RECORD_EXPAND2(GLIMWICK_RECORD_EXPAND2(GLIMWICK_RECORD_EXPAND2(__VA_ARGS__))))
#define GLIMWICK_RECORD_EXPAND2(...) \
    GLIMWICK_RECORD_EXPAND1(GLIMWICK_RECORD_EXPAND1(GLIMWICK_RECORD_EXPAND1(GLIMWICK_RECORD_EXPAND1(__VA_ARGS__))))
#define GLIMWICK_RECORD_EXPAND1(...) __VA_ARGS__
#define GLIMWICK_RECORD_FOR_EACH(macro, ...) \
    __VA_OPT__(GLIMWICK_RECORD_EXPAND(GLIMWICK_RECORD_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define GLIMWICK_RECORD_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(, GLIMWICK_RECORD_FOR_EACH_AGAIN GLIMWICK_RECORD_PARENS(macro, __VA_ARGS__))
#define GLIMWICK_RECORD_FOR_EACH_AGAIN() GLIMWICK_RECORD_FOR_EACH_STEP

#define GLIMWICK_RECORD_FIELD(member) JsonField(JsonNameOf(#member), &GlimwickRecordSelf::member)

#define GLIMWICK_RECORD_BASE(Type, Base, ...)                                                 \
    using GlimwickRecordSelf [[maybe_unused]] = Type;                                         \
    using GlimwickRecordBase [[maybe_unused]] = Base;                                         \
    static constexpr auto GlimwickRecordFields() {                                            \
        return std::make_tuple(GLIMWICK_RECORD_FOR_EACH(GLIMWICK_RECORD_FIELD, __VA_ARGS__)); \
    }

#define GLIMWICK_RECORD(Type, ...) GLIMWICK_RECORD_BASE(Type, void, __VA_ARGS__)
