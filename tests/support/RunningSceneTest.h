#pragma once
// Fixture base for tests that need the engine running a scene: the harness reset, an empty scene run by the
// Director, the harness's input, and a list of short words that listeners and callbacks write into so a test
// can compare what happened, in order, with one string.
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "engine/testing/HarnessTest.h"
#include "engine/testing/InputSimulator.h"

namespace test_support {

class RunningSceneTest : public engine::testing::HarnessTest {
protected:
    void SetUp() override {
        HarnessTest::SetUp();
        scene_ = engine::Scene::create();
        engine::testing::Harness::runScene(scene_);
    }

    static engine::InputSimulator& input() { return engine::testing::Harness::input(); }

    // The words written so far, space-separated; clears the list.
    std::string takeLog() {
        std::string joined;
        for (const std::string& word : log_) joined += (joined.empty() ? "" : " ") + word;
        log_.clear();
        return joined;
    }

    engine::Scene* scene_ = nullptr;
    std::vector<std::string> log_;
};

}  // namespace test_support
