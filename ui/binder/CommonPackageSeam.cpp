/*
 * Keeps the package names in a function-local static list that is built on first use, so
 * registering works however early in start-up it happens.
 */
#include "ui/binder/CommonPackageSeam.h"

#include <algorithm>

namespace {
std::vector<std::string>& Names() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

void RegisterCommonPackage(const std::string& packageName) {
    auto& names = Names();
    if (std::find(names.begin(), names.end(), packageName) == names.end())
        names.push_back(packageName);
}

const std::vector<std::string>& RegisteredCommonPackages() {
    return Names();
}
