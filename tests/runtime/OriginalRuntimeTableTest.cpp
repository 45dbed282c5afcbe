// Checks the number, text and date stand-ins against a table of cases answered by an independent implementation
// of the original runtime library (tools/runtime-oracle writes it). Each kind of case is one test; a failure names
// the table line, its input and both answers.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Math.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/TimeSpan.h"
#include "platform/runtime/Utf16.h"

namespace {

// One table line. Only format is already unescaped when it is stored; input and expected keep
// their escapes, and whoever reads them must call Unescape where the kind allows escapes.
struct Row {
    // Counted from 1 over the whole file, blank and comment lines included, so that a failure
    // points to the right place.
    int line;
    std::string input;
    std::string format;
    std::string expected;
};

// Codes come from four hex digits, so they stay within 0xFFFF and three bytes are enough. For
// example 0xE9 becomes C3 A9 and 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string Unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        switch (text[++i]) {
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case '0':
                // std::string stores the zero as an ordinary character, so text after it is not
                // lost.
                out += '\0';
                break;
            // The table must give exactly four hex digits here. At this point i stands on the u;
            // adding 4 leaves it on the last digit, and the loop's own step moves past it.
            case 'u': {
                unsigned code = 0;
                std::from_chars(text.data() + i + 1, text.data() + i + 5, code, 16);
                AppendUtf8(out, code);
                i += 4;
                break;
            }
            default:
                // Covers the doubled backslash, and any other escaped character stands for itself.
                out += text[i];
                break;
        }
    }
    return out;
}

// The table's rows by kind, read once.
const std::map<std::string, std::vector<Row>>& Table() {
    // A function-local static is filled on the first call and shared by all later ones, so the
    // order of the tests does not matter.
    static const auto table = [] {
        std::map<std::string, std::vector<Row>> rows;
        // The table is looked up beside this source file, so the source tree must be present where
        // the test runs.
        const auto path = std::filesystem::path(__FILE__).parent_path() / "runtime_cases.tsv";
        std::ifstream in(path);
        // A fatal assertion cannot be used inside a function that returns a value. If the file
        // cannot be opened the map stays empty, and CheckKind then fails for every kind.
        EXPECT_TRUE(in) << "cannot read " << path;
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (line.empty() || line[0] == '#')
                continue;
            std::vector<std::string> fields;
            size_t start = 0;
            // Splits before unescaping, so a tab inside a field has to be written as \t. Adjacent
            // tabs give an empty field, which is how a row states an empty format.
            for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
                fields.push_back(line.substr(start, tab - start));
            fields.push_back(line.substr(start));
            EXPECT_EQ(fields.size(), 4u) << "line " << number;
            if (fields.size() == 4)
                rows[fields[0]].push_back(Row{number, fields[1], Unescape(fields[2]), fields[3]});
        }
        return rows;
    }();
    return table;
}

// The answer as the table writes it: the text (long ones as "@length:last characters") or "!F", "!O", "!A".
std::string Answer(const std::function<std::string()>& run) {
    // Exceptions other than those caught below leave this function and end the test at that row,
    // instead of being taken for an answer.
    try {
        std::string text = run();
        // Length is counted in UTF-16 units, not in the bytes of the UTF-8 text.
        const size_t length = runtime::Utf16Length(text);
        if (length <= 300)
            return text;
        // The last 20 characters (every character of these answers is a single UTF-16 unit).
        size_t start = text.size();
        for (int characters = 0; characters < 20 && start > 0;) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character, so only lead bytes are
            // counted and the cut never falls inside a character.
            if ((static_cast<unsigned char>(text[--start]) & 0xC0) != 0x80)
                ++characters;
        }
        return "@" + std::to_string(length) + ":" + text.substr(start);
    } catch (const runtime::OverflowException&) {
        return "!O";
    } catch (const runtime::FormatException&) {
        return "!F";
    } catch (const runtime::ArgumentException&) {
        return "!A";
    } catch (const runtime::ArgumentOutOfRangeException&) {
        return "!A";
    }
}

std::string Hex(uint64_t bits, int width) {
    // Sixteen digits for 64 bits plus the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%0*llX", width, static_cast<unsigned long long>(bits));
    return text;
}
// Writing the bits shows differences that decimal text could hide, such as the last place or the
// sign of zero. For example 1.0 gives 3FF0000000000000.
std::string Hex(double value) {
    return Hex(std::bit_cast<uint64_t>(value), 16);
}
std::string Hex(float value) {
    return Hex(std::bit_cast<uint32_t>(value), 8);
}
// A parsed value as the table writes it: any NaN as "NaN".
template <typename F>
std::string Read(F value) {
    // NaN has many bit patterns, so they are folded into one word before comparing.
    return std::isnan(value) ? std::string("NaN") : Hex(value);
}
// Inputs are stored as hex bits, so the exact double reaches the code under test without passing
// through a decimal parser first.
double DoubleOf(std::string_view hex) {
    uint64_t bits = 0;
    std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
    return std::bit_cast<double>(bits);
}
float FloatOf(std::string_view hex) {
    uint32_t bits = 0;
    std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
    return std::bit_cast<float>(bits);
}
template <typename T>
T IntegerOf(std::string_view text) {
    // Stays zero if the text is not a number; from_chars accepts neither leading blanks nor a plus
    // sign.
    T value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void CheckKind(const char* kind, const std::function<std::string(const Row&)>& run) {
    const auto& table = Table();
    const auto found = table.find(kind);
    // A kind without rows fails, since the loop below would otherwise pass without checking
    // anything. The fatal assertion leaves this function only, so a test's later kinds still run.
    ASSERT_NE(found, table.end()) << "no cases of kind " << kind;
    for (const Row& row : found->second) {
        const std::string expected = Unescape(row.expected);
        // Running the case through Answer turns an expected exception into its code, so errors and
        // texts are compared in the same way.
        const std::string actual = Answer([&] { return run(row); });
        if (actual != expected) {
            // A non-fatal failure, so one run reports every row that differs.
            ADD_FAILURE() << "line " << row.line << ": [" << row.input << "] [" << row.format << "] expected ["
                          << expected << "] got [" << actual << "]";
        }
    }
}

TEST(OriginalRuntime, DoubleTexts) {
    CheckKind("d", [](const Row& r) { return runtime::ToString(DoubleOf(r.input), r.format); });
}

TEST(OriginalRuntime, FloatTexts) {
    CheckKind("f", [](const Row& r) { return runtime::ToString(FloatOf(r.input), r.format); });
}

TEST(OriginalRuntime, IntegerTexts) {
    CheckKind("i", [](const Row& r) { return runtime::ToString(IntegerOf<int32_t>(r.input), r.format); });
    CheckKind("l", [](const Row& r) { return runtime::ToString(IntegerOf<int64_t>(r.input), r.format); });
    CheckKind("u", [](const Row& r) { return runtime::ToString(IntegerOf<uint64_t>(r.input), r.format); });
}

TEST(OriginalRuntime, CompositeFormats) {
    CheckKind("c", [](const Row& r) {
        // The input holds a type letter, one separator character and then the value from index 2
        // on.
        const std::string value = Unescape(r.input.substr(2));
        runtime::FormatArg arg;
        // The letter selects the C++ type handed to FormatArg, since size and kind change the
        // output; float and double values are given as hex bits.
        switch (r.input[0]) {
            case 'i':
                arg = runtime::FormatArg(IntegerOf<int32_t>(value));
                break;
            case 'h':
                arg = runtime::FormatArg(IntegerOf<int16_t>(value));
                break;
            case 'l':
                arg = runtime::FormatArg(IntegerOf<int64_t>(value));
                break;
            case 'b':
                arg = runtime::FormatArg(IntegerOf<uint8_t>(value));
                break;
            case 'f':
                arg = runtime::FormatArg(FloatOf(value));
                break;
            case 'd':
                arg = runtime::FormatArg(DoubleOf(value));
                break;
            default:
                arg = runtime::FormatArg(std::string(value));
                break;
        }
        const runtime::FormatArg args[] = {arg};
        return runtime::FormatList(r.format, args);
    });
}

TEST(OriginalRuntime, ParsedNumbers) {
    // Inputs are unescaped here because parsing cases need blanks and control characters that a
    // tab-separated line cannot hold directly.
    const auto text = [](const Row& r) { return Unescape(r.input); };
    CheckKind("pd", [&](const Row& r) { return Read(runtime::Parse<double>(text(r))); });
    CheckKind("pf", [&](const Row& r) { return Read(runtime::Parse<float>(text(r))); });
    CheckKind("pi", [&](const Row& r) { return std::to_string(runtime::Parse<int32_t>(text(r))); });
    CheckKind("pl", [&](const Row& r) { return std::to_string(runtime::Parse<int64_t>(text(r))); });
    CheckKind("pu", [&](const Row& r) { return std::to_string(runtime::Parse<uint64_t>(text(r))); });
    // to_string promotes the byte to int, so the result is a number and not a character.
    CheckKind("pb", [&](const Row& r) { return std::to_string(runtime::Parse<uint8_t>(text(r))); });
    // TryParse agrees with Parse and leaves zero behind on failure.
    CheckKind("pd", [&](const Row& r) {
        double value = -1;
        const bool ok = runtime::TryParse(text(r), value);
        if (!ok && value != 0)
            return std::string("nonzero");
        // TryParse does not say why it refused, so a refusal counts as a match for any error code
        // in the table. If the table expects a value, "refused" makes the row fail.
        return ok ? Read(value) : std::string(r.expected[0] == '!' ? r.expected : "refused");
    });
}

TEST(OriginalRuntime, Rounding) {
    CheckKind("r", [](const Row& r) {
        const double value = DoubleOf(r.input);
        // atoi stops at the first non-digit, so a format such as 2a means two digits with ties
        // away from zero; without the final a, ties go to even.
        const int digits = std::atoi(r.format.c_str());
        const bool away = r.format.back() == 'a';
        return Hex(away ? runtime::RoundHalfAwayFromZero(value, digits) : runtime::RoundHalfEven(value, digits));
    });
}

TEST(OriginalRuntime, TimeSpanTotals) {
    CheckKind("t", [](const Row& r) {
        const runtime::TimeSpan span(IntegerOf<int64_t>(r.input));
        const std::map<std::string, double> totals = {{"d", span.TotalDays()},
                                                      {"h", span.TotalHours()},
                                                      {"m", span.TotalMinutes()},
                                                      {"s", span.TotalSeconds()},
                                                      {"ms", span.TotalMilliseconds()}};
        // at throws for an unknown unit, and Answer does not catch that exception, so a mistyped
        // row cannot pass unnoticed.
        return Hex(totals.at(r.format));
    });
}

// Dates run in the table's zone, UTC+8 without summer time, and on a fixed clock.
class OriginalRuntimeDates : public testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string because the setenv below may invalidate the pointer
        // from getenv.
        if (const char* tz = std::getenv("TZ"))
            saved_ = tz;
        // POSIX zone strings count westward, so -8 means eight hours ahead of UTC.
        setenv("TZ", "CST-8", 1);
        // The C library reads the changed variable here; without this call it could go on using
        // the earlier zone.
        tzset();
        runtime::Clock::SetNowOverride(int64_t{1766831400000});  // 2025-12-27 10:30 UTC
    }
    void TearDown() override {
        runtime::Clock::SetNowOverride(std::nullopt);
        // An unset TZ must be unset again, since an empty value is not the same as none. Restoring
        // both clock and zone keeps later tests in this process unaffected.
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

TEST_F(OriginalRuntimeDates, DateTexts) {
    CheckKind("dt", [](const Row& r) {
        // The input is a tick count, a blank and the numeric DateTimeKind.
        const size_t blank = r.input.find(' ');
        const auto ticks = IntegerOf<int64_t>(r.input.substr(0, blank));
        const auto kind = static_cast<runtime::DateTimeKind>(std::atoi(r.input.c_str() + blank + 1));
        return runtime::DateTime(ticks, kind).ToString(r.format);
    });
}

TEST_F(OriginalRuntimeDates, ExactDateParsing) {
    // Read after SetUp has fixed the clock and zone: 10:30 UTC is 18:30 local time, so both fall
    // on the same date.
    const runtime::DateTime today = runtime::DateTime::Today();
    CheckKind("dp", [&](const Row& r) {
        const runtime::DateTime parsed = runtime::DateTime::ParseExact(Unescape(r.input), r.format);
        // Rows marked D+ have an answer that depends on the current day, so the table stores only
        // the time of day. If the parsed date is not today, the row falls through to plain ticks
        // and fails to match.
        if (r.expected.starts_with("D+") && parsed.Date() == today)
            return "D+" + parsed.ToString("HH:mm:ss.fffffff");
        // The same for answers that depend on the current year: the year is checked here and the
        // rest is compared as text. Seven fraction digits keep the full precision of a tick.
        if (r.expected.starts_with("Y+") && parsed.Year() == today.Year())
            return "Y+" + parsed.ToString("MM-dd HH:mm:ss.fffffff");
        return std::to_string(parsed.Ticks());
    });
}

}  // namespace
