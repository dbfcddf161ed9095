#pragma once
// A running scene with one node in a known state, and frame stepping of exact lengths, for the action tests.
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/testing/HarnessTest.h"

namespace actions_test {

class ActionTest : public engine::testing::HarnessTest {
protected:
    void SetUp() override {
        HarnessTest::SetUp();
        scene_ = engine::Scene::create();
        engine::testing::Harness::runScene(scene_);
        node_ = makeNode();
    }

    // A node on stage at (10, 20), scale 2, rotation 30, skew (5, 5), opacity 200, colour (100, 150, 200).
    engine::Node* makeNode(engine::Node* parent = nullptr) {
        engine::Node* node = engine::Node::create();
        node->setPosition(10, 20);
        node->setScale(2);
        node->setRotation(30);
        node->setSkewX(5);
        node->setSkewY(5);
        node->setOpacity(200);
        node->setColor(engine::Color3B(100, 150, 200));
        (parent ? parent : scene_)->addChild(node);
        return node;
    }

    // One frame of exactly `dt` seconds.
    static void frame(float dt) { engine::Director::getInstance()->stepFrame(dt); }

    // Runs `action` and takes its first frame, which only shows the start state (its dt does not count).
    static void start(engine::Node* node, engine::Action* action) {
        node->runAction(action);
        frame(0.5f);
    }

    static engine::ActionManager* manager() { return engine::Director::getInstance()->getActionManager(); }

    engine::Scene* scene_ = nullptr;
    engine::Node* node_ = nullptr;
};

}  // namespace actions_test
