/*
 * Holds a component's children, controllers and transitions through shared pointers and hands out
 * raw pointers for lookups. A child points back to its parent with a raw pointer, so adding and
 * removing must change the list and that pointer together. The child list is kept in ascending
 * sorting order, and a requested index only decides the place among children of equal order.
 * Lookups that find nothing return null or -1.
 */
#include "platform/toolkit/GComponent.h"

#include <algorithm>

#include "platform/toolkit/Controller.h"
#include "platform/toolkit/Transition.h"

namespace toolkit {

GComponent::GComponent() {
    isComponent_ = true;
}

GComponent::~GComponent() {
    // Others may still hold a child, which would otherwise be left pointing at a destroyed parent.
    for (const GObjectPtr& c : children_)
        c->parent_ = nullptr;
}

GObject* GComponent::AddChild(const GObjectPtr& child) {
    return AddChildAt(child, numChildren());
}

GObject* GComponent::AddChildAt(const GObjectPtr& child, int32_t index) {
    // A null, disposed or self-referring child is handed back without being attached.
    if (!child || child.get() == this || child->isDisposed())
        return child.get();
    const GObjectPtr keep = child;
    // A child already here is only moved, without leaving its parent.
    if (child->parent_ == this) {
        SetChildIndex(child.get(), index);
        return child.get();
    }
    // The child is changing parents, so it must be detached without being disposed.
    if (child->parent_)
        child->parent_->RemoveChild(child.get(), false);
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    // The sort can override the index: with orders 0, 0, 5, a child of order 0 added at index 3
    // ends up at 2.
    SortChildren();
    return child.get();
}

GObjectPtr GComponent::RemoveChild(GObject* child, bool dispose) {
    const auto it =
        std::find_if(children_.begin(), children_.end(), [child](const GObjectPtr& c) { return c.get() == child; });
    if (it == children_.end())
        return nullptr;
    // Taken before the erase, which might otherwise drop the last reference.
    GObjectPtr removed = *it;
    children_.erase(it);
    // Detached before any disposal, so the child no longer refers to this component while it is
    // being disposed.
    removed->parent_ = nullptr;
    if (dispose)
        removed->Dispose();
    return removed;
}

GObjectPtr GComponent::RemoveChildAt(int32_t index, bool dispose) {
    GObject* child = GetChildAt(index);
    return child ? RemoveChild(child, dispose) : nullptr;
}

void GComponent::RemoveChildren(bool dispose) {
    std::vector<GObjectPtr> all;
    // Emptying the list first means that changes to it during a child's disposal cannot disturb
    // this loop.
    all.swap(children_);
    for (const GObjectPtr& c : all) {
        c->parent_ = nullptr;
        if (dispose)
            c->Dispose();
    }
}

GObject* GComponent::GetChildAt(int32_t index) const {
    if (index < 0 || index >= numChildren())
        return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

GObject* GComponent::GetChild(const std::string& name) const {
    for (const GObjectPtr& c : children_) {
        if (c->name() == name)
            return c.get();
    }
    return nullptr;
}

// Walks one name per level: "a.b" finds "a" among the children here, then "b" among the children
// of "a". A missing name, or a step through something asCom gives null for, ends in null.
GObject* GComponent::GetChildByPath(const std::string& path) const {
    const GComponent* at = this;
    GObject* found = nullptr;
    size_t from = 0;
    while (at) {
        const size_t dot = path.find('.', from);
        found = at->GetChild(path.substr(from, dot == std::string::npos ? std::string::npos : dot - from));
        if (!found || dot == std::string::npos)
            return found;
        at = found->asCom();
        from = dot + 1;
    }
    return nullptr;
}

int32_t GComponent::GetChildIndex(const GObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child)
            return static_cast<int32_t>(i);
    }
    return -1;
}

void GComponent::SetChildIndex(GObject* child, int32_t index) {
    const int32_t from = GetChildIndex(child);
    if (from < 0)
        return;
    GObjectPtr keep = children_[static_cast<size_t>(from)];
    children_.erase(children_.begin() + from);
    // The index counts positions after the child is taken out: moving a to 2 in a, b, c gives b,
    // c, a.
    index = std::clamp(index, 0, numChildren());
    children_.insert(children_.begin() + index, keep);
    SortChildren();
}

// Gives an owning pointer for a raw one, for direct children only.
GObjectPtr GComponent::SharedChild(const GObject* child) const {
    const int32_t i = GetChildIndex(child);
    return i < 0 ? nullptr : children_[static_cast<size_t>(i)];
}

void GComponent::SortChildren() {
    // Stability matters: children of equal order keep their relative places, which is what makes
    // an insertion index meaningful.
    std::stable_sort(children_.begin(), children_.end(),
                     [](const GObjectPtr& a, const GObjectPtr& b) { return a->sortingOrder() < b->sortingOrder(); });
}

Controller* GComponent::GetControllerAt(int32_t index) const {
    if (index < 0 || index >= numControllers())
        return nullptr;
    return controllers_[static_cast<size_t>(index)].get();
}

Controller* GComponent::GetController(const std::string& name) const {
    for (const auto& c : controllers_) {
        if (c->name() == name)
            return c.get();
    }
    return nullptr;
}

// Names are not checked for duplicates; lookup by name returns the one added first.
void GComponent::AddController(const std::shared_ptr<Controller>& controller) {
    if (!controller)
        return;
    controller->parent_ = this;
    controllers_.push_back(controller);
}

Transition* GComponent::GetTransitionAt(int32_t index) const {
    if (index < 0 || index >= numTransitions())
        return nullptr;
    return transitions_[static_cast<size_t>(index)].get();
}

Transition* GComponent::GetTransition(const std::string& name) const {
    for (const auto& t : transitions_) {
        if (t->name() == name)
            return t.get();
    }
    return nullptr;
}

void GComponent::AddTransition(const std::shared_ptr<Transition>& transition) {
    if (transition)
        transitions_.push_back(transition);
}

void GComponent::Dispose() {
    if (disposed_)
        return;
    // Keeps this object alive to the end of the method if disposing children releases the last
    // outside reference; it is null when no shared pointer owns the object.
    const GObjectPtr keep = weak_from_this().lock();
    // Transitions are stopped while the children are still undisposed.
    for (const auto& t : transitions_)
        t->Stop();
    // Iterates over a copy, because a child's disposal may change the list.
    std::vector<GObjectPtr> all = children_;
    for (const GObjectPtr& c : all)
        c->Dispose();
    children_.clear();
    GObject::Dispose();
}

}  // namespace toolkit
