#pragma once
// The development game server: the server side of the game's WebSocket protocol on 127.0.0.1, with its state in
// SQLite, for tests (driven in-process) and for local play (the glimwick-devserver program).
//
//   devserver::DevServer server({.transport = devserver::Transport::Wss});
//   settings: "ServerHost" = server.Host(), "TlsCaFile" = server.CaFile()
//   server.ScriptLogin({.err = "RELOGIN MUST DELAY", .must_delay = 2.1});   // the next login's answer
//   server.Push({{"type", "S2C_info"}, {"data", {{"invite", {{"count", 2}}}}}});
//   server.Received("C2S_heartbeat").size();
//
// "wss:" carries text frames; "ws:" binary frames under the settings "AESKey" and "AESIVector". Settings files
// are served over plain HTTP on a second port. Every message type has one entry in the handler table; a type
// without one is recorded and left unanswered. Handlers run on the server's thread, one message at a time.
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/serialize/Json.h"
#include "tools/devserver/DevFrameCodec.h"
#include "tools/devserver/DevStore.h"
#include "tools/devserver/LoopbackHttpServer.h"
#include "tools/devserver/LoopbackWsServer.h"
#include "tools/devserver/SettingsDocument.h"

namespace devserver {

enum class Transport { Ws, Wss };

struct DevServerOptions {
    Transport transport = Transport::Wss;
    // The SQLite file of the state; empty keeps it in memory.
    std::string databasePath{};
    // The frame cipher of "ws:" and the package id that sizes the filler; empty: the program's settings and name.
    std::string aesKey{};
    std::string aesVector{};
    std::string packageName{};
    // The packed configuration document; empty: the one the build packed.
    std::string settingsDocument{};
    // The TLS certificate; empty: the tests' generated one (TestCertificates), whose CA is CaFile().
    support::CertificatePair certificate{};
    std::string caFile{};
    // Where the server's own log lines go; none by default.
    std::function<void(const std::string&)> log{};
};

// How the server answers the next login.
struct LoginAnswer {
    std::string err{};      // "RELOGIN MUST DELAY", "MUST UPDATE" or any refusal; empty accepts
    double must_delay = 0;  // with "RELOGIN MUST DELAY"
    Json update{};          // an update offer ({"must": false, ...}) sent with an accepted login; null for none
};

// How the server answers the next settings download.
enum class DownloadAnswer { Fail, ErrorPage, Empty };

class DevServer;

// One received message being handled.
struct Request {
    DevServer& server;
    size_t connection;
    std::string type;
    Json message;                  // the whole envelope
    std::optional<Player> player;  // the connection's player once it has logged in; handlers save changes
    // Sends a message to the connection the request came from.
    void Reply(const std::string& type, Json data, const std::string& err = "") const;
};

class DevServer {
public:
    using Handler = std::function<void(Request&)>;

    explicit DevServer(DevServerOptions options = {});
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Sets the handler of a message type, replacing one there.
    void AddHandler(const std::string& type, Handler handler);

    Transport GetTransport() const { return options_.transport; }
    // "ws://127.0.0.1:<port>/" or "wss://..."; the server takes any path.
    std::string Url(const std::string& path = "/") const;
    std::string Host() const;      // "127.0.0.1:<port>" of the WebSocket listener
    std::string HttpHost() const;  // the same of the settings files
    std::string CaFile() const;
    // The address "ws:" logins get: http://<HttpHost>/config/<hash>.json ("https:" beside a "wss:" link).
    std::string SettingsUrl() const;
    const SettingsDocument& Settings() const { return settings_; }

    // --- test controls (any thread) ---
    void ScriptLogin(LoginAnswer answer);        // one per login, in order; then logins are accepted
    void SetSilentHeartbeat(bool silent);        // heartbeats go unanswered
    void ScriptDownload(DownloadAnswer answer);  // one per download of the settings file, in order
    void Push(const Json& message);              // sent to the latest connection as it stands
    void Drop();                                 // the latest connection's TCP link is cut without a close frame
    void Close(uint16_t code = 1000);            // the latest connection gets a close frame
    // The server stops reading the latest connection: what the program sends from now on never arrives (a
    // half-open link); the program's own close still ends it. A new connection is read again.
    void StopReading();
    // The server time of replies (Unix seconds); 0 returns to the system clock.
    void SetNow(int64_t unixSeconds);
    void SetOperationConfig(Json conf);
    // Every message received, in order ({"type": ...} envelopes as sent; an undecodable frame as
    // {"undecodable": <size>}), and those of one type.
    std::vector<Json> Received() const;
    std::vector<Json> Received(const std::string& type) const;
    // A player as stored; none for an unknown uid.
    std::optional<Player> FindPlayer(const std::string& uid);
    std::vector<RecordedMessage> Recorded();
    // The link is quiet: every message the program's sockets wrote has been read and handled here, every answer
    // has been written (the program reads it at its next frame), and no settings download is being answered.
    // Counts against the process's client sockets, so one program at a time talks to the server. From a true
    // answer to the next call, answers are held back and go out at that call: an answer to a message the program
    // writes during a frame is then always read in the frame after, never in the same one by a race.
    bool Quiet();
    size_t Connections() const { return ws_->Connections(); }

    // --- for handlers (server thread) ---
    DevStore& Store() { return *store_; }
    int64_t Now() const;
    std::optional<LoginAnswer> TakeLoginAnswer();
    bool SilentHeartbeat() const;
    const Json& OperationConfig() const { return conf_; }
    const std::string& OperationConfigHash() const { return confHash_; }
    void BindPlayer(size_t connection, const std::string& uid);
    void Send(size_t connection, const std::string& type, const Json& envelope);
    void Log(const std::string& line) const;

private:
    void OnMessage(const support::ReceivedMessage& message);
    void SendFrame(size_t connection, const std::string& frame);
    void ServeSettingsFile();

    DevServerOptions options_;
    SettingsDocument settings_;
    std::unique_ptr<DevStore> store_;
    std::unique_ptr<DevFrameCodec> codec_;
    std::map<std::string, Handler> handlers_;
    Json conf_;
    std::string confHash_;
    bool stopping_ = false;

    mutable std::mutex handleMutex_;  // the table, the store and the codec: held while a message is handled
    mutable std::mutex mutex_;        // the controls and records, against the server's thread
    std::deque<LoginAnswer> loginAnswers_;
    bool silentHeartbeat_ = false;
    int64_t now_ = 0;
    std::vector<Json> received_;
    std::map<size_t, std::string> players_;  // connection -> uid
    uint64_t sentBase_ = 0;                  // the client sockets' count of messages sent when the server started
    std::optional<std::chrono::steady_clock::time_point> mismatchSince_;
    std::array<uint64_t, 2> lastCounts_{};
    bool holding_ = false;  // answers wait in held_ while the program runs a frame
    std::vector<std::pair<size_t, std::string>> held_;

    std::unique_ptr<support::LoopbackHttpServer> http_;
    // Last, so that it stops (and its thread stops calling in) before the rest goes.
    std::unique_ptr<support::LoopbackWsServer> ws_;
};

// Fills the table with the messages of login, heartbeat, preferences, info, invitations, balances and personal
// data.
void AddBuiltInHandlers(DevServer& server);

}  // namespace devserver
