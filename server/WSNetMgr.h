#pragma once
// The one connection to the game server. Each attempt makes a new WebSocket; its events tell the current socket
// from an older one by identity, and an older socket's late events only close it. Client messages go out as text
// frames on "wss:" addresses and as enciphered binary frames otherwise; received texts are read as the record
// registered for their type and queued on WSNetDispatcher. Connection changes are posted on AppDispatcher.
//
// The registries bind message type names to record types; they are filled at start-up, before Init.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/mgr/BaseMgr.h"
#include "server/WSNetState.h"
#include "server/net/ProtoType.h"
#include "server/proto/BaseJsonProto.h"
#include "server/websocket/WebSocket.h"

class WSNetMgr : public BaseMgr<WSNetMgr> {
public:
    using SendRecorder = std::function<bool(const Tavorin::BaseC2SJsonProto&)>;

    // How long Dispose waits for frames already handed to the socket before it closes.
    static constexpr std::chrono::milliseconds DisposeFlushLimit{1000};

    WSNetMgr();
    ~WSNetMgr() override;

    void Init() override;
    void Dispose() override;

    WSNetState state() const { return m_state; }
    void Setstate(WSNetState value) { m_state = value; }

    bool Connect(std::function<void()> connectSucceedFunc);
    void Close();
    // Needs a completed login.
    bool Send(const Tavorin::BaseC2SJsonProto& msg);
    // The same without the login condition: the login request and the install-referrer report.
    bool ImmediateSend(const Tavorin::BaseC2SJsonProto& msg);
    // Messages handed to the link in this run, counted in the order they go out, and how many of the first of them
    // the server is known to have read: the link keeps their order, so an answer to a message shows that every
    // one before it arrived. A half-open link takes messages that never arrive; what the server has not been seen
    // to read may be lost.
    uint64_t SentCount() const { return sentCount; }
    uint64_t ReadCount() const { return readCount; }
    // An answer came to the message counted `sent`.
    void ConfirmRead(uint64_t sent) { readCount = std::max(readCount, sent); }
    // Queues a locally made server message as if it had been received.
    void ClientSimulationSendServerMsg(const std::shared_ptr<Tavorin::BaseS2CJsonProto>& msg);
    void ReceiveProtoMsg(const std::string* text);

    static bool IsWssUrl(const std::string& url);
    static bool IsAppWssUrl();
    // Protocol logging: in the engine's editor, and whenever the channel type is not NetRelease.
    static bool IsDisplayLog();

    template <typename T>
    void RegisterC2SProtoType(const std::string& protoKey) {
        RegisterC2SProtoType(protoKey, ProtoType::Of<T>());
    }
    template <typename T>
    void RegisterS2CProtoType(const std::string& protoKey) {
        RegisterS2CProtoType(protoKey, ProtoType::Of<T>());
    }
    void RegisterC2SProtoType(const std::string& protoKey, const ProtoType& prtoType);
    void RegisterS2CProtoType(const std::string& protoKey, const ProtoType& prtoType);
    void RegisterC2SProtoLogIgnore(const std::string& msgType);
    void RegisterS2CProtoLogIgnore(const std::string& msgType);

    ProtoTypeDict protoC2STypeDict;
    ProtoTypeDict protoS2CTypeDict;
    std::vector<std::string> c2sProtoLogIgnoreList;
    // Shared with WSNetDispatcher, which reads this very list.
    std::shared_ptr<std::vector<std::string>> s2cProtoLogIgnoreList;

    bool isConnecting = false;
    bool isConnected = false;
    bool isWss = false;
    int32_t maxProtoHandleCount = 10;
    std::shared_ptr<Tavorin::WebSocket> webSocket;
    std::function<void()> connectSucceedFunc;

    // Test seam: when set, it answers every Send in place of the socket.
    SendRecorder sendRecorder;

private:
    void ConnectTo(const std::string& url);
    void OnWebSocketOpen(const std::shared_ptr<Tavorin::WebSocket>& sender);
    void OnWebSocketMessage(const std::shared_ptr<Tavorin::WebSocket>& sender, const std::string& data);
    void OnWebSocketBinary(const std::shared_ptr<Tavorin::WebSocket>& sender, const std::vector<uint8_t>& data);
    void OnWebSocketClosed(const std::shared_ptr<Tavorin::WebSocket>& sender, Tavorin::WebSocketCloseCode code,
                           const std::string& message);
    void OnWebSocketError(const std::shared_ptr<Tavorin::WebSocket>& sender, const std::exception& exception);
    void OnNetworkLost(const std::any& param);
    void Write(const Tavorin::BaseC2SJsonProto& msg, const ProtoType& type);
    bool IsSendLogged(const std::string& type) const;
    void DetachFrom(Tavorin::WebSocket& socket);

    WSNetState m_state = WSNetState::None;
    uint64_t sentCount = 0;
    uint64_t readCount = 0;
    // Every socket this manager listens to, so that none calls it once it is gone.
    std::vector<std::weak_ptr<Tavorin::WebSocket>> attachedSockets;
};
