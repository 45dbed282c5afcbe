#pragma once
// Names of the root engine objects and, beside each, a handle that the creating code fills.
#include <string>

#include "platform/engine/GameObject.h"

class AppObjConst {
public:
    static inline const std::string EngineSingletonGoName = "[EngineSingleton]";
    static inline const std::string ManagerGoName = "[Manager]";
    static inline const std::string DispatcherGoName = "[Dispatcher]";
    static inline const std::string LoaderGoName = "[Loader]";

    static inline engine::Ref<engine::GameObject> EngineSingletonGo;
    static inline engine::Ref<engine::GameObject> ManagerGo;
    static inline engine::Ref<engine::GameObject> DispatcherGo;
    static inline engine::Ref<engine::GameObject> LoaderGo;
};
