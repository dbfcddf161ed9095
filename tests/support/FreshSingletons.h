#pragma once
// The tests' one reset of the game's and the engine's singletons. resetSingletons() destroys every singleton
// made so far, the newest first (engine::SingletonRegistry), so the next use makes each afresh: a test never
// sees what an earlier one left in a profile, a table registry or a cache. Nothing is loaded again by itself;
// a test that wants the profile or the settings read calls their load() in its set-up, as the start-up does.
//
// The engine's file access is one of those singletons, and the writable folder goes with it. FreshSingletons
// holds the order that keeps a test out of the player's real folder: reset first, then point the new file
// access at a temporary folder; at the end, reset (the last writes still land in that folder), then delete it.
// A fixture holds one as a member, calls begin() first thing in SetUp (under ASSERT_TRUE) and end() in TearDown.
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/SingletonRegistry.h"
#include "support/TempWritableFolder.h"

namespace test_support {

inline void resetSingletons() {
    engine::SingletonRegistry::destroyAll();
    // What the singletons handed to the pool as they went (a listener a service took off the dispatcher) goes
    // now, as at the end of a frame: a test that runs no frames would otherwise keep it to the end of the run.
    engine::AutoreleasePool& pool = engine::AutoreleasePool::current();
    for (int round = 0; round < 64 && pool.size() > 0; ++round) pool.drain();
}

class FreshSingletons {
public:
    FreshSingletons() = default;
    ~FreshSingletons() { end(); }
    FreshSingletons(const FreshSingletons&) = delete;
    FreshSingletons& operator=(const FreshSingletons&) = delete;

    // Destroys every singleton, then makes a fresh "fornalia-<tag>-XXXXXX" folder the writable folder; false
    // when the folder could not be made.
    bool begin(const std::string& tag) {
        resetSingletons();
        return folder_.create(tag);
    }
    // Destroys every singleton, then deletes the folder with everything written into it.
    void end() {
        resetSingletons();
        folder_.remove();
    }

    const TempWritableFolder& folder() const { return folder_; }
    // The folder, ending in '/', and a file inside it.
    const std::string& path() const { return folder_.path(); }
    std::string path(const std::string& name) const { return folder_.path(name); }

private:
    TempWritableFolder folder_;
};

}  // namespace test_support
