#pragma once
// An absolute address split into its parts: scheme "://" host [":" port] [path-and-query]. The scheme is kept in
// lower case; the port defaults by scheme (80 for http and ws, 443 for https and wss) and is 0 for others.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Uri {
    std::string scheme;
    std::string host;  // without the brackets of an IPv6 literal
    uint16_t port = 0;
    std::string target = "/";  // path and query, never empty

    // Whether the scheme asks for TLS ("https", "wss").
    bool IsSecure() const { return scheme == "https" || scheme == "wss"; }
    // The host as the Host header writes it: with the port when it is not the scheme's default.
    std::string HostHeader() const;
    std::string ToString() const;

    // Nothing when the text is not an absolute address with a host.
    static std::optional<Uri> Parse(std::string_view text);
    // Resolves a redirect's Location against this address (absolute, "//host/..." or "/path").
    std::optional<Uri> Resolve(std::string_view location) const;
};

}  // namespace engine
