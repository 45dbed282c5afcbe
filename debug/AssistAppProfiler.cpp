/*
 * Shows the overlay's text and turns it red after an error. Start adds the text component to its
 * own object and may subscribe the log handler. From then on the handler and Update share one flag
 * under the lock: the handler raises it, and Update reads it and changes the text.
 */
#include "debug/AssistAppProfiler.h"

#include "debug/FrameRateText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Profiler.h"
#include "platform/engine/Time.h"
#include "platform/runtime/Format.h"
#include "services/camera/ScreenConst.h"

// The cast drops the fraction: a height ratio of 1.28 gives 25.6, so the font size is 25.
AssistAppProfiler::AssistAppProfiler() : fontSize(static_cast<int32_t>(ScreenConst::HeightRatio() * 20)) {}

void AssistAppProfiler::Start() {
    engine::GUIText* text = gameObject()->AddComponent<engine::GUIText>();
    text->color = engine::Color::green();
    text->fontSize = fontSize;
    // The text is raised by its own font size: with both offsets 0 and a font size of 20 it sits
    // at (0, 20).
    text->pixelOffset = {offsetX, offsetY + static_cast<float>(fontSize)};
    viewText = text;
    if (!allowDebugging)
        return;
    engine::Debug::AddLogMessageReceivedThreaded(
        engine::Debug::LogMessageListener::Bind<&AssistAppProfiler::OnLogHandler>(this));
    m_subscribed = true;
}

void AssistAppProfiler::OnDestroy() {
    // Not under the lock: the removal waits for calls in progress, which take it.
    if (!m_subscribed)
        return;
    m_subscribed = false;
    // The listener is bound to the same method and object as in Start, which is how the
    // subscription to remove is matched.
    engine::Debug::RemoveLogMessageReceivedThreaded(
        engine::Debug::LogMessageListener::Bind<&AssistAppProfiler::OnLogHandler>(this));
}

void AssistAppProfiler::OnLogHandler(const std::string&, const std::string&, engine::LogType type) {
    // Warnings, asserts and info lines return here without taking the lock, so they leave the
    // colour alone.
    if (type != engine::LogType::Error && type != engine::LogType::Exception)
        return;
    std::lock_guard lock(m_lock);
    m_isError = true;
}

void AssistAppProfiler::Update() {
    engine::GUIText* text = viewText.Get();
    if (!text)
        return;
    deltaTime += engine::Time::DeltaTime();
    if (deltaTime >= updateTime) {
        text->text = "FPS:" + FrameRateText() + " 总内存" + GetSize(engine::Profiler::GetTotalReservedMemoryLong()) +
                     "-占用" + GetSize(engine::Profiler::GetTotalAllocatedMemoryLong()) + " 堆内存" +
                     GetSize(engine::Profiler::GetMonoHeapSizeLong()) + "-占用" +
                     GetSize(engine::Profiler::GetMonoUsedSizeLong());
        // The time past the limit is dropped, not carried over: with frames of 0.4 s the refresh
        // comes at 1.2 s and counting restarts from 0.
        deltaTime = 0;
    }
    std::lock_guard lock(m_lock);
    if (m_isError)
        text->color = engine::Color::red();
}

std::string AssistAppProfiler::GetSize(int64_t bytes) {
    return runtime::ToString(bytes / 1048576) + "M";
}
