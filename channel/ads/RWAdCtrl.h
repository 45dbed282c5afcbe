#pragma once
// Keeps the bottom banner in step with the windows: it shows while one of the banner windows opens and hides
// while one closes. Main-menu opens after the first one either open the rate-us window (once a day, until the
// player has rated) or show the game-back interstitial. At game start it hands the login configuration's
// interstitial interval to the channel.
#include <any>
#include <string>
#include <vector>

#include "framework/module/BaseCtrl.h"

class RWAdCtrl : public BaseCtrl {
public:
    // The registered controller; null before it initialises and after it is disposed.
    static RWAdCtrl* Instance() { return s_instance; }

    // The windows whose opening shows the banner and whose closing hides it, by their window names.
    static const std::vector<std::string>& BannerUINames();

    bool firstInterstitial = true;
    // The last window name that passed the main-menu test.
    std::string lastUIName;

    // For a banner window: shows (isShow) or hides the banner; other names change nothing.
    static void ShowBanner(const std::string& name, bool isShow);

    void OnInit() override;
    void OnDispose() override;

protected:
    void DeclareListeners(Listeners& on) override;

private:
    void OnUIOpen(const std::any& param);
    void OnUIClose(const std::any& param);
    void OnGameStart(const std::any& param);
    void OnEnterCoreGame(const std::any& param);
    void OnExitCoreGame(const std::any& param);
    void OnNewDayStart(const std::any& param);
    void ShowMainUIInterstitial();

    static inline RWAdCtrl* s_instance = nullptr;
};
