#pragma once
// The game's application object on "[Application]": the start-up order of Enable, the first-start flag and the
// two display modes kept in the preference store.
#include <cstdint>

#include "framework/app/FApplication.h"

class ProjectApplication : public FApplication {
public:
    // Creates "[Application]" with the component on first use; null once the application is quitting and the
    // component is gone.
    static ProjectApplication* Instance();

    // True when this is the first start after installation; decided in Init for the whole process.
    bool isNewInstall = false;

    void Init() override;
    void Enable() override;

    void InitDefine();
    void InitAppSetting();
    void InitSettingMode();
    // Hooks for settings before the engine settings and for the engine profiler; this game uses neither.
    void InitPreSetting();
    void InitProfilerSetting();
    void InitHDMode();
    void InitHFRMode();
    void InitPlugin();
    void StartUpMgr();
    void AfterInitDefine();
    void StartUpGameMain();

    bool IsHDMode() const { return isHDMode; }
    // Stores the mode in "Application_isHDMode" and applies it.
    void SetIsHDMode(bool value);
    bool IsHFRMode() const { return isHFRMode; }
    // Stores the mode in "Application_isHFRMode" and applies it.
    void SetIsHFRMode(bool value);

    // The render size: with the mode on, 0.85 of the screen only when the screen is wider than 1080 and taller
    // than 1920 pixels, else the screen size unchanged; with the mode off, always 0.85 of the screen.
    void SetHighDefinitionMode(bool isHDMode);
    // 60 frames per second when on, 30 when off.
    void SetHighFrameRateMode(bool isHFRMode);
    // Applies the size (truncated to whole pixels) at the end of the frame with every camera off, and turns the
    // cameras on again at the end of the next frame.
    void SetScreenResolution(float width, float height, bool isFullScreen);

    void OnDestroy() override;

    static constexpr const char* IsNewInstallKey = "isNewInstall";
    static constexpr const char* HDModeKey = "Application_isHDMode";
    static constexpr const char* HFRModeKey = "Application_isHFRMode";

private:
    engine::Routine ScreenResolutionRoutine(float width, float height, bool isFullScreen);

    static inline ProjectApplication* m_instance = nullptr;

    bool isHDMode = true;
    bool isHFRMode = true;
};
