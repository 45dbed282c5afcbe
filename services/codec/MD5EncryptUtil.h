#pragma once
// MD5 digests. The two forms keep their own letter case: a text's digest in upper case, a file's in lower case.
#include <string>
#include <string_view>

class MD5EncryptUtil {
public:
    // 32 upper-case hexadecimal digits of the MD5 of the text's UTF-8 bytes; an empty text gives no digest (an
    // empty result).
    static std::string GetStringMD5(std::string_view text);
    // 32 lower-case hexadecimal digits of the MD5 of the file's content. Any failure throws runtime::IOException
    // "GetFileMD5 fail error: " followed by the cause.
    static std::string GetFileMD5(const std::string& filePath);
};
