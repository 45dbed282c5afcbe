#pragma once
// Names of the root engine objects and, beside each, a handle that the creating code fills. "[Manager]",
// "[Dispatcher]" and "[Loader]" are children of "[EngineSingleton]"; the others are roots.
#include <string>

#include "platform/engine/GameObject.h"

class AppObjConst {
public:
    static inline const std::string LauncherGoName = "[Launcher]";
    static inline const std::string EngineEventSystemGoName = "[EngineEventSystem]";
    // The root object of the tweening library.
    static inline const std::string TweenGoName = "[Tween]";
    static inline const std::string ApplicationGoName = "[Application]";
    static inline const std::string PlatformOS = "[PlatformOS]";
    static inline const std::string Channel = "[Channel]";
    static inline const std::string EngineSingletonGoName = "[EngineSingleton]";
    static inline const std::string ManagerGoName = "[Manager]";
    static inline const std::string DispatcherGoName = "[Dispatcher]";
    static inline const std::string LoaderGoName = "[Loader]";
    static inline const std::string WorldSpaceGoName = "[WorldSpace]";
    static inline const std::string CameraGoName = "[Camera]";
    static inline const std::string UIGoName = "[UI]";
    static inline const std::string GamePlayGoName = "[GamePlay]";

    static inline engine::Ref<engine::GameObject> ApplicationGo;
    static inline engine::Ref<engine::GameObject> PlatformOSGo;
    static inline engine::Ref<engine::GameObject> ChannelGo;
    static inline engine::Ref<engine::GameObject> EngineSingletonGo;
    static inline engine::Ref<engine::GameObject> ManagerGo;
    static inline engine::Ref<engine::GameObject> DispatcherGo;
    static inline engine::Ref<engine::GameObject> LoaderGo;
    static inline engine::Ref<engine::GameObject> WorldSpaceGo;
    static inline engine::Ref<engine::GameObject> CameraGo;
    static inline engine::Ref<engine::GameObject> UIGo;
    static inline engine::Ref<engine::GameObject> GamePlayGo;
};
