/*
 * Answers the game's messages on a local WebSocket listener and serves one packed settings
 * document over HTTP. A frame enters at OnMessage, which decodes it if binary, records it, looks
 * up the player bound to the connection and calls the handler of its type; the handler's replies
 * go through Request::Reply to Send. Two mutexes split the state: handleMutex_ covers handler
 * work, mutex_ the controls and records, and where both are held handleMutex_ is taken first.
 * Quiet compares message counts at both ends of the link, and after it returns true Send holds
 * answers back until the next call.
 */
#include "tools/devserver/DevServer.h"

#include <chrono>
#include <stdexcept>

#include "framework/launcher/AppProjectInfo.h"
#include "framework/settings/Settings.h"
#include "platform/engine/net/ClientWebSocket.h"
#include "services/codec/MD5EncryptUtil.h"

namespace devserver {

namespace {

// The operation configuration a fresh server hands out: ad settings for the platform channel, the share links
// that follow a shared text (the invite code comes after them) and the few members the client reads at login.
Json DefaultOperationConfig() {
    // The doubled braces matter: a list becomes an object only if each element is a pair headed by
    // a string. {{"daily", 50}} is an object with one member, while {"daily", 50} would be an
    // array of two values.
    return Json{
        {"share_links",
         {{"whatsapp", "https://glimwick.invalid/invite/whatsapp/"}, {"more", "https://glimwick.invalid/invite/"}}},
        {"ads", {{"interstitial", {{"enable", true}, {"interval", 30}}}, {"rewarded", {{"enable", true}}}}},
        {"client", {{"interstitial_time_interval", 30}, {"ad_limit", {{"daily", 50}}}}},
        {"daily_free", 1},
        {"invite", {{"credit", 100}, {"USD", 0.5}, {"invited_credit", 50}}},
    };
}

std::string DefaultSettingsDocument() {
    return std::string(GLIMWICK_GENERATED_ASSETS_DIR) + "/Data/Config/20200624170446.bytes";
}

}  // namespace

void Request::Reply(const std::string& replyType, Json data, const std::string& err) const {
    Json envelope{{"type", replyType}};
    // Null data and an empty err leave their members out of the envelope instead of sending null
    // or "".
    if (!data.is_null())
        envelope["data"] = std::move(data);
    if (!err.empty())
        envelope["err"] = err;
    // The type is passed beside the envelope because a binary frame is encoded with it.
    server.Send(connection, replyType, envelope);
}

// Blank options are filled first, since the document loader and the codec take them as arguments.
// The WebSocket listener comes last: its callback uses the handler table, the store and the codec,
// which must all exist by then.
DevServer::DevServer(DevServerOptions options) : options_(std::move(options)) {
    // The leading :: is needed: inside this class plain Settings names the member function that
    // returns the document.
    if (options_.aesKey.empty())
        options_.aesKey = ::Settings::Current().Get("AESKey");
    if (options_.aesVector.empty())
        options_.aesVector = ::Settings::Current().Get("AESIVector");
    if (options_.packageName.empty())
        options_.packageName = AppProjectInfo::PackageName;
    if (options_.settingsDocument.empty())
        options_.settingsDocument = DefaultSettingsDocument();
    settings_ = SettingsDocument::Load(options_.settingsDocument, options_.aesKey, options_.aesVector);
    store_ = std::make_unique<DevStore>(options_.databasePath);
    codec_ = std::make_unique<DevFrameCodec>(options_.aesKey, options_.aesVector, options_.packageName);
    SetOperationConfig(DefaultOperationConfig());
    AddBuiltInHandlers(*this);

    // The settings files and assets go over TLS with the same certificate when the game link does.
    const support::ServerTls tls =
        options_.transport == Transport::Wss ? support::ServerTls::Trusted : support::ServerTls::None;
    http_ = std::make_unique<support::LoopbackHttpServer>(tls, options_.certificate);
    ServeSettingsFile();
    support::LoopbackWsOptions wsOptions;
    wsOptions.tls = tls;
    wsOptions.certificate = options_.certificate;
    wsOptions.onMessage = [this](const support::ReceivedMessage& message) { OnMessage(message); };
    ws_ = std::make_unique<support::LoopbackWsServer>(wsOptions);
    // The counter covers the whole process, so earlier messages are subtracted. With 7 sent before
    // this point, the first message to this server makes it 8, and 8 - 7 = 1 is compared with the
    // listener's own count.
    sentBase_ = engine::ClientWebSocket::MessagesSent();
}

DevServer::~DevServer() {
    {
        // A message arriving while the listener stops must not reach a handler that answers through it.
        std::lock_guard lock(handleMutex_);
        // Getting the lock waits for a handler that is still running; a message that comes later
        // sees the flag in OnMessage and returns.
        stopping_ = true;
    }
    // Done outside the lock, so that a message already waiting for handleMutex_ can take it, see
    // stopping_ and return while the listener stops.
    ws_.reset();
    http_.reset();
}

void DevServer::AddHandler(const std::string& type, Handler handler) {
    // This mutex is not recursive and is held while a handler runs, so a handler must not call
    // this method. The same goes for FindPlayer, Recorded and SetOperationConfig, and for Push on
    // a "ws:" link.
    std::lock_guard lock(handleMutex_);
    handlers_[type] = std::move(handler);
}

std::string DevServer::Url(const std::string& path) const {
    return ws_->Url(path);
}

std::string DevServer::Host() const {
    return "127.0.0.1:" + std::to_string(ws_->Port());
}

std::string DevServer::HttpHost() const {
    return "127.0.0.1:" + std::to_string(http_->Port());
}

// A file named in the options wins. On a "ws:" link the option is returned even when empty, as
// there is no certificate to check.
std::string DevServer::CaFile() const {
    if (!options_.caFile.empty() || options_.transport == Transport::Ws)
        return options_.caFile;
    return support::TestCertificates::Get().caFile;
}

std::string DevServer::SettingsUrl() const {
    return http_->Url("/config/" + settings_.Hash() + ".json");
}

// The path has to match the ones built in SettingsUrl and ScriptDownload, or a scripted answer
// would wait under an address nobody requests.
void DevServer::ServeSettingsFile() {
    support::HttpRoute route;
    route.body = settings_.Packed();
    route.contentType = "application/octet-stream";
    http_->Route("/config/" + settings_.Hash() + ".json", route);
}

void DevServer::ScriptLogin(LoginAnswer answer) {
    std::lock_guard lock(mutex_);
    loginAnswers_.push_back(std::move(answer));
}

std::optional<LoginAnswer> DevServer::TakeLoginAnswer() {
    std::lock_guard lock(mutex_);
    if (loginAnswers_.empty())
        return std::nullopt;
    LoginAnswer answer = std::move(loginAnswers_.front());
    loginAnswers_.pop_front();
    return answer;
}

void DevServer::SetSilentHeartbeat(bool silent) {
    std::lock_guard lock(mutex_);
    silentHeartbeat_ = silent;
}

bool DevServer::SilentHeartbeat() const {
    std::lock_guard lock(mutex_);
    return silentHeartbeat_;
}

// The answer is queued ahead of the permanent route and used up by one request. After Fail and
// then Empty, the first download gets a 503, the second a route left at its defaults and the third
// the packed document again.
void DevServer::ScriptDownload(DownloadAnswer answer) {
    support::HttpRoute route;
    switch (answer) {
        case DownloadAnswer::Fail:
            route.status = 503;
            route.body = "unavailable";
            break;
        case DownloadAnswer::ErrorPage:
            route.body = "error";
            break;
        case DownloadAnswer::Empty:
            break;
    }
    http_->RouteOnce("/config/" + settings_.Hash() + ".json", route);
}

// Writes to the listener directly and not through Send, so a pushed message goes out even while
// Quiet has answers held back.
void DevServer::Push(const Json& message) {
    const std::string type = message.value("type", std::string());
    if (options_.transport == Transport::Wss) {
        ws_->SendText(message.dump());
    } else {
        // The server's thread uses the codec under this same lock while it handles a message.
        std::lock_guard lock(handleMutex_);
        const std::string frame = codec_->Encode(type, message.dump());
        ws_->SendBinary(std::vector<uint8_t>(frame.begin(), frame.end()));
    }
}

void DevServer::Drop() {
    ws_->Cut();
}

void DevServer::Close(uint16_t code) {
    ws_->Close(code);
}

void DevServer::SetNow(int64_t unixSeconds) {
    std::lock_guard lock(mutex_);
    now_ = unixSeconds;
}

int64_t DevServer::Now() const {
    std::lock_guard lock(mutex_);
    // Zero stands for "not set", so the clock cannot be fixed at the epoch itself.
    if (now_ != 0)
        return now_;
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The hash is taken from the dumped text and must change together with conf_; setting both under
// the handler lock means a handler sees a matching pair.
void DevServer::SetOperationConfig(Json conf) {
    std::lock_guard lock(handleMutex_);
    conf_ = std::move(conf);
    confHash_ = MD5EncryptUtil::GetStringMD5(conf_.dump());
}

std::vector<Json> DevServer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::vector<Json> DevServer::Received(const std::string& type) const {
    std::vector<Json> ofType;
    // Filters a copy, so mutex_ is free during the loop. The is_object test comes first because
    // value() throws on other kinds, and a received array or number is recorded too.
    for (const Json& message : Received()) {
        if (message.is_object() && message.value("type", std::string()) == type)
            ofType.push_back(message);
    }
    return ofType;
}

std::optional<Player> DevServer::FindPlayer(const std::string& uid) {
    std::lock_guard lock(handleMutex_);
    return store_->Find(uid);
}

std::vector<RecordedMessage> DevServer::Recorded() {
    std::lock_guard lock(handleMutex_);
    return store_->Recorded();
}

// Call it repeatedly until it returns true. Each call first releases the answers held since the
// last true result, then checks that both queues are empty and that as many messages were handled
// as the client sockets sent since sentBase_. With a base of 5, 9 sent and 4 handled, 9 - 5 = 4
// and the link is quiet.
bool DevServer::Quiet() {
    std::vector<std::pair<size_t, std::string>> held;
    {
        std::lock_guard lock(mutex_);
        holding_ = false;
        held.swap(held_);
    }
    // The list was swapped out under the lock, so the frames can be written without it, in the
    // order they were held.
    for (const auto& [connection, frame] : held)
        SendFrame(connection, frame);
    // The counts first: a message counted as handled has queued its answers before, so the queue check that
    // follows sees them.
    const uint64_t clientSent = engine::ClientWebSocket::MessagesSent();
    const uint64_t handled = ws_->Handled();
    // Handled() is read a second time because a message finished during the queue checks may have
    // queued an answer after its queue was looked at.
    if (!ws_->Quiet() || !http_->Quiet() || ws_->Handled() != handled)
        return false;
    std::lock_guard lock(mutex_);
    if (clientSent - sentBase_ == handled) {
        mismatchSince_.reset();
        holding_ = true;
        return true;
    }
    // A message written to a link the server has already dropped is never read: after a second without progress
    // the count starts again from here.
    const auto now = std::chrono::steady_clock::now();
    // The second starts over whenever either count moves, so a slow but advancing exchange is not
    // taken for a lost message.
    if (!mismatchSince_ || lastCounts_ != std::array<uint64_t, 2>{clientSent, handled}) {
        mismatchSince_ = now;
        lastCounts_ = {clientSent, handled};
        return false;
    }
    if (now - *mismatchSince_ < std::chrono::seconds(1))
        return false;
    // Writes off the messages that never arrived. With a base of 5, 12 sent and 6 handled, 12 - 5
    // = 7 does not match; the base becomes 6, and 12 - 6 = 6 does.
    sentBase_ = clientSent - handled;
    mismatchSince_.reset();
    holding_ = true;
    return true;
}

// OnMessage looks the uid up before it calls a handler, so a binding made in a handler fills
// request.player from the connection's next message on.
void DevServer::BindPlayer(size_t connection, const std::string& uid) {
    std::lock_guard lock(mutex_);
    players_[connection] = uid;
}

// Takes no handleMutex_ for the codec: a handler's thread already holds it through OnMessage, and
// locking it again would hang.
void DevServer::Send(size_t connection, const std::string& type, const Json& envelope) {
    const std::string json = envelope.dump();
    std::string frame = options_.transport == Transport::Wss ? json : codec_->Encode(type, json);
    {
        std::lock_guard lock(mutex_);
        if (holding_) {
            // Held in its encoded form, so Quiet can send it later without the codec or its lock.
            held_.emplace_back(connection, std::move(frame));
            return;
        }
    }
    SendFrame(connection, frame);
}

void DevServer::SendFrame(size_t connection, const std::string& frame) {
    if (options_.transport == Transport::Wss)
        ws_->SendTextTo(connection, frame);
    else
        ws_->SendBinaryTo(connection, frame);
}

void DevServer::Log(const std::string& line) const {
    if (options_.log)
        options_.log(line);
}

// Input is recorded before it is checked, so malformed messages show up in Received() as well. A
// bad message or a failing handler is logged and the connection stays open.
void DevServer::OnMessage(const support::ReceivedMessage& received) {
    std::lock_guard handling(handleMutex_);
    if (stopping_)
        return;
    std::string text = received.data;
    if (!received.text) {
        try {
            text = codec_->Decode(received.data);
        } catch (const std::exception& e) {
            Log("[DevServer]Undecodable frame of " + std::to_string(received.data.size()) + " bytes: " + e.what());
            std::lock_guard lock(mutex_);
            received_.push_back(Json{{"undecodable", received.data.size()}});
            return;
        }
    }
    Json message = Json::parse(text, nullptr, false);
    {
        std::lock_guard lock(mutex_);
        // The size here is that of the decoded text, while the entry for a failed decode above
        // gives the size of the raw frame.
        received_.push_back(message.is_discarded() ? Json{{"undecodable", text.size()}} : message);
    }
    if (message.is_discarded() || !message.is_object() || !message.contains("type") || !message["type"].is_string()) {
        Log("[DevServer]Not a message: " + text);
        return;
    }
    Request request{*this, received.connection, message["type"].get<std::string>(), message, std::nullopt};
    std::string uid;
    {
        // Held for the lookup only: handlers call Now, BindPlayer and Send, which lock mutex_
        // themselves.
        std::lock_guard lock(mutex_);
        if (auto bound = players_.find(received.connection); bound != players_.end())
            uid = bound->second;
    }
    try {
        if (!uid.empty())
            request.player = store_->Find(uid);
        auto handler = handlers_.find(request.type);
        if (handler == handlers_.end()) {
            Log("[DevServer]Recorded " + request.type);
            // Before a login has bound the connection, uid is empty and the message is stored
            // under an empty uid.
            store_->Record(uid, request.type, text);
            return;
        }
        handler->second(request);
    } catch (const std::exception& e) {
        Log("[DevServer]" + request.type + " failed: " + e.what());
    }
}

}  // namespace devserver
