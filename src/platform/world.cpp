/*
 * Owns the object tree, runs component hooks and drives the frame. Objects belong to their parent
 * or to one of the root lists, and refreshActivation turns that place and activeSelf_ into awake,
 * onEnable and onDisable calls. A batch holds those calls back while a copy is being built, so
 * hooks see it complete. step() advances time, then runs starts, fixed steps, events, updates,
 * sequences and late updates in that order. Deferred destruction waits for endOfFrame, and
 * destroyed objects move to the graveyard, so raw pointers still queued elsewhere can be checked
 * for destroyed_.
 */
#include "platform/world.h"

#include <algorithm>

#include "platform/assert.h"
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/draw_list.h"
#include "platform/events.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "platform/registry.h"
#include "platform/screen.h"
#include "platform/ui.h"

namespace tc {

namespace {
World* g_current = nullptr;
}

World::World()
    : input_(std::make_unique<Input>()),
      screen_(std::make_unique<Screen>()),
      events_(std::make_unique<EventSystem>(*this)),
      prefs_(std::make_unique<Prefs>()),
      audio_(std::make_unique<AudioDevice>()) {
    g_current = this;
    physics_ = std::make_unique<PhysicsWorld>(*this);
}

World::~World() {
    drawList_.reset();
    // Tear the scene down while the services it talks to still exist.
    while (!roots_.empty()) destroyNow(*roots_.back());
    while (!kept_.empty()) destroyNow(*kept_.back());
    // destroyNow has only moved the objects to the graveyard. Their memory is released by the
    // clears below, after the sequences have gone.
    sequences_.clear();
    roots_.clear();
    kept_.clear();
    graveyard_.clear();
    templates_.clear();
    physics_.reset();
    // A world created later may have become the current one, and then it stays so.
    if (g_current == this) g_current = nullptr;
}

// Needs an existing world, since the pointer is not checked here; hasCurrent() tells whether there
// is one.
World& World::current() { return *g_current; }

DrawList& World::drawList() {
    if (!drawList_) drawList_ = std::make_unique<DrawList>(*this);
    return *drawList_;
}
bool World::hasCurrent() { return g_current != nullptr; }

void World::setAudioDevice(std::unique_ptr<AudioDevice> device) { audio_ = std::move(device); }

void World::openUrl(const std::string& url) {
    openedUrls.push_back(url);
    log::info("open url " + url);
    if (urlOpener) urlOpener(url);
}

// Picks the greatest depth among the enabled cameras tagged "MainCamera". On equal depth the one
// enabled first wins, because only a strictly greater depth replaces it. Returns null when none
// qualifies.
Camera* World::mainCamera() const {
    Camera* cam = nullptr;
    for (auto* c : cameras_)
        if (c->object().tag == "MainCamera" && (!cam || c->depth > cam->depth)) cam = c;
    return cam;
}

// Repeating the same call changes nothing: a camera is listed at most once, and removing one that
// is not listed does nothing.
void World::cameraEnabled(Camera& c, bool on) {
    auto it = std::find(cameras_.begin(), cameras_.end(), &c);
    if (on && it == cameras_.end()) cameras_.push_back(&c);
    if (!on && it != cameras_.end()) cameras_.erase(it);
}

// ---------------------------------------------------------------- objects

Object* World::createObject(std::string name, Object* parent, bool active) {
    auto obj = std::make_unique<Object>(*this, std::move(name));
    Object* raw = obj.get();
    raw->activeSelf_ = active;
    if (parent) {
        raw->parent_ = parent;
        raw->isTemplate_ = parent->isTemplate_;
        parent->children_.push_back(std::move(obj));
    } else {
        raw->rootList_ = Object::RootList::Scene;
        roots_.push_back(std::move(obj));
    }
    // Comes after the object is linked, because activation is worked out from the parent or, for a
    // root, from the root list.
    refreshActivation(*raw);
    return raw;
}

// A template root stands outside the scene and kept lists, so searches do not reach it and
// refreshActivation leaves it inactive. Objects created under it inherit isTemplate_, which keeps
// their hooks from running too.
Object* World::createTemplateRoot(std::string name) {
    auto obj = std::make_unique<Object>(*this, std::move(name));
    Object* raw = obj.get();
    raw->isTemplate_ = true;
    raw->rootList_ = Object::RootList::Template;
    templates_.push_back(std::move(obj));
    return raw;
}

Object* World::findTemplate(const std::string& name) const {
    for (auto& t : templates_)
        if (t->name == name) return t.get();
    return nullptr;
}

// Hands ownership to the caller, who must store the result in another list or the object is
// deleted as the pointer goes out of scope. The result is null if the object was in no list.
// Siblings keep their order.
std::unique_ptr<Object> World::detach(Object& o) {
    std::vector<std::unique_ptr<Object>>* list = nullptr;
    if (o.parent_) {
        list = &o.parent_->children_;
    } else {
        switch (o.rootList_) {
            case Object::RootList::Scene: list = &roots_; break;
            case Object::RootList::Kept: list = &kept_; break;
            case Object::RootList::Template: list = &templates_; break;
            case Object::RootList::Graveyard: list = &graveyard_; break;
            default: break;
        }
    }
    std::unique_ptr<Object> out;
    if (list) {
        auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == &o; });
        TC_ASSERT(it != list->end(), "an object is in the list its parent or root list names");
        if (it != list->end()) {
            out = std::move(*it);
            list->erase(it);
        }
    }
    o.parent_ = nullptr;
    o.rootList_ = Object::RootList::None;
    return out;
}

void World::keepAcrossLoads(Object* o) {
    if (!o || o->destroyed_) return;
    // Only roots can be kept, so asking for a child keeps its whole tree. A root already kept, or
    // one belonging to a template, is left alone.
    Object* r = o->root();
    if (r->rootList_ != Object::RootList::Scene) return;
    auto owned = detach(*r);
    ++drawStructure;  // kept roots draw after the scene's
    // Set after detach, which resets the root list to None. Activation needs no refresh, since
    // scene and kept roots both count as active.
    r->rootList_ = Object::RootList::Kept;
    kept_.push_back(std::move(owned));
}

// Only queues the object; endOfFrame destroys it, so it goes on working for the rest of the frame.
// The flag keeps a second request from queuing it again.
void World::destroy(Object* o) {
    if (!o || o->destroyed_ || o->pendingDestroy_) return;
    o->pendingDestroy_ = true;
    pendingDestroy_.push_back(o);
}

void World::destroy(Component* c) {
    if (!c || c->destroyed_) return;
    // Components have no pending flag, so one may be queued twice; endOfFrame skips it the second
    // time because destroyed_ is set by then.
    pendingComponentDestroy_.push_back(c);
}

void World::destroyImmediate(Object* o) {
    if (o && !o->destroyed_) destroyNow(*o);
}

// Works in three stages: switch the subtree off, so onDisable runs while everything in it is still
// whole; mark and notify each object; then move the root of the subtree to the graveyard. The
// memory is kept because lists such as pendingStart_ and batchNew_ may still hold raw pointers,
// whose destroyed_ flag is read later.
void World::destroyNow(Object& o) {
    if (o.destroyed_) return;
    if (o.activeInHierarchy_) {
        // Leave the live world the way deactivation does, but keep activeSelf as it was.
        bool self = o.activeSelf_;
        o.activeSelf_ = false;
        activateSubtree(o, false);
        o.activeSelf_ = self;
    }
    std::function<void(Object&)> finish = [&](Object& n) {
        // Children finish first, so a child's onDestroy can still reach its parent's components
        // before they are marked destroyed.
        for (auto& ch : n.children_) finish(*ch);
        for (auto& c : n.components_) {
            // onDestroy is the counterpart of awake: a component that never woke, such as one on
            // an object that was never active, is marked without the call.
            if (c->awoken_ && !c->destroyed_) c->onDestroy();
            c->destroyed_ = true;
            c->releaseRefs();
        }
        sequences_.endAllOf(n);
        n.destroyed_ = true;
        n.releaseRefs();
        events_->forget(n);  // after it counts as destroyed, so the selection lets go of it too
    };
    finish(o);
    auto owned = detach(o);
    if (owned) {
        owned->rootList_ = Object::RootList::Graveyard;
        graveyard_.push_back(std::move(owned));
    }
    ++drawStructure;
}

// What a copy made of its original's objects and components, so references inside it follow.
struct World::CloneMap {
    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Component*, Component*> components;
    std::vector<Component*> copies;  // in the order they were made
};

namespace {

// A handle into the copied subtree moves to the copy; others (and gone ones) stay as they are.
void remapObject(RefBase& r, const std::unordered_map<const Object*, Object*>& objects) {
    if (Object* p = r.peekObject())
        if (auto it = objects.find(p); it != objects.end()) r.bindObject(it->second);
}

void remapComponent(RefBase& r, const std::unordered_map<const Component*, Component*>& components) {
    if (Component* p = r.peekComponent())
        if (auto it = components.find(p); it != components.end()) r.bindComponent(it->second);
}

void remapField(const FieldInfo& f, Component& to, const std::unordered_map<const Object*, Object*>& objects,
                const std::unordered_map<const Component*, Component*>& components) {
    // Copied fields still refer to the original at this point. Kinds that hold no references fall
    // through to the default and keep their copied value.
    switch (f.kind) {
        case FieldKind::Object: remapObject(*static_cast<RefBase*>(f.address(to)), objects); break;
        case FieldKind::ComponentRef: remapComponent(*static_cast<RefBase*>(f.address(to)), components); break;
        case FieldKind::ObjectList:
            for (RefBase* r : f.refList(to, -1)) remapObject(*r, objects);
            break;
        case FieldKind::ComponentList:
            for (RefBase* r : f.refList(to, -1)) remapComponent(*r, components);
            break;
        case FieldKind::Bindings:
            // Both ends of a binding can point into the copied tree: the object it acts on and an
            // object passed as its argument.
            for (auto& b : *static_cast<std::vector<Binding>*>(f.address(to))) {
                remapObject(b.target, objects);
                if (auto* po = std::get_if<Ref<Object>>(&b.arg)) remapObject(*po, objects);
            }
            break;
        case FieldKind::Custom:
            // A custom field that holds references finds them itself and asks this function for
            // each one; an object outside the copied tree comes back unchanged.
            if (f.remap)
                f.remap(to, [&](Object* p) -> Object* {
                    auto it = objects.find(p);
                    return it == objects.end() ? p : it->second;
                });
            break;
        default: break;
    }
}

}  // namespace

// Copies an object, then its components, then its children, noting each pair in the map.
// instantiate calls it inside a batch, so new components are queued instead of woken while their
// fields are still being filled.
Object* World::cloneTree(const Object& src, Object* parent, CloneMap& map) {
    Object* o = createObject(src.name, parent, src.activeSelf_);
    o->tag = src.tag;
    o->layer = src.layer;
    static_cast<TransformFields&>(*o) = src;  // position, rotation, scale and size
    map.objects[&src] = o;
    for (auto& c : src.components_) {
        if (c->destroyed_) continue;
        const TypeInfo* t = Registry::get().typeOf(*c);
        // The rest of the tree is still copied. As the skipped component gets no entry in the map,
        // references to it go on pointing at the original.
        if (!t) {
            log::error("cannot copy a component of unregistered type " + c->typeName_ + " on \"" + src.name + "\"");
            continue;
        }
        Component* nc = t->add(*o);
        // Written directly rather than through a switch that would run hooks; endBatch reads it
        // when it decides what to enable.
        nc->enabled_ = c->enabled_;
        for (auto& f : t->fields) f.copy(*c, *nc);
        map.components[c.get()] = nc;
        map.copies.push_back(nc);
    }
    for (auto& ch : src.children_) cloneTree(*ch, o, map);
    return o;
}

Object* World::instantiate(const Object& original, Object* parent) {
    CloneMap map;
    // Inside the batch the hooks wait until fields are copied and references redirected. If the
    // caller already has a batch open, they wait for that outer one to end.
    beginBatch();
    Object* copy = cloneTree(original, parent, map);
    copy->name = original.name + "(Clone)";
    copy->activeSelf_ = original.activeSelf_;
    // A second pass is needed because a reference may point forward: a component on the first
    // child can name the second child, which has no copy yet when the first is made.
    for (Component* to : map.copies)
        for (auto& f : Registry::get().typeOf(*to)->fields) remapField(f, *to, map.objects, map.components);
    refreshActivation(*copy);
    endBatch();
    return copy;
}

// The placement follows the whole of the other instantiate, so outside an enclosing batch awake
// and onEnable run before the copy has its position and rotation. Code that needs the final place
// must read it later, for example at the first update.
Object* World::instantiate(const Object& original, Vec3 position, float rotationDeg, Object* parent) {
    Object* copy = instantiate(original, parent);
    copy->setPosition(position);
    copy->setRotation(rotationDeg);
    return copy;
}

// Scene roots come before kept ones, so the searches by name or tag prefer an object of the scene
// when both match.
void World::collectRoots(std::vector<Object*>& out) const {
    for (auto& r : roots_) out.push_back(r.get());
    for (auto& r : kept_) out.push_back(r.get());
}

// The roots are gathered first, so roots that fn creates are not visited. Children are walked by
// index against the current size, so children it appends to an object being walked are. Without
// includeInactive an inactive object hides its whole subtree.
void World::forEachObject(const std::function<void(Object&)>& fn, bool includeInactive) const {
    std::vector<Object*> roots;
    collectRoots(roots);
    std::function<void(Object&)> walk = [&](Object& o) {
        if (!includeInactive && !o.activeInHierarchy_) return;
        fn(o);
        for (size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
    };
    for (auto* r : roots) walk(*r);
}

namespace {
// Tests a parent before its children and finishes one root before the next, so the first match in
// tree order wins. With activeOnly, a branch is left at its first inactive object.
Object* findFirst(const std::vector<Object*>& roots, bool activeOnly, const std::function<bool(const Object&)>& pred) {
    std::function<Object*(Object&)> walk = [&](Object& o) -> Object* {
        if (activeOnly && !o.activeInHierarchy()) return nullptr;
        if (pred(o)) return &o;
        for (auto& c : o.children())
            if (auto* f = walk(*c)) return f;
        return nullptr;
    };
    for (auto* r : roots)
        if (auto* f = walk(*r)) return f;
    return nullptr;
}
}  // namespace

Object* World::find(std::string_view name) const {
    if (auto slash = name.find('/'); slash != std::string_view::npos) {
        Object* o = findAnyByPath(name);
        // The path search ignores activity, so its first match decides: if that object is inactive
        // the result is null, even when a later one with the same path is active.
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    std::vector<Object*> roots;
    collectRoots(roots);
    return findFirst(roots, true, [&](const Object& o) { return o.name == name; });
}

Object* World::findAny(std::string_view name) const {
    std::vector<Object*> roots;
    collectRoots(roots);
    return findFirst(roots, false, [&](const Object& o) { return o.name == name; });
}

// For "a/b/c" the head "a" must name a root and "b/c" is looked up below it. When several roots
// are called "a", the next is tried if the rest is not found under the first.
Object* World::findAnyByPath(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    std::vector<Object*> roots;
    collectRoots(roots);
    for (auto* r : roots)
        if (r->name == head) {
            if (slash == std::string_view::npos) return r;
            if (auto* f = r->findChild(path.substr(slash + 1))) return f;
        }
    return nullptr;
}

Object* World::findWithTag(std::string_view tag) const {
    std::vector<Object*> roots;
    collectRoots(roots);
    return findFirst(roots, true, [&](const Object& o) { return o.tag == tag; });
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    forEachObject([&](Object& o) {
        if (o.tag == tag) out.push_back(&o);
    }, false);
    return out;
}

// ---------------------------------------------------------------- activation

void World::beginBatch() { ++batchDepth_; }

// Only the outermost batch releases the hooks. They run in two passes, so every awake in the batch
// comes before the first onEnable, and a component can count on its companions being awake when it
// is enabled.
void World::endBatch() {
    if (--batchDepth_ > 0) return;
    auto fresh = std::move(batchNew_);
    batchNew_.clear();
    for (auto* c : fresh)
        if (!c->destroyed_ && !c->awoken_ && c->object_->activeInHierarchy_) {
            c->awoken_ = true;
            c->awake();
        }
    for (auto* c : fresh)
        if (!c->destroyed_ && c->enabled_ && !c->live_ && c->object_->activeInHierarchy_) setLive(*c, true);
}

void World::componentAdded(Component& c) {
    ++drawStructure;
    c.canvas_ = dynamic_cast<Canvas*>(&c) != nullptr;  // asked once here, not at every switch on or off
    if (batchDepth_ > 0) {
        batchNew_.push_back(&c);
        return;
    }
    if (!c.object_->activeInHierarchy_) return;
    // Set before the call, so that awake switching its own object or component off and on does not
    // wake it a second time.
    c.awoken_ = true;
    c.awake();
    if (c.enabled_ && !c.destroyed_ && c.object_->activeInHierarchy_ && !c.live_) setLive(c, true);
}

void World::componentEnabledChanged(Component& c) {
    noteLook(*c.object_);
    if (c.canvas_) ++drawStructure;  // a canvas on or off changes what is drawn in layers
    // On an inactive object only the flag changes; activateSubtree reads it when the object
    // becomes active.
    if (batchDepth_ > 0 || !c.object_->activeInHierarchy_) return;
    if (c.enabled_ && !c.live_) {
        if (!c.awoken_) {
            c.awoken_ = true;
            c.awake();
        }
        if (c.enabled_ && !c.live_ && c.object_->activeInHierarchy_) setLive(c, true);
    } else if (!c.enabled_ && c.live_) {
        setLive(c, false);
    }
}

// Adds the component to the update lists named by its hook bits, or takes it out, then calls
// onEnable or onDisable. live_ changes before the hook, so a nested call asking for the same state
// returns at once.
void World::setLive(Component& c, bool live) {
    if (c.live_ == live) return;
    c.live_ = live;
    for (int h = 0; h < 3; ++h) {
        if (!(c.hooks_ & (1u << h))) continue;
        auto& list = updaters_[h];
        if (live) {
            c.slot_[h] = int(list.size());
            list.push_back(&c);
        } else if (c.slot_[h] >= 0) {
            // Leaves a hole instead of erasing, so a walk in progress and the slots of other
            // components stay valid. With A, B, C listed, disabling B gives A, null, C; the next
            // callUpdates closes the gap and moves C to slot 1.
            list[size_t(c.slot_[h])] = nullptr;
            c.slot_[h] = -1;
            ++updaterHoles_[h];
        }
    }
    if (live) {
        // Switching off and on before the first start queues the component twice; runStarts checks
        // started_, so start runs once.
        if (!c.started_) pendingStart_.push_back(&c);
        c.onEnable();
    } else {
        c.onDisable();
    }
}

void World::refreshActivation(Object& o) {
    if (o.isTemplate_ || o.destroyed_) return;
    bool parentActive = o.parent_ ? o.parent_->activeInHierarchy_
                                  : (o.rootList_ == Object::RootList::Scene || o.rootList_ == Object::RootList::Kept);
    activateSubtree(o, parentActive);
    noteLook(o);
}

void World::activateSubtree(Object& o, bool parentActive) {
    bool now = parentActive && o.activeSelf_ && !o.destroyed_ && !o.isTemplate_;
    // An unchanged state ends the walk here, since everything below already agrees with it. An
    // object whose own activeSelf_ is off therefore shields its children when a parent is
    // switched.
    if (now == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = now;
    // Switching a subtree reads every component and child in it: ask for them all at once rather
    // than one after another as the walk reaches them.
    for (auto& c : o.components_) __builtin_prefetch(c.get());
    for (auto& c : o.children_) c->prefetch();
    // In a batch only the activity flags are passed down; endBatch calls the hooks for the
    // components that were added.
    if (batchDepth_ > 0) {
        for (size_t i = 0; i < o.children_.size(); ++i) activateSubtree(*o.children_[i], now);
        return;
    }
    // Going active, each component is woken and enabled before the next one, and an object's
    // components come before its children. Awake on one component can therefore run after onEnable
    // on an earlier one, unlike at the end of a batch.
    if (now) {
        for (size_t i = 0; i < o.components_.size(); ++i) {
            Component& c = *o.components_[i];
            if (!c.awoken_ && !c.destroyed_) {
                c.awoken_ = true;
                c.awake();
            }
            if (!o.activeInHierarchy_) return;  // a hook switched it off again
            if (c.enabled_ && !c.destroyed_) setLive(c, true);
            if (!o.activeInHierarchy_) return;
        }
        for (size_t i = 0; i < o.children_.size(); ++i) activateSubtree(*o.children_[i], o.activeInHierarchy_);
    } else {
        // Sequences end and the event system lets go before any onDisable runs, and the object's
        // own components are switched off before its children.
        sequences_.endSequencesOf(o);
        events_->forget(o);
        for (size_t i = 0; i < o.components_.size(); ++i) setLive(*o.components_[i], false);
        for (size_t i = 0; i < o.children_.size(); ++i) activateSubtree(*o.children_[i], false);
    }
}

// ---------------------------------------------------------------- sequences

void World::startSequence(Component& owner, Sequence seq) { sequences_.start(owner, std::move(seq)); }

void World::invoke(Component& owner, std::function<void()> fn, float delaySeconds) {
    sequences_.invoke(owner, std::move(fn), delaySeconds);
}

// ---------------------------------------------------------------- frame

void World::runStarts() {
    // A start may enable more components, which are started in the next round. The limit of 8
    // keeps a chain that goes on creating components from holding up the frame; what is left waits
    // for the next call.
    for (int round = 0; round < 8 && !pendingStart_.empty(); ++round) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto* c : batch)
            if (c->live_ && !c->started_ && !c->destroyed_) {
                c->started_ = true;
                c->start();
            }
    }
}

void World::callUpdates(unsigned hook) {
    int h = hook == kHookUpdate ? 0 : hook == kHookFixedUpdate ? 1 : 2;
    auto& list = updaters_[h];
    // Drop the holes left by disabled components before walking (a frame without any writes nothing).
    if (updaterHoles_[h] > 0) {
        size_t w = 0;
        for (size_t r = 0; r < list.size(); ++r)
            if (list[r]) {
                // Closing the gaps keeps the order of the components, and each must learn its new
                // slot or a later disable would clear someone else's entry.
                list[r]->slot_[h] = int(w);
                list[w++] = list[r];
            }
        list.resize(w);
        updaterHoles_[h] = 0;
    }
    // The count is fixed before the walk, so components enabled by an update are appended but
    // first called in the next walk.
    size_t n = list.size();
    // Thousands of components are thousands of trips to memory: each is asked for some places
    // ahead, and its object (which an update reads and moves) once the component is in.
    constexpr size_t kComponentAhead = 8, kObjectAhead = 4;
    for (size_t i = 0; i < n; ++i) {
        if (i + kComponentAhead < n)
            if (const Component* ahead = list[i + kComponentAhead]) prefetchLines(ahead, 2);
        if (i + kObjectAhead < n)
            if (const Component* ahead = list[i + kObjectAhead]) __builtin_prefetch(ahead->object_);
        Component* c = list[i];
        // An entry can turn null or stop being live during this walk, when an earlier update
        // disables it. One not yet started is skipped until runStarts has reached it.
        if (!c || !c->live_ || !c->started_) continue;
        if (h == 0) c->update();
        else if (h == 1) c->fixedUpdate();
        else c->lateUpdate();
    }
}

void World::step(double dtSeconds) {
    ++frame_;
    unscaledDelta_ = dtSeconds;
    // A negative timeScale counts as 0: game time stands still, while updates go on being called
    // with a delta of 0.
    delta_ = frameSecondsToTicks(dtSeconds * double(std::max(0.0f, timeScale)));
    now_ += delta_;
    nowSeconds_ = float(ticksToSeconds(now_));

    runStarts();

    fixedAccum_ += delta_;
    // Time that does not fill a step carries over: with 20 ms steps, a 50 ms frame runs two and
    // leaves 10 ms for the next frame. A short frame may run none.
    while (fixedAccum_ >= fixedStep_) {
        fixedAccum_ -= fixedStep_;
        inFixed_ = true;
        callUpdates(kHookFixedUpdate);
        // Physics follows the fixed updates, so what they change counts in the same step.
        physics_->step(fixedDeltaTime());
        inFixed_ = false;
    }

    events_->process();
    // Event handlers may have enabled new components; starting them here lets them join this
    // frame's updates.
    runStarts();
    callUpdates(kHookUpdate);
    sequences_.runDue();
    // Comes after updates and sequences, so a canvas that follows the camera sees where they left
    // it.
    callUpdates(kHookLateUpdate);
    audio_->update();
    if (onRender) onRender(*this);
    input_->endFrame();
    endOfFrame();
}

void World::endOfFrame() {
    // Single components go before whole objects, so their runs end and their hooks are called
    // while the object is still intact.
    for (auto* c : pendingComponentDestroy_) {
        if (c->destroyed_) continue;
        sequences_.endRunsOf(*c);  // its sequences and delayed calls go with it
        setLive(*c, false);
        ++drawStructure;
        if (c->awoken_) c->onDestroy();
        c->destroyed_ = true;
        c->releaseRefs();
    }
    pendingComponentDestroy_.clear();

    // Taken out of the member first, so an object that an onDestroy hook asks to destroy is queued
    // for the end of the next frame instead of growing the list being walked. One that already
    // went with its parent is skipped by destroyNow.
    auto doomed = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto* o : doomed) destroyNow(*o);

    prefs_->flush();

    applySceneLoads();
}

}  // namespace tc
