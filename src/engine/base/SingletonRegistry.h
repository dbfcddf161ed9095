#pragma once
// The list of every singleton alive, in the order they were made. Each singleton adds itself when it is made
// and takes itself off when it is destroyed (engine::Singleton does both, see Singleton.h). destroyAll() drops
// them all, the newest first, so one made while another was being made (and so used by it) outlives it: the
// test harness and the tests' shared reset call it between cases, and nothing else needs to know which
// singletons exist. Main thread only, like everything that makes or drops a singleton.
#include <cstddef>

namespace engine {

class SingletonRegistry {
public:
    // A singleton's own destroyInstance: drops it and takes it off the list.
    using Destroy = void (*)();

    // Records a singleton just made. It is known by the address of its instance pointer, not by its
    // destroyInstance: each of our shared libraries binds its own copy of an inline function, so that function's
    // address depends on the library that takes it, while a variable has one address in the whole program.
    static void add(const void* instanceSlot, Destroy destroy);
    // Forgets a singleton that is being destroyed (nothing when it is not on the list).
    static void remove(const void* instanceSlot);
    // Destroys every singleton on the list, the newest first. One that a destructor makes on the way is
    // destroyed too, so the list is empty afterwards.
    static void destroyAll();
    // How many singletons are alive.
    static size_t size();
};

}  // namespace engine
