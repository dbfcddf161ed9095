#pragma once
// The scene tests' shared set-up of the game's upward calls: every test program that links the scenes wires the
// screen's slots (game/ScreenLinks.h) once before its first test, as the game's start-up does, so the rules open
// the same scenes, notices and listeners in a test as in play. The build adds this to every suite that includes
// a scene (tests/support/WiredLayers.cpp); a fixture may include it as well. A rules test links no scene and
// leaves the slots empty; both replace slots for one test through ScopedScreenLinks.
#include <gtest/gtest.h>

#include "app/ScreenWiring.h"
#include "game/ScreenLinks.h"
#include "support/ScopedScreenLinks.h"

namespace test_support {

class WiredLayers : public ::testing::Environment {
public:
    void SetUp() override { wireScreenLinks(); }
};

// Registered once per program, however many files include this.
inline ::testing::Environment* const wiredLayers = ::testing::AddGlobalTestEnvironment(new WiredLayers);

}  // namespace test_support
