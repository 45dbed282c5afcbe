/*
 * Keeps an object's place, visibility and listeners, and converts points between its own space,
 * its ancestors' and the screen. A conversion climbs or descends the parent chain one object at a
 * time, each step applying that object's pivot, scale and rotation. Links to groups and page
 * controllers are weak, so a link whose target is gone no longer hides the object. Dispose marks
 * the object first, then ends its tweens, clears its listeners and leaves the parent last.
 */
#include "platform/toolkit/GObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/toolkit/Controller.h"
#include "platform/toolkit/GComponent.h"
#include "platform/toolkit/GKinds.h"
#include "platform/toolkit/GRoot.h"
#include "platform/toolkit/UIPackage.h"
#include "platform/tween/Tweens.h"

namespace toolkit {

EventListener::Id EventListener::Add(Callback callback) {
    Id id = nextId_++;
    entries_.push_back(Entry{id, std::make_shared<Callback>(std::move(callback)), Handler{}});
    return id;
}

EventListener::Id EventListener::Add(const Handler& handler) {
    Id id = nextId_++;
    entries_.push_back(Entry{id, std::make_shared<Callback>([handler](EventContext& e) { handler(e); }), handler});
    return id;
}

void EventListener::Remove(const Handler& handler) {
    // Plain callbacks carry an empty handler, and the first test skips them even when the handler
    // asked for is empty too.
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const Entry& e) { return e.handler && e.handler == handler; });
    if (it != entries_.end())
        entries_.erase(it);
}

EventListener::Id EventListener::Set(Callback callback) {
    entries_.clear();
    return Add(std::move(callback));
}

void EventListener::Remove(Id id) {
    std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
}

void EventListener::Clear() {
    entries_.clear();
}

bool EventListener::IsEmpty() const {
    return entries_.empty();
}

size_t EventListener::Count() const {
    return entries_.size();
}

void EventListener::Call(EventContext& context) {
    if (entries_.empty())
        return;
    // Ids only grow, so "still listed" is a search for the id in the live list.
    const std::vector<Entry> snapshot = entries_;
    // Each copied entry shares its callback, so one that removes itself stays alive until it
    // returns.
    for (const Entry& e : snapshot) {
        const bool listed = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == e.id; });
        if (listed)
            (*e.fn)(context);
    }
}

GObject::GObject() = default;

GObject::~GObject() = default;

int32_t GObject::index() const {
    return parent_ ? parent_->GetChildIndex(this) : -1;
}

std::string GObject::resourceURL() const {
    return packageItem_ ? packageItem_->URL() : std::string();
}

void GObject::SetXY(float x, float y) {
    x_ = x;
    y_ = y;
}

void GObject::SetSize(float width, float height) {
    width_ = width;
    height_ = height;
}

void GObject::SetPivot(float px, float py, bool asAnchor) {
    // Keep the drawn place: with anchoring, (x, y) moves to the new pivot point.
    if (asAnchor != pivotAsAnchor_ || (asAnchor && (px != pivotX_ || py != pivotY_))) {
        // With width 100 at x 10, anchoring at px 0.5 gives x 10 + 50 - 0 = 60. x_ and y_ are
        // written directly because SetXY on a group would move its members.
        const float oldAx = pivotAsAnchor_ ? pivotX_ * width_ : 0;
        const float oldAy = pivotAsAnchor_ ? pivotY_ * height_ : 0;
        const float newAx = asAnchor ? px * width_ : 0;
        const float newAy = asAnchor ? py * height_ : 0;
        x_ += newAx - oldAx;
        y_ += newAy - oldAy;
    }
    pivotX_ = px;
    pivotY_ = py;
    pivotAsAnchor_ = asAnchor;
}

void GObject::SetSortingOrder(int32_t order) {
    if (order == sortingOrder_)
        return;
    sortingOrder_ = order;
    if (parent_)
        parent_->SortChildren();
}

void GObject::SetDisplayPages(Controller* controller, std::vector<std::string> pages,
                              std::vector<int32_t> pageIndices) {
    hasDisplayController_ = controller != nullptr;
    displayController_ = controller ? controller->weak_from_this() : std::weak_ptr<Controller>();
    displayPages_ = std::move(pages);
    displayPageIndices_ = std::move(pageIndices);
}

GGroup* GObject::group() const {
    return group_.lock().get();
}

void GObject::SetGroup(GGroup* group) {
    // Walks up the chain of groups and refuses when this object is in it. Without that, calls that
    // follow the chain, such as internalVisible(), could recurse without end.
    for (const GObject* at = group; at; at = at->group()) {
        if (at == this)
            return;
    }
    group_ = group ? std::static_pointer_cast<GGroup>(group->weak_from_this().lock()) : nullptr;
}

// Looks at this object and its groups but not at its parents, so an object shown by this test can
// still sit in a hidden component.
bool GObject::internalVisible() const {
    if (!visible_)
        return false;
    if (const auto g = group_.lock(); g && g->parent_ == parent_ && !g->internalVisible())
        return false;
    if (!hasDisplayController_)
        return true;
    const auto c = displayController_.lock();
    if (!c)
        return true;
    // A match by index or by name is enough; with both lists empty the object is hidden while its
    // controller lives.
    if (std::find(displayPageIndices_.begin(), displayPageIndices_.end(), c->selectedIndex()) !=
        displayPageIndices_.end())
        return true;
    const std::string page = c->selectedPage();
    return std::find(displayPages_.begin(), displayPages_.end(), page) != displayPages_.end();
}

// Scales about the pivot, then turns, then shifts. A 100 by 50 object at (10, 20), with pivot
// (0.5, 0.5) not used as anchor and scale 2, maps its corner (0, 0) to (10 + 50 - 100, 20 + 25 -
// 50) = (-40, -5).
engine::Vector2 GObject::LocalToParent(engine::Vector2 p) const {
    const float px = pivotX_ * width_, py = pivotY_ * height_;
    // Top-left corner in the parent's space when unscaled and unturned.
    const float ox = x_ - (pivotAsAnchor_ ? px : 0);
    const float oy = y_ - (pivotAsAnchor_ ? py : 0);
    float dx = (p.x - px) * scaleX_, dy = (p.y - py) * scaleY_;
    if (rotation_ != 0) {
        const float r = rotation_ * std::numbers::pi_v<float> / 180;
        const float c = std::cos(r), s = std::sin(r);
        // With y growing downwards this turns clockwise: at 90 degrees (1, 0) becomes (0, 1).
        const float rx = dx * c - dy * s, ry = dx * s + dy * c;
        dx = rx;
        dy = ry;
    }
    return {ox + px + dx, oy + py + dy};
}

engine::Vector2 GObject::ParentToLocal(engine::Vector2 p) const {
    const float px = pivotX_ * width_, py = pivotY_ * height_;
    const float ox = x_ - (pivotAsAnchor_ ? px : 0);
    const float oy = y_ - (pivotAsAnchor_ ? py : 0);
    float dx = p.x - ox - px, dy = p.y - oy - py;
    if (rotation_ != 0) {
        // Undoes LocalToParent in reverse order: the turn comes off before the scale, which
        // matters when scaleX_ and scaleY_ differ.
        const float r = -rotation_ * std::numbers::pi_v<float> / 180;
        const float c = std::cos(r), s = std::sin(r);
        const float rx = dx * c - dy * s, ry = dx * s + dy * c;
        dx = rx;
        dy = ry;
    }
    // A zero scale folds the object to a point: everything maps onto its pivot.
    return {px + (scaleX_ != 0 ? dx / scaleX_ : 0), py + (scaleY_ != 0 ? dy / scaleY_ : 0)};
}

engine::Vector2 GObject::LocalToRoot(engine::Vector2 p) const {
    const GObject* o = this;
    // The root's own transform is left out. For an object not under a root the walk ends at its
    // topmost ancestor, and the result is in the space around that.
    while (o && !dynamic_cast<const GRoot*>(o)) {
        p = o->LocalToParent(p);
        o = o->parent_;
    }
    return p;
}

engine::Vector2 GObject::RootToLocal(engine::Vector2 p) const {
    std::vector<const GObject*> chain;
    for (const GObject* o = this; o && !dynamic_cast<const GRoot*>(o); o = o->parent_)
        chain.push_back(o);
    // The chain was gathered from the inside out, and the outermost step has to be undone first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        p = (*it)->ParentToLocal(p);
    return p;
}

engine::Vector2 GObject::LocalToGlobal(engine::Vector2 p) const {
    return GRoot::inst()->RootToScreen(LocalToRoot(p));
}

engine::Vector2 GObject::GlobalToLocal(engine::Vector2 p) const {
    return RootToLocal(GRoot::inst()->ScreenToRoot(p));
}

void GObject::Dispose() {
    if (disposed_)
        return;
    // Set before the steps below so that a Dispose call arriving during them returns at once.
    disposed_ = true;
    const GObjectPtr keep = weak_from_this().lock();  // the parent may hold the last reference
    tween::Tweens::Kill(this, false);
    onClick.Clear();
    onTouchBegin.Clear();
    onTouchEnd.Clear();
    if (parent_)
        parent_->RemoveChild(this, false);
}

GComponent* GObject::asCom() {
    // The static_cast holds only as long as the flag is set by constructors of that type or of
    // types derived from it.
    return isComponent_ ? static_cast<GComponent*>(this) : nullptr;
}
GButton* GObject::asButton() {
    return isButton_ ? static_cast<GButton*>(this) : nullptr;
}
GTextField* GObject::asTextField() {
    // A GTextInput passes this cast too, being derived from GTextField.
    return dynamic_cast<GTextField*>(this);
}
GTextInput* GObject::asTextInput() {
    return dynamic_cast<GTextInput*>(this);
}
GLoader* GObject::asLoader() {
    return dynamic_cast<GLoader*>(this);
}
GImage* GObject::asImage() {
    return dynamic_cast<GImage*>(this);
}
GGraph* GObject::asGraph() {
    return dynamic_cast<GGraph*>(this);
}
GGroup* GObject::asGroup() {
    return dynamic_cast<GGroup*>(this);
}
GProgressBar* GObject::asProgress() {
    return dynamic_cast<GProgressBar*>(this);
}
GList* GObject::asList() {
    return dynamic_cast<GList*>(this);
}
GComboBox* GObject::asComboBox() {
    return dynamic_cast<GComboBox*>(this);
}

}  // namespace toolkit
