#pragma once
// Writes the product's constants into the framework's constant holders.

class AppInfoRedirection {
public:
    // In order: the ten framework copies, the package id, the AES key and vector, the two WebSocket addresses,
    // the native method prefix.
    static void RedirectionStaticField();
    static void AppProjectInfo_Redirection();
    static void AppConst_Redirection();
    static void EncryptConst_Redirection();
    static void NetConst_Redirection();
    static void AndroidChannelApi_Redirection();
};
