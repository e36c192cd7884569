#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/math.h"
#include "platform/prefetch.h"
#include "platform/ref.h"
#include "platform/transform_field.h"

namespace tc {

class World;
class Component;
class Collider2D;
struct Collision2D;
struct PointerEvent;
class Sequence;

// A node of the scene graph. Owned by its parent (or by the world for roots).
// Its transform fields (localPosition, localRotation, localScale, size) come from TransformFields.
class Object : public TransformFields {
public:
    Object(World& world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Transform (the fields are in TransformFields). The world matrix and rotation are cached
    // until this object or an ancestor is moved.
    Affine localMatrix() const { return Affine::trs(localPosition, localRotation, localScale); }
    Affine worldMatrix() const {
        if (worldDirty_) refreshWorld();
        return worldMatrix_;
    }
    Vec3 position() const;
    void setPosition(Vec3 world);
    float rotation() const {  // the summed rotation of it and its ancestors, in degrees
        if (worldDirty_) refreshWorld();
        return worldRotation_;
    }
    void setRotation(float worldDeg);
    Vec2 lossyScale() const { return worldMatrix().scale(); }
    Vec2 anchoredPosition() const { return localPosition.xy(); }
    void setAnchoredPosition(Vec2 p) { localPosition = Vec3{p.x, p.y, localPosition.z}; }

    // Activation.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);
    bool alive() const { return !destroyed_; }

    // Hierarchy.
    Object* parent() const { return parent_; }
    int childCount() const { return int(children_.size()); }
    Object* child(int i) const;  // nullptr when out of range
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int i);
    void setAsLastSibling();
    void setAsFirstSibling();
    void setParent(Object* newParent, bool worldPositionStays = false);
    Object* findChild(std::string_view pathOrName) const;  // "a/b/c" below this object
    Object* root();
    bool isDescendantOf(const Object* ancestor) const;  // true for itself too

    // Components.
    template <class T> T* add();
    Component* addComponent(std::unique_ptr<Component> c);
    template <class T> T* get() const;
    template <class T> T* getInParent() const;    // self, then ancestors
    template <class T> T* getInChildren(bool includeInactive = false) const;  // self, then descendants
    template <class T> std::vector<T*> getAllInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    World& world() const { return world_; }
    RefId refId() const { return refId_; }
    // Asks the cache for what walks over objects read: its first lines, which hold the transform,
    // the flags, the world matrix and the child and component lists.
    void prefetch() const { prefetchLines(this, 3); }

private:
    friend class World;
    friend class Component;
    friend class SequenceScheduler;
    friend void transformWritten(TransformFields& fields);
    void collectComponentsInChildren(std::vector<Component*>& out, bool includeInactive) const;
    void releaseRefs();  // destroyed: handles to it read as null from now on
    void refreshWorld() const;
    void moved();  // its transform or parent changed: caches below it go stale, the world hears of it
    void markWorldDirty();

    // What a frame reads of an object that moved or was switched comes first, beside the
    // transform, so it takes one or two cache lines rather than four.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // cached; kept by the world
    bool destroyed_ = false;
    mutable bool worldDirty_ = true;  // when set, so is every descendant's
    mutable float worldRotation_ = 0;
    Object* parent_ = nullptr;
    mutable Affine worldMatrix_;
    uint32_t firstRun_ = ~0u;  // its sequences and delayed calls, a list kept by the scheduler

public:
    // Used by the world and its physics.
    uint8_t movedMarks_ = 0;     // which of the world's moved lists hold it
    uint32_t drawBuild_ = 0;     // the draw list's commands for it, valid in that build of the list
    uint32_t drawFirst_ = 0, drawCount_ = 0;
    void* physicsNode_ = nullptr;  // its colliders and bodies in the physics world, while it has any

private:
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    World& world_;
    RefId refId_;  // handles find it through this until it is destroyed
    bool pendingDestroy_ = false;
    bool isTemplate_ = false;
    enum class RootList { None, Scene, Kept, Template, Graveyard } rootList_ = RootList::None;

public:
    // Declared last: a frame's work reads the fields above.
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
};

// Which hooks a component type defines; found at compile time so idle components cost nothing per frame.
enum HookBits : unsigned { kHookUpdate = 1, kHookFixedUpdate = 2, kHookLateUpdate = 4 };

// Base of every behaviour attached to an object.
class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    World& world() const { return object_->world(); }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const { return enabled_ && object_->activeInHierarchy(); }
    const std::string& typeName() const { return typeName_; }
    bool alive() const { return !destroyed_; }
    RefId refId() const { return refId_; }

    // Lifecycle hooks.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    // Contact hooks: delivered to every component of the object, enabled or not.
    virtual void onTriggerEnter(Collider2D& /*other*/) {}
    virtual void onTriggerExit(Collider2D& /*other*/) {}
    virtual void onCollisionEnter(const Collision2D& /*c*/) {}
    virtual void onCollisionExit(const Collision2D& /*c*/) {}

    // Pointer hooks: delivered only to an enabled component on an active object.
    virtual bool handlesDrag() const { return false; }
    virtual bool handlesPointer() const { return false; }
    virtual void onBeginDrag(const PointerEvent& /*e*/) {}
    virtual void onDrag(const PointerEvent& /*e*/) {}
    virtual void onEndDrag(const PointerEvent& /*e*/) {}
    virtual void onPointerDown(const PointerEvent& /*e*/) {}
    virtual void onPointerUp(const PointerEvent& /*e*/) {}

    // Runs a coroutine now, up to its first wait; it then belongs to this component's object.
    void startSequence(Sequence seq);
    // Calls fn after `delay` seconds of game time; dropped if the object is destroyed first.
    void invoke(std::function<void()> fn, float delay);

private:
    friend class Object;
    friend class World;
    friend class SequenceScheduler;
    void releaseRefs();
    // What the update lists read sits in the first cache line, with the hooks' table pointer.
    Object* object_ = nullptr;
    unsigned hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // enabled and on an active object: hooks are on
    bool destroyed_ = false;
    bool canvas_ = false;  // a Canvas: switching it changes what is drawn in layers
    int slot_[3] = {-1, -1, -1};  // place in the world's update lists
    RefId refId_;
    std::string typeName_;
};

template <class T> constexpr unsigned hookBitsOf() {
    unsigned bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) bits |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>) bits |= kHookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) bits |= kHookLateUpdate;
    return bits;
}

inline RefId refIdOf(const Object* o) { return o->refId(); }
inline RefId refIdOf(const Component* c) { return c->refId(); }

const std::string& typeNameOf(const std::type_info& t);  // registered name, or the C++ name

template <class T> T* Object::add() {
    auto c = std::make_unique<T>();
    c->hooks_ = hookBitsOf<T>();
    c->typeName_ = typeNameOf(typeid(T));
    return static_cast<T*>(addComponent(std::move(c)));
}

template <class T> T* Object::get() const {
    for (auto& c : components_)
        if (!c->destroyed_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> T* Object::getInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (auto* t = o->get<T>()) return t;
    return nullptr;
}

template <class T> T* Object::getInChildren(bool includeInactive) const {
    auto all = getAllInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
}

template <class T> std::vector<T*> Object::getAllInChildren(bool includeInactive) const {
    std::vector<Component*> comps;
    collectComponentsInChildren(comps, includeInactive);
    std::vector<T*> out;
    for (auto* c : comps)
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

}  // namespace tc
