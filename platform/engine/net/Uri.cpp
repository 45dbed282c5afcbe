/*
 * Splits an absolute address into scheme, host, port and target, and joins them again. Parse is
 * the gate: it gives nothing for text it can't accept, and Resolve sends absolute and "//host"
 * redirects back through it. HostHeader puts back the brackets Parse took off and leaves out a
 * default port, and ToString builds on it. The functions share no state.
 */
#include "platform/engine/net/Uri.h"

#include <charconv>

#include "platform/runtime/Ascii.h"

namespace engine {

namespace {

uint16_t DefaultPort(const std::string& scheme) {
    if (scheme == "http" || scheme == "ws")
        return 80;
    if (scheme == "https" || scheme == "wss")
        return 443;
    return 0;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = runtime::ToLowerAscii(c);
    return out;
}

}  // namespace

// A colon in the host can only come from a bracketed literal, so the brackets go back on. With
// https, host "::1" and port 8443 give "[::1]:8443", while port 443 gives "[::1]".
std::string Uri::HostHeader() const {
    std::string name = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    if (port != DefaultPort(scheme))
        name += ":" + std::to_string(port);
    return name;
}

std::string Uri::ToString() const {
    return scheme + "://" + HostHeader() + target;
}

std::optional<Uri> Uri::Parse(std::string_view text) {
    const size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0)
        return std::nullopt;
    Uri uri;
    uri.scheme = Lower(text.substr(0, schemeEnd));
    for (char c : uri.scheme) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))
            return std::nullopt;
    }
    std::string_view rest = text.substr(schemeEnd + 3);
    const size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view tail = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
    // The fragment is dropped because it belongs to the client and is not part of an HTTP request
    // target.
    if (const size_t fragment = tail.find('#'); fragment != std::string_view::npos)
        tail = tail.substr(0, fragment);
    // User info ("user:password@host") is refused as a whole, not stripped.
    if (authority.find('@') != std::string_view::npos)
        return std::nullopt;
    std::string_view portText;
    // For "[::1]:8080" the host becomes "::1" and the port text "8080". Only a colon may follow
    // the bracket.
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        uri.host = std::string(authority.substr(1, close - 1));
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':')
                return std::nullopt;
            portText = after.substr(1);
        }
    } else {
        const size_t colon = authority.rfind(':');
        uri.host = Lower(authority.substr(0, colon));
        if (colon != std::string_view::npos)
            portText = authority.substr(colon + 1);
    }
    if (uri.host.empty())
        return std::nullopt;
    uri.port = DefaultPort(uri.scheme);
    if (!portText.empty()) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
        // The whole text must be digits: "80a" stops short of the end and is refused, as are 0 and
        // 65536.
        if (ec != std::errc() || end != portText.data() + portText.size() || value == 0 || value > 65535)
            return std::nullopt;
        uri.port = static_cast<uint16_t>(value);
    }
    if (tail.empty())
        uri.target = "/";
    else if (tail.front() == '?')
        uri.target = "/" + std::string(tail);
    else
        uri.target = std::string(tail);
    return uri;
}

std::optional<Uri> Uri::Resolve(std::string_view location) const {
    if (location.find("://") != std::string_view::npos)
        return Parse(location);
    if (location.substr(0, 2) == "//")
        return Parse(scheme + ":" + std::string(location));
    if (location.empty() || location.front() != '/')
        return std::nullopt;
    // The copy keeps scheme, host and port; only the target changes. Paths without a leading slash
    // were refused above.
    Uri next = *this;
    next.target = std::string(location);
    return next;
}

}  // namespace engine
