// The engine's object tree: creation, components, activation, destruction and release.
#include <algorithm>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Time.h"

namespace engine {

namespace {
// Keeps a walk over the tree going when one callback throws, so the remaining components and
// children still get their state change.
template <typename F>
void Step(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(e);
    } catch (...) {
        Debug::LogError("[Engine]A step ended with an exception that is not a std::exception");
    }
}

}  // namespace

// The engine owns the new object through objects_, and engineIndex_ records its slot so that
// release can null it without a search. A null or destroyed parent makes the object a root.
GameObject* Engine::CreateGameObject(const std::string& name, GameObject* parent,
                                     std::unique_ptr<Transform> transform) {
    auto* go = new GameObject(name, std::move(transform));
    go->engineIndex_ = objects_.size();
    objects_.push_back(go);
    Transform* t = go->transform_;
    if (parent && !parent->IsDestroyed()) {
        t->parent_ = parent->transform_;
        parent->transform_->children_.push_back(t);
    } else {
        roots_.push_back(t);
    }
    // The flag is set directly, without Activate, because Attach has not yet given the object any
    // component to enable.
    go->activeInHierarchy_ = go->activeSelf_ && (!t->parent_ || t->parent_->gameObject()->activeInHierarchy_);
    return go;
}

Component* Engine::Attach(GameObject* go, std::unique_ptr<Component> component,
                          const std::function<void(Component&)>& configure) {
    if (!go || go->IsDestroyed()) {
        throw runtime::NullReferenceException("Cannot add a component to a destroyed game object.");
    }
    if (dynamic_cast<Transform*>(component.get())) {
        throw runtime::InvalidOperationException("A game object has exactly one Transform.");
    }
    Component* c = component.get();
    c->gameObject_ = go;
    // Runs before the component is listed and before Awake, so Awake sees the configured values.
    // If configure throws, the unique_ptr still owns the component and nothing has been
    // registered.
    if (configure)
        configure(*c);
    go->components_.push_back(std::move(component));
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b)
        return c;
    b->engineIndex_ = behaviours_.size();
    behaviours_.push_back(b);
    // Counted even on an inactive object. StartPending or DestroyBehaviour takes it off again.
    pendingStarts_++;
    if (go->activeInHierarchy_) {
        b->awoken_ = true;
        // Called directly and not through Step, so an exception from Awake or OnEnable reaches the
        // caller, with the component already attached and registered. On an inactive object, Awake
        // waits for EnableBehaviour.
        b->Awake();
        // Awake may have destroyed or disabled the behaviour or deactivated its object, so
        // everything is tested again. If Awake switched the object off and on, Activate has
        // already run OnEnable, and running_ prevents a second call.
        if (!b->IsDestroyed() && b->enabled_ && go->activeInHierarchy_ && !b->running_) {
            b->running_ = true;
            b->OnEnable();
        }
    }
    return c;
}

std::vector<Transform*>& Engine::SiblingsOf(Transform* t) {
    return t->parent_ ? t->parent_->children_ : roots_;
}

void Engine::Reparent(Transform* child, Transform* parent) {
    // The old list must be fetched while parent_ still has its old value, because SiblingsOf reads
    // it. The child joins the end of the new list, even when the parent is unchanged, and a null
    // parent makes it a root.
    auto& old = SiblingsOf(child);
    old.erase(std::remove(old.begin(), old.end(), child), old.end());
    child->parent_ = parent;
    SiblingsOf(child).push_back(child);
    RefreshActive(child->gameObject());
}

void Engine::RefreshActive(GameObject* go) {
    Transform* parent = go->transform_->parent_;
    bool active = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    // Stops the recursion where nothing changes: when a parent becomes active, a child whose
    // activeSelf_ is false stays inactive and its whole subtree is skipped.
    if (active == go->activeInHierarchy_)
        return;
    if (active) {
        Activate(go);
    } else {
        Deactivate(go);
    }
}

void Engine::Activate(GameObject* go) {
    // Set first, because EnableBehaviour and the children's RefreshActive read it. Both loops stop
    // as soon as a callback deactivates the object again, since that nested Deactivate has then
    // taken over.
    go->activeInHierarchy_ = true;
    for (size_t i = 0; i < go->components_.size() && go->activeInHierarchy_; ++i) {
        auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
        if (b && !b->IsDestroyed())
            EnableBehaviour(b);
    }
    // A copy, because callbacks may add, move or destroy children. The parent_ test below skips
    // those that have moved elsewhere.
    std::vector<Transform*> children = go->transform_->children_;
    for (Transform* child : children) {
        if (!go->activeInHierarchy_)
            break;
        GameObject* c = child->gameObject();
        if (child->parent_ == go->transform_ && !c->IsDestroyed())
            RefreshActive(c);
    }
}

void Engine::Deactivate(GameObject* go) {
    go->activeInHierarchy_ = false;
    for (size_t i = 0; i < go->components_.size() && !go->activeInHierarchy_; ++i) {
        auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
        if (b && !b->IsDestroyed()) {
            DisableBehaviour(b);
            // Stops routines even of a behaviour that was not running. DisableBehaviour does not
            // do this, so disabling a behaviour through it alone leaves its routines going.
            routines_->StopAllOf(b);
        }
    }
    std::vector<Transform*> children = go->transform_->children_;
    for (Transform* child : children) {
        if (go->activeInHierarchy_)
            break;
        GameObject* c = child->gameObject();
        if (child->parent_ == go->transform_ && !c->IsDestroyed())
            RefreshActive(c);
    }
}

void Engine::EnableBehaviour(Behaviour* b) {
    GameObject* go = b->gameObject();
    if (!go->activeInHierarchy_ || b->running_)
        return;
    // Awake needs just an active object, so it runs once even when enabled_ is false; OnEnable
    // also needs enabled_. The conditions are tested again afterwards because Awake can change
    // them.
    if (!b->awoken_) {
        b->awoken_ = true;
        Step([&] { b->Awake(); });
    }
    if (b->enabled_ && !b->running_ && !b->IsDestroyed() && go->activeInHierarchy_) {
        b->running_ = true;
        Step([&] { b->OnEnable(); });
    }
}

void Engine::DisableBehaviour(Behaviour* b) {
    if (!b->running_)
        return;
    // Cleared before the callback, so a nested disable returns at once and each OnEnable is
    // matched by one OnDisable at most.
    b->running_ = false;
    Step([&] { b->OnDisable(); });
}

void Engine::DestroyObject(Object* object) {
    if (!object || object->IsDestroyed())
        return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        DestroyGameObjectTree(go);
    } else if (auto* t = dynamic_cast<Transform*>(object)) {
        Debug::LogError("Destroying the transform component of '" + t->name() +
                        "' is not permitted; destroy the game object instead.");
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        DestroyComponent(c, false);
    }
}

namespace {
// Lists each parent before its children, the order in which the destroy callbacks run.
void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* child : go->transform()->children())
        CollectTree(child->gameObject(), out);
}
}  // namespace

void Engine::DestroyGameObjectTree(GameObject* root) {
    // The object leaves its parent's list at once, so lookups and child counts no longer see it.
    auto& siblings = SiblingsOf(root->transform_);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), root->transform_), siblings.end());

    std::vector<GameObject*> tree;
    CollectTree(root, tree);
    // The whole tree is marked before the first callback, so a Destroy call on one of its objects
    // from inside a callback returns early and nothing is queued for release twice.
    for (GameObject* go : tree)
        go->control_->destroyed = true;
    for (GameObject* go : tree) {
        go->activeInHierarchy_ = false;
        for (size_t i = 0; i < go->components_.size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->components_[i].get());
            // A component destroyed on its own earlier has already had its callbacks.
            if (b && !b->IsDestroyed())
                DestroyBehaviour(b);
        }
        for (auto& c : go->components_)
            c->control_->destroyed = true;
    }
    // Children before parents, so that no object outlives the one it hangs under by accident of order.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it)
        pendingRelease_.push_back(*it);
    root->transform_->parent_ = nullptr;
}

void Engine::DestroyBehaviour(Behaviour* b) {
    DisableBehaviour(b);
    routines_->StopAllOf(b);
    // A behaviour that never woke gets no OnDestroy.
    if (b->awoken_)
        Step([&] { b->OnDestroy(); });
    // OnDestroy may have started a routine on the dying behaviour.
    routines_->StopAllOf(b);
    // The slot is nulled and not erased, so the loops in Tick and the engineIndex_ of other
    // behaviours stay valid until compaction.
    behaviours_[b->engineIndex_] = nullptr;
    if (!b->started_)
        pendingStarts_--;
    behavioursDirty_ = true;
}

void Engine::DestroyComponent(Component* c, bool freeNow) {
    auto* b = dynamic_cast<Behaviour*>(c);
    c->control_->destroyed = true;
    if (b)
        DestroyBehaviour(b);
    // Erasing the owning pointer frees the component here, so c must not be used afterwards.
    // Otherwise it stays in components_ until ReleaseDestroyed.
    if (freeNow) {
        auto& list = c->gameObject_->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
        if (it != list.end())
            list.erase(it);
    } else {
        pendingRelease_.push_back(c);
    }
}

void Engine::ScheduleDestroy(Object* object, float delay) {
    if (!object || object->IsDestroyed())
        return;
    // Written as a negation so that NaN, like zero and negative delays, destroys at once.
    if (!(delay > 0)) {
        DestroyObject(object);
        return;
    }
    // Measured in game time: a delay of 0.5 asked for at 10.0 is due at 10.5, and the first Tick
    // whose time reaches that carries it out.
    timedDestroys_.push_back({Ref<Object>(object), Time::GameTimeAsDouble() + delay});
}

void Engine::ReleaseDestroyed() {
    // Releasing runs destructors, which may destroy more; repeat until nothing is pending.
    for (int round = 0; round < 16 && !pendingRelease_.empty(); ++round) {
        // Swapped out, so that destructors add to a fresh list and not to the one being walked.
        std::vector<Object*> list = std::exchange(pendingRelease_, {});
        // Sorted before anything is released: a released component can no longer be asked what it is.
        std::vector<Component*> components;
        std::vector<GameObject*> objects;
        for (Object* o : list) {
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                objects.push_back(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                components.push_back(c);
            }
        }
        // Lone components first: their objects may be in the same list.
        for (Component* c : components) {
            GameObject* go = c->gameObject_;
            if (go->IsDestroyed())
                continue;  // released with its object below
            auto& comps = go->components_;
            auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
            if (it != comps.end())
                comps.erase(it);
        }
        for (GameObject* go : objects) {
            objects_[go->engineIndex_] = nullptr;
            objectsDirty_ = true;
            delete go;
        }
    }
    // Compaction waits until all rounds are done, then renumbers: from A, null, C the object C
    // moves from slot 2 to 1, and its engineIndex_ must follow or a later release would null the
    // wrong slot.
    if (objectsDirty_) {
        objectsDirty_ = false;
        std::erase(objects_, nullptr);
        for (size_t i = 0; i < objects_.size(); ++i)
            objects_[i]->engineIndex_ = i;
    }
    if (behavioursDirty_) {
        behavioursDirty_ = false;
        std::erase(behaviours_, nullptr);
        for (size_t i = 0; i < behaviours_.size(); ++i)
            behaviours_[i]->engineIndex_ = i;
    }
}

void Engine::DestroyEverything() {
    tearingDown_ = true;
    for (int round = 0; round < 16 && (!roots_.empty() || !pendingRelease_.empty()); ++round) {
        // Taking the front each time is enough, as DestroyGameObjectTree removes the root from
        // roots_ before any callback. Roots made by callbacks are picked up here too, and those
        // made by destructors in the next round.
        while (!roots_.empty())
            DestroyGameObjectTree(roots_.front()->gameObject());
        ReleaseDestroyed();
    }
    // The objects these entries waited for are gone.
    timedDestroys_.clear();
    tearingDown_ = false;
}

// Does nothing when no engine is running, whereas DestroyImmediate throws for a live object.
void Destroy(Object* object) {
    if (!object || object->IsDestroyed())
        return;
    if (Engine* engine = Engine::Current())
        engine->DestroyObject(object);
}

void Destroy(Object* object, float delaySeconds) {
    if (!object || object->IsDestroyed())
        return;
    if (Engine* engine = Engine::Current())
        engine->ScheduleDestroy(object, delaySeconds);
}

void DestroyImmediate(Object* object) {
    if (!object || object->IsDestroyed())
        return;
    Engine& engine = Engine::Require();
    // A Transform falls through to DestroyObject, which logs the refusal.
    if (auto* c = dynamic_cast<Component*>(object); c && !dynamic_cast<Transform*>(c)) {
        engine.DestroyComponent(c, true);
        return;
    }
    auto* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        engine.DestroyObject(object);
        return;
    }
    // Release only what this call destroyed; objects destroyed earlier in the frame keep their memory.
    std::vector<Object*> earlier = std::exchange(engine.pendingRelease_, {});
    engine.DestroyGameObjectTree(go);
    engine.ReleaseDestroyed();
    // Put back in front, so the earlier objects keep their place ahead of anything this release
    // left over.
    engine.pendingRelease_.insert(engine.pendingRelease_.begin(), earlier.begin(), earlier.end());
}

void DontDestroyOnLoad(Object* object) {
    if (!object || object->IsDestroyed())
        return;
    GameObject* go = dynamic_cast<GameObject*>(object);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(object))
            go = c->gameObject();
    }
    if (!go)
        return;
    // The mark goes on the root because LoadPendingScene looks at roots alone, so calling this on
    // a child or a component keeps the whole tree.
    go->transform()->root()->gameObject()->dontDestroyOnLoad_ = true;
}

}  // namespace engine
