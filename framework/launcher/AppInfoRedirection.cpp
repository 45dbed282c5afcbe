/*
 * Copies the product's constants from AppProjectInfo into the static holders that other code
 * reads. The five steps are independent of each other, because each reads AppProjectInfo directly
 * and not a copy written by an earlier step. Running them again overwrites the holders with the
 * values of that moment.
 */
#include "framework/launcher/AppInfoRedirection.h"

#include "channel/AndroidChannelCBApi.h"
#include "framework/app/AppConst.h"
#include "framework/launcher/AppProjectInfo.h"
#include "framework/launcher/AppProjectInfo_Frame.h"
#include "server/NetConst.h"
#include "services/codec/EncryptConst.h"

void AppInfoRedirection::RedirectionStaticField() {
    AppProjectInfo_Redirection();
    AppConst_Redirection();
    EncryptConst_Redirection();
    NetConst_Redirection();
    AndroidChannelApi_Redirection();
}

void AppInfoRedirection::AppProjectInfo_Redirection() {
    AppProjectInfo_Frame::AppName = AppProjectInfo::AppName;
    AppProjectInfo_Frame::PackageName = AppProjectInfo::PackageName;
    // The getters called with parentheses read the settings now, and the framework's strings keep
    // that result. A setting changed later does not reach them until this runs again.
    AppProjectInfo_Frame::AESKey = AppProjectInfo::AESKey();
    AppProjectInfo_Frame::AESIVector = AppProjectInfo::AESIVector();
    AppProjectInfo_Frame::WebSocketUrl = AppProjectInfo::WebSocketUrl();
    AppProjectInfo_Frame::WebSocketTestUrl = AppProjectInfo::WebSocketTestUrl();
    AppProjectInfo_Frame::Domain = AppProjectInfo::Domain();
    AppProjectInfo_Frame::SDKApiPrefix = AppProjectInfo::SDKApiPrefix;
    AppProjectInfo_Frame::BuglyAppIDForAndroid = AppProjectInfo::BuglyAppIDForAndroid();
    AppProjectInfo_Frame::BuglyAppIDForiOS = AppProjectInfo::BuglyAppIDForiOS();
}

void AppInfoRedirection::AppConst_Redirection() {
    AppConst::PackageName = AppProjectInfo::PackageName;
}

void AppInfoRedirection::EncryptConst_Redirection() {
    // Uses the same getters as the framework copies, so both holders agree as long as the settings
    // do not change between the steps.
    EncryptConst::AES_Key = AppProjectInfo::AESKey();
    EncryptConst::AES_IVector = AppProjectInfo::AESIVector();
}

void AppInfoRedirection::NetConst_Redirection() {
    NetConst::WebSocketReleaseUrl = AppProjectInfo::WebSocketUrl();
    NetConst::WebSocketTestUrl = AppProjectInfo::WebSocketTestUrl();
}

void AppInfoRedirection::AndroidChannelApi_Redirection() {
    AndroidChannelCBApi::ApiPrefix = AppProjectInfo::SDKApiPrefix;
}
