#pragma once
// The toolkit's object kinds beside the plain component.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/toolkit/GComponent.h"
#include "platform/tween/Tween.h"

namespace toolkit {

// Text with a font, size, colour and stroke. Template variables: with templateVars on, "{name}" and
// "{name=default}" in the text show the variable's value (the default, or nothing, when it is not set).
class GTextField : public GObject {
public:
    const std::string& text() const { return text_; }
    virtual void SetText(const std::string& text) { text_ = text; }
    // The text as shown: template variables replaced.
    std::string displayText() const;
    engine::Color color = engine::Color::black();
    std::string font;
    int32_t fontSize = 12;
    float stroke = 0;
    engine::Color strokeColor = engine::Color::black();
    bool templateVars = false;
    GTextField& SetVar(const std::string& name, const std::string& value);
    void FlushVars() {}
    void ClearVars() { vars_.clear(); }
    const char* kindName() const override { return "text"; }

private:
    std::string text_;
    std::map<std::string, std::string> vars_;
};

// Editable text: the player's typing arrives through SetText (tests, the desktop driver) and fires onChanged.
class GTextInput : public GTextField {
public:
    void SetText(const std::string& text) override;
    std::string promptText;
    int32_t maxLength = 0;  // 0: no limit, in UTF-8 bytes
    bool editable = true;
    EventListener onChanged;
    const char* kindName() const override { return "textInput"; }
};

// A picture holder: shows the item at `url` ("ui://" forms), or a texture taken from an engine sprite.
class GLoader : public GObject {
public:
    const std::string& url() const { return url_; }
    void SetUrl(const std::string& url);
    bool autoSize = false;
    void SetTexture(std::shared_ptr<const engine::Sprite> sprite);
    const std::shared_ptr<const engine::Sprite>& texture() const { return texture_; }
    // The package item the url names, when one is found.
    const std::shared_ptr<const PackageItem>& contentItem() const { return contentItem_; }
    engine::Color color = engine::Color::white();
    const char* kindName() const override { return "loader"; }

private:
    std::string url_;
    std::shared_ptr<const engine::Sprite> texture_;
    std::shared_ptr<const PackageItem> contentItem_;
};

class GImage : public GObject {
public:
    engine::Color color = engine::Color::white();
    float fillAmount = 1;
    const char* kindName() const override { return "image"; }
};

// Shows an engine object inside the UI. Disposing it destroys the object unless the target was cleared first.
class GoWrapper {
public:
    GoWrapper() = default;
    explicit GoWrapper(engine::GameObject* target) : target_(target) {}
    ~GoWrapper();
    engine::GameObject* wrapTarget() const { return target_.Get(); }
    void SetWrapTarget(engine::GameObject* target) { target_ = target; }
    void Dispose();

private:
    engine::Ref<engine::GameObject> target_;
};

// A drawn shape (an empty graph is an invisible hit area) that can also carry native content.
class GGraph : public GObject {
public:
    void DrawRect(float width, float height, float lineSize, engine::Color lineColor, engine::Color fillColor);
    bool isRect() const { return isRect_; }
    float lineSize() const { return lineSize_; }
    engine::Color lineColor() const { return lineColor_; }
    engine::Color color() const { return fillColor_; }
    void SetColor(engine::Color c) { fillColor_ = c; }
    void SetNativeObject(std::shared_ptr<GoWrapper> wrapper);
    const std::shared_ptr<GoWrapper>& displayObject() const { return native_; }
    void Dispose() override;
    const char* kindName() const override { return "graph"; }

private:
    bool isRect_ = false;
    float lineSize_ = 0;
    engine::Color lineColor_ = engine::Color::black();
    engine::Color fillColor_ = engine::Color::white();
    std::shared_ptr<GoWrapper> native_;
};

// A named grouping of siblings; it takes no taps itself. Its members are the children of its parent that name it
// as their group: hiding the group hides them, moving it moves them by as much, and its alpha becomes theirs.
class GGroup : public GObject {
public:
    GGroup() { opaque_ = false; }
    // The members beside it, in child order.
    std::vector<GObject*> members() const;
    void SetXY(float x, float y) override;
    void SetAlpha(float v) override;
    const char* kindName() const override { return "group"; }
};

// A button: a component whose "title" text and "icon" loader show its title and icon. Pressed, it shrinks to
// downEffectValue of its scale until released; a click plays its sound (the default button sound when it has
// none). Its own children take no taps: the whole button does, while it is opaque.
class GButton : public GComponent {
public:
    GButton() { isButton_ = true; }
    const std::string& title() const { return title_; }
    void SetTitle(const std::string& title);
    const std::string& icon() const { return icon_; }
    // Virtual so that button extensions can follow the icon (IconStyleButton shows or hides its icon page).
    virtual void SetIcon(const std::string& url);
    GObject* GetTextField() const { return GetChild("title"); }
    GLoader* iconLoader() const;
    std::string sound;
    float soundVolumeScale = 1;
    bool downEffect = true;
    float downEffectValue = 0.8f;
    bool selected = false;
    void Press();
    void Release();
    const char* kindName() const override { return "button"; }

private:
    std::string title_;
    std::string icon_;
    bool pressed_ = false;
    float upScaleX_ = 1, upScaleY_ = 1;
};

// A bar from min to max. TweenValue moves the value there on the tween runner and calls its completion.
class GProgressBar : public GComponent {
public:
    double value() const { return value_; }
    void SetValue(double value);
    double min = 0;
    double max = 100;
    tween::TweenPtr TweenValue(double value, float duration, std::function<void()> onComplete = {});
    const char* kindName() const override { return "progressBar"; }

private:
    double value_ = 0;
};

// A vertical list of items made by its renderer. Removed items wait in a pool for reuse; a tap on an item
// fires onClickItem with that item and selects it.
class GList : public GComponent {
public:
    std::string defaultItem;  // the item URL new items are built from
    float lineGap = 0;
    std::function<void(int32_t, GObject*)> itemRenderer;
    int32_t numItems() const { return numChildren(); }
    void SetNumItems(int32_t count);
    GObject* AddItemFromPool(const std::string& url = {});
    GObjectPtr GetFromPool(const std::string& url = {});
    void ReturnToPool(const GObjectPtr& item);
    void RemoveChildToPool(GObject* item);
    void RemoveChildrenToPool();
    size_t poolCount() const { return pool_.size(); }
    int32_t selectedIndex = -1;
    EventListener onClickItem;
    // Lays the items out from the top and returns the height they take.
    float ResizeToFit();
    engine::Vector2 contentSize() const;
    void Dispose() override;
    const char* kindName() const override { return "list"; }

private:
    std::vector<GObjectPtr> pool_;
};

// A drop-down choice: items with optional icons and values; selectedIndex -1 is none.
class GComboBox : public GComponent {
public:
    std::vector<std::string> items;
    std::vector<std::string> icons;
    std::vector<std::string> values;
    int32_t selectedIndex() const { return selectedIndex_; }
    // Out of range selects none (-1). A change fires onChanged.
    void SetSelectedIndex(int32_t index);
    std::string text() const;
    EventListener onChanged;
    const char* kindName() const override { return "comboBox"; }

private:
    int32_t selectedIndex_ = -1;
};

}  // namespace toolkit
