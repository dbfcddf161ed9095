#pragma once
// Stand-ins for the screen's slots (game/ScreenLinks.h) for the length of one test. A rules test links no scene,
// so its slots start empty; a scene test's start from the game's wiring (support/WiredLayers.h). Either way the
// slots found at the start come back at the end:
//     test_support::ScopedScreenLinks links;
//     links.slots.counterScene = [&](bool, bool) { ++opened; return nullptr; };
//     links.apply();
#include "game/ScreenLinks.h"

namespace test_support {

class ScopedScreenLinks {
public:
    ScopedScreenLinks() : slots(screen_links::slots()), kept_(slots) {}
    ~ScopedScreenLinks() { screen_links::wire(kept_); }
    ScopedScreenLinks(const ScopedScreenLinks&) = delete;
    ScopedScreenLinks& operator=(const ScopedScreenLinks&) = delete;

    void apply() const { screen_links::wire(slots); }

    screen_links::Slots slots;

private:
    screen_links::Slots kept_;
};

}  // namespace test_support
