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

    // Records a singleton just made.
    static void add(Destroy destroy);
    // Forgets a singleton that is being destroyed (nothing when it is not on the list).
    static void remove(Destroy destroy);
    // Destroys every singleton on the list, the newest first. One that a destructor makes on the way is
    // destroyed too, so the list is empty afterwards.
    static void destroyAll();
    // How many singletons are alive.
    static size_t size();
};

}  // namespace engine
