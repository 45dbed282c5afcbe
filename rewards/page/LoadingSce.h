#pragma once
// A scene loader: from its start, 35 ticks of the global timer 0.1 s apart move the bar to 2, 5, 8 ... 100; the last
// tick loads the scene "Resources/Scenes/Level".
#include <memory>

#include "framework/timer/TimerInfo.h"
#include "platform/canvas/Slider.h"
#include "platform/canvas/Text.h"
#include "platform/engine/Behaviour.h"

class LoadingSce : public engine::Behaviour {
public:
    LoadingSce() = default;
    // Not copied: a copy would share the listener or timer it keeps.
    LoadingSce(const LoadingSce&) = delete;

    static constexpr int32_t TickCount = 35;
    static constexpr const char* LevelScene = "Resources/Scenes/Level";

    engine::Ref<canvas::Slider> slider;
    engine::Ref<canvas::Text> loadText;

    // 0 < p <= 100 moves the bar; the text reads "Loading..." and p as a whole number.
    void SetProgress(float progress);

    void Start() override;
    void OnDestroy() override;

private:
    void OnTick(int32_t ticksToCome);
    std::shared_ptr<TimerInfo> m_timer;
};
