#pragma once
// Pictures by address, turned into sprites (the whole picture, pivot at the centre, 100 pixels per unit) and
// cached; concurrent requests for one address share one download. A failed download is logged and calls no one;
// the address's waiting entry goes whenever a download ends, so a later request starts a new one.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/mgr/Singleton.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Routine.h"

class DownloadUtil : public Singleton<DownloadUtil> {
public:
    using SpriteCallback = std::function<void(std::shared_ptr<engine::Sprite> sprite)>;

    // Seconds a picture download may take; a stalled one fails like any other, so its waiters are released.
    static constexpr int32_t DownloadTimeout = 60;

    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> cacheDic;
    // The callbacks waiting for each address being downloaded.
    std::unordered_map<std::string, std::vector<SpriteCallback>> downLoadingDic;

    // A cached sprite goes to the callback inside the call; a download under way gets the callback added to its
    // waiters; otherwise a download starts. Needs a running engine.
    void DownloadImage(const std::string& url, SpriteCallback callback, bool isCache);

private:
    engine::Routine DownloadSprite(std::string url, bool isCache);
};
