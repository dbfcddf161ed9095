/*
 * Keeps a creation-ordered list of slot address and destroy function pairs. `add` appends,
 * `remove` erases by slot, and `destroyAll` empties the list from the back.
 */
#include "engine/base/SingletonRegistry.h"

#include <algorithm>
#include <cassert>
#include <thread>
#include <vector>

namespace engine {

namespace singleton_registry_detail {
struct Alive {
    const void* instanceSlot;
    SingletonRegistry::Destroy destroy;
};
// A local static, so the list exists from its first use, even during static initialization.
std::vector<Alive>& alive() {
    static std::vector<Alive> list;
    return list;
}
}  // namespace singleton_registry_detail

void SingletonRegistry::add(const void* instanceSlot, Destroy destroy) {
    // The list has no lock: a worker thread may use a singleton the main thread made, never make one.
    static const std::thread::id mainThread = std::this_thread::get_id();
    assert(std::this_thread::get_id() == mainThread && "a singleton made off the main thread");
    (void)mainThread;
    if (instanceSlot && destroy) singleton_registry_detail::alive().push_back({instanceSlot, destroy});
}

void SingletonRegistry::remove(const void* instanceSlot) {
    auto& alive = singleton_registry_detail::alive();
    auto found = std::find_if(alive.rbegin(), alive.rend(), [instanceSlot](const singleton_registry_detail::Alive& a) {
        return a.instanceSlot == instanceSlot;
    });
    // A reverse iterator's `base()` lies one element past the one it refers to, so it is advanced
    // before converting for `erase`.
    if (found != alive.rend()) alive.erase(std::next(found).base());
}

void SingletonRegistry::destroyAll() {
    auto& alive = singleton_registry_detail::alive();
    while (!alive.empty()) {
        Destroy newest = alive.back().destroy;
        // Taken off before the call, which may itself change the list; `remove` then finds nothing
        // for this slot.
        alive.pop_back();
        newest();
    }
}

size_t SingletonRegistry::size() { return singleton_registry_detail::alive().size(); }

}  // namespace engine
