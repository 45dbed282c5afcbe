#pragma once
// The scene manager's entry points used by the application's start-up: the first entry into the main scene and
// the switch back to it after a restart. No scene is registered yet, so a request is recorded and, for a switch,
// logged.
#include <any>
#include <cstdint>
#include <vector>

#include "framework/mgr/BaseMgr.h"

class SceneMgr : public BaseMgr<SceneMgr> {
public:
    static constexpr int32_t DefaultMainSceneIdx = 0;

    struct Request {
        bool isInitial;
        int32_t sceneIdx;
        std::any param;
    };

    // The first entry, always into scene 0; with no scene registered it returns without a word.
    void InitialMain(const std::any& param);
    // Logs "[SceneMgr]Switch Scene To {0} Idx" with the index.
    void SwitchScene(int32_t sceneIdx, const std::any& param);

    // The requests made of this manager, in order.
    const std::vector<Request>& Requests() const { return requests; }

private:
    std::vector<Request> requests;
};
