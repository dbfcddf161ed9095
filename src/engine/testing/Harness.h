#pragma once
// Runs the engine headless for tests. The Director draws through a null renderer, which skips building the
// frames nobody reads (NullRenderer::setSkipsUnreadFrames; a screenshot asked for is drawn), and time moves only
// when a test steps it, so a test of "after two seconds" is exact and never sleeps; the millisecond clock follows
// it, and loads count their work, not time (WorkBudget.h). step() moves in whole frames of FRAME_SECONDS (the game's
// 1/90 s), for tests that need frame accuracy; advance() moves in large frames (0.1 s by default), nine times
// fewer frames for the same time, for tests that only wait for something to happen.
// The harness also finds nodes by name paths, plays input through an InputSimulator, and puts the engine back
// to its first state between tests: the Director's reset, and every singleton destroyed
// (engine::SingletonRegistry), so the next use makes it afresh. The art is the one thing a reset keeps: the
// harness switches engine::KeptArt on, so the recipe files are read and each sheet is drawn once per test
// program, and every later test that loads a sheet gets the same pixels without drawing them again.
//
// Everything is static: there is one Director, so there is one harness. Test suites usually derive from
// engine::testing::HarnessTest (HarnessTest.h), which resets around each test.
#include <cstdint>
#include <string>

#include "engine/scene/Node.h"
#include "engine/events/ViewFit.h"
#include "engine/scene/Scene.h"

namespace engine {

class InputSimulator;
class NullRenderer;

namespace testing {

class Harness {
public:
    static constexpr float FRAME_SECONDS = 1.0f / 90.0f;
    // advance()'s frame unless told otherwise, and the longest it takes: the longest frame the game's own
    // loop reports after a stall, so a test never shows the game a frame it cannot meet in play.
    static constexpr float ADVANCE_STEP_SECONDS = 0.1f;
    static constexpr float MAX_STEP_SECONDS = 0.25f;
    // What engine::utils::getTimeInMilliseconds() reads right after a reset; it then grows with the frames.
    static constexpr int64_t kClockStartMs = 1000000;

    // Ends every scene, drains the autorelease pool, destroys every singleton (the newest first) and restores
    // the Director's defaults (frame interval 1/90 s, null renderer, fresh input). The writable folder goes
    // with the file access, so a test points it at its own folder after this. Drawn art is kept (KeptArt);
    // a test that counts the drawing calls KeptArt::clear() first.
    static void reset();

    // Runs the scene (or replaces the running one) and steps one frame so it is on stage.
    static void runScene(Scene* scene);
    // Steps whole frames covering `seconds` (rounded up, so any positive time is at least one frame);
    // returns how many frames ran.
    static int step(float seconds);
    static void stepFrames(int frames);
    // Steps `seconds` in frames of `stepSeconds` (at most MAX_STEP_SECONDS), the last one shorter when the time
    // is not a whole number of them, so the time moves by exactly `seconds`; returns how many frames ran.
    // What the large frames change: an action finishes on the first frame at or past its end, clamped to its
    // end state, and since an action's first frame counts no time, it ends up to one frame after its duration;
    // a scheduled callback runs at most once a frame (one due every 0.05 s runs once per 0.1 s frame, and
    // is handed the frame's time); a node's update() sees the large dt.
    static int advance(float seconds, float stepSeconds = ADVANCE_STEP_SECONDS);
    // Frame time stepped since the last reset.
    static double elapsedSeconds();

    static Scene* runningScene();
    // The node at a path of names from the running scene ("root/panel/okButton"), or nullptr.
    static Node* find(const std::string& path);
    // The same from a given node.
    static Node* find(Node* root, const std::string& path);
    template <class T>
    static T* find(const std::string& path) {
        return dynamic_cast<T*>(find(path));
    }
    // The first node called `name` under `root` (root included), depth first in child order.
    static Node* findByName(Node* root, const std::string& name);
    // The same from the running scene.
    static Node* findByName(const std::string& name);

    // Touches, mouse, wheel and keys as the window would deliver them.
    static InputSimulator& input();
    // Taps the centre of the node at `path`; false when there is no such node.
    static bool tap(const std::string& path);
    // Plays a resize of the window to `width` x `height` points: the scene keeps its size and is fitted into
    // the window as GLView fits it (ViewFit), and the input from then on comes through that fit. Returns it.
    static ViewFit resizeWindow(float width, float height);

    static NullRenderer* renderer();
};

}  // namespace testing
}  // namespace engine
