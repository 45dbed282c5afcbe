#pragma once
// The immediate-mode GUI. A behaviour deriving from GuiBehaviour draws in OnGUI, which the engine calls once a
// frame, after the tweens (frame step 9), for every active and enabled one in creation order. Each drawing
// call (Gui::Window, GuiLayout::Button...) appends a control to this frame's draw list: a tree of windows, rows,
// columns and scroll boxes holding buttons, toggles and labels with their texts, colours and asked sizes. A renderer
// draws the list; tests read it (Gui::LastFrame(), Gui::Find).
//
// Each control of a frame has an id, its place in drawing order, so the same layout gives the same ids frame after
// frame. Input is given by id, as a tap on what was drawn, and is acted on in the next GUI step:
//   Gui::Click(id)                          the button of that id returns true, the toggle its flipped value
//   Gui::Scroll(id, position)               the scroll box of that id returns the position
//   Gui::Drag(windowId, pressPoint, delta)  the window moves by delta when the press point (in the window's own
//                                           coordinates) lies in the strip its DragWindow named
// Input on an id that the next step draws as another kind, or not at all, is lost. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Color.h"
#include "platform/engine/Vector.h"

namespace engine {

enum class GuiControlKind : int32_t { Window, Horizontal, Vertical, ScrollView, Button, Toggle, Label };

// Sizes a layout call asks for; 0 leaves the size to the content.
struct GuiOptions {
    float width = 0;
    float height = 0;
};

struct GuiControl {
    GuiControlKind kind = GuiControlKind::Label;
    int32_t id = 0;
    // A window's title, or a control's text.
    std::string text;
    // The content colour in force when it was drawn.
    Color color = Color::white();
    GuiOptions options;
    // A toggle's value as drawn.
    bool on = false;
    // Windows: their id, place and size (x, y from the top left of the screen) and drag strip.
    int32_t windowId = 0;
    Rect rect;
    Rect dragStrip;
    // Scroll boxes: the position they show.
    Vector2 scrollPosition;
    std::vector<GuiControl> children;
};

class Gui {
public:
    using WindowFunction = std::function<void(int32_t windowId)>;

    // A window of the given id at rect, its contents drawn by fn; returns its rect after this step's drag.
    static Rect Window(int32_t id, Rect rect, const WindowFunction& fn, const std::string& title);
    // Inside a window function: the window can be dragged by the strip (in the window's coordinates).
    static void DragWindow(Rect strip);
    // The colour of the texts drawn from now on (white at the start of every behaviour's OnGUI).
    static Color contentColor();
    static void SetContentColor(Color color);

    // The draw list of the last GUI step.
    static const std::vector<GuiControl>& LastFrame();
    // The first control of the last step, depth first in drawing order, whose text is the text; null when none.
    static const GuiControl* Find(const std::string& text);
    static void Click(int32_t controlId);
    static void Scroll(int32_t controlId, Vector2 position);
    static void Drag(int32_t windowId, Vector2 pressPoint, Vector2 delta);

private:
    friend class Engine;
    friend class GuiBehaviour;
    friend class GuiLayout;
    // The GUI step of the frame.
    static void Step();
    static void Reset();
};

class GuiLayout {
public:
    static bool Button(const std::string& text, GuiOptions options = {});
    static bool Toggle(bool value, const std::string& text, GuiOptions options = {});
    static void Label(const std::string& text, GuiOptions options = {});
    static void BeginHorizontal(GuiOptions options = {});
    static void EndHorizontal();
    static void BeginVertical(GuiOptions options = {});
    static void EndVertical();
    // Returns the position to show (the input's, when this box was scrolled).
    static Vector2 BeginScrollView(Vector2 position, GuiOptions options = {});
    static void EndScrollView();
};

class GuiBehaviour : public Behaviour {
public:
    virtual void OnGUI() {}

protected:
    GuiBehaviour();
    GuiBehaviour(const GuiBehaviour& other);
    ~GuiBehaviour() override;
};

}  // namespace engine
