#pragma once
// GoogleTest fixture base for anything that touches the engine: resets the harness before and after each
// test. A test that calls expectNoLeaks() also fails when engine objects created during it are still alive
// after the final reset.
#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/testing/Harness.h"

namespace engine::testing {

class HarnessTest : public ::testing::Test {
protected:
    void SetUp() override {
        Harness::reset();
        liveAtStart_ = Ref::liveObjectCount();
    }

    void TearDown() override {
        Harness::reset();
        if (checkLeaks_) {
            EXPECT_EQ(Ref::liveObjectCount(), liveAtStart_) << "engine objects outlived the test";
        }
    }

    // Asks TearDown to check that every Ref created during the test was released.
    void expectNoLeaks() { checkLeaks_ = true; }

    static int step(float seconds) { return Harness::step(seconds); }
    static void stepFrames(int frames) { Harness::stepFrames(frames); }
    static int advance(float seconds, float stepSeconds = Harness::ADVANCE_STEP_SECONDS) {
        return Harness::advance(seconds, stepSeconds);
    }
    static Node* find(const std::string& path) { return Harness::find(path); }

    long liveAtStart_ = 0;
    bool checkLeaks_ = false;
};

}  // namespace engine::testing
