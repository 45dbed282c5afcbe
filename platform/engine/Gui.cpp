/*
 * Builds a tree of controls once per step by running the OnGUI of each registered behaviour, and
 * answers the drawing calls from input queued before the step. Clicks, scrolls and drags wait in
 * pending lists, move to step lists when Step starts, and are matched there by control or window
 * id. Add places each control in the innermost open container, which Begin and End keep as a
 * stack. The finished tree replaces the last frame, which is what LastFrame and Find read.
 */
#include "platform/engine/Gui.h"

#include <algorithm>
#include <exception>
#include <map>

#include "platform/engine/Debug.h"

namespace engine {
namespace {

struct GuiState {
    std::vector<GuiBehaviour*> behaviours;  // creation order; null slots dropped after each step
    // True while Step walks the behaviours; the destructor then leaves a null slot instead of
    // erasing.
    bool stepping = false;
    std::vector<GuiControl> frame;
    std::vector<GuiControl> lastFrame;
    // The containers being drawn into, innermost last; the elements they live in stay in place while drawn into.
    struct Container {
        // Points into the draw tree. It stays valid because new controls go into the innermost
        // container's children, so the vector holding an open container doesn't grow.
        std::vector<GuiControl>* children;
        GuiControlKind kind;
    };
    std::vector<Container> open;
    GuiControl* window = nullptr;
    int32_t nextId = 0;
    Color contentColor = Color::white();
    // Input for the next step.
    std::vector<int32_t> clicks;
    // Keyed by control id, so a later scroll of the same box replaces the earlier one, while
    // clicks and drags pile up.
    std::map<int32_t, Vector2> scrolls;
    struct DragInput {
        int32_t windowId;
        Vector2 pressPoint;
        Vector2 delta;
    };
    std::vector<DragInput> drags;
    // Input taken by this step.
    std::vector<int32_t> stepClicks;
    std::map<int32_t, Vector2> stepScrolls;
    std::vector<DragInput> stepDrags;
};

// Built on first use, so a behaviour constructed during static initialisation can already
// register.
GuiState& S() {
    static GuiState state;
    return state;
}

// Ids count up in drawing order and a container takes its id before its children: a column, a
// button in it and a label after it get 0, 1 and 2. The returned reference holds until the next
// control is added to the same list.
GuiControl& Add(GuiControlKind kind, const std::string& text, GuiOptions options) {
    GuiState& s = S();
    std::vector<GuiControl>& into = s.open.empty() ? s.frame : *s.open.back().children;
    GuiControl& control = into.emplace_back();
    control.kind = kind;
    control.id = s.nextId++;
    control.text = text;
    control.color = s.contentColor;
    control.options = options;
    return control;
}

bool Clicked(int32_t id) {
    const std::vector<int32_t>& clicks = S().stepClicks;
    return std::find(clicks.begin(), clicks.end(), id) != clicks.end();
}

GuiControl& Begin(GuiControlKind kind, const std::string& text, GuiOptions options) {
    GuiControl& control = Add(kind, text, options);
    S().open.push_back({&control.children, kind});
    return control;
}

void End(GuiControlKind kind) {
    // An end without its begin (or of another kind than the innermost) is ignored rather than closing the wrong
    // container.
    GuiState& s = S();
    if (!s.open.empty() && s.open.back().kind == kind)
        s.open.pop_back();
}

// The right and bottom edges are outside: a strip from 0 with width 20 takes 19.9 but not 20.
bool Contains(const Rect& r, Vector2 p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

const GuiControl* FindIn(const std::vector<GuiControl>& controls, const std::string& text) {
    for (const GuiControl& control : controls) {
        if (control.text == text)
            return &control;
        if (const GuiControl* found = FindIn(control.children, text))
            return found;
    }
    return nullptr;
}

}  // namespace

// The caller keeps the returned rect and passes it in at the next step, which is how a drag lasts.
// The control drawn now still shows the old place: with x at 10 and a drag of 5, it shows 10 and
// the call returns 15.
Rect Gui::Window(int32_t id, Rect rect, const WindowFunction& fn, const std::string& title) {
    GuiState& s = S();
    if (s.window) {
        Debug::LogError("[Gui]A window cannot be drawn inside another window");
        return rect;
    }
    const size_t depth = s.open.size();
    GuiControl& control = Begin(GuiControlKind::Window, title, {rect.width, rect.height});
    control.windowId = id;
    control.rect = rect;
    s.window = &control;
    try {
        if (fn)
            fn(id);
    } catch (...) {
        // Restores the stack before rethrowing, so an OnGUI that catches the error itself goes on
        // drawing in the container that surrounds the window.
        s.open.resize(depth);
        s.window = nullptr;
        throw;
    }
    // Also drops containers that the window function opened and left open.
    s.open.resize(depth);
    s.window = nullptr;
    // Drags are applied after the function has run, because DragWindow sets the strip during it.
    // Several drags of one window add up.
    for (const GuiState::DragInput& drag : s.stepDrags) {
        if (drag.windowId == id && Contains(control.dragStrip, drag.pressPoint)) {
            rect.x += drag.delta.x;
            rect.y += drag.delta.y;
        }
    }
    return rect;
}

void Gui::DragWindow(Rect strip) {
    if (S().window)
        S().window->dragStrip = strip;
}

Color Gui::contentColor() {
    return S().contentColor;
}

void Gui::SetContentColor(Color color) {
    S().contentColor = color;
}

const std::vector<GuiControl>& Gui::LastFrame() {
    return S().lastFrame;
}

const GuiControl* Gui::Find(const std::string& text) {
    return FindIn(S().lastFrame, text);
}

void Gui::Click(int32_t controlId) {
    S().clicks.push_back(controlId);
}

void Gui::Scroll(int32_t controlId, Vector2 position) {
    S().scrolls[controlId] = position;
}

void Gui::Drag(int32_t windowId, Vector2 pressPoint, Vector2 delta) {
    S().drags.push_back({windowId, pressPoint, delta});
}

void Gui::Step() {
    GuiState& s = S();
    // With nobody to draw, queued input is dropped so that it can't act on a layout that appears
    // later.
    if (s.behaviours.empty()) {
        s.lastFrame.clear();
        s.clicks.clear();
        s.scrolls.clear();
        s.drags.clear();
        return;
    }
    // Taking the input out first means that a click queued from inside OnGUI waits for the next
    // step.
    s.stepClicks = std::move(s.clicks);
    s.stepScrolls = std::move(s.scrolls);
    s.stepDrags = std::move(s.drags);
    s.clicks.clear();
    s.scrolls.clear();
    s.drags.clear();
    s.frame.clear();
    s.nextId = 0;
    s.stepping = true;
    // Behaviours made during the step draw from the next one; those destroyed leave a null slot.
    const size_t count = s.behaviours.size();
    for (size_t i = 0; i < count; ++i) {
        // Indexed access, because a behaviour created in OnGUI can make the vector reallocate.
        GuiBehaviour* b = s.behaviours[i];
        if (!b || !b->isActiveAndEnabled())
            continue;
        s.contentColor = Color::white();
        try {
            b->OnGUI();
        } catch (const std::exception& e) {
            // The error ends this behaviour's drawing only; the controls it had already added stay
            // in the frame.
            Debug::LogException(e);
        }
        // Containers left open must not take in the next behaviour's controls.
        s.open.clear();
        s.window = nullptr;
    }
    s.stepping = false;
    std::erase(s.behaviours, nullptr);
    // Pointers obtained from Find belong to the old tree and end here.
    s.lastFrame = std::move(s.frame);
    s.frame.clear();
    s.stepClicks.clear();
    s.stepScrolls.clear();
    s.stepDrags.clear();
}

// The behaviour list is kept: live behaviours stay registered until their destructors remove them.
void Gui::Reset() {
    GuiState& s = S();
    s.frame.clear();
    s.lastFrame.clear();
    s.open.clear();
    s.window = nullptr;
    s.clicks.clear();
    s.scrolls.clear();
    s.drags.clear();
}

bool GuiLayout::Button(const std::string& text, GuiOptions options) {
    return Clicked(Add(GuiControlKind::Button, text, options).id);
}

// The control records the value passed in, not the flipped one: a clicked toggle drawn with false
// returns true, and shows it once the caller passes true.
bool GuiLayout::Toggle(bool value, const std::string& text, GuiOptions options) {
    GuiControl& control = Add(GuiControlKind::Toggle, text, options);
    control.on = value;
    return Clicked(control.id) ? !value : value;
}

void GuiLayout::Label(const std::string& text, GuiOptions options) {
    Add(GuiControlKind::Label, text, options);
}

void GuiLayout::BeginHorizontal(GuiOptions options) {
    Begin(GuiControlKind::Horizontal, std::string(), options);
}

void GuiLayout::EndHorizontal() {
    End(GuiControlKind::Horizontal);
}

void GuiLayout::BeginVertical(GuiOptions options) {
    Begin(GuiControlKind::Vertical, std::string(), options);
}

void GuiLayout::EndVertical() {
    End(GuiControlKind::Vertical);
}

// The caller must keep the returned position and pass it back, since a scroll input lasts for one
// step.
Vector2 GuiLayout::BeginScrollView(Vector2 position, GuiOptions options) {
    GuiState& s = S();
    GuiControl& control = Begin(GuiControlKind::ScrollView, std::string(), options);
    if (auto it = s.stepScrolls.find(control.id); it != s.stepScrolls.end())
        position = it->second;
    control.scrollPosition = position;
    return position;
}

void GuiLayout::EndScrollView() {
    End(GuiControlKind::ScrollView);
}

GuiBehaviour::GuiBehaviour() {
    S().behaviours.push_back(this);
}

// A copy has to register itself, or its OnGUI would not be called.
GuiBehaviour::GuiBehaviour(const GuiBehaviour& other) : Behaviour(other) {
    S().behaviours.push_back(this);
}

GuiBehaviour::~GuiBehaviour() {
    std::vector<GuiBehaviour*>& list = S().behaviours;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end())
        return;
    // Erasing during a step would shift the later behaviours down and make the loop skip one.
    if (S().stepping)
        *it = nullptr;
    else
        list.erase(it);
}

}  // namespace engine
