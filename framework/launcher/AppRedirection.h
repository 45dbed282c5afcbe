#pragma once
// Writes the game's own framework constants.

class AppRedirection {
public:
    static constexpr const char* ConfigInternalVersion = "20200624170446";

    static void RedirectionStaticField();
    // AppConst.ConfigInternalVersion: the version of the configuration tables built into the application.
    static void AppConst_Redirection();
};
