#pragma once
// The application facade: start, restart and quit of the running application, and the requests to the loading,
// wait and tips windows, each one message on AppDispatcher.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Object.h"
#include "services/engine/UserInfo.h"

class FApplication;

class App {
public:
    static inline engine::Ref<FApplication> currApplication;
    // The signed-in player; empty until the login reply sets it.
    static inline std::shared_ptr<::UserInfo> UserInfo;

    // Stores the application, then runs its Init and its Enable.
    static void InitApplication(FApplication* application);
    static void Restart();
    static void Quit();

    static void DisplayLoadingUI();
    // With isDelay the hide follows 0.5 s later; a second delayed call within that time moves it, so two calls
    // give one message.
    static void HideLoadingUI(bool isDelay);
    static void SetLoadingUIInfo(const std::string& info);
    // With isDelay the message follows 1/30 s later; every call gives its own message.
    static void SetLoadingUIProgress(int32_t progress, bool isDelay);
    // Always carries 100.
    static void SetLoadingUIProgressComplete(bool isDelay);
    static void SetLoadingUI(const std::string& info, int32_t progress, bool isDelay);
    static void DisplayWaitTimeUI(float funcTime, std::function<void()> func);
    static void DisplayWaitUI();
    static void HideWaitUI();
    static void ShowTipsUI(const std::string& text);
    static void ShowAffirmUI(const std::string& contentInfo, const std::string& affirmInfo,
                             const std::string& cancelInfo, std::function<void()> affirmFunc,
                             std::function<void()> cancelFunc);
    static void ShowPlatformTipsUI(const std::string& text);

private:
    static void DelayHideLoadingUI();
};
