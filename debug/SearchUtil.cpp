/*
 * Builds web searches from an exception's message and opens them. The message is percent-encoded
 * once, then put into each address that is set.
 */
#include "debug/SearchUtil.h"

#include "framework/settings/Settings.h"
#include "platform/engine/Application.h"

namespace {

constexpr const char* kSearchSettings[] = {"ExceptionSearchUrl1", "ExceptionSearchUrl2", "ExceptionSearchUrl3",
                                           "ExceptionSearchUrl4"};

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not expanded again. The pattern must not be empty, or the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

std::string SearchUtil::PercentEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // Plain char may be signed; without the cast a byte above 0x7F could give a negative index
        // into kHex.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            encoded.push_back(c);
            continue;
        }
        // The high half of the byte comes first: a space, 0x20, becomes "%20", and a three-byte
        // UTF-8 character becomes three such groups.
        encoded.push_back('%');
        encoded.push_back(kHex[byte >> 4]);
        encoded.push_back(kHex[byte & 0xF]);
    }
    return encoded;
}

void SearchUtil::ExceptionSearch(const std::exception& e) {
    const std::string query = PercentEncode(e.what());
    for (const char* setting : kSearchSettings) {
        const std::string& address = Settings::Current().Get(setting);
        if (!address.empty())
            engine::Application::OpenURL(ReplaceAll(address, "{0}", query));
    }
}
