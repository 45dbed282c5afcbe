/*
 * Connects to a running DevServer and exchanges JSON messages with it. The constructor picks a TLS
 * or a plain stream from the server's transport and finishes every handshake, so a built client is
 * ready for use; Send, Read and Ask then follow the same choice through wss_. Nothing is read
 * between calls: a message the server pushes waits until the next Read or Ask, which returns it.
 */
#pragma once
// A blocking WebSocket client for the development server's own tests: it speaks the server's frames (text on
// "wss:", enciphered binary on "ws:") and waits at most a few seconds for each answer.
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <memory>
#include <optional>
#include <string>

#include "framework/launcher/AppProjectInfo.h"
#include "framework/settings/Settings.h"
#include "services/serialize/Json.h"
#include "tools/devserver/DevFrameCodec.h"
#include "tools/devserver/DevServer.h"

namespace devtest {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

class DevClient {
public:
    explicit DevClient(devserver::DevServer& server)
        : tlsContext_(asio::ssl::context::tls_client),
          codec_(Settings::Current().Get("AESKey"), Settings::Current().Get("AESIVector"), AppProjectInfo::PackageName),
          wss_(server.GetTransport() == devserver::Transport::Wss) {
        const std::string host = server.Host();
        // Keeps what follows the first colon, so "localhost:9001" gives "9001". The connection
        // itself goes to the loopback address, whatever name the host has.
        const std::string port = host.substr(host.find(':') + 1);
        asio::ip::tcp::resolver resolver(context_);
        const auto endpoints = resolver.resolve("127.0.0.1", port);
        if (wss_) {
            // The server's own CA file lets its certificate pass verification. Both settings come
            // before the stream is made, because a stream takes its verify mode from the context
            // at creation.
            tlsContext_.load_verify_file(server.CaFile());
            tlsContext_.set_verify_mode(asio::ssl::verify_peer);
            secure_ = std::make_unique<websocket::stream<beast::ssl_stream<beast::tcp_stream>>>(context_, tlsContext_);
            // The layers open from the bottom up, TCP, then TLS, then WebSocket, as each runs over
            // the one before. A failure in any of them throws out of the constructor.
            beast::get_lowest_layer(*secure_).connect(endpoints);
            secure_->next_layer().handshake(asio::ssl::stream_base::client);
            secure_->handshake("127.0.0.1", "/");
        } else {
            plain_ = std::make_unique<websocket::stream<beast::tcp_stream>>(context_);
            beast::get_lowest_layer(*plain_).connect(endpoints);
            plain_->handshake("127.0.0.1", "/");
        }
    }

    void Send(const Json& message) {
        const std::string json = message.dump();
        if (wss_) {
            secure_->text(true);
            secure_->write(asio::buffer(json));
        } else {
            // The codec takes the type apart from the JSON that also contains it; a message
            // without one is encoded with an empty type.
            const std::string frame = codec_.Encode(message.value("type", std::string()), json);
            plain_->binary(true);
            plain_->write(asio::buffer(frame));
        }
    }

    // Sends the bytes as given, without the codec, so a test can try frames that Encode would not
    // produce. For a "ws:" server only, since plain_ is null on "wss:".
    void SendRawBinary(const std::string& frame) {
        plain_->binary(true);
        plain_->write(asio::buffer(frame));
    }

    // The next message, or null when none comes within the wait (the link is then unusable).
    Json Read(double seconds = 5.0) {
        beast::flat_buffer buffer;
        beast::error_code ec;
        bool done = false;
        // Writes to locals by reference, so Read must not return until this handler has run.
        auto finish = [&](beast::error_code result, size_t) {
            ec = result;
            done = true;
        };
        if (wss_)
            secure_->async_read(buffer, finish);
        else
            plain_->async_read(buffer, finish);
        // An io_context that has run out of work stays stopped; without the restart, a second Read
        // would return at once. run_for ends early when the message arrives.
        context_.restart();
        context_.run_for(std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000)));
        if (!done) {
            if (wss_)
                beast::get_lowest_layer(*secure_).cancel();
            else
                beast::get_lowest_layer(*plain_).cancel();
            // Cancelling only makes the pending read finish with an error. This run delivers that
            // to the handler while buffer, ec and done still exist.
            context_.restart();
            context_.run();
            return Json();
        }
        // A failed read, such as on a closed link, also gives null, so callers cannot tell it from
        // a timeout.
        if (ec)
            return Json();
        const std::string data = beast::buffers_to_string(buffer.data());
        return Json::parse(wss_ ? data : codec_.Decode(data));
    }

    // Returns the next message whatever its type, so a message already waiting would be taken for
    // the answer.
    Json Ask(const std::string& type, Json data) {
        Send(Json{{"type", type}, {"data", std::move(data)}});
        return Read();
    }

private:
    // Declared before the streams, so the contexts they use are destroyed after them.
    asio::io_context context_;
    asio::ssl::context tlsContext_;
    devserver::DevFrameCodec codec_;
    bool wss_;
    std::unique_ptr<websocket::stream<beast::ssl_stream<beast::tcp_stream>>> secure_;
    std::unique_ptr<websocket::stream<beast::tcp_stream>> plain_;
};

// A login request as the program sends it, for the given stored uid (null when empty).
inline Json LoginRequest(const std::string& uid = "", Json confHash = Json(), Json settingsHash = Json(),
                         bool wss = true) {
    Json data{{"pg", "com.quorvel.glimwick"},
              {"ver_code", 1},
              {"crypt_info", {{"uid", uid.empty() ? Json() : Json(uid)}, {"crack_conf", false}}},
              {"conf_hash", confHash},
              {"game_settings", true},
              {"extra_fields", {"invite_wakeup", "invite"}}};
    // Only "wss:" requests carry the settings hash and the zip flag; for "ws:" the field is
    // present but null.
    data["game_settings_info"] = wss ? Json{{"hash", settingsHash}, {"zip", true}} : Json();
    return data;
}

}  // namespace devtest
