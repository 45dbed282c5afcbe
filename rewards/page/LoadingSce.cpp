/*
 * Turns the ticks still to come into a percentage for the bar and the text, and loads the level
 * when none is left. Without a global timer nothing is started, so neither happens.
 */
#include "rewards/page/LoadingSce.h"

#include <string>

#include "framework/timer/Timer.h"
#include "framework/timer/TimerUtil.h"
#include "platform/engine/SceneManager.h"

void LoadingSce::Start() {
    Timer* timer = TimerUtil::GlobalTimer();
    if (!timer)
        return;
    // The ticks reach the loader through a weak handle: once it is destroyed they do nothing.
    m_timer = timer->AddRepeatTimer(TickCount, 0.1f, [self = engine::Ref<LoadingSce>(this)](TimerInfo& tick) {
        if (LoadingSce* loader = self.Get())
            loader->OnTick(tick.repeatCount);
    });
}

void LoadingSce::OnDestroy() {
    if (m_timer)
        m_timer->Dispose();
}

void LoadingSce::OnTick(int32_t ticksToCome) {
    if (ticksToCome <= 0)
        engine::SceneManager::LoadScene(LevelScene);
    // Integer division drops the fraction: 34 ticks to come give 1 * 100 / 35 = 2, 33 give 5, and
    // 0 gives 100.
    SetProgress(static_cast<float>((TickCount - ticksToCome) * 100 / TickCount));
}

void LoadingSce::SetProgress(float progress) {
    // The range limits only the bar; the text below changes for other values too.
    if (progress > 0 && progress <= 100) {
        if (canvas::Slider* bar = slider.Get())
            bar->SetValue(progress);
    }
    if (canvas::Text* text = loadText.Get())
        text->SetText("Loading..." + std::to_string(static_cast<int32_t>(progress)));
}
