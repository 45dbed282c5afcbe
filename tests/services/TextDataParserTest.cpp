/*
 * Checks two text parsers, one for INI data with sections and comments and one for plain line
 * files, against text in memory and files in a temporary folder. INI cases parse a text and
 * compare either the lookups or the text written back, so reading and writing are checked
 * together. The file cases share a fixture that makes a fresh folder for each test and removes it
 * afterwards. The line file cases also read the captured error log, which must be cleared before a
 * new failure is counted.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/runtime/Exceptions.h"
#include "services/codec/EncodeConst.h"
#include "services/parser/IniDataParser.h"
#include "services/parser/TxtDataParser.h"
#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

// The exception message is the prefix, the line number and this text, compared as a whole, so
// every character and space counts.
constexpr const char* kLineError = " 行填写错误, 注释使用 # ; //  数据格式为 key=value, 不支持回车";

class TextDataParserTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string, and root_ takes it only afterwards.
        std::string pattern = (fs::temp_directory_path() / "glimwick-textdata-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        engine::Debug::ClearCaptured();
    }
    void TearDown() override {
        // With an error_code, remove_all reports a failure through the argument instead of
        // throwing out of the tear-down.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    // Binary mode keeps CR, NUL and byte order marks as given. The unnamed stream closes at the
    // end of its statement, so the bytes are on disk before a parser opens the returned path.
    std::string Write(const std::string& name, const std::string& bytes) {
        const fs::path file = root_ / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }

    fs::path root_;
};

struct IniCase {
    const char* text;
    const char* written;
};

class IniRoundTrip : public testing::TestWithParam<IniCase> {};

TEST_P(IniRoundTrip, WritesBackWhatItRead) {
    EXPECT_EQ(IniDataParser(std::string_view(GetParam().text)).GetString(), GetParam().written);
}

// Only the first equals sign splits a line and the outer spaces go: "b = x=y" gives key b with
// value x=y. A repeated key keeps its first place but takes the last value, so a=1, a=2, b=3 is
// written as a=2, b=3. Spaces inside the brackets belong to the section name, an empty key is
// allowed, and blank lines are dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniRoundTrip,
    testing::Values(IniCase{"a=1\n[s]\nb = x=y", "a=1\n[s]\nb=x=y\n"}, IniCase{"# note\na=1", "# note\na=1\n"},
                    // The current comment goes to every later key until the next comment line.
                    IniCase{"// c\na=1\nb=2\n; d\nc=3", "// c\na=1\n// c\nb=2\n; d\nc=3\n"},
                    IniCase{"a=1\r\n\r\n  b =  2 \r\n", "a=1\nb=2\n"},
                    // Sections by name, the unnamed one first even when its keys come last; keys in first order.
                    IniCase{"[b]\nx=1\n[a]\ny=2\n[b]\nw=3\n[]\nz=0", "z=0\n[a]\ny=2\n[b]\nx=1\nw=3\n"},
                    IniCase{"a=1\na=2\nb=3", "a=2\nb=3\n"}, IniCase{"[ s ]\n=v", "[ s ]\n=v\n"}, IniCase{"", ""}));

TEST(IniDataParser, LooksUpBySectionAndKey) {
    const IniDataParser ini(std::string_view("a=1\n[s]\nb = x=y"));
    EXPECT_EQ(ini.Get("a"), "1");
    EXPECT_EQ(ini.Get("s", "b"), "x=y");
    // Without a section name the lookup covers just the unnamed section, so the b under [s] is not
    // found.
    EXPECT_EQ(ini.Get("b"), std::nullopt);
    EXPECT_EQ(ini.Get("t", "b"), std::nullopt);
    EXPECT_TRUE(ini.Has("s", "b"));
    EXPECT_FALSE(ini.Has("s", "a"));
    ASSERT_NE(ini.GetSection(), nullptr);
    EXPECT_EQ(ini.GetSection()->section, "");
    ASSERT_NE(ini.GetValue("s", "b"), nullptr);
    EXPECT_EQ(ini.GetValue("s", "b")->comment, std::nullopt);
    EXPECT_EQ(ini.GetData().size(), 2u);
}

TEST(IniDataParser, BadLineFailsWithItsNumberAndKeepsWhatCameBefore) {
    IniDataParser ini;
    try {
        ini.InitFormString("a=1\n[s]\noops\nb=2");
        FAIL() << "no error";
    } catch (const runtime::Exception& e) {
        EXPECT_EQ(std::string(e.what()), std::string("initialize is error : 3") + kLineError);
    }
    EXPECT_EQ(ini.Get("a"), "1");
    // A header alone makes no section: sections come with their first key.
    EXPECT_EQ(ini.GetSection("s"), nullptr);
    // Parsing stops at the bad line, so b=2 on the fourth line is not stored.
    EXPECT_FALSE(ini.Has("s", "b"));
    // "[s" is neither a header nor a key line.
    EXPECT_THROW(ini.InitFormString("[s"), runtime::Exception);
}

TEST(IniDataParser, EditsKeepWhatIsNotGiven) {
    IniDataParser ini;
    ini.Set("s", "k", "1", "# one");
    // An absent value or comment means leave it as it is, not erase it.
    ini.Set("s", "k", std::nullopt, std::nullopt);
    EXPECT_EQ(ini.Get("s", "k"), "1");
    EXPECT_EQ(ini.GetValue("s", "k")->comment, "# one");
    ini.Set("s", "k", "2");
    EXPECT_EQ(ini.GetString(), "[s]\n# one\nk=2\n");
    // A key made without a value has none, and is written with an empty one.
    ini.Set("bare", std::nullopt);
    EXPECT_FALSE(ini.Has("bare"));
    EXPECT_EQ(ini.GetString(), "bare=\n[s]\n# one\nk=2\n");
    // Taking out the last key leaves the section in place, so its header is still written.
    // Removing from an unknown section does nothing.
    ini.Remove("s", "k");
    ini.Remove("nope", "k");
    EXPECT_EQ(ini.GetString(), "bare=\n[s]\n");
    // Without a name this drops the unnamed section, which held "bare".
    ini.ClearSection();
    EXPECT_EQ(ini.GetString(), "[s]\n");
    ini.ClearData();
    EXPECT_TRUE(ini.GetData().empty());
    // Each call starts from empty data, so x from the first text is gone after the second.
    ini.InitFormString("x=1");
    ini.InitFormString("y=1");
    EXPECT_FALSE(ini.Has("x"));
}

TEST_F(TextDataParserTest, IniFileIsCreatedWhenMissingAndReadWhenPresent) {
    const std::string missing = (root_ / "new.ini").string();
    const IniDataParser empty(missing, EncodeConst::UTF8);
    EXPECT_TRUE(empty.GetData().empty());
    EXPECT_TRUE(fs::exists(missing));
    EXPECT_EQ(fs::file_size(missing), 0u);

    // The literal is split after the mark because a hex escape takes in all hex digits that
    // follow, and the "a" of "a=1" is one.
    const std::string present = Write("present.ini",
                                      "\xEF\xBB\xBF"
                                      "a=1\n[s]\nb=2\n");
    // The file is left readable but not writable, so reading must not depend on opening it for
    // writing.
    fs::permissions(present, fs::perms::owner_read);
    const IniDataParser ini(present, EncodeConst::UTF8);
    EXPECT_EQ(ini.Get("a"), "1");
    EXPECT_EQ(ini.Get("s", "b"), "2");

    const std::vector<uint8_t> bytes{'k', '=', 0xC3, 0xA9};
    EXPECT_EQ(IniDataParser(bytes, EncodeConst::UTF8).Get("k"), "\xC3\xA9");

    // The parent folder does not exist, so the file cannot be created and the constructor throws.
    // Just the start of the message is compared.
    const std::string folder = (root_ / "missing-folder" / "x.ini").string();
    try {
        IniDataParser broken(folder, EncodeConst::UTF8);
        FAIL() << "no error";
    } catch (const runtime::Exception& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("initialize is error : "));
    }
}

TEST_F(TextDataParserTest, LineFileSplitsEveryLineAtEachEquals) {
    // CR LF, a lone CR and a lone LF each end a line, and lines are trimmed. The first part is the
    // key and the rest are values: "k=1=2" gives 1 and 2, "x" gives no values, and "empty=" gives
    // one empty value.
    TxtDataParser data(Write("data.txt", "k=1=2\r\nx\rempty=\n =a \n"));
    ASSERT_NE(data.GetValue("k"), nullptr);
    EXPECT_EQ(*data.GetValue("k"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(*data.GetValue("x"), std::vector<std::string>{});
    EXPECT_EQ(*data.GetValue("empty"), std::vector<std::string>{""});
    EXPECT_EQ(*data.GetValue(""), std::vector<std::string>{"a"});
    EXPECT_EQ(data.GetValue("y"), nullptr);
    EXPECT_EQ(std::vector<std::string>(data.begin(), data.end()),
              (std::vector<std::string>{"k=1=2", "x", "empty=", "=a"}));
    data.Dispose();
    EXPECT_EQ(data.begin(), data.end());
    EXPECT_EQ(data.GetValue("k"), nullptr);
}

TEST_F(TextDataParserTest, LineFileHonoursAByteOrderMark) {
    EXPECT_NE(TxtDataParser(Write("utf8.txt", "\xEF\xBB\xBFk=v")).GetValue("k"), nullptr);
    // The length 8 is passed because the text holds NUL bytes, at which a plain literal would end:
    // two for the mark and two for each of three characters.
    const std::string utf16(
        std::string("\xFF\xFE"
                    "k\0=\0\xE9\0",
                    8));
    TxtDataParser wide(Write("utf16.txt", utf16));
    ASSERT_NE(wide.GetValue("k"), nullptr);
    EXPECT_EQ(*wide.GetValue("k"), std::vector<std::string>{"\xC3\xA9"});
}

TEST_F(TextDataParserTest, LineFileErrorsAreLoggedAndPassedOn) {
    EXPECT_THROW(TxtDataParser((root_ / "none.txt").string()), runtime::IOException);
    EXPECT_EQ(support::ErrorLines().size(), 1u);

    engine::Debug::ClearCaptured();
    // Both blank lines have the empty key, and the second one raises the exception.
    const std::string twoEmpty = Write("two-empty.txt", "a=1\n\n\nb=2\n");
    EXPECT_THROW(TxtDataParser{twoEmpty}, runtime::ArgumentException);
    ASSERT_EQ(support::ErrorLines().size(), 1u);
    EXPECT_NE(support::ErrorLines()[0].find("ArgumentException"), std::string::npos);

    TxtDataParser data(Write("good.txt", "g=1"));
    // Read adds to what is already loaded. A line is stored before its key is entered, so the
    // second blank line is in the list although it failed, and b=2 is never reached.
    EXPECT_THROW(data.Read(twoEmpty), runtime::ArgumentException);
    EXPECT_EQ(std::vector<std::string>(data.begin(), data.end()), (std::vector<std::string>{"g=1", "a=1", "", ""}));
    EXPECT_NE(data.GetValue("a"), nullptr);
}

}  // namespace
