/*
 * Turns a tap into toolkit events or an engine touch. Screen and object taps are converted to root
 * units and meet in TapRoot, which looks for a taker by walking the tree from the front. A taker
 * gets the whole press, release and click sequence within the one call; without a taker the engine
 * gets a began and ended touch pair.
 */
#include "platform/toolkit/TapRouter.h"

#include <memory>
#include <vector>

#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/toolkit/GKinds.h"
#include "platform/toolkit/GRoot.h"

namespace toolkit {

// The point is converted into each object's own space on the way down. Bounds are half-open: a
// width of 100 covers x from 0 up to but not including 100. Children are tried even when the point
// lies outside their component, so overflowing children can still be hit.
GObject* TapRouter::HitIn(GObject* obj, engine::Vector2 parentPos) {
    if (!obj->touchable() || obj->isDisposed() || !obj->internalVisible())
        return nullptr;
    const engine::Vector2 p = obj->ParentToLocal(parentPos);
    const bool inside = p.x >= 0 && p.y >= 0 && p.x < obj->width() && p.y < obj->height();
    if (obj->isButton_)
        return inside && obj->opaque() ? obj : nullptr;
    if (obj->isComponent_) {
        auto* com = static_cast<GComponent*>(obj);
        const auto& children = com->children();
        for (size_t i = children.size(); i-- > 0;) {
            if (GObject* hit = HitIn(children[i].get(), p))
                return hit;
        }
    }
    return inside && obj->opaque() ? obj : nullptr;
}

// Starts at the root's children, so the root itself is never the taker.
GObject* TapRouter::HitTest(engine::Vector2 rootPos) {
    GRoot* root = GRoot::inst();
    const auto& children = root->children();
    for (size_t i = children.size(); i-- > 0;) {
        if (GObject* hit = HitIn(children[i].get(), rootPos))
            return hit;
    }
    return nullptr;
}

void TapRouter::Deliver(GObject* taker) {
    // Every object on the way keeps living through the calls, whatever the listeners dispose.
    std::vector<std::shared_ptr<GObject>> chain;
    // The path is fixed before any listener runs and ends below the root. Later changes of parent
    // do not alter who hears the click.
    for (GObject* o = taker; o && !dynamic_cast<GRoot*>(o); o = o->parent()) {
        if (auto shared = o->weak_from_this().lock())
            chain.push_back(std::move(shared));
    }
    if (chain.empty())
        return;
    auto* button = dynamic_cast<GButton*>(taker);
    EventContext begin{taker, taker, {}};
    taker->onTouchBegin.Call(begin);
    if (button)
        button->Press();
    EventContext end{taker, taker, {}};
    taker->onTouchEnd.Call(end);
    if (button) {
        button->Release();
        // The button's own sound wins over the configured default, and the two volume scales
        // multiply: 0.5 and 0.8 give 0.4.
        GRoot::inst()->PlayOneShotSound(button->sound.empty() ? UIConfig::buttonSound : button->sound,
                                        button->soundVolumeScale * UIConfig::buttonSoundVolumeScale);
    }
    for (size_t i = 0; i < chain.size(); ++i) {
        GObject* o = chain[i].get();
        // A listener that disposes an object further up ends the bubbling there.
        if (o->isDisposed())
            break;
        EventContext click{o, taker, {}};
        o->onClick.Call(click);
        if (i + 1 < chain.size()) {
            if (auto* list = dynamic_cast<GList*>(chain[i + 1].get())) {
                // The parent is read again because the click just delivered may have moved the
                // item. The selection is set before the item event, so its listeners see the new
                // index. For an item in a list the order is item click, list item event, list
                // click.
                if (o->parent() == list) {
                    list->selectedIndex = list->GetChildIndex(o);
                    EventContext item{list, taker, o};
                    list->onClickItem.Call(item);
                }
            }
        }
    }
}

GObject* TapRouter::TapRoot(engine::Vector2 rootPos) {
    // With the stage's input off no toolkit object takes the tap, but the engine still gets it.
    GObject* taker = Stage::touchEnabled ? HitTest(rootPos) : nullptr;
    // Set before delivery, so listeners already read the answer for this tap.
    Stage::touchOnUI = taker != nullptr;
    if (taker) {
        Deliver(taker);
        return taker;
    }
    // The engine's screen has y upwards.
    const engine::Vector2 screen = GRoot::inst()->RootToScreen(rootPos);
    engine::Touch touch;
    // With a screen height of 2400 and a scale of 1.5, root y 400 becomes 600 from the top and
    // 1800 from the bottom.
    touch.position = {screen.x, static_cast<float>(engine::Screen::height()) - screen.y};
    touch.phase = engine::TouchPhase::Began;
    engine::Input::InjectTouch(touch);
    touch.phase = engine::TouchPhase::Ended;
    engine::Input::InjectTouch(touch);
    return nullptr;
}

GObject* TapRouter::TapScreen(engine::Vector2 screenPos) {
    return TapRoot(GRoot::inst()->ScreenToRoot(screenPos));
}

GObject* TapRouter::TapObject(GObject* target) {
    if (!target || target->isDisposed())
        return nullptr;
    return TapRoot(target->LocalToRoot({target->width() / 2, target->height() / 2}));
}

}  // namespace toolkit
