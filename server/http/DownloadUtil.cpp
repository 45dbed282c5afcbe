/*
 * Answers a picture request from the cache, from a download already running, or by starting a new
 * routine, tried in that order. DownloadImage adds the address to downLoadingDic and
 * DownloadSprite removes it at each of its exits, so the presence of an entry, not its contents,
 * marks a running download.
 */
#include "server/http/DownloadUtil.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/net/Uri.h"
#include "platform/engine/net/WebRequest.h"
#include "server/http/HttpMgr.h"

void DownloadUtil::DownloadImage(const std::string& url, SpriteCallback callback, bool isCache) {
    auto cached = cacheDic.find(url);
    if (cached != cacheDic.end()) {
        if (callback)
            callback(cached->second);
        return;
    }
    auto waiting = downLoadingDic.find(url);
    if (waiting != downLoadingDic.end()) {
        if (callback)
            waiting->second.push_back(std::move(callback));
        return;
    }
    // The entry is created even when there is no callback, so later requests for the address still
    // join this download. Only this first request's isCache reaches the routine; a request that
    // joins does not change it.
    std::vector<SpriteCallback>& waiters = downLoadingDic[url];
    if (callback)
        waiters.push_back(std::move(callback));
    engine::Engine::Require().StartRoutine(DownloadSprite(url, isCache));
}

// The address is taken by value because the caller's string may be gone once the routine has
// suspended.
engine::Routine DownloadUtil::DownloadSprite(std::string url, bool isCache) {
    // The instance may be disposed while the download runs; the routine keeps it.
    std::shared_ptr<DownloadUtil> self = m_instance;
    if (!engine::Uri::Parse(url)) {
        engine::Debug::LogError("[HttpMgr] DownloadSprite() error : UriFormatException: Invalid URI: " + url);
        self->downLoadingDic.erase(url);
        co_return;
    }
    auto request = engine::WebRequest::GetTexture(url);
    HttpMgr::Configure(*request);
    request->timeout = DownloadTimeout;
    request->SendWebRequest();
    co_await request;
    if (request->result() != engine::WebRequest::Result::Success) {
        engine::Debug::LogError("[HttpMgr] DownloadSprite() 下载图片失败， WWW.Error:" + request->error());
        self->downLoadingDic.erase(url);
        co_return;
    }
    const std::shared_ptr<engine::Texture2D>& texture = request->texture();
    std::shared_ptr<engine::Sprite> sprite = engine::TextureSprite::Create(
        texture, {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}, {0.5f, 0.5f},
        100.0f);
    // Cached before the waiters run, so that one asking again for the address is answered at once.
    if (isCache && !self->cacheDic.count(url))
        self->cacheDic[url] = sprite;
    // The list is moved out and its entry erased before the waiters run, since a waiter may call
    // DownloadImage again and so change the map or the list being walked.
    std::vector<SpriteCallback> waiters;
    if (auto entry = self->downLoadingDic.find(url); entry != self->downLoadingDic.end()) {
        waiters = std::move(entry->second);
        self->downLoadingDic.erase(entry);
    }
    for (const SpriteCallback& waiter : waiters)
        waiter(sprite);
}
