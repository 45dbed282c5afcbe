#pragma once
// Number texts as the original language library reads and writes them, under the invariant culture.
//
// Parse/TryParse follow the library's standard parsers: integers take blanks at both ends, one leading "+" or "-"
// and decimal digits, nothing else (no group separators, no fraction); floats and doubles also take a decimal
// point, an exponent ("1.5e3") and "," group separators inside the integer part. NUL characters at the end, after
// the number and its trailing blanks, are accepted ("12\0" reads as 12). The only special names are "Infinity",
// "-Infinity" and "NaN" in that spelling (blanks around them allowed; "+Infinity", "-NaN" and "infinity" are
// refused). A double or float beyond its type's range is refused (a float is read as a double and then narrowed),
// a value too small to hold reads as 0, and "-0" reads as +0. Parse throws runtime::FormatException for a
// malformed text and runtime::OverflowException for a number out of its type's range; TryParse returns false
// instead and leaves 0 in the output. bool takes "True" or "False" in any letter case, with blanks at both ends.
//
// ParseOrDefault is the tolerant conversion: the parsed value, or the fallback when the text does not parse.
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace runtime {

// The shortest text that reads back as the same float or double, laid out as the general format ("0.1", "1",
// "1E+15", "1.5E-07", "-0"), for stored records that are read back and never shown; what is shown uses the
// original's default text (Format.h).
std::string ShortestFloat(float value);
std::string ShortestDouble(double value);

namespace detail {
enum class ParseStatus { Ok, Format, Overflow };
// Reads an integer in the standard style; `magnitude` receives the digits' value and `negative` the sign.
ParseStatus ParseIntegerText(std::string_view text, uint64_t& magnitude, bool& negative);
// Read a double or float in the standard style; `value` is 0 unless the status is Ok.
ParseStatus ParseDoubleText(std::string_view text, double& value);
ParseStatus ParseFloatText(std::string_view text, float& value);
// Throws the original's error for a failed parse; `typeName` names the type in the overflow message ("Int32").
[[noreturn]] void ThrowParseError(ParseStatus status, const char* typeName);
template <typename T>
constexpr const char* IntegerTypeName() {
    constexpr bool s = std::is_signed_v<T>;
    if constexpr (sizeof(T) == 1)
        return s ? "SByte" : "Byte";
    if constexpr (sizeof(T) == 2)
        return s ? "Int16" : "UInt16";
    if constexpr (sizeof(T) == 4)
        return s ? "Int32" : "UInt32";
    return s ? "Int64" : "UInt64";
}
}  // namespace detail

template <std::integral T>
requires(!std::same_as<T, bool>) bool TryParse(std::string_view text, T& value) {
    value = 0;
    uint64_t magnitude = 0;
    bool negative = false;
    if (detail::ParseIntegerText(text, magnitude, negative) != detail::ParseStatus::Ok)
        return false;
    if (negative) {
        if (magnitude == 0)
            return true;
        if constexpr (std::is_unsigned_v<T>) {
            return false;
        } else {
            const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<T>::max()) + 1;
            if (magnitude > limit)
                return false;
            value = static_cast<T>(-static_cast<int64_t>(magnitude - 1) - 1);
            return true;
        }
    }
    if (magnitude > static_cast<uint64_t>(std::numeric_limits<T>::max()))
        return false;
    value = static_cast<T>(magnitude);
    return true;
}

bool TryParse(std::string_view text, double& value);
bool TryParse(std::string_view text, float& value);
bool TryParse(std::string_view text, bool& value);

template <typename T>
T Parse(std::string_view text) {
    T value{};
    if (TryParse(text, value))
        return value;
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        uint64_t magnitude = 0;
        bool negative = false;
        const auto status = detail::ParseIntegerText(text, magnitude, negative);
        detail::ThrowParseError(status == detail::ParseStatus::Ok ? detail::ParseStatus::Overflow : status,
                                detail::IntegerTypeName<T>());
    } else if constexpr (std::is_same_v<T, double>) {
        detail::ThrowParseError(detail::ParseDoubleText(text, value), "Double");
    } else if constexpr (std::is_same_v<T, float>) {
        detail::ThrowParseError(detail::ParseFloatText(text, value), "Single");
    } else {
        detail::ThrowParseError(detail::ParseStatus::Format, "");
    }
}

template <typename T>
T ParseOrDefault(std::string_view text, T fallback = T{}) {
    T value{};
    return TryParse(text, value) ? value : fallback;
}

}  // namespace runtime
