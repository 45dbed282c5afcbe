/*
 * Numbers the callbacks in blocks starting at 1, 100, 200 and 300. ChannelMsg uses the same id
 * type from 1000 on, so new ids here must stay below that; the compiler would not report a clash.
 */
#pragma once
// Ids of the native-layer callbacks on ChannelDispatcher.
#include "framework/msg/ChannelMsgId.h"

// NULL is a macro of the C library, so that constant is spelled NULL_.
struct ChannelRawMsg {
    static constexpr ChannelMsgId BASE{0};
    static constexpr ChannelMsgId NULL_{0};
    static constexpr ChannelMsgId OnAccountKitMobile{1};
    // ChannelMsg has a constant of this name with the number 1000. Both have the same type, so
    // naming the wrong struct compiles but listens for another id.
    static constexpr ChannelMsgId OnLoginBindToken{2};
    static constexpr ChannelMsgId ShareSuccess{100};
    static constexpr ChannelMsgId NetworkStatusChanged_True{101};
    static constexpr ChannelMsgId NetworkStatusChanged_False{102};
    static constexpr ChannelMsgId SendAdwords{103};
    static constexpr ChannelMsgId OnInterstitialAdClose{200};
    static constexpr ChannelMsgId OnVideoAdLoadStart{201};
    static constexpr ChannelMsgId OnVideoAdLoaded{202};
    static constexpr ChannelMsgId OnVideoAdFaiToLoaded{203};
    static constexpr ChannelMsgId OnVideoAdOpen{204};
    static constexpr ChannelMsgId OnVideoAdClick{205};
    static constexpr ChannelMsgId OnVideoAdRewarded{206};
    static constexpr ChannelMsgId OnVideoAdClosed{207};
    static constexpr ChannelMsgId OnAdEvent{208};
    static constexpr ChannelMsgId OnHandlePurchase{300};
};
