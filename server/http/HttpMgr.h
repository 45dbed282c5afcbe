#pragma once
// HTTP requests with a time-out and a completion callback, run as routines on this manager's object, and texture
// downloads with a cache. Completions arrive on the main thread in a later frame.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "framework/mgr/BaseMonoMgr.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/net/WebRequest.h"
#include "services/serialize/Json.h"

class HttpMgr : public BaseMonoMgr<HttpMgr> {
public:
    using HttpCallback = std::function<void(bool isError, const engine::DownloadHandler& handler)>;
    using TextureCallback = std::function<void(std::shared_ptr<engine::Texture2D> texture)>;

    static constexpr int32_t DefaultTimeout = 5;

    std::unordered_map<std::string, std::shared_ptr<engine::Texture2D>> textureCaches;

    // Nothing without a callback. GET when isPost is false, else a POST of dic's compact JSON (the empty text
    // without one).
    void Send(const std::string& webUrl, HttpCallback callback, int32_t timeout = DefaultTimeout, bool isPost = false,
              const std::optional<Json>& dic = std::nullopt);
    void GetUrl(const std::string& webUrl, HttpCallback callback, int32_t timeout);
    // A form of one field with an empty name and `json` as its value: the body "=" + the URL-encoded JSON.
    void PostUrl(const std::string& webUrl, HttpCallback callback, int32_t timeout, const std::string& json);
    // A cached texture goes to the callback at once; otherwise it is downloaded (5 s), the callback gets it, or
    // null after an error, and it is cached when isCache asks.
    void DownTexture(const std::string& webUrl, TextureCallback callback, bool isCache);

    // The settings a request of the program uses: the extra CA file of the setting "TlsCaFile".
    static void Configure(engine::WebRequest& request);

private:
    void Start(std::shared_ptr<engine::WebRequest> request, HttpCallback callback, int32_t timeout);
    engine::Routine RequestRoutine(std::shared_ptr<engine::WebRequest> request, HttpCallback callback);
    engine::Routine TextureRoutine(std::shared_ptr<engine::WebRequest> request, TextureCallback callback, bool isCache);
};
