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

// Checks the floating-point grammar, then reads the digits without sign and group separators.
template <typename F>
bool ParseFloating(std::string_view text, F& value) {
    value = 0;
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (EqualsIgnoreCaseAscii(text, "Infinity")) {
        value = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
        return true;
    }
    if (EqualsIgnoreCaseAscii(text, "NaN")) {
        value = std::numeric_limits<F>::quiet_NaN();
        return true;
    }
    std::string clean;
    clean.reserve(text.size());
    size_t i = 0;
    bool digits = false;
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
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-'))
            exponent += text[j++];
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                exponent += text[j++];
            clean += exponent;
            i = j;
        }
    }
    if (i != text.size())
        return false;
    F parsed{};
    auto result = std::from_chars(clean.data(), clean.data() + clean.size(), parsed);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large reads as an infinity, too small as zero.
        const bool tiny = clean.find("e-") != std::string::npos;
        parsed = tiny ? F{0} : std::numeric_limits<F>::infinity();
    } else if (result.ec != std::errc() || result.ptr != clean.data() + clean.size()) {
        return false;
    }
    value = negative ? -parsed : parsed;
    return true;
}

}  // namespace

std::string ShortestFloat(float value) {
    std::string out;
    NumberFormatter::AppendFloat(out, value, "R");
    return out;
}

std::string ShortestDouble(double value) {
    std::string out;
    NumberFormatter::AppendDouble(out, value, "R");
    return out;
}

namespace detail {

ParseStatus ParseIntegerText(std::string_view text, uint64_t& magnitude, bool& negative) {
    magnitude = 0;
    negative = false;
    text = TrimBlanks(text);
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
        if (magnitude > (UINT64_MAX - digit) / 10)
            overflow = true;
        if (!overflow)
            magnitude = magnitude * 10 + digit;
    }
    return overflow ? ParseStatus::Overflow : ParseStatus::Ok;
}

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
    return ParseFloating(text, value);
}
bool TryParse(std::string_view text, float& value) {
    return ParseFloating(text, value);
}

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
