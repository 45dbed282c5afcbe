#pragma once
// A component: an object with children (drawn in order, sorted by sorting order, later ones on top), page
// controllers and transitions. Built from a package, the toolkit first builds its children (nested items
// completely, their construction hooks included), controllers and transitions, then calls OnConstruct().
#include <memory>
#include <string>
#include <vector>

#include "platform/toolkit/GObject.h"

namespace toolkit {

class Transition;

class GComponent : public GObject {
public:
    GComponent();
    ~GComponent() override;

    int32_t numChildren() const { return static_cast<int32_t>(children_.size()); }
    const std::vector<GObjectPtr>& children() const { return children_; }
    // Adds at the end (among equal sorting orders); a child of another parent moves here.
    GObject* AddChild(const GObjectPtr& child);
    GObject* AddChildAt(const GObjectPtr& child, int32_t index);
    // Takes the child out; with dispose it is also disposed. Not a child: nothing.
    GObjectPtr RemoveChild(GObject* child, bool dispose = false);
    GObjectPtr RemoveChildAt(int32_t index, bool dispose = false);
    void RemoveChildren(bool dispose = false);
    // Null when out of range or not found.
    GObject* GetChildAt(int32_t index) const;
    GObject* GetChild(const std::string& name) const;
    // A path of child names joined by ".", as "com_frame.btn_close".
    GObject* GetChildByPath(const std::string& path) const;
    int32_t GetChildIndex(const GObject* child) const;
    void SetChildIndex(GObject* child, int32_t index);
    GObjectPtr SharedChild(const GObject* child) const;

    int32_t numControllers() const { return static_cast<int32_t>(controllers_.size()); }
    Controller* GetControllerAt(int32_t index) const;
    Controller* GetController(const std::string& name) const;
    void AddController(const std::shared_ptr<Controller>& controller);
    const std::vector<std::shared_ptr<Controller>>& Controllers() const { return controllers_; }

    int32_t numTransitions() const { return static_cast<int32_t>(transitions_.size()); }
    Transition* GetTransitionAt(int32_t index) const;
    Transition* GetTransition(const std::string& name) const;
    void AddTransition(const std::shared_ptr<Transition>& transition);

    void Dispose() override;
    const char* kindName() const override { return "component"; }

    // The construction hook: runs once the package data is built. Extensions override it.
    virtual void OnConstruct() {}

protected:
    friend class GObject;
    friend class UIPackage;
    void SortChildren();

    std::vector<GObjectPtr> children_;
    std::vector<std::shared_ptr<Controller>> controllers_;
    std::vector<std::shared_ptr<Transition>> transitions_;
};

}  // namespace toolkit
