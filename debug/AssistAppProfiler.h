#pragma once
// The frame-rate and memory overlay: a green screen text, refreshed once a second has gathered, with the smoothed
// frame rate and the total and heap memory; an error or an exception logged on any thread turns it red for the
// rest of the run. The log handler only raises a flag under the lock, and the frame step, which takes the same
// lock, paints the text.
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GUIText.h"
#include "platform/engine/Object.h"

class AssistAppProfiler : public engine::Behaviour {
public:
    AssistAppProfiler();

    // Subscribes the log handler at start when set.
    bool allowDebugging = true;
    // The screen text added at start.
    engine::Ref<engine::GUIText> viewText;
    // Frame time gathered since the last refresh, and the time between refreshes.
    float deltaTime = 0;
    float updateTime = 1;
    // The text's offset from the lower left corner of the screen, in pixels.
    float offsetX = 0;
    float offsetY = 0;
    // The screen's height ratio × 20, truncated.
    int32_t fontSize = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Any thread.
    void OnLogHandler(const std::string& condition, const std::string& stackTrace, engine::LogType type);

    // Whole MiB and "M": 1.5 MiB gives "1M".
    static std::string GetSize(int64_t bytes);

private:
    std::mutex m_lock;
    bool m_subscribed = false;
    bool m_isError = false;
};
