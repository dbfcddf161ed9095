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

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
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

    // The longest frame each scene took on this machine while the driver stepped it, in milliseconds of wall
    // time, by the name `label` gives the moment (the running scene's first named child unless a test says
    // better); and the longest frame that led into each scene (the one before its name first showed, where the
    // scene was built). Measured only while `on`; printed, never asserted (other work shares the machine).
    struct FrameMeter {
        bool on = false;
        std::function<std::string()> label;
        std::map<std::string, double> worstMs;
        std::map<std::string, double> enteringMs;
        std::string lastScene;
        double lastMs = 0;
        void print() const {
            for (const auto& [scene, ms] : worstMs) {
                const auto entry = enteringMs.find(scene);
                std::printf("[ worst frame ] %-14s %7.2f ms   entering it %7.2f ms\n", scene.c_str(), ms,
                            entry == enteringMs.end() ? 0.0 : entry->second);
            }
            std::fflush(stdout);
        }
    };
    static FrameMeter& meter() {
        static FrameMeter frameMeter;
        return frameMeter;
    }
    // Steps whole frames, each timed by the meter when it is on.
    static void frames(int count) {
        FrameMeter& m = meter();
        if (!m.on) {
            engine::testing::Harness::stepFrames(count);
            return;
        }
        for (int i = 0; i < count; ++i) {
            std::string scene = m.label ? m.label() : firstNamedChild();
            if (scene.empty()) scene = "(unnamed)";
            if (scene != m.lastScene && !m.lastScene.empty()) {
                double& entering = m.enteringMs[scene];
                entering = std::max(entering, m.lastMs);
            }
            const auto start = std::chrono::steady_clock::now();
            engine::testing::Harness::stepFrames(1);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            double& worst = m.worstMs[scene];
            worst = std::max(worst, ms);
            m.lastScene = scene;
            m.lastMs = ms;
        }
    }
    // The name of the running scene's first named child: what the scene is ("counter", "night", "news").
    static std::string firstNamedChild() {
        engine::Node* scene = engine::testing::Harness::runningScene();
        if (!scene) return "";
        for (engine::Node* child : scene->getChildren())
            if (!child->getName().empty()) return child->getName();
        return "";
    }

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
    // Whether a node of that name shows.
    static bool onScreen(const std::string& name) { return shown(name) != nullptr; }
    // The first showing node of that kind under `root` (the running scene when null), depth first.
    template <class T>
    static T* shownOfKind(engine::Node* root = nullptr) {
        T* found = nullptr;
        visit(root ? root : engine::testing::Harness::runningScene(), [&](engine::Node* node) {
            if (found || !node->isVisible()) return false;
            if (auto* hit = dynamic_cast<T*>(node); hit && showing(node)) found = hit;
            return !found;
        });
        return found;
    }
    // Any node of that name on the running scene, shown or not.
    static engine::Node* any(const std::string& name) { return engine::testing::Harness::findByName(name); }

    // Lets `seconds` of game time pass in batches.
    static void pass(float seconds) {
        if (!(seconds > 0)) return;
        const int count = int(std::ceil(double(seconds) / engine::testing::Harness::FRAME_SECONDS - 1e-4));
        frames(std::max(count, 1));
    }
    // Lets time pass until the test holds (checked after each batch); false when `seconds` ran out first.
    static bool waitUntil(const std::function<bool()>& test, float seconds) {
        for (float t = 0; t < seconds; t += kBatchSeconds) {
            if (test()) return true;
            pass(kBatchSeconds);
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
        frames(1);
        input().touchUp(point);
        frames(1);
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
        frames(1);
        for (size_t i = 1; i < path.size(); ++i) {
            input().touchMove(path[i]);
            frames(1);
        }
        input().touchUp(path.back());
        frames(1);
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
            if (!acted) pass(kBatchSeconds);
        }
        return done();
    }

    // The names of the showing nodes down to `depth` levels below the running scene, as "a/b" paths: what a
    // failure message tells of the screen.
    static std::string screenOutline(int depth = 3) {
        std::string outline;
        std::function<void(engine::Node*, const std::string&, int)> walk = [&](engine::Node* node,
                                                                               const std::string& path, int left) {
            for (engine::Node* child : node->getChildren()) {
                if (!child->isVisible()) continue;
                const std::string name = path + (child->getName().empty() ? "?" : child->getName());
                if (!child->getName().empty()) outline += name + " ";
                if (left > 1) walk(child, name + "/", left - 1);
            }
        };
        if (engine::Node* scene = engine::testing::Harness::runningScene()) walk(scene, "", depth);
        return outline;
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
