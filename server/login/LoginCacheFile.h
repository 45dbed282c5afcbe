#pragma once
// The login's device caches on disk and the checks on the server texts that name them. A name the server
// gives becomes a file name only when it is a plain name: [A-Za-z0-9_-] then up to 63 of [A-Za-z0-9._-]. Files
// are written whole or not at all: a temporary file beside the target, readable by the owner only, renamed
// over it.
#include <string>
#include <string_view>

namespace LoginCacheFile {

bool IsSafeName(std::string_view name);

// False (logged with `what`) when the file could not be written; the old file then stays as it was.
bool WriteAtomic(const std::string& path, std::string_view bytes, const std::string& what);

// The whole file; throws runtime::IOException when it cannot be read.
std::string ReadAll(const std::string& path);

bool Exists(const std::string& path);

// The text as the stored caches hold it: Base64 of the AES-enciphered text.
std::string Encipher(std::string_view text);

// Whether the bytes are a configuration document: Base64 of AES-enciphered JSON whose root is an object.
bool IsConfigDocument(std::string_view bytes);

}  // namespace LoginCacheFile
