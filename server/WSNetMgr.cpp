/*
 * Runs the client's WebSocket connection and carries JSON messages over it. Connect opens a socket
 * whose events come back to the handlers here; webSocket marks the current one, and events from
 * earlier sockets are recognised by comparing the sender with it. Outgoing messages are encoded
 * through the type registered under their name, while incoming ones are parsed through theirs and
 * passed to the dispatcher, so types must be registered before use. Close ends the current
 * connection, resets the login flag and reports a disconnect if the connection had opened.
 */
#include "server/WSNetMgr.h"

#include <algorithm>
#include <utility>

#include "channel/Channel.h"
#include "framework/app/AppGlobal.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/dispatcher/ChannelDispatcher.h"
#include "framework/log/LogUtil.h"
#include "framework/msg/AppMsg.h"
#include "framework/msg/ChannelRawMsg.h"
#include "platform/engine/Application.h"
#include "platform/runtime/Format.h"
#include "server/NetConst.h"
#include "server/net/ProtoLogText.h"
#include "server/net/WSNetDispatcher.h"
#include "server/proto/JsonEncryptUtil.h"

using Tavorin::BaseC2SJsonProto;
using Tavorin::BaseS2CJsonProto;
using Tavorin::WebSocket;
using Tavorin::WebSocketCloseCode;

namespace {

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

std::string CloseCodeName(WebSocketCloseCode code) {
    switch (code) {
        case WebSocketCloseCode::NotSet:
            return "NotSet";
        case WebSocketCloseCode::Normal:
            return "Normal";
        case WebSocketCloseCode::Away:
            return "Away";
        case WebSocketCloseCode::ProtocolError:
            return "ProtocolError";
        case WebSocketCloseCode::UnsupportedData:
            return "UnsupportedData";
        case WebSocketCloseCode::Undefined:
            return "Undefined";
        case WebSocketCloseCode::NoStatus:
            return "NoStatus";
        case WebSocketCloseCode::Abnormal:
            return "Abnormal";
        case WebSocketCloseCode::InvalidData:
            return "InvalidData";
        case WebSocketCloseCode::PolicyViolation:
            return "PolicyViolation";
        case WebSocketCloseCode::TooBig:
            return "TooBig";
        case WebSocketCloseCode::MandatoryExtension:
            return "MandatoryExtension";
        case WebSocketCloseCode::ServerError:
            return "ServerError";
        case WebSocketCloseCode::TlsHandshakeFailure:
            return "TlsHandshakeFailure";
    }
    // A code outside the named ones is shown as its number.
    return std::to_string(static_cast<int32_t>(code));
}

using NetworkEvent = ChannelDispatcher::OnEvent;

}  // namespace

// The list exists from construction because Init hands its shared pointer to the dispatcher, and
// RegisterS2CProtoLogIgnore adds to it without a null check.
WSNetMgr::WSNetMgr() : s2cProtoLogIgnoreList(std::make_shared<std::vector<std::string>>()) {}

// The handlers are bound to this object, and a socket may outlive it, so they are removed from the
// sockets still alive, including earlier attempts.
WSNetMgr::~WSNetMgr() {
    for (const auto& weak : attachedSockets) {
        if (std::shared_ptr<WebSocket> socket = weak.lock())
            DetachFrom(*socket);
    }
}

void WSNetMgr::Init() {
    BaseMgr<WSNetMgr>::Init();
    if (ChannelDispatcher* channel = ChannelDispatcher::Instance())
        channel->AddPriorityListener(ChannelRawMsg::NetworkStatusChanged_False,
                                     NetworkEvent::Bind<&WSNetMgr::OnNetworkLost>(this));
    if (WSNetDispatcher* dispatcher = WSNetDispatcher::Instance())
        dispatcher->Init(maxProtoHandleCount, s2cProtoLogIgnoreList);
}

void WSNetMgr::Dispose() {
    BaseMgr<WSNetMgr>::Dispose();
    if (ChannelDispatcher::HasInstance())
        ChannelDispatcher::Instance()->RemovePriorityListener(ChannelRawMsg::NetworkStatusChanged_False,
                                                              NetworkEvent::Bind<&WSNetMgr::OnNetworkLost>(this));
    // Preferences and statistics send at disposal; their frames go out before the close frame.
    if (webSocket)
        webSocket->FlushSends(DisposeFlushLimit);
    Close();
}

// Losing the network closes at once, without waiting for the socket to notice.
void WSNetMgr::OnNetworkLost(const std::any&) {
    Close();
}

// True means that an attempt was begun, not that the connection opened; success is reported
// through onConnected and the ConnectSucceed message.
bool WSNetMgr::Connect(std::function<void()> onConnected) {
    const bool netAvailable = NetConst::IsNetAvailable();
    LogUtil::LogFormat("[WSNetMgr]ConnectBefore IsNetAvailable:{0} isConnecting:{1} isConnected:{2}",
                       BoolText(netAvailable), BoolText(isConnecting), BoolText(isConnected));
    if (!netAvailable) {
        Setstate(WSNetState::NoNetwork);
        return false;
    }
    // A running attempt is left alone, and the new callback is dropped, not queued.
    if (isConnecting)
        return false;
    // Reconnecting closes the open connection first, so listeners get the disconnect message
    // before the new attempt starts.
    if (isConnected)
        Close();
    Setstate(WSNetState::None);
    connectSucceedFunc = std::move(onConnected);
    ConnectTo(NetConst::WebSocketUrl);
    return true;
}

void WSNetMgr::ConnectTo(const std::string& url) {
    Setstate(WSNetState::Connecting);
    isConnected = false;
    // Remembered for Write, which chooses between text and binary frames by it.
    isWss = IsWssUrl(url);
    std::shared_ptr<WebSocket> socket;
    try {
        socket = std::make_shared<WebSocket>(url);
    } catch (const std::exception& e) {
        // An address the socket cannot use fails like a connect that never opens.
        LogUtil::LogErrorFormat("[WSNetMgr]Connect: {0} {1}", url, LogUtil::ExceptionText(e));
        Close();
        Setstate(WSNetState::Exception);
        AppDispatcher::Instance().Dispatch(AppMsg::WebSocketServer_Exception);
        return;
    }
    // Set before Connect, because the handlers compare the sender with it; an event arriving
    // earlier would look like one from an abandoned socket.
    webSocket = socket;
    socket->AddOnOpen(Tavorin::WebSocketOpenEventHandler::Bind<&WSNetMgr::OnWebSocketOpen>(this));
    socket->AddOnClose(Tavorin::WebSocketCloseEventHandler::Bind<&WSNetMgr::OnWebSocketClosed>(this));
    socket->AddOnMessage(Tavorin::WebSocketMessageEventHandler::Bind<&WSNetMgr::OnWebSocketMessage>(this));
    socket->AddOnBinary(Tavorin::WebSocketBinaryEventHandler::Bind<&WSNetMgr::OnWebSocketBinary>(this));
    socket->AddOnError(Tavorin::WebSocketErrorEventHandler::Bind<&WSNetMgr::OnWebSocketError>(this));
    // Drops entries whose socket is gone, so repeated reconnects do not make the list grow without
    // end.
    std::erase_if(attachedSockets, [](const std::weak_ptr<WebSocket>& weak) { return weak.expired(); });
    // Stored as a weak pointer, so this record does not keep an old socket alive.
    attachedSockets.push_back(socket);
    // Set before Connect, so an event raised during that call can clear the flag without it being
    // set again afterwards.
    isConnecting = true;
    socket->Connect();
    AppDispatcher::Instance().Dispatch(AppMsg::WebSocketServer_ConnectStart);
    LogUtil::Log("[WSNetMgr]Connect:" + url);
}

// Mirrors the five handlers added in ConnectTo; one added there must be removed here as well, or a
// surviving socket could call a destroyed manager.
void WSNetMgr::DetachFrom(WebSocket& socket) {
    socket.RemoveOnOpen(Tavorin::WebSocketOpenEventHandler::Bind<&WSNetMgr::OnWebSocketOpen>(this));
    socket.RemoveOnClose(Tavorin::WebSocketCloseEventHandler::Bind<&WSNetMgr::OnWebSocketClosed>(this));
    socket.RemoveOnMessage(Tavorin::WebSocketMessageEventHandler::Bind<&WSNetMgr::OnWebSocketMessage>(this));
    socket.RemoveOnBinary(Tavorin::WebSocketBinaryEventHandler::Bind<&WSNetMgr::OnWebSocketBinary>(this));
    socket.RemoveOnError(Tavorin::WebSocketErrorEventHandler::Bind<&WSNetMgr::OnWebSocketError>(this));
}

void WSNetMgr::OnWebSocketOpen(const std::shared_ptr<WebSocket>& sender) {
    if (sender != webSocket) {
        // An attempt that was given up opened late.
        sender->Close();
        return;
    }
    LogUtil::Log("[WSNetMgr]OnWebSocketOpen");
    Setstate(WSNetState::Connected);
    // The flags change before the callback runs, so the callback can already use ImmediateSend.
    // Send still refuses until the login flag is true.
    isConnecting = false;
    isConnected = true;
    if (connectSucceedFunc) {
        // Moved out and cleared before the call, so it runs once, and a callback that starts
        // another Connect does not have its newly stored function wiped. The explicit null is
        // needed because a moved-from std::function has an unspecified state.
        std::function<void()> onConnected = std::move(connectSucceedFunc);
        connectSucceedFunc = nullptr;
        onConnected();
    }
    AppDispatcher::Instance().Dispatch(AppMsg::WebSocketServer_ConnectSucceed);
}

void WSNetMgr::OnWebSocketMessage(const std::shared_ptr<WebSocket>& sender, const std::string& data) {
    // Late data from an earlier socket is dropped, so it cannot mix with the current session.
    if (sender != webSocket)
        return;
    ReceiveProtoMsg(&data);
}

void WSNetMgr::OnWebSocketBinary(const std::shared_ptr<WebSocket>& sender, const std::vector<uint8_t>& data) {
    if (sender != webSocket)
        return;
    // After decryption, binary frames take the same path as text messages.
    const std::string text = Tavorin::JsonEncryptUtil::DecryptJsonProto(data);
    ReceiveProtoMsg(&text);
}

void WSNetMgr::OnWebSocketClosed(const std::shared_ptr<WebSocket>& sender, WebSocketCloseCode code,
                                 const std::string& message) {
    if (sender == webSocket) {
        LogUtil::LogFormat("[WSNetMgr]OnWebSocketClosed code:{0} message:{1}", CloseCodeName(code), message);
        Close();
        return;
    }
    LogUtil::LogFormat(
        "[WSNetMgr]LastWebSocket OnWebSocketClosed warning:Received the last socket close! code:{0}  "
        "message:{1}",
        CloseCodeName(code), message);
    // Closing an earlier socket leaves the state, the login flag and the current connection
    // untouched.
    sender->Close();
}

void WSNetMgr::OnWebSocketError(const std::shared_ptr<WebSocket>& sender, const std::exception& exception) {
    if (sender == webSocket) {
        LogUtil::LogFormat("[WSNetMgr]OnWebSocketError\n{0}", LogUtil::ExceptionText(exception));
        Close();
        // Close sets the state to Closed, so Exception must be set after it or it would be
        // overwritten.
        Setstate(WSNetState::Exception);
        AppDispatcher::Instance().Dispatch(AppMsg::WebSocketServer_Exception);
        return;
    }
    LogUtil::LogFormat("[WSNetMgr]LastWebSocket OnWebSocketError\n{0}", LogUtil::ExceptionText(exception));
    sender->Close();
}

void WSNetMgr::Close() {
    // Without a current socket nothing changes and no message is sent, so repeated calls are
    // allowed.
    if (!webSocket)
        return;
    LogUtil::Log("[WSNetMgr]Close");
    // Read before the flags are cleared, since it decides on the disconnect message: an attempt
    // closed before opening has false here and sends none.
    const bool wasConnected = isConnected;
    isConnecting = false;
    isConnected = false;
    Setstate(WSNetState::Closed);
    AppGlobal::IsLoginSucceed = false;
    // The member is emptied before the socket is closed, so a close event raised by that call
    // counts as one from an old socket and does not run this method again. The local pointer keeps
    // the socket alive meanwhile.
    std::shared_ptr<WebSocket> socket = std::move(webSocket);
    webSocket.reset();
    socket->Close();
    // Sent last, so a listener that reconnects at once finds the flags and the socket already
    // reset.
    if (wasConnected)
        AppDispatcher::Instance().Dispatch(AppMsg::WebSocketServer_Disconnect);
}

bool WSNetMgr::IsSendLogged(const std::string& type) const {
    return IsDisplayLog() &&
           std::find(c2sProtoLogIgnoreList.begin(), c2sProtoLogIgnoreList.end(), type) == c2sProtoLogIgnoreList.end();
}

// Callers must have checked that webSocket is set. A secure address gets the plain text form,
// others the binary frame. The count rises after the send call, so an exception leaves it
// unchanged.
void WSNetMgr::Write(const BaseC2SJsonProto& msg, const ProtoType& type) {
    if (isWss)
        webSocket->Send(type.text(msg));
    else
        webSocket->Send(type.frame(msg));
    ++sentCount;
}

bool WSNetMgr::Send(const BaseC2SJsonProto& msg) {
    // An installed recorder replaces the whole send path, so connection, login and registration
    // are not checked; the count rises only if it returns true.
    if (sendRecorder) {
        const bool sent = sendRecorder(msg);
        sentCount += sent ? 1 : 0;
        return sent;
    }
    try {
        // Needs an open socket, an available network and a completed login; otherwise the message
        // is refused, not queued.
        const bool canSend = webSocket && isConnected && NetConst::IsNetAvailable() && AppGlobal::IsLoginSucceed;
        if (!canSend) {
            if (IsSendLogged(msg.type))
                LogUtil::LogFormat("[WSNetMgr]Can't Send Request: {0} ", msg.type);
            return false;
        }
        const ProtoType* type = protoC2STypeDict.Find(msg.type);
        if (!type) {
            LogUtil::LogErrorFormat("[WSNetMgr]SendRequest: {0} No Registered Message", msg.type);
            return false;
        }
        Write(msg, *type);
        if (IsSendLogged(msg.type))
            LogUtil::LogFormat("[WSNetMgr]SendRequest: {0}", ProtoLogText::Of(type->document(msg)));
        return true;
    } catch (const std::exception& e) {
        LogUtil::LogErrorFormat("[WSNetMgr]SendRequest: {0} Exception: {1}", msg.type, LogUtil::ExceptionText(e));
        return false;
    }
}

// Follows Send's encoding path but does not ask for a login, so it suits messages that must go out
// before one. It also bypasses sendRecorder.
bool WSNetMgr::ImmediateSend(const BaseC2SJsonProto& msg) {
    try {
        // Asked once, so the logged value is the one that decided.
        const bool netAvailable = NetConst::IsNetAvailable();
        if (!(webSocket && isConnected && netAvailable)) {
            if (IsSendLogged(msg.type))
                LogUtil::LogFormat(
                    "[WSNetMgr]Can't ImmediateSendRequest: {0} | Param: webSocket != null:{1} "
                    "isConnected:{2} NetConst.IsNetAvailable:{3}",
                    msg.type, BoolText(webSocket != nullptr), BoolText(isConnected), BoolText(netAvailable));
            return false;
        }
        const ProtoType* type = protoC2STypeDict.Find(msg.type);
        if (!type) {
            LogUtil::LogErrorFormat("[WSNetMgr]ImmediateSendRequest: {0} No Registered Message", msg.type);
            return false;
        }
        Write(msg, *type);
        if (IsSendLogged(msg.type))
            LogUtil::LogFormat("[WSNetMgr]ImmediateSendRequest: {0}", ProtoLogText::Of(type->document(msg)));
        return true;
    } catch (const std::exception& e) {
        LogUtil::LogErrorFormat("[WSNetMgr]ImmediateSendRequest {0} Exception: {1}", msg.type,
                                LogUtil::ExceptionText(e));
        return false;
    }
}

// Passes a ready message object straight to the dispatcher, without parsing, a type lookup or
// attaching JSON text.
void WSNetMgr::ClientSimulationSendServerMsg(const std::shared_ptr<BaseS2CJsonProto>& msg) {
    if (WSNetDispatcher* dispatcher = WSNetDispatcher::Instance())
        dispatcher->Dispatch(msg);
}

void WSNetMgr::ReceiveProtoMsg(const std::string* text) {
    if (!text)
        return;
    // Declared outside the try block so the error log can name the type; it is still empty if
    // parsing failed before the type was read.
    std::string type;
    try {
        const Json document = SerializeUtil::Parse(*text);
        // The document is read twice: first as the base message to learn its type, then by the
        // parser registered for that type.
        type = SerializeUtil::FromDocument<BaseS2CJsonProto>(document).type;
        const ProtoType* registered = protoS2CTypeDict.Find(type);
        if (!registered) {
            LogUtil::LogWarningFormat("[WSNetMgr]OnReceiveResponse: {0} No Registered Message, Json:\n{1}", type,
                                      ProtoLogText::OfRaw(*text));
            return;
        }
        auto msg = std::dynamic_pointer_cast<BaseS2CJsonProto>(registered->parse(document));
        // A type registered with a class of another kind gives null in the cast; throwing sends it
        // through the same error handling as broken JSON.
        if (!msg)
            throw runtime::InvalidCastException("[WSNetMgr]" + type + " is not registered as a server message");
        // The raw text is attached before dispatch, so handlers can read it from the message.
        msg->SetJson(*text);
        if (WSNetDispatcher* dispatcher = WSNetDispatcher::Instance())
            dispatcher->Dispatch(msg);
    } catch (const std::exception& e) {
        // Before the game has started, a failure also changes the state and notifies listeners;
        // afterwards it is just logged. Exceptions thrown out of Dispatch land here too.
        if (!AppGlobal::IsGameStart) {
            Setstate(WSNetState::PreferencesParseError);
            AppDispatcher::Instance().Dispatch(AppMsg::WebSocket_PreferencesParseError);
        }
        LogUtil::LogErrorFormat("[WSNetMgr]OnReceiveResponse: {0} Exception: {1} Json:\n{2}", type,
                                LogUtil::ExceptionText(e), ProtoLogText::OfRaw(*text));
    }
}

bool WSNetMgr::IsWssUrl(const std::string& url) {
    return url.starts_with("wss:");
}

bool WSNetMgr::IsAppWssUrl() {
    return IsWssUrl(NetConst::WebSocketUrl);
}

// Message logs appear in the editor on every channel, and elsewhere on channels other than
// NetRelease.
bool WSNetMgr::IsDisplayLog() {
    return engine::Application::isEditor() || Channel::CurrType != ChannelType::NetRelease;
}

void WSNetMgr::RegisterC2SProtoType(const std::string& protoKey, const ProtoType& prtoType) {
    protoC2STypeDict.Register(protoKey, prtoType);
}

void WSNetMgr::RegisterS2CProtoType(const std::string& protoKey, const ProtoType& prtoType) {
    protoS2CTypeDict.Register(protoKey, prtoType);
}

void WSNetMgr::RegisterC2SProtoLogIgnore(const std::string& msgType) {
    // Repeated registration leaves a single entry, which keeps the linear search in IsSendLogged
    // short.
    if (std::find(c2sProtoLogIgnoreList.begin(), c2sProtoLogIgnoreList.end(), msgType) == c2sProtoLogIgnoreList.end())
        c2sProtoLogIgnoreList.push_back(msgType);
}

void WSNetMgr::RegisterS2CProtoLogIgnore(const std::string& msgType) {
    // Changes the shared list in place; replacing the pointer would leave the dispatcher with the
    // list it was given in Init.
    auto& list = *s2cProtoLogIgnoreList;
    if (std::find(list.begin(), list.end(), msgType) == list.end())
        list.push_back(msgType);
}
