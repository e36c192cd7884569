#include "platform/ref.h"

#include <vector>

#include "platform/assert.h"
#include "platform/log.h"
#include "platform/object.h"

namespace tc {

namespace {

struct Storage {
    std::vector<RefTable::Slot> slots = std::vector<RefTable::Slot>(1);  // slot 0 stays empty
    std::vector<std::string> lastNames = std::vector<std::string>(1);    // what each slot held last
    // Released slots wait in a queue, oldest first, and are reused only while many wait: a
    // generation then turns over rarely, and a gone use can still name what the slot held.
    uint32_t freeHead = 0, freeTail = 0;  // 0: none
    size_t freeCount = 0;
    size_t live = 0;
};

Storage& storage() {
    static Storage s;
    return s;
}

}  // namespace

RefId RefTable::acquire(void* target) {
    constexpr size_t kMinFree = 1024;
    Storage& s = storage();
    TC_ASSERT(target, "a ref slot is taken for a live target");
    uint32_t slot = 0;
    if (s.freeCount > kMinFree) {
        slot = s.freeHead;
        TC_ASSERT(slot != 0 && !s.slots[slot].target, "the free queue holds only empty slots");
        s.freeHead = s.slots[slot].nextFree;
        if (!s.freeHead) s.freeTail = 0;
        --s.freeCount;
    } else {
        slot = uint32_t(s.slots.size());
        s.slots.push_back(Slot{nullptr, 1, 0});
        s.lastNames.emplace_back();
        slots_ = s.slots.data();
        count_ = uint32_t(s.slots.size());
    }
    Slot& sl = s.slots[slot];
    sl.target = target;
    sl.nextFree = 0;
    ++s.live;
    return {slot, sl.gen};
}

void RefTable::release(RefId id, std::string what) {
    Storage& s = storage();
    TC_ASSERT(id.slot < s.slots.size(), "a released ref id was handed out by this table");
    if (id.slot == 0 || id.slot >= s.slots.size()) return;
    Slot& sl = s.slots[id.slot];
    if (sl.gen != id.gen || !sl.target) return;  // already released
    sl.target = nullptr;
    sl.gen = (sl.gen + 1) & kGenMask;
    if (sl.gen == 0) sl.gen = 1;
    sl.nextFree = 0;
    TC_ASSERT((s.freeTail == 0) == (s.freeCount == 0), "the free queue's tail and count agree");
    if (s.freeTail) s.slots[s.freeTail].nextFree = id.slot;
    else s.freeHead = id.slot;
    s.freeTail = id.slot;
    ++s.freeCount;
    s.lastNames[id.slot] = std::move(what);
    TC_ASSERT(s.live > 0, "a release matches an acquire");
    --s.live;
}

void RefTable::reportGone(uint32_t slot, uint32_t gen) {
    Storage& s = storage();
    // The slot remembers only its last occupant; an older handle gets the plain line.
    bool known = slot < s.slots.size() && ((gen + 1) & kGenMask) == s.slots[slot].gen && !s.lastNames[slot].empty();
    log::error("reference to " + (known ? s.lastNames[slot] : std::string("an object")) +
               " used after it was destroyed; skipped");
}

size_t RefTable::liveCount() { return storage().live; }

void RefBase::bindObject(Object* o) {
    if (o) setId(refIdOf(o));
    else reset();
}

void RefBase::bindComponent(Component* c) {
    if (c) setId(refIdOf(c));
    else reset();
}

Object* RefBase::peekObject() const { return static_cast<Object*>(peekTarget()); }
Component* RefBase::peekComponent() const { return static_cast<Component*>(peekTarget()); }

}  // namespace tc
