/*
 * Gives each framework event a compile-time number, grouped in blocks with free numbers between
 * them. The ids carry their own type, so an AppMsg id cannot be passed where a CtrlMsg id is
 * expected, and equal numbers in the two spaces do not meet. Within this struct nothing checks for
 * duplicates: a new event needs a number that no other constant here has.
 */
#pragma once
// Ids of the framework events on AppDispatcher.
#include "framework/msg/MsgId.h"

// Only declared, since it serves as a tag that makes MsgId<AppMsgSpace> a type of its own.
struct AppMsgSpace;
using AppMsgId = MsgId<AppMsgSpace>;

// NULL is a macro of the C library, so that constant is spelled NULL_.
struct AppMsg {
    // BASE and NULL_ share the number 0; the events start at 1.
    static constexpr AppMsgId BASE{0};
    static constexpr AppMsgId NULL_{0};

    // Application
    static constexpr AppMsgId App_Quit{1};
    static constexpr AppMsgId App_Focus_False{2};
    static constexpr AppMsgId App_Pause_True{3};

    // Start-up steps
    static constexpr AppMsgId System_AssetsInitComplete{100};
    static constexpr AppMsgId System_PermanentAssetsInitComplete{101};
    static constexpr AppMsgId System_ConfigInitComplete{102};
    static constexpr AppMsgId System_ConfigInitError{103};

    // Common windows
    static constexpr AppMsgId UI_DisplayLoadingUI{200};
    // A separate id from UI_HideWaitUI (207): a listener for one is not called for the other.
    static constexpr AppMsgId UI_HideLoadingUI{201};
    static constexpr AppMsgId UI_SetLoadingUIInfo{202};
    static constexpr AppMsgId UI_SetLoadingUIProgress{203};
    static constexpr AppMsgId UI_LoadingUIProgressComplete{204};
    static constexpr AppMsgId UI_DisplayWaitTimeUI{205};
    static constexpr AppMsgId UI_DisplayWaitUI{206};
    static constexpr AppMsgId UI_HideWaitUI{207};
    static constexpr AppMsgId UI_ShowTipsUI{208};
    static constexpr AppMsgId UI_ShowAffirmUI{209};
    static constexpr AppMsgId UI_ShowPlatformTipsUI{210};

    // Socket server
    static constexpr AppMsgId TcpServer_ConnectNoNetwork{1000};
    static constexpr AppMsgId TcpServer_ConnectStart{1001};
    static constexpr AppMsgId TcpServer_ConnectSucceed{1002};
    static constexpr AppMsgId TcpServer_ConnectFailed{1003};
    static constexpr AppMsgId TcpServer_Disconnect{1004};
    static constexpr AppMsgId TcpServer_Exception{1005};
    static constexpr AppMsgId TcpServer_HeatBeatOverTime{1006};

    // WebSocket server
    static constexpr AppMsgId WebSocketServer_ConnectNoNetwork{1100};
    static constexpr AppMsgId WebSocketServer_ConnectStart{1101};
    static constexpr AppMsgId WebSocketServer_ConnectSucceed{1102};
    static constexpr AppMsgId WebSocketServer_ConnectFailed{1103};
    static constexpr AppMsgId WebSocketServer_Disconnect{1104};
    static constexpr AppMsgId WebSocketServer_Exception{1105};
    static constexpr AppMsgId WebSocketServer_HeatBeatOverTime{1106};
    // This id and the next have no counterpart in the socket block.
    static constexpr AppMsgId WebSocket_PreferencesParseError{1107};
    static constexpr AppMsgId Http_RequestConfiging{1108};

    // Window events
    static constexpr AppMsgId UIEvent_UIOpen{2000};
    static constexpr AppMsgId UIEvent_UIClose{2001};
    static constexpr AppMsgId UIEvent_UIDisplay{2002};
    static constexpr AppMsgId UIEvent_UIHide{2003};
    // The four Before ids precede their plain forms by 4: UIEvent_Click_Before is 2004 and
    // UIEvent_Click is 2008. Keep both groups in the same order to preserve that offset.
    static constexpr AppMsgId UIEvent_Click_Before{2004};
    static constexpr AppMsgId UIEvent_DblClick_Before{2005};
    static constexpr AppMsgId UIEvent_ClickDown_Before{2006};
    static constexpr AppMsgId UIEvent_ClickUp_Before{2007};
    static constexpr AppMsgId UIEvent_Click{2008};
    static constexpr AppMsgId UIEvent_DblClick{2009};
    static constexpr AppMsgId UIEvent_ClickDown{2010};
    static constexpr AppMsgId UIEvent_ClickUp{2011};

    // The order of the lines has no effect, as every constant states its own number: 4000 stands
    // here before 3000.
    static constexpr AppMsgId Scene_Switch{4000};
    static constexpr AppMsgId KeyCode_Home{3000};
    static constexpr AppMsgId KeyCode_Escape{3001};
    static constexpr AppMsgId WorldRaycast_EnableChange{6000};
};
