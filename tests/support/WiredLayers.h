#pragma once
// The tests' shared set-up of the game's layers: every test program that includes this (through its fixture
// header) connects the layers once before its first test, as the game's start-up does, so core's topping and
// decoration questions reach the game rules and the decoration catalogue, and the game rules' loaders reach the
// quests, dialogue, reviews and friends.
#include <gtest/gtest.h>

#include "app/LayerWiring.h"

namespace test_support {

class WiredLayers : public ::testing::Environment {
public:
    void SetUp() override { connectLayers(); }
};

// Registered once per program, however many files include this.
inline ::testing::Environment* const wiredLayers = ::testing::AddGlobalTestEnvironment(new WiredLayers);

}  // namespace test_support
