#pragma once
// The toolkit's display objects. Every object lives in a shared pointer; a component owns its children, and
// code that may outlive an object keeps a std::weak_ptr or checks isDisposed(). Coordinates are in design
// units with y growing downwards: an object's (x, y) is its top-left corner in its parent's space, or its
// pivot point there when the pivot is used as anchor. Scale and rotation turn about the pivot.
//
// Dispose() ends every tween and transition on the object and below it (no completions), disposes the
// children, and takes the object out of its parent. Events are multicast: a snapshot of the listeners is
// called, so listeners may add and remove listeners (themselves included) while being called.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Vector.h"
#include "platform/runtime/Delegate.h"

namespace toolkit {

class GObject;
class GComponent;
class GButton;
class GTextField;
class GTextInput;
class GLoader;
class GImage;
class GGraph;
class GGroup;
class GProgressBar;
class GList;
class GComboBox;
class Controller;
struct PackageItem;

using GObjectPtr = std::shared_ptr<GObject>;

struct EventContext {
    GObject* sender = nullptr;     // the object whose listeners are called
    GObject* initiator = nullptr;  // the object the event began on
    std::any data;                 // a list's clicked item, a changed value...
};

// Listeners are called in the order added, each at most once per call; one added during a call waits for the
// next call, one removed during a call is not called afterwards.
class EventListener {
public:
    using Callback = std::function<void(EventContext&)>;
    using Handler = runtime::Delegate<void(EventContext&)>;
    using Id = int64_t;

    Id Add(Callback callback);
    // A handler removed later by identity (owner and method); the same handler added twice is called twice.
    Id Add(const Handler& handler);
    // Removes the first entry added with an equal handler.
    void Remove(const Handler& handler);
    void Remove(Id id);
    // Replaces every listener with this one.
    Id Set(Callback callback);
    void Clear();
    bool IsEmpty() const;
    size_t Count() const;
    void Call(EventContext& context);

private:
    struct Entry {
        Id id;
        std::shared_ptr<Callback> fn;
        Handler handler;
    };
    std::vector<Entry> entries_;
    Id nextId_ = 1;
};

class GObject : public std::enable_shared_from_this<GObject> {
public:
    GObject();
    virtual ~GObject();
    GObject(const GObject&) = delete;
    GObject& operator=(const GObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    GComponent* parent() const { return parent_; }
    // Position among the parent's children; -1 without a parent.
    int32_t index() const;
    // The item this object was built from, when it came from a package.
    const std::shared_ptr<const PackageItem>& packageItem() const { return packageItem_; }
    std::string resourceURL() const;

    float x() const { return x_; }
    float y() const { return y_; }
    void SetX(float v) { SetXY(v, y_); }
    void SetY(float v) { SetXY(x_, v); }
    // Virtual so that a group moves its members with it.
    virtual void SetXY(float x, float y);
    engine::Vector2 xy() const { return {x_, y_}; }
    float width() const { return width_; }
    float height() const { return height_; }
    void SetWidth(float v) { SetSize(v, height_); }
    void SetHeight(float v) { SetSize(width_, v); }
    virtual void SetSize(float width, float height);
    engine::Vector2 size() const { return {width_, height_}; }
    float actualWidth() const { return width_ * scaleX_; }
    float actualHeight() const { return height_ * scaleY_; }
    engine::Vector2 pivot() const { return {pivotX_, pivotY_}; }
    bool pivotAsAnchor() const { return pivotAsAnchor_; }
    // Changing the pivot keeps the object where it is drawn, as a designer would expect.
    void SetPivot(float px, float py, bool asAnchor = false);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    engine::Vector2 scale() const { return {scaleX_, scaleY_}; }
    void SetScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    float rotation() const { return rotation_; }  // degrees, clockwise on screen
    void SetRotation(float degrees) { rotation_ = degrees; }
    float alpha() const { return alpha_; }
    // Virtual so that a group passes its alpha to its members.
    virtual void SetAlpha(float v) { alpha_ = v; }
    bool visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    // Shown: visible, on one of its pages when it is tied to a page controller, and its group shown when it is a
    // member of a group beside it.
    bool internalVisible() const;
    // The group that holds this object, or null. A group acts on the members that share its parent.
    GGroup* group() const;
    // Joins `group` (null: leaves its group). A group that would end up holding itself is refused.
    void SetGroup(GGroup* group);
    bool touchable() const { return touchable_; }
    void SetTouchable(bool v) { touchable_ = v; }
    bool opaque() const { return opaque_; }
    void SetOpaque(bool v) { opaque_ = v; }
    int32_t sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int32_t order);
    bool fairyBatching() const { return fairyBatching_; }
    void SetFairyBatching(bool v) { fairyBatching_ = v; }
    // Shows the object only while `controller` (of an ancestor) is on one of `pages`, named or by index.
    void SetDisplayPages(Controller* controller, std::vector<std::string> pages, std::vector<int32_t> pageIndices = {});

    std::any data;
    // The name its engine object would carry once drawn (recorded for the renderer).
    std::string gameObjectName;

    EventListener onClick;
    EventListener onTouchBegin;
    EventListener onTouchEnd;

    // Point conversions. Local: this object's own space (0..width, 0..height). Root: the toolkit root's space.
    // Screen: pixels from the top-left corner of the screen.
    engine::Vector2 LocalToParent(engine::Vector2 p) const;
    engine::Vector2 ParentToLocal(engine::Vector2 p) const;
    engine::Vector2 LocalToRoot(engine::Vector2 p) const;
    engine::Vector2 RootToLocal(engine::Vector2 p) const;
    engine::Vector2 LocalToGlobal(engine::Vector2 p) const;
    engine::Vector2 GlobalToLocal(engine::Vector2 p) const;

    virtual void Dispose();
    bool isDisposed() const { return disposed_; }

    // Checked casts: null when the object is of another kind.
    GComponent* asCom();
    GButton* asButton();
    GTextField* asTextField();
    GTextInput* asTextInput();
    GLoader* asLoader();
    GImage* asImage();
    GGraph* asGraph();
    GGroup* asGroup();
    GProgressBar* asProgress();
    GList* asList();
    GComboBox* asComboBox();

    // The kind's name as packages write it ("component", "button", "text"...).
    virtual const char* kindName() const { return "object"; }

protected:
    friend class GComponent;
    friend class UIPackage;
    friend class TapRouter;

    std::string name_;
    GComponent* parent_ = nullptr;
    std::shared_ptr<const PackageItem> packageItem_;
    float x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    float pivotX_ = 0, pivotY_ = 0;
    bool pivotAsAnchor_ = false;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true, touchable_ = true, opaque_ = true;
    int32_t sortingOrder_ = 0;
    bool fairyBatching_ = false;
    bool disposed_ = false;
    // Set by the kinds' constructors: cheaper than a cast where every object is visited (hit tests).
    bool isComponent_ = false;
    bool isButton_ = false;
    std::weak_ptr<Controller> displayController_;
    bool hasDisplayController_ = false;
    std::weak_ptr<GGroup> group_;
    std::vector<std::string> displayPages_;
    std::vector<int32_t> displayPageIndices_;
};

}  // namespace toolkit
