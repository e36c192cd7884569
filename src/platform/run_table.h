#pragma once
// The running sequences and delayed calls by id. An id is a slot and a generation, so finding a
// run is an index and a comparison, and the id of a finished run never finds a later one.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/assert.h"

namespace tc {

constexpr uint32_t kNoSlot = ~0u;

template <class Run> class RunTable {
public:
    Run* find(uint64_t id) {
        uint32_t s = uint32_t(id);
        if (s >= slots_.size()) return nullptr;
        Entry& e = slots_[s];
        return e.live && e.gen == uint32_t(id >> 32) ? &e.run : nullptr;
    }
    // Starts loading a run's entry into the cache; many at once hide the wait for memory.
    void prefetch(uint64_t id) const {
        if (uint32_t(id) < slots_.size()) __builtin_prefetch(&slots_[uint32_t(id)]);
    }
    // A live run by its slot, and the id that names it now.
    Run& atSlot(uint32_t s) {
        TC_ASSERT(s < slots_.size() && slots_[s].live, "a run reached by its slot is live");
        return slots_[s].run;
    }
    uint64_t idOfSlot(uint32_t s) const { return (uint64_t(slots_[s].gen) << 32) | s; }
    static uint32_t slotOf(uint64_t id) { return uint32_t(id); }

    uint64_t add(Run run) {
        uint32_t s;
        if (free_.empty()) {
            s = uint32_t(slots_.size());
            slots_.emplace_back();
        } else {
            s = free_.back();
            free_.pop_back();
        }
        Entry& e = slots_[s];
        TC_ASSERT(!e.live, "a free run slot holds no run");
        e.run = std::move(run);
        e.live = true;
        ++count_;
        return idOfSlot(s);
    }

    void erase(uint64_t id) {
        uint32_t s = uint32_t(id);
        TC_ASSERT(s < slots_.size() && slots_[s].live && slots_[s].gen == uint32_t(id >> 32), "an erased run is live");
        Entry& e = slots_[s];
        e.run = Run{};
        e.live = false;
        ++e.gen;
        free_.push_back(s);
        TC_ASSERT(count_ > 0, "an erase matches an add");
        --count_;
    }

    // fn(id, run) for every live run; fn must not add or erase runs.
    template <class F> void forEach(F&& fn) {
        for (size_t s = 0; s < slots_.size(); ++s)
            if (slots_[s].live) fn(idOfSlot(uint32_t(s)), slots_[s].run);
    }

    void clear() {
        slots_.clear();
        free_.clear();
        count_ = 0;
    }
    size_t size() const { return count_; }

private:
    // What finding a run reads (generation, liveness, then the run's first fields) comes first,
    // and an entry never straddles two cache lines, so a wake touches one.
    struct alignas(64) Entry {
        uint32_t gen = 1;  // never 0, so no id is 0
        bool live = false;
        Run run;
    };
    std::vector<Entry> slots_;
    std::vector<uint32_t> free_;
    size_t count_ = 0;
};

}  // namespace tc
