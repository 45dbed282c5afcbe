/*
 * Turns an address and a callback into a configured web request and runs it as a routine that
 * reports when the request ends. Send chooses GET or POST, and both meet in Start, which sets the
 * CA file and the time-out before RequestRoutine sends anything. Textures take a separate path
 * from DownTexture to TextureRoutine, which share textureCaches.
 */
#include "server/http/HttpMgr.h"

#include "framework/settings/Settings.h"
#include "platform/engine/Debug.h"
#include "services/serialize/SerializeUtil.h"

void HttpMgr::Configure(engine::WebRequest& request) {
    request.extraCaFile = Settings::Current().Get("TlsCaFile");
}

void HttpMgr::Send(const std::string& webUrl, HttpCallback callback, int32_t timeout, bool isPost,
                   const std::optional<Json>& dic) {
    if (!callback)
        return;
    if (!isPost)
        return GetUrl(webUrl, std::move(callback), timeout);
    PostUrl(webUrl, std::move(callback), timeout, dic ? SerializeUtil::Write(*dic, false) : std::string());
}

void HttpMgr::GetUrl(const std::string& webUrl, HttpCallback callback, int32_t timeout) {
    Start(engine::WebRequest::Get(webUrl), std::move(callback), timeout);
}

void HttpMgr::PostUrl(const std::string& webUrl, HttpCallback callback, int32_t timeout, const std::string& json) {
    Start(engine::WebRequest::Post(webUrl, {{"", json}}), std::move(callback), timeout);
}

void HttpMgr::Start(std::shared_ptr<engine::WebRequest> request, HttpCallback callback, int32_t timeout) {
    Configure(*request);
    request->timeout = timeout;
    StartCoroutine(RequestRoutine(std::move(request), std::move(callback)));
}

// Request and callback are parameters by value, so the routine's own frame keeps them alive across
// the wait.
engine::Routine HttpMgr::RequestRoutine(std::shared_ptr<engine::WebRequest> request, HttpCallback callback) {
    request->SendWebRequest();
    co_await request;
    const std::string& text = request->downloadHandler().text();
    bool isError = false;
    // A finished transfer is not enough: any code but 200 counts as an error, so a 204 fails, and
    // the branch below also fails a 200 whose whole body is the text "error".
    if (request->result() != engine::WebRequest::Result::Success || request->responseCode() != 200) {
        isError = true;
        engine::Debug::LogError("[HttpMgr]" + request->url() + " Error: " + request->error() +
                                " Code: " + std::to_string(request->responseCode()) + " Text: " + text);
    } else if (text == "error") {
        isError = true;
        engine::Debug::LogError("[HttpMgr]请求失败");
    }
    // Failures are reported too, with the handler for whatever body arrived. The handler is passed
    // by reference and the request is disposed right afterwards, so a callback must copy what it
    // wants to keep.
    if (callback)
        callback(isError, request->downloadHandler());
    request->Dispose();
}

void HttpMgr::DownTexture(const std::string& webUrl, TextureCallback callback, bool isCache) {
    auto cached = textureCaches.find(webUrl);
    if (cached != textureCaches.end()) {
        if (callback)
            callback(cached->second);
        return;
    }
    // Running downloads are not recorded here, so a second call made before the first one ends
    // sends its own request.
    auto request = engine::WebRequest::GetTexture(webUrl);
    Configure(*request);
    request->timeout = DefaultTimeout;
    StartCoroutine(TextureRoutine(std::move(request), std::move(callback), isCache));
}

engine::Routine HttpMgr::TextureRoutine(std::shared_ptr<engine::WebRequest> request, TextureCallback callback,
                                        bool isCache) {
    request->SendWebRequest();
    co_await request;
    if (request->result() != engine::WebRequest::Result::Success) {
        engine::Debug::LogError("[HttpMgr]" + request->error());
        if (callback)
            callback(nullptr);
        co_return;
    }
    if (callback)
        callback(request->texture());
    // When two downloads of one address overlap and both ask for caching, the one that finishes
    // first stays in the cache.
    if (isCache && !textureCaches.count(request->url()))
        textureCaches[request->url()] = request->texture();
}
