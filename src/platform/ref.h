#pragma once
// Handles to objects and components that read as null once their target is destroyed.
//
// Every live object and component holds a slot in one table: its address and a generation.
// Destroying the target bumps the slot's generation, so a handle taken earlier no longer matches
// and reads as null; the slot is reused later under the new generation. A check is one
// comparison, a handle is eight bytes and copies freely. Main thread only, like the scene graph.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace tc {

class Object;
class Component;

// A target's place in the table. Slot 0 is never handed out: a zero id is "no target".
struct RefId {
    uint32_t slot = 0;
    uint32_t gen = 0;
};

class RefTable {
public:
    struct Slot {
        void* target = nullptr;
        uint32_t gen = 0;
        uint32_t nextFree = 0;
    };
    static constexpr uint32_t kGenMask = 0x7fffffffu;  // the handle keeps a flag in the top bit

    static RefId acquire(void* target);
    // The target is gone; `what` names it in the line a later use writes.
    static void release(RefId id, std::string what);
    static void* lookup(uint32_t slot, uint32_t gen) {
        return slot < count_ && slots_[slot].gen == gen ? slots_[slot].target : nullptr;
    }
    // Starts loading a slot into the cache (walks over many handles ask a few ahead).
    static void prefetch(uint32_t slot) {
        if (slot < count_) __builtin_prefetch(&slots_[slot]);
    }
    static void reportGone(uint32_t slot, uint32_t gen);
    static size_t liveCount();  // for tests and the bench

private:
    // Plain pointers, constant-initialised: objects may be made before any dynamic initialiser runs.
    static inline Slot* slots_ = nullptr;
    static inline uint32_t count_ = 0;
};

// The part of a handle that does not depend on the target's type; the content loader and
// `instantiate` fill and remap handles through it.
class RefBase {
public:
    // True when a target was given, whether or not it still lives.
    bool isSet() const { return slot_ != 0; }
    // True when a target was given and has been destroyed since.
    bool gone() const { return isSet() && !RefTable::lookup(slot_, gen_); }
    // True while the target lives: a question, not a use, so a gone target writes no line.
    bool alive() const { return RefTable::lookup(slot_, gen_) != nullptr; }
    void reset() { *this = RefBase{}; }

    // Untyped access for the loader and clone remapping (no log line).
    void* peekTarget() const { return RefTable::lookup(slot_, gen_); }
    void bindObject(Object* o);
    void bindComponent(Component* c);
    Object* peekObject() const;        // valid when the handle was bound to an object
    Component* peekComponent() const;  // valid when the handle was bound to a component

protected:
    // The target, or null; a use of a gone target writes one line, once for this handle.
    void* target() const {
        if (void* p = RefTable::lookup(slot_, gen_)) return p;
        if (slot_ && !warned_) {
            warned_ = 1;
            RefTable::reportGone(slot_, gen_);
        }
        return nullptr;
    }
    void setId(RefId id) {
        slot_ = id.slot;
        gen_ = id.gen & RefTable::kGenMask;
        warned_ = 0;
    }

private:
    uint32_t slot_ = 0;
    uint32_t gen_ : 31 = 0;
    mutable uint32_t warned_ : 1 = 0;
};

// Defined beside Object and Component (platform/object.h).
inline RefId refIdOf(const Object* o);
inline RefId refIdOf(const Component* c);

// A reference to an Object or to a component of type T. Reads like a pointer: `->`, `*`, tests
// and comparisons go through get(), which gives null once the target is destroyed.
template <class T> class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { assign(p); }
    Ref& operator=(T* p) {
        assign(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    T* get() const { return cast(target()); }
    // The target without the gone-use line, for code that only asks whether it still lives.
    T* peek() const { return cast(peekTarget()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator T*() const { return get(); }

private:
    static constexpr bool kObject = std::is_same_v<std::remove_const_t<T>, Object>;
    void assign(T* p) {
        if (!p) return reset();
        if constexpr (kObject) setId(refIdOf(p));
        else setId(refIdOf(static_cast<const Component*>(p)));
    }
    static T* cast(void* p) {
        if constexpr (kObject) return static_cast<T*>(p);
        else return p ? static_cast<T*>(static_cast<Component*>(p)) : nullptr;
    }
};

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

}  // namespace tc
