#pragma once
// The counter scene's kitchen tests: the counter scene's fresh game (a new game at noon of a summer day over the
// shipped tables, every sound written down), and the day's counter built by its own scene factory and running.
#include <gtest/gtest.h>

#include <string>

#include "counter/CounterSceneFixture.h"

namespace counter_kitchen_test {

class CounterKitchenTest : public counter_test::CounterSceneTest {
protected:
    // Builds the counter of `day` in the scene CounterLayer::createScene makes and runs it; its entry steps have
    // run when this returns.
    CounterLayer* openCounter(int day) {
        profile->setDay(day);
        engine::Scene* scene = CounterLayer::createScene(false, false);
        engine::testing::Harness::runScene(scene);
        step(0.1f);
        for (engine::Node* child : scene->getChildren()) {
            if (auto* counter = dynamic_cast<CounterLayer*>(child)) return counter;
        }
        ADD_FAILURE() << "the scene holds no counter";
        return nullptr;
    }
    static engine::Node* named(const std::string& name) { return engine::testing::Harness::findByName(name); }
};

}  // namespace counter_kitchen_test
