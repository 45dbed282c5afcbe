/*
 * Gives the UI kinds their behaviour, from text templates and picture lookup to pooled lists and
 * drop-down choices. A text input and a combo box fire onChanged after storing the new value, so
 * listeners read the new state. Buttons reach their parts by child name, and groups find their
 * members by scanning the parent's children. A list moves items between its children and its pool;
 * SetNumItems lays them out again, while the other add and remove calls do not. Graphs and lists
 * release what they hold beside children before calling the base Dispose.
 */
#include "platform/toolkit/GKinds.h"

#include <algorithm>

#include "platform/toolkit/GRoot.h"
#include "platform/toolkit/UIPackage.h"
#include "platform/tween/Tweens.h"

namespace toolkit {

GTextField& GTextField::SetVar(const std::string& name, const std::string& value) {
    vars_[name] = value;
    return *this;
}

// Scans once from left to right, so a brace inside a substituted value is not expanded again. With
// name not set, "Hi {name=you}!" gives "Hi you!"; with name set to "all" it gives "Hi all!".
std::string GTextField::displayText() const {
    if (!templateVars)
        return text_;
    std::string out;
    size_t i = 0;
    while (i < text_.size()) {
        const size_t open = text_.find('{', i);
        const size_t close = open == std::string::npos ? std::string::npos : text_.find('}', open);
        // A brace that is never closed is plain text, copied as it stands.
        if (close == std::string::npos) {
            out += text_.substr(i);
            break;
        }
        out += text_.substr(i, open - i);
        const std::string body = text_.substr(open + 1, close - open - 1);
        const size_t eq = body.find('=');
        const std::string name = body.substr(0, eq);
        const auto it = vars_.find(name);
        if (it != vars_.end())
            out += it->second;
        else if (eq != std::string::npos)
            out += body.substr(eq + 1);
        i = close + 1;
    }
    return out;
}

void GTextInput::SetText(const std::string& text) {
    std::string t = text;
    if (maxLength > 0 && t.size() > static_cast<size_t>(maxLength))
        t.resize(static_cast<size_t>(maxLength));
    // Compared after the cut: with maxLength 3 and "abc" held, setting "abcd" changes nothing and
    // fires nothing.
    if (t == this->text())
        return;
    GTextField::SetText(t);
    EventContext context;
    context.sender = this;
    context.initiator = this;
    onChanged.Call(context);
}

void GLoader::SetUrl(const std::string& url) {
    url_ = url;
    contentItem_ = UIPackage::GetItemByURL(url);
    if (autoSize && contentItem_ && contentItem_->width > 0)
        SetSize(contentItem_->width, contentItem_->height);
}

void GLoader::SetTexture(std::shared_ptr<const engine::Sprite> sprite) {
    texture_ = std::move(sprite);
}

GoWrapper::~GoWrapper() = default;

void GoWrapper::Dispose() {
    if (engine::GameObject* go = target_.Get())
        engine::Destroy(go);
    target_.Reset();
}

void GGraph::DrawRect(float width, float height, float lineSize, engine::Color lineColor, engine::Color fillColor) {
    SetSize(width, height);
    isRect_ = true;
    lineSize_ = lineSize;
    lineColor_ = lineColor;
    fillColor_ = fillColor;
}

void GGraph::SetNativeObject(std::shared_ptr<GoWrapper> wrapper) {
    // Passing the wrapper already held must not destroy its object, hence the second test.
    if (native_ && native_ != wrapper)
        native_->Dispose();
    native_ = std::move(wrapper);
}

void GGraph::Dispose() {
    if (disposed_)
        return;
    if (native_)
        native_->Dispose();
    GObject::Dispose();
}

std::vector<GObject*> GGroup::members() const {
    std::vector<GObject*> out;
    if (!parent_)
        return out;
    for (const GObjectPtr& c : parent_->children()) {
        if (c->group() == this)
            out.push_back(c.get());
    }
    return out;
}

void GGroup::SetXY(float x, float y) {
    // Taken before the base call overwrites x_ and y_. A group going from x 10 to 15 moves a
    // member at 30 to 35.
    const float dx = x - x_, dy = y - y_;
    GObject::SetXY(x, y);
    if (dx == 0 && dy == 0)
        return;
    // A member's own move (a nested group) moves its members in turn.
    for (GObject* m : members())
        m->SetXY(m->x() + dx, m->y() + dy);
}

void GGroup::SetAlpha(float v) {
    GObject::SetAlpha(v);
    for (GObject* m : members())
        m->SetAlpha(v);
}

void GButton::SetTitle(const std::string& title) {
    title_ = title;
    if (GObject* t = GetTextField()) {
        // The title child may itself be a button, which then passes the title on to its own title
        // child.
        if (GTextField* tf = t->asTextField())
            tf->SetText(title);
        else if (GButton* b = t->asButton())
            b->SetTitle(title);
    }
}

void GButton::SetIcon(const std::string& url) {
    icon_ = url;
    if (GLoader* l = iconLoader())
        l->SetUrl(url);
}

GLoader* GButton::iconLoader() const {
    GObject* icon = GetChild("icon");
    return icon ? icon->asLoader() : nullptr;
}

void GButton::Press() {
    // A second press would save the shrunken scale as the full one: 1 would become 0.8, then 0.64,
    // and Release would restore 0.8.
    if (pressed_)
        return;
    pressed_ = true;
    upScaleX_ = scaleX_;
    upScaleY_ = scaleY_;
    if (downEffect)
        SetScale(upScaleX_ * downEffectValue, upScaleY_ * downEffectValue);
}

void GButton::Release() {
    if (!pressed_)
        return;
    pressed_ = false;
    if (downEffect)
        SetScale(upScaleX_, upScaleY_);
}

void GProgressBar::SetValue(double value) {
    value_ = value;
}

tween::TweenPtr GProgressBar::TweenValue(double value, float duration, std::function<void()> onComplete) {
    // Ends an earlier run on this bar without its completion, so that two runs do not write value_
    // in turn.
    tween::Tweens::Kill(this, false);
    // The closures hold the bar weakly, so the tween does not keep it alive and they touch no
    // member once it is gone.
    std::weak_ptr<GObject> self = weak_from_this();
    auto t = tween::Tweens::To([this, self] { return self.lock() ? static_cast<float>(value_) : 0.0f; },
                               [this, self](float v) {
                                   const auto keep = self.lock();
                                   if (keep && !keep->isDisposed())
                                       value_ = v;
                               },
                               static_cast<float>(value), duration);
    t->SetTarget(this);
    // The last step lands exactly on the asked value, not on its float rounding.
    t->OnComplete([this, self, value, done = std::move(onComplete)] {
        const auto keep = self.lock();
        if (keep && !keep->isDisposed())
            value_ = value;
        if (done)
            done();
    });
    return t;
}

void GList::SetNumItems(int32_t count) {
    count = std::max(0, count);
    while (numChildren() > count)
        RemoveChildToPool(GetChildAt(numChildren() - 1));
    while (numChildren() < count) {
        // No item could be built; trying again could loop forever.
        if (!AddItemFromPool())
            break;
    }
    if (itemRenderer) {
        for (int32_t i = 0; i < count && i < numChildren(); ++i)
            itemRenderer(i, GetChildAt(i));
    }
    ResizeToFit();
}

GObjectPtr GList::GetFromPool(const std::string& url) {
    const std::string want = UIPackage::NormalizeURL(url.empty() ? defaultItem : url);
    for (auto it = pool_.begin(); it != pool_.end(); ++it) {
        if ((*it)->resourceURL() == want) {
            GObjectPtr item = *it;
            pool_.erase(it);
            return item;
        }
    }
    return UIPackage::CreateObjectFromURL(want);
}

GObject* GList::AddItemFromPool(const std::string& url) {
    GObjectPtr item = GetFromPool(url);
    if (!item)
        return nullptr;
    return AddChild(item);
}

// Nothing is reset here: an item keeps its text, size and listeners while it waits, so the
// renderer must set whatever differs between rows.
void GList::ReturnToPool(const GObjectPtr& item) {
    if (item && !item->isDisposed())
        pool_.push_back(item);
}

void GList::RemoveChildToPool(GObject* item) {
    ReturnToPool(RemoveChild(item, false));
}

void GList::RemoveChildrenToPool() {
    while (numChildren() > 0)
        RemoveChildToPool(GetChildAt(numChildren() - 1));
}

// Heights 20 and 30 with a gap of 5 put the tops at 0 and 25 and return 55, the last gap taken
// off. An anchored item is placed by its pivot: height 20 with pivot 0.5 adds 10 to its y.
float GList::ResizeToFit() {
    float y = 0;
    for (const GObjectPtr& c : children_) {
        c->SetXY(c->pivotAsAnchor() ? c->pivot().x * c->width() : 0,
                 y + (c->pivotAsAnchor() ? c->pivot().y * c->height() : 0));
        y += c->height() + lineGap;
    }
    return children_.empty() ? 0 : y - lineGap;
}

engine::Vector2 GList::contentSize() const {
    float w = 0, h = 0;
    for (const GObjectPtr& c : children_) {
        w = std::max(w, c->width());
        h += c->height();
    }
    // The guard keeps the unsigned size() - 1 from wrapping when there are no items.
    if (!children_.empty())
        h += lineGap * static_cast<float>(children_.size() - 1);
    return {w, h};
}

void GList::Dispose() {
    if (disposed_)
        return;
    std::vector<GObjectPtr> pool;
    // Pooled items are not children, so the base Dispose would miss them. The swap empties pool_
    // first, so a change to it during disposal cannot upset the loop.
    pool.swap(pool_);
    for (const GObjectPtr& p : pool)
        p->Dispose();
    GComponent::Dispose();
}

void GComboBox::SetSelectedIndex(int32_t index) {
    // With three items, 3 becomes -1; if nothing was selected, that is no change and no event
    // fires.
    if (index < 0 || index >= static_cast<int32_t>(items.size()))
        index = -1;
    if (index == selectedIndex_)
        return;
    selectedIndex_ = index;
    EventContext context;
    context.sender = this;
    context.initiator = this;
    context.data = index;
    onChanged.Call(context);
}

std::string GComboBox::text() const {
    return selectedIndex_ < 0 ? std::string() : items[static_cast<size_t>(selectedIndex_)];
}

}  // namespace toolkit
