/*
 * Forwards requests to the running application and turns window requests into dispatcher messages.
 * The application is held as an engine reference, so restart and quit do nothing once it is gone.
 * Window requests go out at once through Post, or later through After, and the payload's type is
 * part of each message's contract with its listener.
 */
#include "framework/app/App.h"

#include <any>
#include <memory>

#include "framework/app/AffirmActionClass.h"
#include "framework/app/AppConst.h"
#include "framework/app/FApplication.h"
#include "framework/app/WaitTimeActionClass.h"
#include "framework/dispatcher/AppDispatcher.h"
#include "framework/timer/TimerUtil.h"
#include "platform/runtime/Exceptions.h"

namespace {

// The loading bar is full.
constexpr int32_t kProgressComplete = 100;

// Without a payload the listener gets an empty std::any. A std::any cast must name the exact type
// that was stored, so changing a payload here means changing its listeners too.
void Post(AppMsgId msg, const std::any& payload = std::any()) {
    AppDispatcher::Instance().Dispatch(msg, payload);
}

// Runs the action on the global simple timer after `delay`; nothing once the timer is gone (the application is
// quitting).
void After(float delay, const SimpleTimer::Action& action) {
    if (SimpleTimer* timer = TimerUtil::GlobalSimpleTimer())
        timer->AddTimer(delay, action);
}

}  // namespace

void App::InitApplication(FApplication* application) {
    // The check comes before the assignment, so a failed call leaves the earlier application in
    // place.
    if (!application)
        throw runtime::NullReferenceException("[App]InitApplication: the application is quitting");
    // Stored before Init, so code that runs during Init and Enable can already reach the
    // application through App.
    currApplication = application;
    application->Init();
    application->Enable();
}

void App::Restart() {
    if (FApplication* application = currApplication.Get())
        application->Restart();
}

void App::Quit() {
    if (FApplication* application = currApplication.Get())
        application->Quit();
}

void App::DisplayLoadingUI() {
    Post(AppMsg::UI_DisplayLoadingUI);
}

void App::HideLoadingUI(bool isDelay) {
    // A named function, not a lambda, is passed here, so that the timer can recognise a repeated
    // request and move the pending one.
    if (isDelay)
        After(AppConst::LoadingCompleteDelayTime, SimpleTimer::Action::Function<&App::DelayHideLoadingUI>());
    else
        Post(AppMsg::UI_HideLoadingUI);
}

void App::DelayHideLoadingUI() {
    Post(AppMsg::UI_HideLoadingUI);
}

void App::SetLoadingUIInfo(const std::string& info) {
    Post(AppMsg::UI_SetLoadingUIInfo, info);
}

void App::SetLoadingUIProgress(int32_t progress, bool isDelay) {
    // The progress is captured by value, so each pending message keeps its own number: delayed
    // calls with 30 and 60 deliver both.
    if (isDelay)
        After(AppConst::LoadingDelayTime,
              SimpleTimer::Action::Lambda(nullptr, [progress] { Post(AppMsg::UI_SetLoadingUIProgress, progress); }));
    else
        Post(AppMsg::UI_SetLoadingUIProgress, progress);
}

void App::SetLoadingUIProgressComplete(bool isDelay) {
    if (isDelay)
        After(AppConst::LoadingDelayTime, SimpleTimer::Action::Lambda(nullptr, [] {
                  Post(AppMsg::UI_LoadingUIProgressComplete, kProgressComplete);
              }));
    else
        Post(AppMsg::UI_LoadingUIProgressComplete, kProgressComplete);
}

void App::SetLoadingUI(const std::string& info, int32_t progress, bool isDelay) {
    // The text goes out at once even with isDelay, which holds back just the progress; a delayed
    // call therefore shows the new text beside the old progress for a moment.
    SetLoadingUIInfo(info);
    SetLoadingUIProgress(progress, isDelay);
}

void App::DisplayWaitTimeUI(float funcTime, std::function<void()> func) {
    // The payload is a shared pointer, so the listener must cast to
    // std::shared_ptr<WaitTimeActionClass>, not to the class. Copies of the std::any share the one
    // object and its action.
    Post(AppMsg::UI_DisplayWaitTimeUI, std::make_shared<WaitTimeActionClass>(funcTime, std::move(func)));
}

void App::DisplayWaitUI() {
    Post(AppMsg::UI_DisplayWaitUI);
}

void App::HideWaitUI() {
    Post(AppMsg::UI_HideWaitUI);
}

void App::ShowTipsUI(const std::string& text) {
    Post(AppMsg::UI_ShowTipsUI, text);
}

void App::ShowAffirmUI(const std::string& contentInfo, const std::string& affirmInfo, const std::string& cancelInfo,
                       std::function<void()> affirmFunc, std::function<void()> cancelFunc) {
    auto data = std::make_shared<AffirmActionClass>();
    data->contentInfo = contentInfo;
    data->affirmInfo = affirmInfo;
    data->cancelInfo = cancelInfo;
    // The actions are moved into the record; calling them, and checking for an empty one, is left
    // to the listener.
    data->affirmFunc = std::move(affirmFunc);
    data->cancelFunc = std::move(cancelFunc);
    Post(AppMsg::UI_ShowAffirmUI, data);
}

void App::ShowPlatformTipsUI(const std::string& text) {
    Post(AppMsg::UI_ShowPlatformTipsUI, text);
}
