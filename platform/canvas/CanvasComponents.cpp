/*
 * Teaches the component registry how to fill canvas components from template JSON. For a type
 * there is a read function, which takes plain values from the fields, and where needed a bind
 * function, which resolves references and sprites through a TemplateBinding. The readers are built
 * from the small Get overloads, which leave the target alone when a member is absent and throw a
 * FormatException when it has the wrong kind. Shared base readers, such as those for graphics and
 * selectables, are called first by the readers of the derived widgets. RegisterComponents ties all
 * this together and must run before templates using these types can be read.
 */
#include "platform/canvas/CanvasComponents.h"

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/GraphicCaster.h"
#include "platform/canvas/InputField.h"
#include "platform/canvas/LayoutGroup.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/ScrollRect.h"
#include "platform/canvas/Selectable.h"
#include "platform/canvas/Slider.h"
#include "platform/canvas/Text.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/TemplateBinding.h"
#include "platform/runtime/Exceptions.h"

namespace canvas {

using nlohmann::json;

namespace {

// Marked noreturn because GetAlignment ends with this call and has no value to return after it.
[[noreturn]] void Wrong(const char* name, const char* expected) {
    throw runtime::FormatException(std::string(name) + ": " + expected + " is expected");
}

// Gives null both for an absent member and for a value that is not an object, so either one reads
// as "not given". The pointer leads into `f` and is valid only as long as that JSON is.
const json* Member(const json& f, const char* name) {
    if (!f.is_object())
        return nullptr;
    const auto it = f.find(name);
    return it == f.end() ? nullptr : &*it;
}

// An absent member keeps what `out` holds, which is how component defaults survive. A member that
// is present but null counts as the wrong kind and throws; the same holds for the overloads below.
void Get(const json& f, const char* name, bool& out) {
    if (const json* v = Member(f, name)) {
        if (!v->is_boolean())
            Wrong(name, "true or false");
        out = v->get<bool>();
    }
}

void Get(const json& f, const char* name, float& out) {
    if (const json* v = Member(f, name)) {
        if (!v->is_number())
            Wrong(name, "a number");
        out = v->get<float>();
    }
}

void Get(const json& f, const char* name, int32_t& out) {
    if (const json* v = Member(f, name)) {
        // A number written with a fraction is refused even when it is whole: 3 is accepted, 3.0 is
        // not.
        if (!v->is_number_integer())
            Wrong(name, "an integer");
        out = v->get<int32_t>();
    }
}

void Get(const json& f, const char* name, std::string& out) {
    if (const json* v = Member(f, name)) {
        if (!v->is_string())
            Wrong(name, "a text");
        out = v->get<std::string>();
    }
}

void Get(const json& f, const char* name, engine::Vector2& out) {
    if (const json* v = Member(f, name)) {
        // The size is tested before the elements are looked at, so a shorter array is reported and
        // not indexed.
        if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
            Wrong(name, "[x, y]");
        out = {(*v)[0].get<float>(), (*v)[1].get<float>()};
    }
}

// Reads two hex digits, either case, as a channel from 0 to 1: "80" is 8 * 16 + 0 = 128, and 128 /
// 255 is about 0.502. The caller must make sure that two characters exist at `at`.
float HexPair(const std::string& text, size_t at, const char* name) {
    int value = 0;
    for (size_t i = at; i < at + 2; ++i) {
        const char c = text[i];
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0)
            Wrong(name, "a colour");
        value = value * 16 + digit;
    }
    return static_cast<float>(value) / 255;
}

// Returns false when the member is absent, so the caller can leave the present colour alone; a
// malformed colour throws.
bool GetColor(const json& f, const char* name, engine::Color& out) {
    const json* v = Member(f, name);
    if (!v)
        return false;
    if (v->is_string()) {
        const std::string text = v->get<std::string>();
        // Seven characters are "#RRGGBB" and nine add the alpha, so the HexPair calls below stay
        // inside the text. "#FF8000" becomes about (1, 0.502, 0, 1).
        if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
            Wrong(name, "a colour");
        out = {HexPair(text, 1, name), HexPair(text, 3, name), HexPair(text, 5, name),
               text.size() == 9 ? HexPair(text, 7, name) : 1.0f};
        return true;
    }
    if (!v->is_array() || (v->size() != 3 && v->size() != 4))
        Wrong(name, "a colour");
    // The alpha starts at 1, so an array of three numbers is an opaque colour. The numbers are
    // taken as given and not clamped here.
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v->size(); ++i) {
        if (!(*v)[i].is_number())
            Wrong(name, "a colour");
        c[i] = (*v)[i].get<float>();
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

TextAnchor GetAlignment(const json& f, TextAnchor fallback) {
    // The position of a name is cast to TextAnchor, so this order must match the enum's values:
    // "MiddleCenter" is at index 4. A name added here also needs the loop limit raised.
    static const char* const kNames[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                         "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    std::string name;
    Get(f, "alignment", name);
    // An empty name is treated like an absent one; an unknown name throws.
    if (name.empty())
        return fallback;
    for (int32_t i = 0; i < 9; ++i) {
        if (name == kNames[i])
            return static_cast<TextAnchor>(i);
    }
    Wrong("alignment", "an alignment name");
}

void ReadGraphic(Graphic& g, const json& f) {
    engine::Color color;
    if (GetColor(f, "color", color))
        g.SetColor(color);
    Get(f, "raycastTarget", g.raycastTarget);
}

void ReadSelectable(Selectable& s, const json& f) {
    // Starts from the present state, so without the member the setter receives the value it
    // already had. ReadImage, ReadToggle and ReadSlider do the same.
    bool interactable = s.interactable();
    Get(f, "interactable", interactable);
    s.SetInteractable(interactable);
}

void ReadCanvas(Canvas& c, const json& f) {
    std::string mode;
    Get(f, "renderMode", mode);
    if (mode == "ScreenSpaceCamera")
        c.renderMode = RenderMode::ScreenSpaceCamera;
    else if (!mode.empty() && mode != "ScreenSpaceOverlay")
        Wrong("renderMode", "ScreenSpaceOverlay or ScreenSpaceCamera");
    Get(f, "sortingOrder", c.sortingOrder);
    Get(f, "planeDistance", c.planeDistance);
}

void ReadImage(Image& i, const json& f) {
    ReadGraphic(i, f);
    float fill = i.fillAmount();
    Get(f, "fillAmount", fill);
    i.SetFillAmount(fill);
}

// The fields both text graphics share.
template <typename T>
void ReadTextFields(T& t, const json& f) {
    ReadGraphic(t, f);
    // Unlike the other fields this one does not start from the component's value: a template
    // without "text" sets an empty text. ReadInputField works the same way.
    std::string text;
    Get(f, "text", text);
    t.SetText(text);
    Get(f, "fontSize", t.fontSize);
    t.alignment = GetAlignment(f, t.alignment);
}

void ReadText(Text& t, const json& f) {
    ReadTextFields(t, f);
    Get(f, "supportRichText", t.supportRichText);
}

void ReadTextMesh(TextMesh& t, const json& f) {
    ReadTextFields(t, f);
    Get(f, "richText", t.richText);
    std::string font;
    Get(f, "font", font);
    // Fonts come from the engine's resource store, so without a current engine the member is
    // passed over and the component keeps its font. The cast is not checked at run time and relies
    // on the kind passed to Load.
    if (!font.empty() && engine::Engine::Current()) {
        t.SetFont(std::static_pointer_cast<const engine::Font>(
            engine::Engine::Current()->GetResourceStore().Load(font, engine::AssetKind::Font)));
    }
}

void ReadToggle(Toggle& t, const json& f) {
    ReadSelectable(t, f);
    bool on = t.isOn();
    Get(f, "isOn", on);
    t.SetIsOnWithoutNotify(on);
}

void ReadSlider(Slider& s, const json& f) {
    ReadSelectable(s, f);
    // The limits and wholeNumbers are stored before the value is set, so the setter runs with the
    // template's range and not the default one.
    Get(f, "minValue", s.minValue);
    Get(f, "maxValue", s.maxValue);
    Get(f, "wholeNumbers", s.wholeNumbers);
    float value = s.value();
    Get(f, "value", value);
    s.SetValueWithoutNotify(value);
}

void ReadInputField(InputField& i, const json& f) {
    ReadSelectable(i, f);
    // Stored before the text is set, so the setter runs with the template's limit in place.
    Get(f, "characterLimit", i.characterLimit);
    std::string text;
    Get(f, "text", text);
    i.SetTextWithoutNotify(text);
}

void ReadScrollRect(ScrollRect& s, const json& f) {
    Get(f, "horizontal", s.horizontal);
    Get(f, "vertical", s.vertical);
}

void ReadLayoutGroup(LayoutGroup& g, const json& f) {
    // Each side is optional by itself: {"left": 8} changes the left padding and keeps the other
    // three.
    if (const json* p = Member(f, "padding")) {
        if (!p->is_object())
            Wrong("padding", "{left, right, top, bottom}");
        Get(*p, "left", g.padding.left);
        Get(*p, "right", g.padding.right);
        Get(*p, "top", g.padding.top);
        Get(*p, "bottom", g.padding.bottom);
    }
    Get(f, "spacing", g.spacing);
    Get(f, "childControlWidth", g.childControlWidth);
    Get(f, "childControlHeight", g.childControlHeight);
}

// `read` is a plain function pointer, so a lambda passed for it cannot capture; the unary plus in
// the calls below makes that conversion explicit. `bind` stays empty for types with no references
// or assets to resolve.
template <typename T>
void Register(const char* name, void (*read)(T&, const json&),
              std::function<void(T&, const engine::TemplateBinding&)> bind = {}) {
    engine::ComponentRegistry::Register<T>(name, read, std::move(bind));
}

void BindTarget(Selectable& s, const engine::TemplateBinding& b) {
    b.Ref("targetGraphic", s.targetGraphic);
}

}  // namespace

// Stores the layout values directly and does not place the rect; members left out keep their
// present values.
void RectTransform::Read(RectTransform& rt, const json& value) {
    if (!value.is_object())
        Wrong("rect", "an object");
    Get(value, "anchorMin", rt.anchorMin_);
    Get(value, "anchorMax", rt.anchorMax_);
    Get(value, "pivot", rt.pivot_);
    Get(value, "anchoredPosition", rt.anchoredPosition_);
    Get(value, "sizeDelta", rt.sizeDelta_);
}

void RegisterComponents() {
    // A local static is initialised once, even with several threads calling. Should a registration
    // throw, it stays uninitialised and the next call runs the whole block again.
    static const bool registered = [] {
        // The rect transform is registered apart from the components, because a template node
        // gives it in its own "rect" member.
        engine::ComponentRegistry::RegisterTransform<RectTransform>("rect", &RectTransform::Read);
        Register<Canvas>("Canvas", &ReadCanvas,
                         [](Canvas& c, const engine::TemplateBinding& b) { b.Ref("worldCamera", c.worldCamera); });
        Register<CanvasScaler>(
            "CanvasScaler",
            +[](CanvasScaler& s, const json& f) { Get(f, "referenceResolution", s.referenceResolution); });
        Register<CanvasGroup>(
            "CanvasGroup", +[](CanvasGroup& g, const json& f) {
                Get(f, "alpha", g.alpha);
                Get(f, "interactable", g.interactable);
                Get(f, "blocksRaycasts", g.blocksRaycasts);
            });
        // The mask has no fields, so its reader is empty and the component's presence says
        // everything.
        Register<RectMask2D>(
            "RectMask2D", +[](RectMask2D&, const json&) {});
        Register<Image>("Image", &ReadImage, [](Image& i, const engine::TemplateBinding& b) {
            // Binds into a local copy of the present sprite, since it can be changed only through
            // SetSprite; if the binding writes nothing, the same sprite is set again.
            std::shared_ptr<const engine::Sprite> sprite = i.sprite();
            b.Sprite("sprite", sprite);
            i.SetSprite(std::move(sprite));
        });
        Register<Text>("Text", &ReadText);
        Register<TextMesh>("TextMesh", &ReadTextMesh);
        // The wrapper is needed because a pointer to a function taking Selectable& does not
        // convert to one taking Button&, although the call itself does. The layout groups below
        // are wrapped for the same reason.
        Register<Button>(
            "Button", +[](Button& s, const json& f) { ReadSelectable(s, f); },
            [](Button& s, const engine::TemplateBinding& b) { BindTarget(s, b); });
        Register<Toggle>("Toggle", &ReadToggle, [](Toggle& t, const engine::TemplateBinding& b) {
            BindTarget(t, b);
            b.Ref("graphic", t.graphic);
        });
        Register<Slider>("Slider", &ReadSlider, [](Slider& s, const engine::TemplateBinding& b) {
            BindTarget(s, b);
            b.Ref("fillRect", s.fillRect);
        });
        Register<InputField>("InputField", &ReadInputField, [](InputField& i, const engine::TemplateBinding& b) {
            BindTarget(i, b);
            b.Ref("textComponent", i.textComponent);
            b.Ref("placeholder", i.placeholder);
        });
        Register<ScrollRect>("ScrollRect", &ReadScrollRect, [](ScrollRect& s, const engine::TemplateBinding& b) {
            b.Ref("content", s.content);
            // Bound to a local first because the viewport is handed over through SetViewport; an
            // unresolved reference leaves the scroll rect's viewport unchanged.
            engine::Ref<RectTransform> viewport;
            b.Ref("viewport", viewport);
            if (viewport)
                s.SetViewport(viewport.Get());
        });
        Register<VerticalLayoutGroup>(
            "VerticalLayoutGroup", +[](VerticalLayoutGroup& g, const json& f) { ReadLayoutGroup(g, f); });
        Register<HorizontalLayoutGroup>(
            "HorizontalLayoutGroup", +[](HorizontalLayoutGroup& g, const json& f) { ReadLayoutGroup(g, f); });
        return true;
    }();
    (void)registered;
    // Stands outside the static block, so it runs on each call, and Canvas::Awake makes the same
    // call: Install has to tolerate being repeated.
    GraphicCaster::Install();
}

}  // namespace canvas
