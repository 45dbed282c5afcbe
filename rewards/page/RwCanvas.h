#pragma once
// The component on the reward layer's scene canvas. Its first start in a run marks the canvas to survive scene
// changes and has the page controller make the page root under it. When that canvas goes (an application
// restart destroys it), the next canvas starts afresh; a second canvas beside a live started one makes nothing.
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"

class RwCanvas : public engine::Behaviour {
public:
    // The canvas made last; reads null once it is destroyed.
    static inline engine::Ref<RwCanvas> Instance;
    static inline bool isStart = false;

    void Init();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Puts the statics back as before the first canvas.
    static void Reset();

private:
    static inline const RwCanvas* s_started = nullptr;
};
