#pragma once
// The tests' shared set-up of the game's upward calls: every game test program wires the screen's slots
// (game/ScreenLinks.h) once before its first test, as the game's start-up does, so the rules open the same
// scenes, notices and listeners in a test as in play. The build adds this to every suite that links the game
// (tests/support/WiredLayers.cpp); a fixture may include it as well.
//
// A test that stands in for a scene replaces slots through ScopedScreenLinks, which puts the game's slots
// back when it ends:
//     test_support::ScopedScreenLinks links;
//     links.slots.counterScene = [&](bool, bool) { ++opened; return nullptr; };
//     links.apply();
#include <gtest/gtest.h>

#include "app/ScreenWiring.h"
#include "game/ScreenLinks.h"

namespace test_support {

class WiredLayers : public ::testing::Environment {
public:
    void SetUp() override { wireScreenLinks(); }
};

// Registered once per program, however many files include this.
inline ::testing::Environment* const wiredLayers = ::testing::AddGlobalTestEnvironment(new WiredLayers);

// The game's slots to start from; edit `slots`, then apply(). The game's own slots come back at the end.
class ScopedScreenLinks {
public:
    ScopedScreenLinks() : slots(screen_links::slots()) {}
    ~ScopedScreenLinks() { wireScreenLinks(); }
    ScopedScreenLinks(const ScopedScreenLinks&) = delete;
    ScopedScreenLinks& operator=(const ScopedScreenLinks&) = delete;

    void apply() const { screen_links::wire(slots); }

    screen_links::Slots slots;
};

}  // namespace test_support
