#pragma once
// Where the common UI packages go until the window manager takes them: RegisterCommonPackage keeps the names
// in order, and the window manager's own RegisterCommonPackage replaces this once it exists.
#include <string>
#include <vector>

void RegisterCommonPackage(const std::string& packageName);
// The names registered so far, in order, each once.
const std::vector<std::string>& RegisteredCommonPackages();
