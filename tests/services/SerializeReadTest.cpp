/*
 * Checks how JSON text becomes records: which members are replaced, which keep their defaults,
 * which kinds convert and which are refused. The tests parse small literals through SerializeUtil
 * into the record types of the shared header and compare the members. Text that does not parse
 * raises a format error, while a value of the wrong kind raises a read error carrying the path to
 * the member. The later tests cover the raw document, where a missing member can be told from a
 * null one.
 */
#include <gtest/gtest.h>

#include "SerializeTestRecords.h"

namespace serialize_test {
namespace {

// Reading starts from a default-constructed record and overwrites just the members present in the
// text. Unknown members are passed over whatever their shape, nested objects and nulls included.
TEST(SerializeRead, PresentReplacesAbsentKeepsDefaultsUnknownIsSkipped) {
    const Sample s = SerializeUtil::ToObject<Sample>(
        R"({"curLevel":7,"unknown":{"deep":[1,{"x":2}]},"propCount":[3,0],"coin":12.5,"extra":null,"switch":2})");
    EXPECT_EQ(s.curLevel, 7);
    EXPECT_EQ(s.propCount, (std::vector<int32_t>{3, 0}));  // replaced, not appended to the default
    EXPECT_EQ(s.coin, 12.5);
    EXPECT_EQ(s.switch_, 2);  // the keyword member keeps its JSON name
    EXPECT_TRUE(s.useNewDiff);
    EXPECT_EQ(s._coin, "0");
    // Members from here on are absent from the text and hold their declared defaults or the empty
    // state of their type.
    EXPECT_EQ(s.colour, Colour::Green);
    EXPECT_EQ(s.lastReward, nullptr);
    EXPECT_FALSE(s.conf_hash.has_value());
    EXPECT_TRUE(s.ads.is_null());
    EXPECT_NO_THROW(SerializeUtil::ToObject<Empty>(R"({"anything":1})"));
}

// A null clears strings, containers, pointers, optionals and raw values, even where the default
// was not empty, as with propCount. A record held by value accepts null and has zero members here,
// whereas a null for an integer is refused, as WrongKindsThrowNamingTheMember shows.
TEST(SerializeRead, NullsEmptyWhatCanBeEmpty) {
    const Sample s = SerializeUtil::ToObject<Sample>(
        R"({"_coin":null,"propCount":null,"daily":null,"lastReward":null,"conf_hash":null,"ads":null,"reward":null})");
    EXPECT_EQ(s._coin, "");
    EXPECT_TRUE(s.propCount.empty());
    EXPECT_TRUE(s.daily.empty());
    EXPECT_EQ(s.lastReward, nullptr);
    EXPECT_FALSE(s.conf_hash.has_value());
    EXPECT_EQ(s.reward.c, 0);
}

TEST(SerializeRead, NestedRecordsMapsAndRawValues) {
    const Sample s = SerializeUtil::ToObject<Sample>(
        R"({"lastReward":{"c":4},"reward":{"get":9},"dailyLevelChestDict":{"3":true,"12":false},)"
        R"("daily":{"spin":2,"login":1},"conf_hash":"ab12","ads":{"id":[1,2],"on":true},"colour":5})");
    ASSERT_NE(s.lastReward, nullptr);
    EXPECT_EQ(s.lastReward->c, 4);
    // A member missing from a nested object takes the nested record's default.
    EXPECT_EQ(s.lastReward->get, 0);
    EXPECT_EQ(s.reward.get, 9);
    // JSON keys are text, so the keys "3" and "12" are parsed into integers.
    EXPECT_EQ(s.dailyLevelChestDict, (std::map<int32_t, bool>{{3, true}, {12, false}}));
    ASSERT_EQ(s.daily.size(), 2u);
    EXPECT_EQ(s.daily.begin()->first, "spin");  // the text's order is kept
    EXPECT_EQ(s.conf_hash, "ab12");
    EXPECT_EQ(SerializeUtil::Write(s.ads, false), R"({"id":[1,2],"on":true})");
    // Enums are read by number: 5 is the declared value of Blue, not its position.
    EXPECT_EQ(s.colour, Colour::Blue);

    using ClaimMap = std::map<std::string, std::map<std::string, TaskReward>>;
    // A map can be the root too, with no record around it.
    const ClaimMap claims = SerializeUtil::ToObject<ClaimMap>(R"({"login":{"3":{"c":1,"get":1}}})");
    EXPECT_EQ(claims.at("login").at("3").get, 1);
    EXPECT_EQ(SerializeUtil::ToObject<std::vector<float>>("[0.5, 2]"), (std::vector<float>{0.5f, 2.0f}));
}

// Scalars convert across kinds: text to numbers and booleans, with blanks around a number allowed,
// and numbers or booleans to text. A boolean becomes "True" with a capital letter, and the number
// 0 reads as false.
TEST(SerializeRead, NumbersAndTextsConvertAsThePlatformReaderDoes) {
    const Sample s = SerializeUtil::ToObject<Sample>(
        R"({"curLevel":"12","data_ver":" -9000000000 ","gpCardCurrentReward":"1.25","useNewDiff":"False",)"
        R"("_coin":123456789012,"gpCardTableName":true,"coin":3})");
    EXPECT_EQ(s.curLevel, 12);
    // This value needs 64 bits, so it would be lost if the conversion went through a 32-bit
    // integer.
    EXPECT_EQ(s.data_ver, -9000000000);
    EXPECT_EQ(s.gpCardCurrentReward, 1.25f);
    EXPECT_FALSE(s.useNewDiff);
    EXPECT_EQ(s._coin, "123456789012");
    EXPECT_EQ(s.gpCardTableName, "True");
    EXPECT_EQ(s.coin, 3.0);
    EXPECT_EQ(SerializeUtil::ToObject<Sample>(R"({"useNewDiff":0})").useNewDiff, false);
}

// A failed conversion must name the member by its path. Dots join member names and map keys, a
// zero-based index in brackets marks an array element, and a root of the wrong kind has an empty
// path.
TEST(SerializeRead, WrongKindsThrowNamingTheMember) {
    struct Case {
        const char* json;
        const char* path;
    };
    // Some cases sit at an edge: 1.5 is refused instead of rounded, and 2147483648 is one more
    // than a 32-bit integer holds.
    const Case cases[] = {
        {R"({"curLevel":"abc"})", "curLevel"},
        {R"({"curLevel":1.5})", "curLevel"},
        {R"({"curLevel":2147483648})", "curLevel"},
        {R"({"curLevel":null})", "curLevel"},
        {R"({"curLevel":[]})", "curLevel"},
        {R"({"coin":{}})", "coin"},
        {R"({"useNewDiff":"maybe"})", "useNewDiff"},
        {R"({"_coin":{"a":1}})", "_coin"},
        {R"({"propCount":{}})", "propCount"},
        {R"({"propCount":[1,"x"]})", "propCount[1]"},
        {R"({"dailyLevelChestDict":{"one":true}})", "dailyLevelChestDict.one"},
        {R"({"lastReward":{"c":"x"}})", "lastReward.c"},
        {R"({"reward":[1]})", "reward"},
        {R"({"colour":"Red"})", "colour"},
        {R"([1,2])", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Caught by hand because the path is inspected, not just the type; reaching ADD_FAILURE
        // means nothing was thrown, and the loop goes on to the next case.
        try {
            SerializeUtil::ToObject<Sample>(c.json);
            ADD_FAILURE() << "no error";
        } catch (const JsonReadException& e) {
            EXPECT_EQ(e.Path(), c.path) << e.what();
        }
    }
    using Claims = std::map<std::string, std::vector<TaskReward>>;
    try {
        // The first element reads well, so the error must point at index 1, and the path combines
        // a map key, an index and a member.
        SerializeUtil::ToObject<Claims>(R"({"login":[{"c":1},{"get":{}}]})");
        ADD_FAILURE() << "no error";
    } catch (const JsonReadException& e) {
        EXPECT_EQ(e.Path(), "login[1].get");
        EXPECT_EQ(std::string(e.what()), "JSON member 'login[1].get': expected an integer, found an object");
    }
}

TEST(SerializeRead, MalformedTextIsACatchableFormatError) {
    // Among these are an unclosed object, a missing value, a cut-off literal and the byte FF,
    // which cannot occur in UTF-8.
    for (const char* text : {"", "{", "{\"a\":}", "[1,]x", "nul", "{\"a\":\"\xFF\"}"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(SerializeUtil::ToObject<Sample>(text), runtime::FormatException);
    }
}

// S2C_heartbeat declares no members of its own and is read through the record it inherits. The
// mJson in the text is skipped because that field is not part of the declared JSON form.
TEST(SerializeRead, BaseMembersAndUndeclaredDerivedClasses) {
    const S2C_heartbeat beat = SerializeUtil::ToObject<S2C_heartbeat>(
        R"({"type":"S2C_heartbeat","err":"","data":{"time":1700000000},"mJson":"ignored"})");
    EXPECT_EQ(beat.type, "S2C_heartbeat");
    EXPECT_EQ(beat.data.time, 1700000000);
    EXPECT_TRUE(beat.mJson.empty());

    // Reading as the base ignores data, so type and err can be had even when data has an
    // unexpected shape.
    const auto proto = SerializeUtil::ToObject<BaseS2CJsonProto>(R"({"type":"S2C_info","err":"NO USER","data":1})");
    EXPECT_EQ(proto.type, "S2C_info");
    EXPECT_EQ(proto.err, "NO USER");
}

// Find walks a list of names and returns a pointer into the document, or null when a step is
// missing or leads through a value that is not an object. An empty list yields the document
// itself.
TEST(SerializeRead, RawDocumentTellsPresenceFromDefaults) {
    const Json doc = SerializeUtil::Parse(R"({"data":{"basic":{"USD":0,"credit":null}}})");
    EXPECT_NE(SerializeUtil::Find(doc, {"data", "basic", "USD"}), nullptr);
    const Json* credit = SerializeUtil::Find(doc, {"data", "basic", "credit"});
    ASSERT_NE(credit, nullptr);
    EXPECT_TRUE(credit->is_null());
    EXPECT_EQ(SerializeUtil::Find(doc, {"data", "basic", "IDP"}), nullptr);
    EXPECT_EQ(SerializeUtil::Find(doc, {"data", "basic", "USD", "x"}), nullptr);
    EXPECT_EQ(SerializeUtil::Find(doc, {}), &doc);

    Sample s;
    s.curLevel = 40;
    // PopulateObject writes into an existing record, so curLevel keeps 40; ToObject would have
    // given the default of 1.
    SerializeUtil::PopulateObject(R"({"coin":1})", s);
    EXPECT_EQ(s.curLevel, 40);
    EXPECT_EQ(s.coin, 1.0);
    // The parsed document is a temporary that lives until the end of this full expression, which
    // is long enough for the pointer from Find. Keeping that pointer in a variable would leave it
    // dangling.
    EXPECT_EQ(SerializeUtil::FromDocument<S2C_heartbeat_data>(
                  *SerializeUtil::Find(SerializeUtil::Parse(R"({"data":{"time":5}})"), {"data"}))
                  .time,
              5);
}

// Two spellings of the same moment read equal, and hour 15 stays 15. Text that is no date raises
// the read error, since the JSON around it is well formed.
TEST(SerializeRead, DatesOnTheTwentyFourHourClock) {
    struct Dated {
        runtime::DateTime at;
        GLIMWICK_RECORD(Dated, at)
    };
    const Dated d = SerializeUtil::ToObject<Dated>(R"({"at":"2024/03/01 15:05:09"})");
    EXPECT_EQ(d.at, runtime::DateTime(2024, 3, 1, 15, 5, 9));
    EXPECT_EQ(SerializeUtil::ToObject<Dated>(R"({"at":"2024-03-01T15:05:09"})").at, d.at);
    EXPECT_THROW(SerializeUtil::ToObject<Dated>(R"({"at":"yesterday"})"), JsonReadException);
}

}  // namespace
}  // namespace serialize_test
