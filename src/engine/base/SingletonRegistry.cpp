#include "engine/base/SingletonRegistry.h"

#include <algorithm>
#include <cassert>
#include <thread>
#include <vector>

namespace engine {

namespace singleton_registry_detail {
std::vector<SingletonRegistry::Destroy>& alive() {
    static std::vector<SingletonRegistry::Destroy> list;
    return list;
}
}  // namespace singleton_registry_detail

void SingletonRegistry::add(Destroy destroy) {
    // The list has no lock: a worker thread may use a singleton the main thread made, never make one.
    static const std::thread::id mainThread = std::this_thread::get_id();
    assert(std::this_thread::get_id() == mainThread && "a singleton made off the main thread");
    (void)mainThread;
    if (destroy) singleton_registry_detail::alive().push_back(destroy);
}

void SingletonRegistry::remove(Destroy destroy) {
    auto& alive = singleton_registry_detail::alive();
    auto found = std::find(alive.rbegin(), alive.rend(), destroy);
    if (found != alive.rend()) alive.erase(std::next(found).base());
}

void SingletonRegistry::destroyAll() {
    auto& alive = singleton_registry_detail::alive();
    while (!alive.empty()) {
        Destroy newest = alive.back();
        alive.pop_back();
        newest();
    }
}

size_t SingletonRegistry::size() { return singleton_registry_detail::alive().size(); }

}  // namespace engine
