#pragma once
// Folders and files that only the current user may read: folders 0700, files 0600.
#include <string>

namespace engine {

// Creates every missing folder of `path` with mode 0700; folders that already exist are left as they are.
// Returns false with `error` set when a folder cannot be made.
bool CreatePrivateFolders(const std::string& path, std::string& error);

// Creates the file with mode 0600 when missing and narrows an existing one to 0600.
bool MakePrivateFile(const std::string& path, std::string& error);

}  // namespace engine
