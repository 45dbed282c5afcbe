#pragma once
// The engine's player on the Android side: the class whose static field holds the activity the application
// runs in.
namespace native {

struct AndroidPlayer {
    static constexpr const char* ClassName = "engine.PlayerActivity";
    static constexpr const char* CurrentActivityField = "currentActivity";
};

}  // namespace native
