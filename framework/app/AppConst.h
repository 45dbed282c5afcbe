#pragma once
// Framework constants and switches. The variables start at the values the program is built with; start-up
// writes the product's values into some of them (the package id, the configuration version) and the version
// facts into others (AfterInit).
#include <cstdint>
#include <string>
#include <vector>

#include "framework/launcher/AppProjectInfo_Frame.h"
#include "platform/engine/Debug.h"
#include "platform/native/AndroidPlayer.h"
#include "platform/runtime/DateTime.h"
#include "services/version/ChannelType.h"

class AppConst {
public:
    static constexpr const char* FrameVersion = "3.0.0";
    static constexpr const char* CommonModuleVersion = "3.0.0";
    static constexpr bool IsResourcesMode_Default = true;
    static constexpr bool IsSyncLoadMode_Default = false;
    static constexpr bool IsDevelopmentBuild = false;
    static constexpr bool IsShowNetDebugLog = false;
    static constexpr bool IsShowNetProtoDebugLog = true;
    // The engine log filter: 7 lets every kind of line through.
    static constexpr engine::LogType EnabledFilterLogType = static_cast<engine::LogType>(7);
    static constexpr bool IsRunInBG = true;
    // Never sleep.
    static constexpr int32_t SleepTimeoutMode = -1;
    static constexpr int32_t AntiAliasing = 0;
    static constexpr int32_t FrameRate = 30;
    static constexpr int32_t HighFrameRate = 60;
    static constexpr int32_t LowFrameRate = 30;
    static constexpr float HDHighViewScale = 1.0f;
    static constexpr float HDViewScale = 0.85f;
    static constexpr float PixelsPerUnit = 100;
    static constexpr float PPU = 100;
    static constexpr float FrameRate30Timestep = 1.0f / 30;
    static constexpr const char* ABExtName = ".bytes";

    // The product's package id: the framework's copy (empty until the start-up chain runs), then the product's
    // value written by the chain.
    static inline std::string PackageName = AppProjectInfo_Frame::PackageName;
    // Whether this is a debug version: true until the platform channel is installed, then the channel's answer.
    // Debug log files are written while it is set.
    static inline bool IsDebugVersion = true;
    static inline std::string ConfigHash;
    // The version of the configuration tables built into the application, written by the start-up chain.
    static inline std::string ConfigInternalVersion;
    // The configuration version the server announces at login.
    static inline std::string ConfigServerVersion;
    static inline bool IsDevelopMode = true;
    static inline bool IsDebugMode = true;
    static inline bool IsHotUpdateMode = false;
    static inline bool IsEnabledEngineProfiler = false;
    static inline bool IsEnableGUI = false;
    static inline bool IsEnableAssistAppProfiler = false;
    static inline bool IsEnableAssistAppConsole = false;
    static inline bool IsEnabledEngineDebugLog = true;
    // Whether info logging is on.
    static inline bool IsEnabledDebugLog = true;
    // 1 / the engine's target frame rate, kept by UpdateFrameRate.
    static inline float FrameRateTimestep = 0;
    static inline bool HasAssetPackage = true;
    static inline std::string AndroidSDKClassName = native::AndroidPlayer::ClassName;
    static inline int32_t TestVerCode = 1;
    static inline bool IsMultiLanguage = true;
    static inline std::string InternalLanguage = "en";
    static inline std::string DefaultLanguage = "en";
    static inline bool IsNeedPromptAppUpdate = true;
    static inline float ShowLoadingSplashPageTime = 0.5f;
    static inline bool IsLoadingDelay = true;
    static inline float LoadingDelayTime = 1.0f / 30;
    static inline float LoadingCompleteDelayTime = 0.5f;
    static inline float GameStartReadyDelayTime = 0.5f;
    static inline int32_t LogsViewerShowNum_Debug = 10;
    static inline int32_t LogsViewerShowNum_Release = 50;
    static inline bool IsReleaseApp = false;
    static inline ::ChannelType ChannelType = ::ChannelType::LocalDebug;
    static inline std::vector<std::string> AppVersions;
    static inline std::vector<std::string> DefaultAssetVersions = {"0", "0", "0"};
    static inline std::vector<std::string> LocalAssetVersions = DefaultAssetVersions;
    static inline std::vector<std::string> ServerAssetVersions = DefaultAssetVersions;
    static inline runtime::DateTime LaunchDateTime;

    // The engine's application version text.
    static std::string PackageVersion();

    // The build's modes: development on, hot update off, debug on (the same in the editor and on devices).
    static void Init();
    // Copies the version facts (release flag, channel type, version parts) from the version manager.
    static void AfterInit();
    // FrameRateTimestep = 1 / the engine's current target frame rate.
    static void UpdateFrameRate();
};
