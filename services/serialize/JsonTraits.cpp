/*
 * Converts single JSON values to and from C++ scalars, texts, map keys and dates for the
 * JsonTraits templates. Readers switch on the stored JSON kind, accept some other kinds that
 * convert plainly, and otherwise throw with an empty path, which the record, list and map readers
 * fill in as the error passes outwards. Integers are read at 64 bits and then held to the bounds
 * the caller passes for its own type.
 */
#include "services/serialize/JsonTraits.h"

#include <charconv>
#include <cmath>

#include "platform/runtime/Numbers.h"
#include "services/serialize/SerializeUtil.h"

namespace serialize_detail {

namespace {

// Values are left out of the messages: a member may hold an id or a token.
const char* KindOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number with a fraction";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

[[noreturn]] void ThrowOutOfRange() {
    throw JsonReadException("integer out of range", "");
}

// Text that is no integer at all is a kind error; an integer the type cannot hold is out of range.
template <typename T>
T ReadIntegerText(const Json& value) {
    const std::string& text = value.get_ref<const std::string&>();
    uint64_t magnitude = 0;
    bool negative = false;
    // This parse only tells malformed text from an integer; its magnitude and sign are not used.
    // The second parse applies the limits of T, so a failure there means a well-formed integer
    // that does not fit.
    if (runtime::detail::ParseIntegerText(text, magnitude, negative) == runtime::detail::ParseStatus::Format) {
        ThrowKind("an integer", value);
    }
    T number = 0;
    if (!runtime::TryParse(text, number)) {
        ThrowOutOfRange();
    }
    return number;
}

// JSON has no number for these values, and the library would print them as null, which a number
// member refuses when it is read back. Callers have already ruled out finite values, so whatever
// is not NaN here is an infinity.
Json NonFiniteText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    return value > 0 ? "Infinity" : "-Infinity";
}

}  // namespace

void ThrowKind(const char* expected, const Json& value) {
    throw JsonReadException(std::string("expected ") + expected + ", found " + KindOf(value), "");
}

bool ReadBool(const Json& value) {
    switch (value.type()) {
        case Json::value_t::boolean:
            return value.get<bool>();
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            // Any number other than zero counts as true, so 0.5 and -1 both do.
            return value.get<double>() != 0;
        case Json::value_t::string: {
            bool result = false;
            if (runtime::TryParse(value.get_ref<const std::string&>(), result)) {
                return result;
            }
            ThrowKind("a boolean", value);
        }
        default:
            ThrowKind("a boolean", value);
    }
}

int64_t ReadSigned(const Json& value, int64_t min, int64_t max) {
    int64_t number = 0;
    switch (value.type()) {
        case Json::value_t::number_integer:
            number = value.get<int64_t>();
            break;
        case Json::value_t::number_unsigned: {
            const uint64_t u = value.get<uint64_t>();
            // Compared as unsigned before the cast, because a value above the int64_t maximum
            // would turn negative and could pass a signed test. For an int8_t member max is 127,
            // so 200 throws here. Returning without the min test relies on min not being above
            // zero, which holds for the limits of a signed type.
            if (u > static_cast<uint64_t>(max)) {
                ThrowOutOfRange();
            }
            return static_cast<int64_t>(u);
        }
        case Json::value_t::string:
            number = ReadIntegerText<int64_t>(value);
            break;
        default:
            // A float is refused even when it is whole, so 3.0 ends here, as does null.
            ThrowKind("an integer", value);
    }
    if (number < min || number > max) {
        ThrowOutOfRange();
    }
    return number;
}

uint64_t ReadUnsigned(const Json& value, uint64_t max) {
    uint64_t number = 0;
    switch (value.type()) {
        case Json::value_t::number_unsigned:
            number = value.get<uint64_t>();
            break;
        case Json::value_t::number_integer:
            // The parser stores non-negative integers as unsigned, but a value built in code from
            // a signed integer stays signed even when positive. The sign is tested before the
            // cast, which would turn -1 into 18446744073709551615.
            if (value.get<int64_t>() < 0) {
                ThrowOutOfRange();
            }
            number = static_cast<uint64_t>(value.get<int64_t>());
            break;
        case Json::value_t::string:
            number = ReadIntegerText<uint64_t>(value);
            break;
        default:
            ThrowKind("an integer", value);
    }
    if (number > max) {
        ThrowOutOfRange();
    }
    return number;
}

double ReadDouble(const Json& value) {
    if (value.is_number()) {
        return value.get<double>();
    }
    if (value.is_string()) {
        double number = 0;
        if (runtime::TryParse(value.get_ref<const std::string&>(), number)) {
            return number;
        }
    }
    // Text that does not parse as a number falls through to here, together with null, booleans,
    // arrays and objects.
    ThrowKind("a number", value);
}

float ReadFloat(const Json& value) {
    return static_cast<float>(ReadDouble(value));
}

// The conversion to text is one-way: the number 12 read into a text member is written back as the
// string "12".
void ReadString(const Json& value, std::string& target) {
    switch (value.type()) {
        case Json::value_t::string:
            target = value.get_ref<const std::string&>();
            return;
        case Json::value_t::null:
            target.clear();
            return;
        case Json::value_t::boolean:
            target = value.get<bool>() ? "True" : "False";
            return;
        case Json::value_t::number_integer:
            target = std::to_string(value.get<int64_t>());
            return;
        case Json::value_t::number_unsigned:
            target = std::to_string(value.get<uint64_t>());
            return;
        case Json::value_t::number_float:
            target = runtime::ShortestDouble(value.get<double>());
            return;
        default:
            ThrowKind("a string", value);
    }
}

// The float's shortest text read back as a double, so the writer prints 0.1f as 0.1 and not as the double
// nearest to the float (0.10000000149011612).
Json WriteFloat(float value) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    const std::string text = runtime::ShortestFloat(value);
    double number = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
    // Should the text not parse, the widened float is written instead: the same value, only with
    // more digits.
    if (result.ec != std::errc()) {
        return static_cast<double>(value);
    }
    return number;
}

Json WriteDouble(double value) {
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    return value;
}

// Malformed and out-of-range keys share one message. The map reader converts the key inside its
// try block, so the key itself ends up in the error's path: "300" in a map keyed by int8_t fails
// against 127 and is reported under the member name "300".
int64_t SignedKey(const std::string& key, int64_t min, int64_t max) {
    int64_t number = 0;
    if (!runtime::TryParse(key, number) || number < min || number > max) {
        throw JsonReadException("member name is not an integer in range", "");
    }
    return number;
}

// Only an upper bound is needed, as the parse target is already unsigned.
uint64_t UnsignedKey(const std::string& key, uint64_t max) {
    uint64_t number = 0;
    if (!runtime::TryParse(key, number) || number > max) {
        throw JsonReadException("member name is not an integer in range", "");
    }
    return number;
}

}  // namespace serialize_detail

void JsonTraits<runtime::DateTime>::Read(const Json& value, runtime::DateTime& target) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // The first format is the one Write produces, so written dates match at once; the second,
        // with a T between date and time, is tried only if that fails. Text matching neither gets
        // the same kind error as a value that is not text, null included.
        if (runtime::DateTime::TryParseExact(text, SerializeUtil::DateFormatString, target) ||
            runtime::DateTime::TryParseExact(text, "yyyy-MM-ddTHH:mm:ss", target)) {
            return;
        }
    }
    serialize_detail::ThrowKind("a date text", value);
}

Json JsonTraits<runtime::DateTime>::Write(const runtime::DateTime& value) {
    return value.ToString(SerializeUtil::DateFormatString);
}
