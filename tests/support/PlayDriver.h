#pragma once
// The player's hands and eyes for play tests: everything it does goes through what is on screen. It finds
// nodes by name (only those that show: the node and all its parents visible), taps their middles, drags from
// one node to another through the harness's mouse, and lets time pass in batches of frames with the null
// renderer; every tap on a node checks that nothing is drawn over the point it lands on. A play test drives a
// whole day with dayLoop(): each turn it asks its handlers, in order, whether one of them sees something to do
// (an answer to tap, an overlay, a box to hand over), and lets a batch of frames pass when none does, until the
// test's goal shows or the time runs out.
//
//     test_support::PlayDriver play;
//     ASSERT_TRUE(play.waitFor("okayButton", 10.0f));
//     ASSERT_TRUE(play.tap("okayButton"));
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "engine/testing/InputSimulator.h"
#include "support/TopmostHit.h"

namespace test_support {

class PlayDriver {
public:
    // Seconds of game time one batch of frames covers while waiting.
    static constexpr float kBatchSeconds = 0.1f;

    static engine::InputSimulator& input() { return engine::testing::Harness::input(); }

    // Whether the node and all its parents are visible and it is on the running scene.
    static bool showing(const engine::Node* node) {
        if (!node) return false;
        const engine::Node* at = node;
        for (; at->getParent(); at = at->getParent())
            if (!at->isVisible()) return false;
        return at->isVisible() && at == engine::testing::Harness::runningScene();
    }
    // The first showing node of that name under `root` (the running scene when null), depth first.
    static engine::Node* shown(const std::string& name, engine::Node* root = nullptr) {
        engine::Node* found = nullptr;
        visit(root ? root : engine::testing::Harness::runningScene(), [&](engine::Node* node) {
            if (found || !node->isVisible()) return false;
            if (node->getName() == name && showing(node)) found = node;
            return !found;
        });
        return found;
    }
    // Every showing node whose name starts with `prefix`, depth first.
    static std::vector<engine::Node*> shownWithPrefix(const std::string& prefix, engine::Node* root = nullptr) {
        std::vector<engine::Node*> nodes;
        visit(root ? root : engine::testing::Harness::runningScene(), [&](engine::Node* node) {
            if (!node->isVisible()) return false;
            if (node->getName().rfind(prefix, 0) == 0) nodes.push_back(node);
            return true;
        });
        return nodes;
    }
    // Any node of that name on the running scene, shown or not.
    static engine::Node* any(const std::string& name) { return engine::testing::Harness::findByName(name); }

    // Lets `seconds` of game time pass in batches.
    static void pass(float seconds) { engine::testing::Harness::step(seconds); }
    // Lets time pass until the test holds (checked after each batch); false when `seconds` ran out first.
    static bool waitUntil(const std::function<bool()>& test, float seconds) {
        for (float t = 0; t < seconds; t += kBatchSeconds) {
            if (test()) return true;
            engine::testing::Harness::step(kBatchSeconds);
        }
        return test();
    }
    // Lets time pass until a node of that name shows; false when it did not within `seconds`.
    static bool waitFor(const std::string& name, float seconds) {
        return waitUntil([&] { return shown(name) != nullptr; }, seconds);
    }

    // The middle of the node's box in world space.
    static engine::Vec2 middleOf(const engine::Node* node) { return engine::InputSimulator::nodeCentre(node); }
    // A point of the node's content box, given as fractions of its width and height, in world space.
    static engine::Vec2 pointOf(const engine::Node* node, float fx, float fy) {
        const engine::Size size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width * fx, size.height * fy));
    }

    // Presses and releases the mouse at a point, a frame apart.
    static void tapAt(engine::Vec2 point) {
        input().touchDown(point);
        engine::testing::Harness::stepFrames(1);
        input().touchUp(point);
        engine::testing::Harness::stepFrames(1);
    }
    // Taps the middle of a showing node; false (and no tap) when it does not show. A tap whose point another
    // picture covers is a failure of the test: a player could not press what lies under it.
    static bool tap(engine::Node* node) {
        if (!showing(node)) return false;
        const engine::Vec2 point = middleOf(node);
        std::string why;
        EXPECT_TRUE(TopmostHit::reaches(node, point, &why)) << why;
        tapAt(point);
        return true;
    }
    // Taps the first showing node of that name.
    static bool tap(const std::string& name) { return tap(shown(name)); }

    // Presses at `from`, moves there to `to` in `steps` moves a frame apart, and releases.
    static void drag(engine::Vec2 from, engine::Vec2 to, int steps = 8) {
        std::vector<engine::Vec2> path;
        for (int i = 0; i <= steps; ++i) path.push_back(from + (to - from) * (float(i) / float(steps)));
        dragAlong(path);
    }
    // The mouse held down along a path of world points, one frame per point.
    static void dragAlong(const std::vector<engine::Vec2>& path) {
        if (path.empty()) return;
        input().touchDown(path.front());
        engine::testing::Harness::stepFrames(1);
        for (size_t i = 1; i < path.size(); ++i) {
            input().touchMove(path[i]);
            engine::testing::Harness::stepFrames(1);
        }
        input().touchUp(path.back());
        engine::testing::Harness::stepFrames(1);
    }
    // Drags from the middle of one showing node to the middle of another; false when either does not show.
    static bool dragNodes(engine::Node* from, engine::Node* to, int steps = 8) {
        if (!showing(from) || !showing(to)) return false;
        drag(middleOf(from), middleOf(to), steps);
        return true;
    }

    // One thing a handler of the day loop may do: it returns true when it acted (the loop then asks again
    // from the first handler), false when it saw nothing to do.
    using Handler = std::function<bool()>;
    // Plays until `done` holds: each turn the first handler that acts ends the turn; when none acts a batch of
    // frames passes. False when `seconds` of game time ran out first.
    static bool dayLoop(const std::vector<Handler>& handlers, const std::function<bool()>& done, float seconds) {
        const double start = engine::testing::Harness::elapsedSeconds();
        while (engine::testing::Harness::elapsedSeconds() - start < seconds) {
            if (done()) return true;
            bool acted = false;
            for (const Handler& handler : handlers) {
                if (handler()) {
                    acted = true;
                    break;
                }
            }
            if (!acted) engine::testing::Harness::step(kBatchSeconds);
        }
        return done();
    }

    // The window's size in world points.
    static engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

private:
    // Walks the tree depth first in child order; `enter` answers whether to go into a node's children.
    static void visit(engine::Node* node, const std::function<bool(engine::Node*)>& enter) {
        if (!node || !enter(node)) return;
        for (engine::Node* child : node->getChildren()) visit(child, enter);
    }
};

}  // namespace test_support
