#pragma once
// Composite formatting as the original language library does it, under the invariant culture:
//
//   runtime::Format("[{0}] [{1}] ({2}): {3}", time, tag, kind, message);
//   runtime::Format("{0:00}:{1:00}:{2:00}", h, m, s);     // "07:05:09"
//   runtime::Format("x {0:N2}", 1234.5);                  // "x 1,234.50"
//   runtime::Format("{0,5}|{1,-5}|", 42, "ab");           // "   42|ab   |"
//
// A format item is "{index[,alignment][:format]}"; "{{" and "}}" stand for single braces, also inside an item's
// format, where they belong to that format ("{0:N2}}}" gives the format "N2}", "{0:{{0}" the format "{0"). An
// index or alignment stops at seven digits (up to 9999999, so "{0,1000000}" is accepted and "{0,10000000}" is
// not). A malformed format string, or an index beyond the arguments, throws runtime::FormatException.
//
// Numbers take the standard formats C, D, E, F, G, N, P, R and X with an optional precision of at most two digits
// ("F2", "D3"); a letter followed by three digits is a custom pattern ("D100" of 5 gives "D105"). Custom patterns
// are built from "0", "#", ".", ",", "%", per mille, "E+0", quoted literals, "\" escapes and ";" sections.
//
// Digits. A double is first reduced to 15 significant decimal digits (a float to 7), rounded from its exact binary
// value with exact ties going away from zero (1000000000000005.0 under "F0" gives "1000000000000010"). E and G
// asking for more digits than that get 17 (float: 9) significant digits and then zeros ("E20" of 0.1 gives
// "1.00000000000000010000E-001"; "G10" of 0.1f gives "0.100000001").
//
// Rounding. Custom patterns as well as the F, N, E, P and C formats round those digits half away from zero. So
// "{0:F2}" of 2.675 (stored as 2.67499999999999982236431605997495353221893310546875) gives "2.68", 1.005 gives
// "1.01", 0.125 gives "0.13". A value that rounds to zero prints without its sign ("{0:F0}" of -0.4 is "0",
// "{0:0.00}" of -0.001 is "0.00"); integers keep their sign as usual ("{0:00}" of -5 is "-05").
//
// Default text (no format, "G" or "G0"): integers in plain decimal; a double as its 15 significant digits, a float
// as its 7 (1/3.0 gives "0.333333333333333", 0.1 + 0.2 gives "0.3"), switching to exponent form ("1E+15", "1E-05")
// when the value is below 0.0001 or has more integer digits than that: 1e15 gives "1E+15", 100000000f gives
// "1E+08", 1e14 gives "100000000000000". Negative zero gives "0". "R" (and "r", with a capital "E" too) gives the
// 15-digit text when it reads back as the same value, else 17 digits (float: 7, else 9), and ignores a precision.
// Infinities and NaN give "Infinity", "-Infinity" and "NaN". bool gives "True" or "False". Texts that are read
// back rather than shown (stored records) use runtime::ShortestDouble/ShortestFloat (Numbers.h) instead.
//
// Any other type joins in through an overload `std::string ToString(const T&)` found by argument-dependent lookup
// or in namespace runtime; an overload `std::string ToString(const T&, std::string_view format)` receives the
// item's format as well (DateTime has one).
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace runtime {

std::string ToString(bool value);
std::string ToString(float value);
std::string ToString(double value);
std::string ToString(int64_t value);
std::string ToString(uint64_t value);
inline std::string ToString(std::string_view value) {
    return std::string(value);
}
inline std::string ToString(const char* value) {
    return value ? std::string(value) : std::string();
}
inline std::string ToString(const std::string& value) {
    return value;
}
template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string ToString(T value) {
    if constexpr (std::is_signed_v<T>) {
        return ToString(static_cast<int64_t>(value));
    } else {
        return ToString(static_cast<uint64_t>(value));
    }
}
inline std::string ToString(char value) {
    return std::string(1, value);
}

// value.ToString(format) of the original: a standard or custom numeric format ("F2", "0.00", "N0", "X2").
std::string ToString(int64_t value, std::string_view format);
std::string ToString(uint64_t value, std::string_view format);
std::string ToString(int32_t value, std::string_view format);
std::string ToString(uint32_t value, std::string_view format);
std::string ToString(double value, std::string_view format);
std::string ToString(float value, std::string_view format);

namespace detail {
template <typename T>
concept HasFormattedToString = requires(const T& t, std::string_view f) {
    { ToString(t, f) } -> std::convertible_to<std::string>;
};
template <typename T>
concept HasPlainToString = requires(const T& t) {
    { ToString(t) } -> std::convertible_to<std::string>;
};
}  // namespace detail

// One argument of a composite format, as the original's boxed `object`. Numbers, bools and chars are held by
// value; texts and other objects are held by reference (like std::string_view), except a std::string passed as an
// rvalue, which the argument owns. A default-constructed argument is null and formats as the empty text.
class FormatArg {
public:
    enum class Kind : uint8_t { Null, Bool, Char, Int, UInt, Float, Double, Text, Object };

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}
    FormatArg(bool value) : kind_(Kind::Bool) { int_ = value ? 1 : 0; }
    FormatArg(char value) : kind_(Kind::Char) { int_ = value; }
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value)
        : kind_(std::is_signed_v<T> ? Kind::Int : Kind::UInt), bits_(sizeof(T) * 8) {
        if constexpr (std::is_signed_v<T>) {
            int_ = static_cast<int64_t>(value);
        } else {
            uint_ = static_cast<uint64_t>(value);
        }
    }
    FormatArg(float value) : kind_(Kind::Float) { float_ = value; }
    FormatArg(double value) : kind_(Kind::Double) { double_ = value; }
    FormatArg(const char* value) {
        if (value) {
            kind_ = Kind::Text;
            text_ = value;
        }
    }
    FormatArg(std::string_view value) : kind_(Kind::Text), text_(value) {}
    FormatArg(const std::string& value) : kind_(Kind::Text), text_(value) {}
    FormatArg(std::string&& value) : kind_(Kind::Text), owned_(std::move(value)), owns_(true) { text_ = owned_; }
    template <typename T>
    requires(!std::is_arithmetic_v<T> && !std::is_convertible_v<const T&, std::string_view> &&
             (detail::HasFormattedToString<T> || detail::HasPlainToString<T>)) FormatArg(const T& value)
        : kind_(Kind::Object), object_(&value), append_(&AppendObject<T>) {}

    FormatArg(const FormatArg& other) { CopyFrom(other); }
    FormatArg& operator=(const FormatArg& other) {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }
    FormatArg(FormatArg&& other) noexcept { MoveFrom(std::move(other)); }
    FormatArg& operator=(FormatArg&& other) noexcept {
        if (this != &other)
            MoveFrom(std::move(other));
        return *this;
    }

    Kind GetKind() const { return kind_; }
    // Appends the argument's text under `format` (empty for the default text).
    void AppendTo(std::string& out, std::string_view format) const;

private:
    template <typename T>
    static void AppendObject(std::string& out, const void* object, std::string_view format) {
        const T& value = *static_cast<const T*>(object);
        if constexpr (detail::HasFormattedToString<T>) {
            out += ToString(value, format);
        } else {
            out += ToString(value);
        }
    }

    void CopyFrom(const FormatArg& other);
    void MoveFrom(FormatArg&& other) noexcept;

    Kind kind_ = Kind::Null;
    uint8_t bits_ = 64;  // width of an integer argument, for the X format of negative values
    union {
        int64_t int_ = 0;
        uint64_t uint_;
        float float_;
        double double_;
        const void* object_;
    };
    std::string_view text_;
    std::string owned_;
    bool owns_ = false;
    void (*append_)(std::string&, const void*, std::string_view) = nullptr;
};

// Appends the composite format of `format` with `args` to `out`.
void AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args);

// Composite formatting over a list of arguments held by the caller (the original's `params object[]`).
std::string FormatList(std::string_view format, std::span<const FormatArg> args);
// The same over arguments already converted to text.
std::string FormatList(std::string_view format, const std::vector<std::string>& args);

template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(format, std::span<const FormatArg>(list.data(), list.size()));
}

}  // namespace runtime
