/*
 * Fills the static constants before the application is initialised, because the framework's copies
 * are empty strings until then and initialisation may already read them.
 */
#include "framework/launcher/AppMain.h"

#include "framework/app/App.h"
#include "framework/app/ProjectApplication.h"
#include "framework/launcher/AppInfoRedirection.h"
#include "framework/launcher/AppRedirection.h"
#include "framework/log/LogUtil.h"
#include "platform/engine/Time.h"

void AppMain::Main() {
    LogUtil::LogFormat("[AppMain]Main Time:{0}", engine::Time::UnscaledTime());
    AppInfoRedirection::RedirectionStaticField();
    AppRedirection::AppConst_Redirection();
    App::InitApplication(ProjectApplication::Instance());
}
