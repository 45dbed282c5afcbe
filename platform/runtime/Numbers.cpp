/*
 * Turns text into floating-point, integer and Boolean values, and floating-point values into their
 * shortest text. The parsers in detail report a ParseStatus instead of throwing, so the TryParse
 * overloads can reduce it to a bool while ThrowParseError turns the same status into an exception.
 * Number texts are first trimmed, then checked character by character against the accepted
 * grammar. The float path runs through the double parser and adds its own range check.
 */
#include "platform/runtime/Numbers.h"

#include <charconv>
#include <cmath>

#include "platform/runtime/Ascii.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/NumberFormatter.h"

namespace runtime {

namespace {

// The original's white space for number texts: tab, line feed, vertical tab, form feed, carriage return, blank.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Trailing NUL characters after a number (and its trailing blanks) are accepted, as the original does.
std::string_view TrimNumberText(std::string_view text) {
    // NULs go before blanks, so "12 \0" becomes "12"; in "12\0 " the NUL is shielded by the blank,
    // stays in the text and makes the parsers refuse it.
    while (!text.empty() && text.back() == '\0')
        text.remove_suffix(1);
    return TrimBlanks(text);
}

}  // namespace

namespace detail {

// Checks the floating-point grammar, then reads the digits without sign and group separators. A value beyond
// the double range is an overflow; a negative zero reads as +0.
ParseStatus ParseDoubleText(std::string_view text, double& value) {
    value = 0;
    // The three words are matched case-sensitively and before NULs are stripped, so "NaN\0" falls
    // through to the digit grammar and is refused.
    const std::string_view trimmed = TrimBlanks(text);
    if (trimmed == "Infinity") {
        value = std::numeric_limits<double>::infinity();
        return ParseStatus::Ok;
    }
    if (trimmed == "-Infinity") {
        value = -std::numeric_limits<double>::infinity();
        return ParseStatus::Ok;
    }
    if (trimmed == "NaN") {
        value = std::numeric_limits<double>::quiet_NaN();
        return ParseStatus::Ok;
    }
    text = TrimNumberText(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string clean;
    clean.reserve(text.size());
    size_t i = 0;
    bool digits = false;
    // A comma counts only after a first digit and is dropped without checking group sizes: "1,234"
    // and "1,,234" both give 1234, while ",1" and "1.2,3" are format errors.
    while (i < text.size() && (IsDigit(text[i]) || (text[i] == ',' && digits))) {
        if (text[i] != ',') {
            clean += text[i];
            digits = true;
        }
        ++i;
    }
    if (i < text.size() && text[i] == '.') {
        clean += '.';
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            clean += text[i++];
            digits = true;
        }
    }
    if (!digits)
        return ParseStatus::Format;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            exponent += text[j++];
        // The exponent is taken only when it has a digit. For "1e+", i stays on the 'e', and the
        // end-of-text check below refuses the text.
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                exponent += text[j++];
            clean += exponent;
            i = j;
        }
    }
    if (i != text.size())
        return ParseStatus::Format;
    double parsed = 0;
    // from_chars ignores the locale and accepts no leading plus, which is why the sign was taken
    // off beforehand.
    auto result = std::from_chars(clean.data(), clean.data() + clean.size(), parsed);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small reads as zero, too large is refused.
        if (clean.find("e-") == std::string::npos)
            return ParseStatus::Overflow;
        parsed = 0;
    } else if (result.ec != std::errc() || result.ptr != clean.data() + clean.size()) {
        return ParseStatus::Format;
    }
    if (std::isinf(parsed))
        return ParseStatus::Overflow;
    value = negative && parsed != 0 ? -parsed : parsed;
    return ParseStatus::Ok;
}

// A float is read as a double and then narrowed, as the original does; one that narrows to an infinity is
// refused.
ParseStatus ParseFloatText(std::string_view text, float& value) {
    value = 0;
    double wide = 0;
    const ParseStatus status = ParseDoubleText(text, wide);
    if (status != ParseStatus::Ok)
        return status;
    const float narrow = static_cast<float>(wide);
    // "1E+39" fits a double but not a float, so it overflows here; the text "Infinity" is already
    // infinite when wide and passes.
    if (std::isinf(narrow) && !std::isinf(wide))
        return ParseStatus::Overflow;
    value = narrow;
    return ParseStatus::Ok;
}

}  // namespace detail

namespace {}  // namespace

std::string ShortestFloat(float value) {
    std::string out;
    NumberFormatter::AppendShortestFloat(out, value);
    return out;
}

std::string ShortestDouble(double value) {
    std::string out;
    NumberFormatter::AppendShortestDouble(out, value);
    return out;
}

namespace detail {

// Leaves sign and magnitude separate and checks only the 64-bit limit, not the range of a narrower
// or signed type. Use magnitude only on Ok: "12x" returns Format with 12 left in it.
ParseStatus ParseIntegerText(std::string_view text, uint64_t& magnitude, bool& negative) {
    magnitude = 0;
    negative = false;
    text = TrimNumberText(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return ParseStatus::Format;
    bool overflow = false;
    for (char c : text) {
        if (!IsDigit(c))
            return ParseStatus::Format;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tests before multiplying, as the product would wrap. After 1844674407370955161, a digit
        // 5 still fits (UINT64_MAX), but 6 lowers the limit to 1844674407370955160 and overflows.
        // Scanning goes on, so a later bad character still yields Format.
        if (magnitude > (UINT64_MAX - digit) / 10)
            overflow = true;
        if (!overflow)
            magnitude = magnitude * 10 + digit;
    }
    return overflow ? ParseStatus::Overflow : ParseStatus::Ok;
}

// Call only with a failed status: anything but Overflow, even Ok, throws FormatException. The type
// name must not be null, since its first letter picks the article ("an Int32", "a Double").
void ThrowParseError(ParseStatus status, const char* typeName) {
    if (status == ParseStatus::Overflow) {
        const bool vowel = typeName[0] == 'I' || typeName[0] == 'U';
        throw OverflowException(std::string("Value was either too large or too small for ") + (vowel ? "an " : "a ") +
                                typeName + ".");
    }
    throw FormatException("Input string was not in a correct format.");
}

}  // namespace detail

bool TryParse(std::string_view text, double& value) {
    return detail::ParseDoubleText(text, value) == detail::ParseStatus::Ok;
}
bool TryParse(std::string_view text, float& value) {
    return detail::ParseFloatText(text, value) == detail::ParseStatus::Ok;
}

// A false value comes from both "False" and a failure, so only the return value tells them apart.
// Trailing NULs are not stripped here.
bool TryParse(std::string_view text, bool& value) {
    text = TrimBlanks(text);
    value = false;
    if (EqualsIgnoreCaseAscii(text, "True")) {
        value = true;
        return true;
    }
    return EqualsIgnoreCaseAscii(text, "False");
}

}  // namespace runtime
