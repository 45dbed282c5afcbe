/*
 * Checks how the shared CheckMgr instance judges phone and email texts. Two tables pair an
 * optional text with the expected answer. A last test gives the email check two texts of about
 * 100,000 characters, one malformed only at its end and one valid.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/engine/Debug.h"
#include "services/check/CheckMgr.h"
#include "tests/support/LogCapture.h"

namespace check_test {
namespace {

TEST(CheckMgrTest, CheckPhone) {
    const struct {
        std::optional<std::string> text;
        bool expected;
    } cases[] = {
        {std::nullopt, false}, {"", false},           {"   ", false},  {"\t \u3000", false}, {"a@b", false},
        {"@", false},          {"13800138000", true}, {" 555 ", true}, {"+1-555", true},
    };
    for (const auto& c : cases) {
        // The placeholder keeps the row without a text apart from the row with an empty one in the
        // failure output.
        SCOPED_TRACE(c.text.value_or("<none>"));
        EXPECT_EQ(CheckMgr::Instance().CheckPhone(c.text), c.expected);
    }
}

TEST(CheckMgrTest, IsEmailByThePatternIgnoringCaseWithLettersOfAnyScript) {
    const struct {
        std::optional<std::string> text;
        bool expected;
    } cases[] = {
        {std::nullopt, false},
        {"", false},
        {"name@example.com", true},
        {"NAME@EXAMPLE.COM", true},
        {"first.last+tag@mail-server.example.co.uk", true},
        {"under_score@x_y.z1", true},
        {"иван@почта.рф", true},
        {"用户@例子.中国", true},
        {"ÉLODIE@Exemple.FR", true},
        {"name@example", false},
        {"name@example.", false},
        {"name@.com", false},
        {"@example.com", false},
        {"name@@example.com", false},
        {"na me@example.com", false},
        {"name@example.com ", false},
        {"name.@example.com", false},
        {"name@example.com\nx", false},
        {std::string("name@example.com\xff", 17), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("<none>"));
        EXPECT_EQ(CheckMgr::Instance().IsEmail(c.text), c.expected);
    }
}

TEST(CheckMgrTest, AHostileLongTextAnswersFalseWithoutStalling) {
    // Console output is a shared switch that has to be on again afterwards. A failed EXPECT does
    // not leave the test, so the closing statement still runs.
    engine::Debug::SetConsoleOutput(false);
    std::string hostile = "x@";
    for (int i = 0; i < 50000; ++i)
        hostile += "a.";
    // The text has 2 + 100000 + 1 characters and only the last one breaks the pattern, so a
    // matcher that retries other splits of the labels would repeat long work before failing.
    hostile += "!";
    EXPECT_FALSE(CheckMgr::Instance().IsEmail(hostile));
    // A long address that is well formed still passes.
    std::string longValid = "x@";
    for (int i = 0; i < 50000; ++i)
        longValid += "a.";
    longValid += "com";
    EXPECT_TRUE(CheckMgr::Instance().IsEmail(longValid));
    engine::Debug::SetConsoleOutput(true);
}

}  // namespace
}  // namespace check_test
