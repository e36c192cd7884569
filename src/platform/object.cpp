/*
 * Implements the scene tree: child ownership, cached world transforms and attached components. A
 * move marks the object and its descendants dirty and notifies the world; the next read of a world
 * value rebuilds it through the parents. Activation and component changes are handed to the world,
 * while reordering and reparenting also bump its drawStructure counter.
 */
#include "platform/object.h"

#include <algorithm>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "platform/assert.h"
#include "platform/log.h"
#include "platform/world.h"

namespace tc {

Object::Object(World& world, std::string n) : world_(world), refId_(RefTable::acquire(this)), name(std::move(n)) {}
Object::~Object() {
    // Children and components go first, so each releases its own handle slot.
    components_.clear();
    children_.clear();
    RefTable::release(refId_, "object \"" + name + "\"");
}

Component::Component() : refId_(RefTable::acquire(this)) {}
Component::~Component() { RefTable::release(refId_, typeName_ + " component"); }

void Component::releaseRefs() {
    // A component that was never attached has no object, so the label falls back to an empty name.
    RefTable::release(refId_, typeName_ + " on \"" + (object_ ? object_->name : std::string()) + "\"");
}

void Object::releaseRefs() { RefTable::release(refId_, "object \"" + name + "\""); }

// The downcast holds only while the fields are the base part of an Object; a free-standing
// TransformFields must not get here.
void transformWritten(TransformFields& fields) { static_cast<Object&>(fields).moved(); }

// refreshWorld stores the matrix as two runs of four floats, so an extra member or padding would
// break it.
static_assert(sizeof(Affine) == 8 * sizeof(float), "a matrix is eight floats in a row");

void Object::refreshWorld() const {
    // worldMatrix() also refreshes the parent's rotation, which the next line reads directly. Keep
    // this order.
    Affine m = parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
    worldRotation_ = parent_ ? parent_->worldRotation_ + localRotation : float(localRotation);
#if defined(__SSE2__)
    // Written as two halves of four floats: the matrix is read back whole at once (physics, the
    // draw list), and a read that spans several narrower writes waits for them to land.
    _mm_storeu_ps(&worldMatrix_.a, _mm_setr_ps(m.a, m.b, m.c, m.d));
    _mm_storeu_ps(&worldMatrix_.tx, _mm_setr_ps(m.tx, m.ty, m.tz, m.sz));
#else
    worldMatrix_ = m;
#endif
    // The parents were refreshed on the way, so a clean object has clean ancestors. markWorldDirty
    // relies on that to stop early.
    worldDirty_ = false;
}

void Object::moved() {
    markWorldDirty();
    world_.noteMoved(*this);
}

// A dirty object's descendants are dirty already, so the walk stops there.
void Object::markWorldDirty() {
    if (worldDirty_) return;
    worldDirty_ = true;
    for (auto& c : children_) c->markWorldDirty();
}

Vec3 Object::position() const {
    Affine m = worldMatrix();
    return {m.tx, m.ty, m.tz};
}

void Object::setPosition(Vec3 w) {
    if (!parent_) {
        localPosition = w;
        return;
    }
    // Under an unrotated parent at x 10 with scale 2, world x 14 becomes local x 2.
    localPosition = parent_->worldMatrix().inverse().apply(w);
}

// Rotations add up along the parents: for 90 under a parent at 30, the local value is 60.
void Object::setRotation(float worldDeg) { localRotation = worldDeg - (parent_ ? parent_->rotation() : 0.0f); }

void Object::setActive(bool on) {
    if (destroyed_ || activeSelf_ == on) return;
    activeSelf_ = on;
    // Only the object's own flag changes here; the cached activeInHierarchy_ is left to the world.
    world_.refreshActivation(*this);
}

Object* Object::child(int i) const {
    if (i < 0 || i >= int(children_.size())) return nullptr;
    return children_[size_t(i)].get();
}

int Object::siblingIndex() const {
    if (!parent_) return 0;
    auto& sibs = parent_->children_;
    for (size_t i = 0; i < sibs.size(); ++i)
        if (sibs[i].get() == this) return int(i);
    TC_ASSERT(false, "an object is among its parent's children");
    return 0;
}

void Object::setSiblingIndex(int i) {
    if (!parent_) return;
    auto& sibs = parent_->children_;
    int from = siblingIndex();
    // The index is the place after the move: taking A to 2 in A, B, C first leaves B, C, then
    // gives B, C, A.
    i = std::clamp(i, 0, int(sibs.size()) - 1);
    if (from == i) return;
    // Ownership is taken out before the erase, which would otherwise delete this object.
    auto self = std::move(sibs[size_t(from)]);
    sibs.erase(sibs.begin() + from);
    sibs.insert(sibs.begin() + i, std::move(self));
    ++world_.drawStructure;
}

void Object::setAsLastSibling() {
    if (parent_) setSiblingIndex(int(parent_->children_.size()) - 1);
}
void Object::setAsFirstSibling() { setSiblingIndex(0); }

void Object::setParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parent_ || destroyed_) return;
    // isDescendantOf is true for the object itself, so this also refuses making it its own parent.
    // A cycle would make the walks up and down the tree endless.
    if (newParent && newParent->isDescendantOf(this)) {
        log::error("cannot put \"" + name + "\" under its own descendant \"" + newParent->name + "\"");
        return;
    }
    // Must be read before the detach and the new parent change what the local values are relative
    // to.
    Affine before = worldMatrix();
    // self now owns the object and has to end up in a child or root list, or the object dies with
    // this scope.
    auto self = world_.detach(*this);
    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        rootList_ = RootList::Scene;
        world_.roots_.push_back(std::move(self));
    }
    // The cached world values are stale under the new parent even though no local field has
    // changed yet.
    moved();
    if (worldPositionStays) {
        // World x 14 at scale 1, put under a parent at x 10 with scale 2, gives local x 2 and
        // local scale 0.5.
        Affine local = (parent_ ? parent_->worldMatrix().inverse() : Affine{}) * before;
        localPosition = {local.tx, local.ty, local.tz};
        localRotation = local.rotationDeg();
        Vec2 s = local.scale();
        localScale = {s.x, s.y, localScale.z};
    }
    world_.refreshActivation(*this);
    ++world_.drawStructure;
}

// Takes one name per step, "a/b" being "a" and then "b", and the first child with that name wins.
// An empty path returns this object.
Object* Object::findChild(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == part) { next = c.get(); break; }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(cur);
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool Object::isDescendantOf(const Object* ancestor) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

Component* Object::addComponent(std::unique_ptr<Component> c) {
    // Set before the world is told, since the component's world() goes through object_.
    c->object_ = this;
    // add<T>() has already filled the name in; this serves components built elsewhere.
    if (c->typeName_.empty()) c->typeName_ = typeNameOf(typeid(*c));
    Component* raw = c.get();
    components_.push_back(std::move(c));
    world_.componentAdded(*raw);
    return raw;
}

void Object::collectComponentsInChildren(std::vector<Component*>& out, bool includeInactive) const {
    // An inactive object ends the walk for its whole subtree. Otherwise its own components come
    // before its children's, which lets getInChildren take the first match.
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (!c->destroyed_) out.push_back(c.get());
    for (auto& ch : children_) ch->collectComponentsInChildren(out, includeInactive);
}

void Component::setEnabled(bool on) {
    if (enabled_ == on || destroyed_) return;
    enabled_ = on;
    // The flag is already switched when the world hears of it. The component must be attached, as
    // object_ isn't checked.
    object_->world().componentEnabledChanged(*this);
}

void Component::startSequence(Sequence seq) { world().startSequence(*this, std::move(seq)); }

void Component::invoke(std::function<void()> fn, float delay) { world().invoke(*this, std::move(fn), delay); }

}  // namespace tc
