/*
 * Maps handles to live objects through one table of slots. An object registers in its constructor
 * and releases in its destructor, or earlier through InvalidateHandle. A handle resolves only
 * while its generation matches the slot's.
 */
#include "platform/engine/Object.h"

#include <vector>

namespace Engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
    std::vector<uint32_t> freeSlots;
    size_t live = 0;
};

Table& TheTable() {
    static Table table;
    return table;
}

}  // namespace

HandleId HandleTable::Register(Object* object) {
    auto& t = TheTable();
    uint32_t slot;
    // Freed slots are reused last in, first out, and keep the generation that Release raised.
    if (!t.freeSlots.empty()) {
        slot = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[slot].object = object;
    ++t.live;
    return HandleId{slot, t.slots[slot].generation};
}

void HandleTable::Release(HandleId id) {
    auto& t = TheTable();
    if (id.slot == 0 || id.slot >= t.slots.size()) return;
    Slot& s = t.slots[id.slot];
    // A second release, as when the destructor follows InvalidateHandle, stops here, even if the
    // slot now belongs to another object.
    if (s.generation != id.generation || !s.object) return;
    s.object = nullptr;
    ++s.generation;
    // On wraparound skips 0, the generation of a default handle.
    if (s.generation == 0) s.generation = 1;
    t.freeSlots.push_back(id.slot);
    --t.live;
}

Object* HandleTable::Resolve(HandleId id) {
    auto& t = TheTable();
    if (id.slot == 0 || id.slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.slot];
    return s.generation == id.generation ? s.object : nullptr;
}

size_t HandleTable::LiveCount() { return TheTable().live; }

Object::Object(std::string name) : name_(std::move(name)), handle_(HandleTable::Register(this)) {}

Object::~Object() { HandleTable::Release(handle_); }

bool Object::IsAlive() const { return HandleTable::Resolve(handle_) == this; }

void Object::InvalidateHandle() { HandleTable::Release(handle_); }

}  // namespace Engine
