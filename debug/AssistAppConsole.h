#pragma once
// The in-app console: one immediate-mode window (id 0, "Console") that lists the warnings, errors and assertions
// of the engine log and shows the memory, system, screen, quality and environment facts. Collapsed it is a
// frame-rate button whose colour tells whether warnings (yellow) or errors (red) were logged; pressing it opens the
// 600 × 360 window with the page buttons.
//
// The log handler runs on whatever thread wrote the line: the entries, the counts and the button colour change
// under one lock, which the drawing step takes too. The buttons' actions on the engine run after the drawing step
// has let go of the lock, so that a line they log can reach the handler.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "debug/DebugType.h"
#include "debug/LogData.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Color.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Gui.h"
#include "platform/engine/Vector.h"

class AssistAppConsole : public engine::GuiBehaviour {
public:
    static constexpr int32_t WindowId = 0;
    static constexpr float CollapsedWidth = 80;
    static constexpr float CollapsedHeight = 46;
    static constexpr float ExpandedWidth = 600;
    static constexpr float ExpandedHeight = 360;
    static constexpr float DragStripHeight = 20;

    // Subscribes the log handler at start when set.
    bool allowDebugging = true;

    void Start() override;
    void OnGUI() override;
    void OnDestroy() override;

    // Any thread. Info lines are ignored.
    void OnLogHandler(const std::string& condition, const std::string& stackTrace, engine::LogType type);
    // "FPS:" and the smoothed frame rate as a whole number.
    std::string GetFPSInfo() const;

    // What the window shows, read under the lock.
    std::vector<LogData> LogInformations() const;
    int32_t CurrentLogIndex() const;
    int32_t WarningLogCount() const;
    int32_t ErrorLogCount() const;
    int32_t FatalLogCount() const;
    engine::Color FpsColor() const;
    DebugType CurrentDebugType() const;
    bool Expansion() const;
    engine::Rect WindowRect() const;

private:
    // Work a button asks of the engine, done once the drawing step has let go of the lock.
    enum class Action { None, UnloadUnusedAssets, CollectGarbage, ToggleFullScreen, QualityDown, QualityUp, Quit };

    void DrawWindow(Action& action);
    void ShrinkGUIWindow();
    void ExpansionGUIWindow(Action& action);
    void DrawLog();
    void DrawMemory(Action& action);
    void DrawSystem();
    void DrawScreen(Action& action);
    void DrawQuality(Action& action);
    void DrawEnvironment(Action& action);
    void ClearLog();
    bool IsShown(const std::string& type) const;
    static void Run(Action action);

    mutable std::mutex m_lock;
    bool m_subscribed = false;

    engine::Color _fpsColor = engine::Color::green();
    DebugType _debugType = DebugType::Log;
    std::vector<LogData> _logInformations;
    int32_t _currentLogIndex = -1;
    int32_t _warningLogCount = 0;
    int32_t _errorLogCount = 0;
    int32_t _fatalLogCount = 0;
    bool _showInfoLog = false;
    bool _showWarningLog = true;
    bool _showErrorLog = true;
    bool _showFatalLog = true;
    engine::Vector2 _scrollLogView;
    engine::Vector2 _scrollCurrentLogView;
    engine::Vector2 _scrollSystemView;
    bool _expansion = false;
    engine::Rect _windowRect{0, 0, CollapsedWidth, CollapsedHeight};
};
