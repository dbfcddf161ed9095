#pragma once
// Shared fixture of the event tests: a running scene, the Director's dispatcher, the harness's input, and a
// log that listeners write short words into ("a:B" for touch began on a, "a" for a key heard by a, ...).
#include <string>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "support/RunningSceneTest.h"

namespace events_test {

class EventsTest : public test_support::RunningSceneTest {
protected:
    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

    // A 100x100 node under `parent` (the scene when null).
    engine::Node* addNode(const std::string& name, engine::Node* parent = nullptr, int localZ = 0) {
        engine::Node* node = engine::Node::create();
        node->setName(name);
        node->setContentSize(engine::Size(100, 100));
        (parent ? parent : scene_)->addChild(node, localZ);
        return node;
    }

    // A keyboard listener that logs `name` on every key press.
    engine::EventListenerKeyboard* keyLogger(const std::string& name) {
        auto* listener = engine::EventListenerKeyboard::create();
        listener->onKeyPressed = [this, name](engine::EventKeyboard::KeyCode, engine::Event*) { log_.push_back(name); };
        return listener;
    }

    // A touch listener logging name:B/M/E/C; it claims when `claims` says so.
    engine::EventListenerTouchOneByOne* touchLogger(const std::string& name, bool claims, bool swallows) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](engine::Touch*, engine::Event*) {
            log_.push_back(name + ":B");
            return claims;
        };
        listener->onTouchMoved = [this, name](engine::Touch*, engine::Event*) { log_.push_back(name + ":M"); };
        listener->onTouchEnded = [this, name](engine::Touch*, engine::Event*) { log_.push_back(name + ":E"); };
        listener->onTouchCancelled = [this, name](engine::Touch*, engine::Event*) { log_.push_back(name + ":C"); };
        return listener;
    }

    // Presses a key and returns what the listeners logged, space-separated; clears the log.
    std::string pressAndCollect() {
        input().pressKey(engine::EventKeyboard::KeyCode::KEY_SPACE);
        return takeLog();
    }
};

}  // namespace events_test
