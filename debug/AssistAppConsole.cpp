/*
 * Collects warnings, errors and failed asserts from the engine log and shows them in a draggable
 * debug window, next to pages on memory, system, screen, quality and build. The window shrinks to
 * a single frame-rate button whose colour tells the worst of the warnings and errors so far.
 * OnLogHandler may run on any thread that logs, so the entries, counts, colour and window state
 * are shared under m_lock. Page buttons that act on the engine only note an Action while the
 * window is drawn, and OnGUI runs it once the lock is released.
 */
#include "debug/AssistAppConsole.h"

#include "debug/FrameRateText.h"
#include "platform/engine/Application.h"
#include "platform/engine/GC.h"
#include "platform/engine/Profiler.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SystemInfo.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"

namespace {

using engine::GuiLayout;
using engine::GuiOptions;

constexpr int64_t kBytesPerMB = 1048576;
constexpr GuiOptions kRowHeight{0, 30};

// Integer division drops the remainder: 1,572,864 bytes reads "1MB", and anything under 1,048,576
// reads "0MB".
std::string MB(int64_t bytes) {
    return runtime::ToString(bytes / kBytesPerMB) + "MB";
}

// Compares with the texts that OnLogHandler stores, so a renamed type there would turn its rows
// white.
engine::Color RowColor(const std::string& type) {
    if (type == "Fatal" || type == "Error")
        return engine::Color::red();
    if (type == "Warning")
        return engine::Color::yellow();
    return engine::Color::white();
}

}  // namespace

void AssistAppConsole::Start() {
    // Read once here but at every step in OnGUI: switching it on after the start shows the window
    // without collecting any log lines.
    if (!allowDebugging)
        return;
    engine::Debug::AddLogMessageReceivedThreaded(
        engine::Debug::LogMessageListener::Bind<&AssistAppConsole::OnLogHandler>(this));
    // Remembered so that OnDestroy removes the listener only if it was added, whatever
    // allowDebugging says by then.
    m_subscribed = true;
}

void AssistAppConsole::OnDestroy() {
    // Not under the lock: the removal waits for calls in progress, which take it.
    if (!m_subscribed)
        return;
    m_subscribed = false;
    // Binds the same method and object as Start did, which is what identifies the listener to
    // remove.
    engine::Debug::RemoveLogMessageReceivedThreaded(
        engine::Debug::LogMessageListener::Bind<&AssistAppConsole::OnLogHandler>(this));
}

void AssistAppConsole::OnLogHandler(const std::string& condition, const std::string& stackTrace, engine::LogType type) {
    // Plain info lines are dropped before any work is done, so they are neither stored nor
    // counted.
    if (type == engine::LogType::Log)
        return;
    // Whatever is neither an assert nor a warning ends up as "Error". These texts are also the
    // keys that RowColor and IsShown test.
    const char* typeText = type == engine::LogType::Assert    ? "Fatal"
                           : type == engine::LogType::Warning ? "Warning"
                                                              : "Error";
    // Built before the lock is taken, so that formatting the time and copying the texts doesn't
    // hold up the window or other logging threads.
    LogData entry{runtime::DateTime::Now().ToString("HH:mm:ss"), typeText, condition, stackTrace};
    std::lock_guard lock(m_lock);
    if (type == engine::LogType::Assert)
        _fatalLogCount++;
    else if (type == engine::LogType::Warning)
        _warningLogCount++;
    else
        _errorLogCount++;
    // Entries are only ever appended, so _currentLogIndex keeps pointing at the same entry as new
    // ones arrive.
    _logInformations.push_back(std::move(entry));
    // The order matters: errors are tested last so that red wins. With one error stored, a further
    // warning sets yellow and then red again, all under one lock, so no reader sees the yellow.
    if (_warningLogCount > 0)
        _fpsColor = engine::Color::yellow();
    if (_errorLogCount > 0)
        _fpsColor = engine::Color::red();
}

std::string AssistAppConsole::GetFPSInfo() const {
    return runtime::Format("FPS:{0}", FrameRateText());
}

void AssistAppConsole::OnGUI() {
    if (!allowDebugging)
        return;
    Action action = Action::None;
    {
        // Held for the whole drawing, so the list can't grow while DrawLog walks it. Drawing code
        // must not log a warning or an error itself, since OnLogHandler would ask for this same
        // lock on the same thread.
        std::lock_guard lock(m_lock);
        // The window's buttons may resize it while it is drawn; the step's drag moves it.
        const engine::Rect placed = engine::Gui::Window(
            WindowId, _windowRect, [&](int32_t) { DrawWindow(action); }, "Console");
        _windowRect.x = placed.x;
        _windowRect.y = placed.y;
    }
    // Outside the lock because these engine calls may log, and OnLogHandler then needs the lock.
    Run(action);
}

void AssistAppConsole::DrawWindow(Action& action) {
    // The width of 10000 is far more than the window's, so the whole top strip can be dragged.
    // Only that strip is given, which leaves the controls below it free to take clicks.
    engine::Gui::DragWindow({0, 0, 10000, DragStripHeight});
    if (_expansion)
        ExpansionGUIWindow(action);
    else
        ShrinkGUIWindow();
}

void AssistAppConsole::ShrinkGUIWindow() {
    engine::Gui::SetContentColor(_fpsColor);
    if (GuiLayout::Button(GetFPSInfo(), {60, 20})) {
        // Takes effect at the next step: DrawWindow has already chosen the small layout for this
        // one.
        _expansion = true;
        _windowRect.width = ExpandedWidth;
        _windowRect.height = ExpandedHeight;
    }
    // The content colour stays set until it is changed, so it is put back to white for whatever is
    // drawn next.
    engine::Gui::SetContentColor(engine::Color::white());
}

void AssistAppConsole::ExpansionGUIWindow(Action& action) {
    GuiLayout::BeginHorizontal();
    engine::Gui::SetContentColor(_fpsColor);
    if (GuiLayout::Button(GetFPSInfo(), kRowHeight)) {
        // The rest of the large layout is still drawn in this step; DrawWindow picks the small one
        // from the next step on.
        _expansion = false;
        _windowRect.width = CollapsedWidth;
        _windowRect.height = CollapsedHeight;
    }
    engine::Gui::SetContentColor(engine::Color::white());
    // Pairs each button with its page, in the order drawn. A new page needs a row here and a case
    // in the switch below.
    static constexpr struct {
        const char* title;
        DebugType type;
    } kPages[] = {{"Log", DebugType::Log},         {"Memory", DebugType::Memory},
                  {"System", DebugType::System},   {"Screen", DebugType::Screen},
                  {"Quality", DebugType::Quality}, {"Environment", DebugType::Environment}};
    for (const auto& page : kPages) {
        // Set before the switch, so a click already changes the page drawn in this step.
        if (GuiLayout::Button(page.title, kRowHeight))
            _debugType = page.type;
    }
    GuiLayout::EndHorizontal();
    switch (_debugType) {
        case DebugType::Log:
            DrawLog();
            break;
        case DebugType::Memory:
            DrawMemory(action);
            break;
        case DebugType::System:
            DrawSystem();
            break;
        case DebugType::Screen:
            DrawScreen(action);
            break;
        case DebugType::Quality:
            DrawQuality(action);
            break;
        case DebugType::Environment:
            DrawEnvironment(action);
            break;
    }
}

// Maps an entry's type text to the toggle that filters it; a text other than these three follows
// _showInfoLog.
bool AssistAppConsole::IsShown(const std::string& type) const {
    if (type == "Fatal")
        return _showFatalLog;
    if (type == "Error")
        return _showErrorLog;
    if (type == "Warning")
        return _showWarningLog;
    return _showInfoLog;
}

void AssistAppConsole::DrawLog() {
    GuiLayout::BeginHorizontal();
    // The counts cover all entries since the last clear, including those a switched-off toggle
    // hides.
    _showWarningLog = GuiLayout::Toggle(_showWarningLog, "Warning [" + runtime::ToString(_warningLogCount) + "]");
    _showErrorLog = GuiLayout::Toggle(_showErrorLog, "Error [" + runtime::ToString(_errorLogCount) + "]");
    _showFatalLog = GuiLayout::Toggle(_showFatalLog, "Fatal [" + runtime::ToString(_fatalLogCount) + "]");
    // Clearing before the list is drawn is harmless: the loop below finds no entries and the
    // detail pane no selection.
    if (GuiLayout::Button("Clear"))
        ClearLog();
    GuiLayout::EndHorizontal();

    _scrollLogView = GuiLayout::BeginScrollView(_scrollLogView, {0, 165});
    // The index counts the whole list, not just the visible rows, so a selection survives a change
    // of filter. With warnings hidden, the entry at index 3 is still index 3.
    for (size_t i = 0; i < _logInformations.size(); ++i) {
        const LogData& entry = _logInformations[i];
        if (!IsShown(entry.type))
            continue;
        GuiLayout::BeginHorizontal();
        engine::Gui::SetContentColor(RowColor(entry.type));
        // The toggle works as a radio button. Clicking another row moves the selection there,
        // while clicking the selected row returns false and changes nothing.
        if (GuiLayout::Toggle(_currentLogIndex == static_cast<int32_t>(i), ""))
            _currentLogIndex = static_cast<int32_t>(i);
        GuiLayout::Label("[" + entry.type + "] ");
        GuiLayout::Label("[" + entry.time + "] ");
        GuiLayout::Label(entry.message);
        engine::Gui::SetContentColor(engine::Color::white());
        GuiLayout::EndHorizontal();
    }
    GuiLayout::EndScrollView();

    _scrollCurrentLogView = GuiLayout::BeginScrollView(_scrollCurrentLogView, {0, 100});
    // Fails for -1, which stands for no selection. The selected entry stays on view here even when
    // its type is filtered out of the list above.
    if (_currentLogIndex >= 0 && _currentLogIndex < static_cast<int32_t>(_logInformations.size())) {
        const LogData& selected = _logInformations[static_cast<size_t>(_currentLogIndex)];
        GuiLayout::Label(selected.message + "\r\n\r\n" + selected.stackTrace);
    }
    GuiLayout::EndScrollView();
}

// Touches the shared state without locking, so the caller must hold m_lock, as OnGUI does around
// the drawing.
void AssistAppConsole::ClearLog() {
    _logInformations.clear();
    _warningLogCount = 0;
    _errorLogCount = 0;
    _fatalLogCount = 0;
    // Without this reset an old selection of 5 would pick the sixth entry logged after the clear.
    _currentLogIndex = -1;
    _fpsColor = engine::Color::green();
}

void AssistAppConsole::DrawMemory(Action& action) {
    GuiLayout::Label("Memory Information");
    GuiLayout::BeginVertical();
    // The labels read total, used and unused memory, then the size and the used part of the Mono
    // heap.
    GuiLayout::Label("总内存：" + MB(engine::Profiler::GetTotalReservedMemoryLong()));
    GuiLayout::Label("已占用内存：" + MB(engine::Profiler::GetTotalAllocatedMemoryLong()));
    GuiLayout::Label("空闲中内存：" + MB(engine::Profiler::GetTotalUnusedReservedMemoryLong()));
    GuiLayout::Label("总Mono堆内存：" + MB(engine::Profiler::GetMonoHeapSizeLong()));
    GuiLayout::Label("已占用Mono堆内存：" + MB(engine::Profiler::GetMonoUsedSizeLong()));
    GuiLayout::EndVertical();
    // The two buttons, for unloading unused assets and for collecting garbage, only note the
    // action; OnGUI runs it later.
    if (GuiLayout::Button("卸载未使用的资源", kRowHeight))
        action = Action::UnloadUnusedAssets;
    if (GuiLayout::Button("使用GC垃圾回收", kRowHeight))
        action = Action::CollectGarbage;
}

void AssistAppConsole::DrawSystem() {
    using engine::SystemInfo;
    GuiLayout::Label("System Information");
    _scrollSystemView = GuiLayout::BeginScrollView(_scrollSystemView);
    GuiLayout::Label("操作系统：" + SystemInfo::operatingSystem());
    // The size is printed as it comes, without MB(), because it is already in megabytes.
    GuiLayout::Label("系统内存：" + runtime::ToString(SystemInfo::systemMemorySize()) + "MB");
    GuiLayout::Label("处理器：" + SystemInfo::processorType());
    GuiLayout::Label("处理器数量：" + runtime::ToString(SystemInfo::processorCount()));
    GuiLayout::Label("显卡：" + SystemInfo::graphicsDeviceName());
    // The std::string around the label makes + join texts even where the right-hand side is a
    // plain C string.
    GuiLayout::Label(std::string("显卡类型：") + engine::GraphicsDeviceTypeName(SystemInfo::graphicsDeviceType()));
    GuiLayout::Label("显存：" + runtime::ToString(SystemInfo::graphicsMemorySize()) + "MB");
    GuiLayout::Label("显卡标识：" + runtime::ToString(SystemInfo::graphicsDeviceID()));
    GuiLayout::Label("显卡供应商：" + SystemInfo::graphicsDeviceVendor());
    GuiLayout::Label("显卡供应商标识码：" + runtime::ToString(SystemInfo::graphicsDeviceVendorID()));
    GuiLayout::Label("设备模式：" + SystemInfo::deviceModel());
    GuiLayout::Label("设备名称：" + SystemInfo::deviceName());
    GuiLayout::Label(std::string("设备类型：") + engine::DeviceTypeName(SystemInfo::deviceType()));
    GuiLayout::Label("设备标识：" + SystemInfo::deviceUniqueIdentifier());
    GuiLayout::EndScrollView();
}

void AssistAppConsole::DrawScreen(Action& action) {
    GuiLayout::Label("Screen Information");
    GuiLayout::BeginVertical();
    GuiLayout::Label("DPI：" + runtime::ToString(engine::Screen::dpi()));
    // The first line gives the display's resolution and the next the window's own size, which can
    // differ when the game is not full screen.
    GuiLayout::Label("分辨率：" + engine::ToString(engine::Screen::currentResolution()));
    GuiLayout::Label(runtime::Format("屏幕窗口分辨率: {0}x{1}", engine::Screen::width(), engine::Screen::height()));
    GuiLayout::EndVertical();
    if (GuiLayout::Button("全屏", kRowHeight))
        action = Action::ToggleFullScreen;
}

void AssistAppConsole::DrawQuality(Action& action) {
    GuiLayout::Label("Quality Information");
    const std::vector<std::string>& names = engine::QualitySettings::names();
    const int32_t level = engine::QualitySettings::GetQualityLevel();
    // A level outside the list makes at() throw instead of reading past the end.
    std::string text = "图形质量：" + names.at(static_cast<size_t>(level));
    // With six names, level 0 is marked as the lowest and level 5 as the highest, while 1 to 4 get
    // no mark. If there is only one level, it is marked as the lowest.
    if (level == 0)
        text += " [最低]";
    else if (level == static_cast<int32_t>(names.size()) - 1)
        text += " [最高]";
    GuiLayout::Label(text);
    // The buttons lower and raise the quality by one level. The label above was built before the
    // click, so the new level shows from a later step.
    if (GuiLayout::Button("降低一级图形质量", kRowHeight))
        action = Action::QualityDown;
    if (GuiLayout::Button("提升一级图形质量", kRowHeight))
        action = Action::QualityUp;
}

void AssistAppConsole::DrawEnvironment(Action& action) {
    GuiLayout::Label("Environment Information");
    GuiLayout::BeginVertical();
    GuiLayout::Label("项目名称：" + engine::Application::productName());
    GuiLayout::Label("项目版本：" + engine::Application::version());
    GuiLayout::Label(std::string("引擎版本：") + engine::Application::engineVersion());
    GuiLayout::Label("公司名称：" + engine::Application::companyName());
    GuiLayout::EndVertical();
    if (GuiLayout::Button("退出程序", kRowHeight))
        action = Action::Quit;
}

// Must be called without m_lock held. At most one action arrives per step, since a page's buttons
// write to the same variable.
void AssistAppConsole::Run(Action action) {
    switch (action) {
        case Action::None:
            return;
        case Action::UnloadUnusedAssets:
            engine::Resources::UnloadUnusedAssets();
            return;
        case Action::CollectGarbage:
            engine::GC::Collect();
            return;
        case Action::ToggleFullScreen: {
            const engine::Resolution resolution = engine::Screen::currentResolution();
            // Passes the current resolution back unchanged, so that only the full-screen mode
            // flips.
            engine::Screen::SetResolution(resolution.width, resolution.height, !engine::Screen::fullScreen());
            return;
        }
        case Action::QualityDown:
            engine::QualitySettings::DecreaseLevel();
            return;
        case Action::QualityUp:
            engine::QualitySettings::IncreaseLevel();
            return;
        case Action::Quit:
            engine::Application::Quit();
            return;
    }
}

// Returns a copy made under the lock, so the caller can walk it while other threads go on logging.
// The copy includes every message and stack trace, so it costs more as the list grows. These const
// getters can lock only because m_lock is mutable.
std::vector<LogData> AssistAppConsole::LogInformations() const {
    std::lock_guard lock(m_lock);
    return _logInformations;
}
int32_t AssistAppConsole::CurrentLogIndex() const {
    std::lock_guard lock(m_lock);
    return _currentLogIndex;
}
// Each getter locks on its own, so values from two calls may not belong together: an entry logged
// in between is counted in the second result but absent from the first.
int32_t AssistAppConsole::WarningLogCount() const {
    std::lock_guard lock(m_lock);
    return _warningLogCount;
}
int32_t AssistAppConsole::ErrorLogCount() const {
    std::lock_guard lock(m_lock);
    return _errorLogCount;
}
int32_t AssistAppConsole::FatalLogCount() const {
    std::lock_guard lock(m_lock);
    return _fatalLogCount;
}
engine::Color AssistAppConsole::FpsColor() const {
    std::lock_guard lock(m_lock);
    return _fpsColor;
}
DebugType AssistAppConsole::CurrentDebugType() const {
    std::lock_guard lock(m_lock);
    return _debugType;
}
bool AssistAppConsole::Expansion() const {
    std::lock_guard lock(m_lock);
    return _expansion;
}
// The position follows the user's drags, while the size switches between the expanded and the
// collapsed constants.
engine::Rect AssistAppConsole::WindowRect() const {
    std::lock_guard lock(m_lock);
    return _windowRect;
}
