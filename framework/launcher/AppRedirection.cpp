/*
 * Copies the built-in configuration version into AppConst; the main entry calls
 * AppConst_Redirection directly.
 */
#include "framework/launcher/AppRedirection.h"

#include "framework/app/AppConst.h"

void AppRedirection::RedirectionStaticField() {
    AppConst_Redirection();
}

void AppRedirection::AppConst_Redirection() {
    AppConst::ConfigInternalVersion = ConfigInternalVersion;
}
