/*
 * Writes numbers digit by digit straight into the builder. Signed integers and floats are reduced
 * to a sign and unsigned parts, and the unsigned Concat produces the digits of each.
 * ConcatFormatArgs walks a format once, copying the text between braces and sending each argument
 * to the matching append. The last functions support shared builders, whose whole buffer is read
 * as the result and so has to be blanked beforehand.
 */
#include "services/text/StringBuilderExtensions.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Exceptions.h"

StringBuilder& StringBuilderExtensions::Concat(StringBuilder& string_builder, uint32_t uint_val, uint32_t pad_amount,
                                               char pad_char, uint32_t base_val) {
    if (base_val < 2 || base_val > 16)
        throw runtime::ArgumentOutOfRangeException("Concat base must be 2 to 16");
    uint32_t length = 0;
    uint32_t length_calc = uint_val;
    // Dividing before testing gives 0 its one digit. For 255 in base 16 the value goes 15, 0, so
    // `length` is 2.
    do {
        length_calc /= base_val;
        ++length;
    } while (length_calc > 0);

    // Pad characters first, then the digits written backwards over the tail of the padding.
    string_builder.Append(pad_char, static_cast<int>(std::max(pad_amount, length)));
    int strpos = string_builder.Length();
    // Digits come out lowest first, hence the backward walk. For 255 in base 16 with a pad amount
    // of 4, "0000" is already in place and its last two characters become F, giving "00FF".
    while (length > 0) {
        --strpos;
        string_builder[strpos] = ms_digits[uint_val % base_val];
        uint_val /= base_val;
        --length;
    }
    return string_builder;
}

StringBuilder& StringBuilderExtensions::Concat(StringBuilder& string_builder, int32_t int_val, uint32_t pad_amount,
                                               char pad_char, uint32_t base_val) {
    if (int_val < 0) {
        string_builder.Append('-');
        // Negating in unsigned arithmetic also works for the lowest int, whose magnitude
        // 2147483648 does not fit in int32_t.
        const uint32_t magnitude = 0u - static_cast<uint32_t>(int_val);
        return Concat(string_builder, magnitude, pad_amount, pad_char, base_val);
    }
    return Concat(string_builder, static_cast<uint32_t>(int_val), pad_amount, pad_char, base_val);
}

StringBuilder& StringBuilderExtensions::Concat(StringBuilder& string_builder, float float_val, uint32_t decimal_places,
                                               uint32_t pad_amount, char pad_char) {
    // Converting NaN, an infinity or an out-of-range float to int32_t is undefined, so these
    // values leave before the casts below. Padding and decimal places do not apply to them.
    if (!std::isfinite(float_val) || float_val >= 2147483648.0f || float_val < -2147483648.0f)
        return string_builder.Append(runtime::ToString(float_val));
    if (decimal_places == 0) {
        // The cast truncates toward zero, so half is added away from zero first: 2.5 gives 3 and
        // -2.5 gives -3.
        const int32_t int_val =
            float_val >= 0.0f ? static_cast<int32_t>(float_val + 0.5f) : static_cast<int32_t>(float_val - 0.5f);
        return Concat(string_builder, int_val, pad_amount, pad_char, 10);
    }
    // The scale for 9 places, 1000000000, fits in uint32_t; the one for 10 places would not.
    if (decimal_places > 9)
        throw runtime::ArgumentOutOfRangeException("Concat takes at most 9 decimal places");

    const int32_t int_part = static_cast<int32_t>(float_val);
    float remainder = std::fabs(float_val - static_cast<float>(int_part));
    uint32_t unit = 1;
    // For 1.25 to 2 places, `remainder` goes from 0.25 to 25 and `unit` to 100, so `fraction` is
    // 25.
    for (uint32_t i = 0; i < decimal_places; ++i) {
        remainder *= 10;
        unit *= 10;
    }
    uint32_t fraction = static_cast<uint32_t>(remainder + 0.5f);
    // A fraction that rounds up to a whole unit carries into the integer part (1.999 to 2 places is 2.00).
    uint32_t magnitude = int_part < 0 ? 0u - static_cast<uint32_t>(int_part) : static_cast<uint32_t>(int_part);
    if (fraction >= unit) {
        fraction -= unit;
        ++magnitude;
    }
    // The sign is written even when the integer part is 0 (-0.5 is -0.50000), but not for a value that
    // rounds to zero.
    if (float_val < 0 && (magnitude != 0 || fraction != 0))
        string_builder.Append('-');
    Concat(string_builder, magnitude, pad_amount, pad_char, 10);
    string_builder.Append('.');
    // The fraction is padded with '0' whatever `pad_char` is, since its leading zeros carry value:
    // 1.05 to 2 places has the fraction 5, written as "05".
    return Concat(string_builder, fraction, decimal_places, '0', 10);
}

// Output goes to the builder as the walk proceeds, so when a bad brace throws, the text before it
// has already been appended.
StringBuilder& StringBuilderExtensions::ConcatFormatArgs(StringBuilder& string_builder, std::string_view format_string,
                                                         const FormatArg* args, size_t count) {
    size_t verbatim_start = 0;
    auto flush = [&](size_t end) {
        if (end > verbatim_start)
            string_builder.Append(format_string.substr(verbatim_start, end - verbatim_start));
    };
    for (size_t index = 0; index < format_string.size(); ++index) {
        const char c = format_string[index];
        if (c != '{' && c != '}')
            continue;
        flush(index);
        // Doubled braces are tested before placeholders, so "{{0}}" gives the text {0} and uses no
        // argument.
        if (index + 1 < format_string.size() && format_string[index + 1] == c) {
            string_builder.Append(c);
            ++index;
        } else if (c == '{' && index + 2 < format_string.size() && format_string[index + 2] == '}' &&
                   format_string[index + 1] >= '0' && format_string[index + 1] <= '3' &&
                   static_cast<size_t>(format_string[index + 1] - '0') < count) {
            // Numbers take Concat's default settings, so a float 1.5 appears as "1.50000".
            std::visit(
                [&](const auto& value) {
                    using T = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<T, std::string>)
                        string_builder.Append(value);
                    else
                        Concat(string_builder, value);
                },
                args[format_string[index + 1] - '0']);
            index += 2;
        } else {
            throw runtime::FormatException("Input string was not in a correct format: " + std::string(format_string));
        }
        // `index` now stands on the last character consumed, a second brace or a closing one, so
        // copying resumes right after it.
        verbatim_start = index + 1;
    }
    flush(format_string.size());
    return string_builder;
}

StringBuilder& StringBuilderExtensions::Empty(StringBuilder& string_builder) {
    return string_builder.Clear();
}

StringBuilder& StringBuilderExtensions::GarbageFreeClear(StringBuilder& string_builder) {
    // The length must be 0 before the fill; otherwise appending a full capacity of blanks would
    // grow the buffer or exceed its maximum. The second SetLength drops the blanks from the
    // content but leaves them in the buffer.
    string_builder.SetLength(0);
    string_builder.Append(s_Space, string_builder.Capacity());
    string_builder.SetLength(0);
    return string_builder;
}

// The view includes characters beyond the content and becomes invalid when the buffer grows.
std::string_view StringBuilderExtensions::GetGarbageFreeString(const StringBuilder& string_builder) {
    return string_builder.Storage();
}
