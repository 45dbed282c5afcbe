/*
 * Checks how a message becomes a binary frame and back, and how its JSON text is written and read.
 * A frame is one byte holding the filler length, that many filler characters, then the AES cipher
 * of the JSON text; decoding skips the filler by the length byte and deciphers the rest. The frame
 * tests share global key, vector and package name settings, which their fixture saves and puts
 * back. The record tests use plain text and need none of these.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>

#include "framework/app/AppConst.h"
#include "platform/engine/Random.h"
#include "platform/runtime/Exceptions.h"
#include "server/proto/BaseJsonProto.h"
#include "server/proto/JsonEncryptUtil.h"
#include "services/codec/AESEncryptUtil.h"
#include "services/codec/CryptographicException.h"
#include "services/codec/EncryptConst.h"

namespace server_test {
namespace {

using Tavorin::JsonEncryptUtil;

struct C2S_probe_data {
    std::optional<std::string> name;
    int32_t n = 0;
    GLIMWICK_RECORD(C2S_probe_data, name, n)
};
struct C2S_probe : Tavorin::C2SJsonProto<C2S_probe_data> {
    C2S_probe() { type = "C2S_probe"; }
};
struct S2C_probe_data {
    // A default other than 0 tells a field the text left out from one that was merely zeroed.
    int32_t left = 7;
    int32_t right = 0;
    GLIMWICK_RECORD(S2C_probe_data, left, right)
};
struct S2C_probe : Tavorin::S2CJsonProto<S2C_probe_data> {
    S2C_probe() { type = "S2C_probe"; }
};

// The initializers save the globals before the body overwrites them, and the destructor restores
// them even when an assertion ends a test early. The package name is only saved here; tests that
// depend on it set their own.
class FrameTest : public ::testing::Test {
protected:
    FrameTest() : package_(AppConst::PackageName), key_(EncryptConst::AES_Key), vector_(EncryptConst::AES_IVector) {
        // Key and vector are 16 characters each: a 128-bit key and a vector of one AES block.
        EncryptConst::AES_Key = "Qw7iRa3sTo0mRx1f";
        EncryptConst::AES_IVector = "Hd4sWq9zRk1yVf6g";
        // The fixed seed makes the filler drawn by the tests repeatable.
        engine::Random::InitState(20261227);
    }
    ~FrameTest() override {
        AppConst::PackageName = package_;
        EncryptConst::AES_Key = key_;
        EncryptConst::AES_IVector = vector_;
    }

private:
    std::string package_, key_, vector_;
};

TEST_F(FrameTest, FillerLengthComesFromTypeAndPackageLengths) {
    struct Case {
        std::string type;
        std::string package;
        size_t n;
    };
    // The length is the type's plus the package's, in UTF-16 units, modulo 256 because it must fit
    // one byte. So 11 + 20 gives 31, 200 + 56 wraps to 0 and 200 + 57 to 1. The emoji type counts
    // 4 + 2, and with "pkg" gives 9; UTF-8 bytes would give 11.
    const std::vector<Case> cases = {
        {"C2S_info_ab", "com.glimwick.game.ab", 31},
        {"C2S_info_abc", "com.glimwick.game.ab", 32},
        {std::string(200, 't'), std::string(56, 'p'), 0},
        {std::string(200, 't'), std::string(57, 'p'), 1},
        {"C2S_\xF0\x9F\x98\x80", "pkg", 9},  // an emoji counts two UTF-16 units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.substr(0, 16) + " " + std::to_string(c.n));
        AppConst::PackageName = c.package;
        C2S_probe msg;
        msg.type = c.type;
        const std::vector<uint8_t> frame = JsonEncryptUtil::EncryptJsonProto<C2S_probe>(msg);
        const std::string json = JsonEncryptUtil::NoEncryptJsonProto<C2S_probe>(msg);
        // With key and vector fixed, the same text always gives the same cipher, so this second
        // encryption can be compared with the frame byte for byte.
        const std::vector<uint8_t> cipher = AESEncryptUtil::Encrypt(json);
        // This has to stop the test on a mismatch, as the checks below index the frame by these
        // lengths.
        ASSERT_EQ(frame.size(), 1 + c.n + cipher.size());
        EXPECT_EQ(frame[0], c.n);
        for (size_t i = 1; i <= c.n; ++i)
            EXPECT_NE(JsonEncryptUtil::randomKeys.find(static_cast<char>(frame[i])), std::string_view::npos);
        EXPECT_TRUE(std::equal(cipher.begin(), cipher.end(), frame.begin() + 1 + static_cast<std::ptrdiff_t>(c.n)));
        EXPECT_EQ(JsonEncryptUtil::DecryptJsonProto(frame), json);
    }
}

TEST_F(FrameTest, FillerCharactersFollowTheDraw) {
    // Only a draw of exactly 0 gives '0'; 1e-7 already gives '1'. At the other end 35.5/36 and 1.0
    // share 'm', so a draw of 1.0 still has a character.
    const std::vector<std::pair<float, char>> cases = {
        {0.0f, '0'}, {1e-7f, '1'}, {1.0f / 36.0f, '1'}, {0.5f, 'o'}, {35.5f / 36.0f, 'm'}, {1.0f, 'm'},
    };
    for (const auto& [r, expected] : cases)
        EXPECT_EQ(JsonEncryptUtil::RandomKeyFor(r), expected) << r;
    EXPECT_TRUE(JsonEncryptUtil::GetRandomChars(0).empty());
    EXPECT_TRUE(JsonEncryptUtil::GetRandomChars(-3).empty());
    const std::vector<char> drawn = JsonEncryptUtil::GetRandomChars(500);
    ASSERT_EQ(drawn.size(), 500u);
    for (char c : drawn)
        EXPECT_NE(JsonEncryptUtil::randomKeys.find(c), std::string_view::npos);
}

TEST_F(FrameTest, DecodingSkipsTheFillerWhateverItHolds) {
    AppConst::PackageName = "com.glimwick.game";
    const std::string json = R"({"type":"S2C_heartbeat","data":{"time":1766800000}})";
    // 13 is the length of "S2C_heartbeat"; with the package's 17 characters the filler is 30 bytes
    // long.
    std::vector<uint8_t> frame = JsonEncryptUtil::Encrypt(13, json);
    const size_t n = frame[0];
    ASSERT_GT(n, 0u);
    // A NUL could be taken for the end of the text and a brace for its start, so these values show
    // that only the length byte decides where the cipher begins.
    for (const uint8_t filler : {uint8_t{0}, uint8_t{0xFF}, uint8_t{'{'}}) {
        for (size_t i = 1; i <= n; ++i)
            frame[i] = filler;
        EXPECT_EQ(JsonEncryptUtil::Decrypt(frame), json);
    }
    // Padding is cut at the first NUL; a text of whole blocks has none.
    const std::string whole(32, 'x');
    EXPECT_EQ(JsonEncryptUtil::Decrypt(JsonEncryptUtil::Encrypt(1, whole)), whole);
}

TEST_F(FrameTest, BadFramesThrow) {
    const std::vector<uint8_t> cipher = AESEncryptUtil::Encrypt(std::string_view("{}"));
    // The two filler bytes promised are there, but the cipher is one byte short of whole blocks,
    // so the failure comes from the decryption and not from the length check.
    std::vector<uint8_t> partial = {2, 'a', 'b'};
    partial.insert(partial.end(), cipher.begin(), cipher.end() - 1);
    // These three fail on the length byte: it is missing, it promises 5 bytes where 2 follow, or
    // 255 where none do.
    EXPECT_THROW(JsonEncryptUtil::Decrypt({}), runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(JsonEncryptUtil::Decrypt({5, 'a', 'b'}), runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(JsonEncryptUtil::Decrypt({255}), runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(JsonEncryptUtil::Decrypt(partial), CryptographicException);
}

TEST(ProtoRecordTest, EnvelopeWritesEveryMemberCompactWithNulls) {
    C2S_probe msg;
    msg.data.n = 3;
    EXPECT_EQ(JsonEncryptUtil::NoEncryptJsonProto<C2S_probe>(msg),
              R"({"type":"C2S_probe","data":{"name":null,"n":3}})");
    msg.data.name = "a b";
    // Only the space between tokens is left out; the one inside the string stays.
    EXPECT_EQ(SerializeUtil::ToJson(msg), R"({"type":"C2S_probe","data":{"name":"a b","n":3}})");
}

TEST(ProtoRecordTest, ServerMessagesKeepDefaultsSkipUnknownsAndKeepTheirText) {
    const std::string text = R"({"type":"S2C_probe","data":{"right":4,"extra":[1]},"err":"busy","more":1})";
    S2C_probe msg = SerializeUtil::ToObject<S2C_probe>(text);
    msg.SetJson(text);
    EXPECT_EQ(msg.type, "S2C_probe");
    EXPECT_EQ(msg.err, "busy");
    EXPECT_EQ(msg.data.left, 7);
    EXPECT_EQ(msg.data.right, 4);
    // The kept text still holds "extra" and "more", which the parsed record has dropped.
    EXPECT_EQ(msg.GetJson(), text);
    S2C_probe accepted = SerializeUtil::ToObject<S2C_probe>(R"({"type":"S2C_probe","data":{}})");
    EXPECT_EQ(accepted.err, "");
}

}  // namespace
}  // namespace server_test
