#pragma once
// Draws recipe sheets and single pictures into baked files (ArtBakedSheet) ahead of time: what the build's
// tools/bake-art does for the HD scale. Everything whose frame table in the folder already names its key is left
// alone, so unchanged recipes draw nothing and a changed recipe draws only its own sheet; files of sheets and
// pictures that no recipe defines any more are removed. Worker processes share the drawing (the art library is
// one per process), largest first.
#include <cstddef>
#include <string>

namespace engine {

class ArtLibrary;

class ArtBaker {
public:
    struct Result {
        size_t drawn = 0;  // sheets and pictures drawn and written
        size_t total = 0;  // sheets and pictures the recipes define
        bool ok = true;    // false when something could not be written
    };
    // Bakes every sheet and picture of the library's recipes at its scale into `folder` with up to `jobs`
    // worker processes (1: in this process).
    static Result bake(ArtLibrary& art, const std::string& folder, unsigned jobs);
};

}  // namespace engine
