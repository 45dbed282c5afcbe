#pragma once
// Appending numbers and formatted texts to a StringBuilder without making a text for each number.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/runtime/Format.h"
#include "services/text/StringBuilder.h"

class StringBuilderExtensions {
public:
    static inline const char ms_digits[16] = {'0', '1', '2', '3', '4', '5', '6', '7',
                                              '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    static constexpr uint32_t ms_default_decimal_places = 5;
    static constexpr char ms_default_pad_char = '0';
    static constexpr char s_Space = ' ';

    // The digits of `uint_val` in `base_val` (2 to 16), left-padded with `pad_char` to at least `pad_amount`.
    static StringBuilder& Concat(StringBuilder& string_builder, uint32_t uint_val, uint32_t pad_amount = 0,
                                 char pad_char = ms_default_pad_char, uint32_t base_val = 10);
    // A "-" for a negative value, then its magnitude as above; the padding comes after the sign.
    static StringBuilder& Concat(StringBuilder& string_builder, int32_t int_val, uint32_t pad_amount = 0,
                                 char pad_char = ms_default_pad_char, uint32_t base_val = 10);
    // With 0 decimal places the value rounded half away from zero; otherwise the integer part (truncated, its
    // padding after any "-"), ".", and the fraction scaled to `decimal_places` (at most 9) digits, rounded half
    // up and zero-padded. A value beyond the int range is written as its shortest text.
    static StringBuilder& Concat(StringBuilder& string_builder, float float_val,
                                 uint32_t decimal_places = ms_default_decimal_places, uint32_t pad_amount = 0,
                                 char pad_char = ms_default_pad_char);

    // One argument of ConcatFormat: 32-bit integers and floats are appended by Concat, any other value as text.
    using FormatArg = std::variant<int32_t, uint32_t, float, std::string>;

    // Copies `format_string`, replacing each placeholder {0} to {3} by its argument; "{{" and "}}" stand for
    // single braces. A placeholder without its argument, or a lone brace, throws runtime::FormatException.
    template <typename... Args>
    static StringBuilder& ConcatFormat(StringBuilder& string_builder, std::string_view format_string,
                                       const Args&... args) {
        static_assert(sizeof...(Args) >= 1 && sizeof...(Args) <= 4, "ConcatFormat takes one to four arguments");
        const FormatArg converted[] = {ToFormatArg(args)...};
        return ConcatFormatArgs(string_builder, format_string, converted, sizeof...(Args));
    }

    static StringBuilder& Empty(StringBuilder& string_builder);
    // Empties the builder and fills its whole buffer with blanks, so that the shared text shows blanks beyond
    // whatever is written next.
    static StringBuilder& GarbageFreeClear(StringBuilder& string_builder);
    // The text that shares the builder's storage.
    static std::string_view GetGarbageFreeString(const StringBuilder& string_builder);

private:
    template <typename T>
    static FormatArg ToFormatArg(const T& value) {
        if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, uint32_t> || std::is_same_v<T, float>)
            return value;
        else
            return runtime::ToString(value);
    }

    static StringBuilder& ConcatFormatArgs(StringBuilder& string_builder, std::string_view format_string,
                                           const FormatArg* args, size_t count);
};
