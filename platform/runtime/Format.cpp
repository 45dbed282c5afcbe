/*
 * Expands composite format strings and turns single values into text. AppendFormat walks the
 * format once, copies literal text to the output and hands each item to the FormatArg at its
 * index, which picks a formatter by its kind; numbers go on to NumberFormatter. The appending
 * functions write straight onto the end of the caller's string, so when a malformed item throws,
 * the text written before it stays there. FormatList and the ToString overloads build a fresh
 * string instead, so their callers get a whole result or an exception.
 */
#include "platform/runtime/Format.h"

#include <cstring>

#include "platform/runtime/Exceptions.h"
#include "platform/runtime/NumberFormatter.h"
#include "platform/runtime/Utf16.h"

namespace runtime {

namespace {

constexpr char kBadFormat[] = "Input string was not in a correct format.";
constexpr char kBadIndex[] =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
// Indexes and widths stop reading digits once they reach this value; a digit after that is malformed, so seven
// digits are the most an index or a width may have.
constexpr int kItemLimit = 1'000'000;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

void SkipBlanks(std::string_view format, size_t& i) {
    while (i < format.size() && format[i] == ' ')
        ++i;
}

// Moves `i` past the digits it takes. The limit is tested before each digit: 999999 is still below
// it, so a seventh digit is read and gives at most 9999999, far from overflowing an int. A further
// digit stays unread and then fails the caller's test for the closing brace.
int ReadNumber(std::string_view format, size_t& i) {
    if (i >= format.size() || !IsDigit(format[i]))
        throw FormatException(kBadFormat);
    int value = 0;
    while (i < format.size() && IsDigit(format[i]) && value < kItemLimit)
        value = value * 10 + (format[i++] - '0');
    return value;
}

// The argument is written to `out` first and measured afterwards, so no temporary string is
// needed. A text longer than the width is kept whole.
void AppendAligned(std::string& out, const FormatArg& arg, std::string_view itemFormat, int width, bool left) {
    const size_t start = out.size();
    arg.AppendTo(out, itemFormat);
    // The width is compared with this length and not with the byte count, which would pad texts
    // with multi-byte characters too little.
    const size_t length = Utf16Length(std::string_view(out).substr(start));
    if (length >= static_cast<size_t>(width))
        return;
    const size_t pad = static_cast<size_t>(width) - length;
    if (left) {
        out.append(pad, ' ');
    } else {
        // Inserting at `start` shifts only this argument's text; what `out` held before it stays
        // in place.
        out.insert(start, pad, ' ');
    }
}

}  // namespace

std::string ToString(bool value) {
    return value ? "True" : "False";
}

std::string ToString(float value) {
    return ToString(value, std::string_view());
}

std::string ToString(double value) {
    return ToString(value, std::string_view());
}

std::string ToString(int64_t value) {
    return ToString(value, std::string_view());
}

std::string ToString(uint64_t value) {
    return ToString(value, std::string_view());
}

// The width of 64 matters for "X" of a negative value: -1 gives sixteen F digits here and eight in
// the int32_t overload.
std::string ToString(int64_t value, std::string_view format) {
    std::string out;
    NumberFormatter::AppendSigned(out, value, 64, format);
    return out;
}

std::string ToString(uint64_t value, std::string_view format) {
    std::string out;
    NumberFormatter::AppendUnsigned(out, value, 64, format);
    return out;
}

std::string ToString(int32_t value, std::string_view format) {
    std::string out;
    NumberFormatter::AppendSigned(out, value, 32, format);
    return out;
}

std::string ToString(uint32_t value, std::string_view format) {
    std::string out;
    NumberFormatter::AppendUnsigned(out, value, 32, format);
    return out;
}

std::string ToString(double value, std::string_view format) {
    std::string out;
    NumberFormatter::AppendDouble(out, value, format);
    return out;
}

// A float must not be widened to double on the way: 0.1f would then be reduced to 15 digits
// instead of 7 and show as 0.100000001490116.
std::string ToString(float value, std::string_view format) {
    std::string out;
    NumberFormatter::AppendFloat(out, value, format);
    return out;
}

// Bool, Char and Text ignore the format, so "{0:X}" of true is still "True". Null adds nothing,
// but an alignment still pads it: "{0,3}" of null gives three blanks.
void FormatArg::AppendTo(std::string& out, std::string_view format) const {
    switch (kind_) {
        case Kind::Null:
            return;
        case Kind::Bool:
            out += int_ != 0 ? "True" : "False";
            return;
        case Kind::Char:
            out += static_cast<char>(int_);
            return;
        case Kind::Int:
            NumberFormatter::AppendSigned(out, int_, bits_, format);
            return;
        case Kind::UInt:
            NumberFormatter::AppendUnsigned(out, uint_, bits_, format);
            return;
        case Kind::Float:
            NumberFormatter::AppendFloat(out, float_, format);
            return;
        case Kind::Double:
            NumberFormatter::AppendDouble(out, double_, format);
            return;
        case Kind::Text:
            out += text_;
            return;
        case Kind::Object:
            append_(out, object_, format);
            return;
    }
}

void FormatArg::CopyFrom(const FormatArg& other) {
    kind_ = other.kind_;
    bits_ = other.bits_;
    std::memcpy(&int_, &other.int_, sizeof int_);  // every member of the value union fits in its first 8 bytes
    append_ = other.append_;
    owns_ = other.owns_;
    if (owns_) {
        owned_ = other.owned_;
        // The view has to point into this object's own string; a copy of the other's view would
        // dangle once that argument is destroyed.
        text_ = owned_;
    } else {
        owned_.clear();
        text_ = other.text_;
    }
}

void FormatArg::MoveFrom(FormatArg&& other) noexcept {
    kind_ = other.kind_;
    bits_ = other.bits_;
    std::memcpy(&int_, &other.int_, sizeof int_);  // every member of the value union fits in its first 8 bytes
    append_ = other.append_;
    owns_ = other.owns_;
    if (owns_) {
        owned_ = std::move(other.owned_);
        // Short strings keep their characters inside the string object, so a move can change their
        // address. The view is therefore taken again after the move.
        text_ = owned_;
        // The characters now belong to this object, so the source's view is emptied and it formats
        // as an empty text.
        other.text_ = {};
    } else {
        text_ = other.text_;
    }
}

void AppendFormat(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    const size_t n = format.size();
    size_t i = 0;
    std::string itemFormat;
    while (true) {
        // Literal text up to the next item; "{{" and "}}" stand for single braces.
        while (i < n) {
            const char ch = format[i++];
            if (ch == '}') {
                if (i < n && format[i] == '}') {
                    ++i;
                } else {
                    throw FormatException(kBadFormat);
                }
            } else if (ch == '{') {
                if (i < n && format[i] == '{') {
                    ++i;
                } else {
                    // Steps back onto the opening brace, so that `i < n` after the loop means an
                    // item follows and `i == n` means the format is finished.
                    --i;
                    break;
                }
            }
            out += ch;
        }
        if (i >= n)
            break;
        ++i;
        const int index = ReadNumber(format, i);
        if (static_cast<size_t>(index) >= args.size())
            throw FormatException(kBadIndex);
        // Blanks may stand after the index and on both sides of the comma, as in "{0 , -5 :N2}",
        // but not before the index or between "-" and its digits.
        SkipBlanks(format, i);
        int width = 0;
        bool left = false;
        if (i < n && format[i] == ',') {
            ++i;
            SkipBlanks(format, i);
            if (i < n && format[i] == '-') {
                left = true;
                ++i;
            }
            width = ReadNumber(format, i);
        }
        SkipBlanks(format, i);
        // The buffer is reused across items; without clearing it, an item would inherit the format
        // of the one before.
        itemFormat.clear();
        if (i < n && format[i] == ':') {
            // The item's format runs to the first single "}"; "{{" and "}}" inside it are braces of the format.
            ++i;
            while (true) {
                if (i >= n)
                    throw FormatException(kBadFormat);
                const char ch = format[i++];
                if (ch == '{') {
                    if (i < n && format[i] == '{') {
                        ++i;
                    } else {
                        throw FormatException(kBadFormat);
                    }
                } else if (ch == '}') {
                    if (i < n && format[i] == '}') {
                        ++i;
                    } else {
                        // Leaves the closing brace unread, so the test below serves items with and
                        // without a format.
                        --i;
                        break;
                    }
                }
                itemFormat += ch;
            }
        }
        if (i >= n || format[i] != '}')
            throw FormatException(kBadFormat);
        ++i;
        // No alignment and an alignment of 0 both end here, which saves measuring the text.
        if (width == 0) {
            args[static_cast<size_t>(index)].AppendTo(out, itemFormat);
        } else {
            AppendAligned(out, args[static_cast<size_t>(index)], itemFormat, width, left);
        }
    }
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    AppendFormat(out, format, args);
    return out;
}

std::string FormatList(std::string_view format, const std::vector<std::string>& args) {
    // These arguments only view the caller's strings, which outlive the call, so no text is copied
    // before formatting.
    std::vector<FormatArg> list(args.begin(), args.end());
    return FormatList(format, list);
}

}  // namespace runtime
