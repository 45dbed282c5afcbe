#pragma once
// The JSON front end of the program: every JSON text it writes or reads passes through here.
//
//   std::string text = SerializeUtil::ToJson(record);           // compact: {"c":1,"get":2}
//   std::string pretty = SerializeUtil::ToJsonIndented(record);  // two-space indentation
//   auto reward = SerializeUtil::ToObject<TaskReward>(text);
//   auto rows = SerializeUtil::FromDocument<std::vector<CheckInVO>>(doc["CheckIn"]);
//   Json doc = SerializeUtil::Parse(text);                       // the raw document, for presence tests
//   if (SerializeUtil::Find(doc, {"data", "basic", "USD"})) ...
//
// Writing: every member under its declared name in declaration order, nulls written, enumerations as numbers,
// floats in their shortest form (0.1f as 0.1), dates as "yyyy/MM/dd HH:mm:ss" on the 24-hour clock. Reading:
// members present replace, absent ones keep the constructor's values, unknown ones are skipped; malformed text
// or a value of the wrong kind throws JsonReadException (a runtime::FormatException). Records are declared with
// GLIMWICK_RECORD (JsonRecord.h); the member types are listed in JsonTraits.h. No state: any thread may call.
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/runtime/Exceptions.h"
#include "services/serialize/Json.h"
#include "services/serialize/JsonTraits.h"

class SerializeUtil {
public:
    // How dates are written. The 12-hour form without a marker would turn 15:05 into 03:05; no stored file or
    // server reads dates from this program's JSON, so the 24-hour clock is kept.
    static constexpr const char* DateFormatString = "yyyy/MM/dd HH:mm:ss";

    // The object written as `T`. Without T, or with its own type, as the object's type. With T a derived type of
    // the argument's (polymorphic) type, the object is cast to T first (runtime::InvalidCastException when it is
    // not one); with T a base, the object is written whole, as its own type, the way the original writer does.
    template <typename T = void, typename U>
    static std::string ToJson(const U& object) {
        return Write(ToJsonDocument<T>(object), false);
    }
    template <typename T = void, typename U>
    static std::string ToJsonIndented(const U& object) {
        return Write(ToJsonDocument<T>(object), true);
    }

    // The object as a JSON document, for callers that add to it or pick members from it.
    template <typename T = void, typename U>
    static Json ToJsonDocument(const U& object) {
        if constexpr (std::is_void_v<T> || std::is_same_v<T, U> || std::is_base_of_v<T, U>) {
            return JsonTraits<U>::Write(object);
        } else {
            static_assert(std::is_base_of_v<U, T> && std::is_polymorphic_v<U>,
                          "ToJson<T>: T must be the object's type, a base of it, or a class derived from it");
            const T* derived = dynamic_cast<const T*>(&object);
            if (derived == nullptr) {
                throw runtime::InvalidCastException("ToJson: the object is not of the requested type");
            }
            return JsonTraits<T>::Write(*derived);
        }
    }

    template <typename T>
    static T ToObject(std::string_view text) {
        return FromDocument<T>(Parse(text));
    }
    // The same from a parsed document (a member of a larger one, a value kept unparsed).
    template <typename T>
    static T FromDocument(const Json& document) {
        T object{};
        JsonTraits<T>::Read(document, object);
        return object;
    }
    // Fills an existing object from the text: members present replace, the others stay as they are.
    template <typename T>
    static void PopulateObject(std::string_view text, T& target) {
        JsonTraits<T>::Read(Parse(text), target);
    }

    // The raw document of a text; malformed text throws JsonReadException.
    static Json Parse(std::string_view text);
    // The document's text, compact or indented by two spaces. Ill-formed UTF-8 in texts is written as U+FFFD.
    static std::string Write(const Json& document, bool indented);
    // The value at a path of member names, or null when a member on the way is missing or not an object.
    static const Json* Find(const Json& document, std::initializer_list<std::string_view> path);
};
