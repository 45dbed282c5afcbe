#pragma once
// Checking a downloaded file against its listed size and MD5 text, and putting verified bytes in place: written
// beside the target first, then renamed over it, so the old file stays whole until the new one is complete.
#include <cstdint>
#include <string>
#include <string_view>

class DownloadCheck {
public:
    // 32 lower-case hexadecimal digits of the MD5 of the bytes (the empty input has a digest too).
    static std::string Md5Hex(std::string_view bytes);
    // Empty when the bytes have `length` bytes and their MD5 equals `md5` (hexadecimal, either case); otherwise
    // the reason they do not.
    static std::string Mismatch(std::string_view bytes, int64_t length, const std::string& md5);
    // Writes the bytes to path + ".download" and renames that over path, creating the folder. Empty on success,
    // else the cause; a failure leaves the file at path as it was and removes the partial one.
    static std::string WriteReplacing(const std::string& path, std::string_view bytes);
};
