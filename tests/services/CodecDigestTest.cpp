/*
 * Checks the MD5 helpers for strings and files against one table of known digests. The string form
 * answers in upper case and the file form in lower case, so the table holds lower case and Upper
 * converts it for the string test. A missing file must raise an exception with a fixed message
 * prefix.
 */
#include "services/codec/MD5EncryptUtil.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/runtime/Exceptions.h"

namespace {

// RFC 1321 test suite and two UTF-8 texts.
const std::pair<const char*, const char*> kDigests[] = {
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"The quick brown fox", "a2004f37730b9445670a738fa0fc9ee5"},
    {"\xC3\xA9", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},
};

std::string Upper(std::string text) {
    for (char& c : text) {
        // toupper is undefined for negative values other than EOF, which a plain char may hold.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

TEST(CodecDigest, StringDigestIsUpperCaseAndEmptyGivesNothing) {
    for (const auto& [text, digest] : kDigests) {
        EXPECT_EQ(MD5EncryptUtil::GetStringMD5(text), Upper(digest)) << text;
    }
    EXPECT_EQ(MD5EncryptUtil::GetStringMD5(""), "");
}

TEST(CodecDigest, FileDigestIsLowerCase) {
    // The process id keeps test processes running at the same time from sharing one file.
    const auto path = std::filesystem::temp_directory_path() / ("glimwick_md5_" + std::to_string(::getpid()));
    for (const auto& [text, digest] : kDigests) {
        // The temporary stream truncates the old content and closes at the end of the statement,
        // so the text is on file before it is hashed.
        std::ofstream(path, std::ios::binary) << text;
        EXPECT_EQ(MD5EncryptUtil::GetFileMD5(path.string()), digest) << text;
    }
    std::ofstream(path, std::ios::binary).close();
    // An empty file has the ordinary digest of zero bytes, whereas an empty string gives an empty
    // result.
    EXPECT_EQ(MD5EncryptUtil::GetFileMD5(path.string()), "d41d8cd98f00b204e9800998ecf8427e");
    std::filesystem::remove(path);
}

TEST(CodecDigest, MissingFileThrowsWithTheMessagePrefix) {
    try {
        MD5EncryptUtil::GetFileMD5("/nonexistent/glimwick/file.bytes");
        FAIL() << "no error";
    } catch (const runtime::Exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind("GetFileMD5 fail error: ", 0), 0u) << e.what();
    }
}

}  // namespace
