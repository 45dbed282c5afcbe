/*
 * Ignores image requests and reports no address as cached.
 */
#include "services/res/DownloadUtil.h"

void DownloadUtil::DownloadImage(const std::string&, SpriteFunc, bool) {}

bool DownloadUtil::IsCached(const std::string&) const {
    return false;
}
