#pragma once
// Pictures by web address, turned into sprites and cached. This is the least form: nothing is cached and
// nothing is downloaded, so no callback is ever called; the HTTP client's image download takes its place.
#include <functional>
#include <memory>
#include <string>

#include "framework/mgr/Singleton.h"
#include "platform/engine/Asset.h"

class DownloadUtil : public Singleton<DownloadUtil> {
public:
    using SpriteFunc = std::function<void(const std::shared_ptr<const engine::Sprite>&)>;

    // A cached sprite is delivered inside the call; otherwise the picture would be downloaded.
    void DownloadImage(const std::string& url, SpriteFunc callback, bool isCache);
    bool IsCached(const std::string& url) const;
};
