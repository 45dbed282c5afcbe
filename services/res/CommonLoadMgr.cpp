/*
 * Resolves picture names to UI package addresses, trying a second choice when the first has none,
 * and passes head picture requests to DownloadUtil. The default head's address comes from the same
 * name lookup.
 */
#include "services/res/CommonLoadMgr.h"

#include <algorithm>
#include <cctype>

#include "platform/toolkit/UIPackage.h"
#include "services/res/DownloadUtil.h"

std::string CommonLoadMgr::LoadGameFguiUrl(const std::string& name) const {
    for (const char* package : {"A001_commonModule", "A000_common"}) {
        std::string url = toolkit::UIPackage::GetItemURL(package, name);
        if (!url.empty())
            return url;
    }
    return {};
}

std::string CommonLoadMgr::GetFlag(const std::string& flag) const {
    std::string lower = flag;
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold. "US" leads to "nation_us".
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string url = toolkit::UIPackage::GetItemURL("A001_commonRW", "nation_" + lower);
    if (url.empty())
        url = toolkit::UIPackage::GetItemURL("A001_commonRW", "nation_default");
    return url;
}

void CommonLoadMgr::GetHeadNTextureOrUrl(const std::string& icon, TextureFunc textureCallback, UrlFunc urlCallback) {
    // Shared rather than a plain local, because the callback holding it may outlive this call.
    auto delivered = std::make_shared<bool>(false);
    DownloadUtil::Instance().DownloadImage(
        icon,
        [delivered, textureCallback](const std::shared_ptr<const engine::Sprite>& sprite) {
            *delivered = true;
            if (textureCallback)
                textureCallback(sprite);
        },
        true);
    if (!*delivered && urlCallback)
        urlCallback(LoadGameFguiUrl("icon_defaultHead"));
}
