#pragma once
// The one Director: it keeps the stack of scenes, the running scene, the frame clock and the engine's
// per-frame services (scheduler, action manager, event dispatcher). The application loop calls mainLoop()
// once a frame; tests call stepFrame(dt) through engine/testing. A frame switches to the scene asked for
// since the last frame, runs the scheduler (actions first), draws through the renderer when one is set, and
// drains the autorelease pool.
//
// Scene changes are requests: runWithScene/pushScene/replaceScene/popScene only record the next scene, and
// the switch happens at the start of the next frame. In the game (not under a test, whose side work is waited
// for) a new scene pushed or put in place without a transition comes on stage once it is ready: while the scene
// it covers still shows, the steps its build left for later (BuildSteps) and the pages it asked for are taken
// in, a slice a frame, for at most kMostArrivalFrames frames; then a frame draws it out of sight, so that its
// first frame on stage meets no picture and no way of drawing for the first time. Input waits meanwhile, as the
// scene it covers would no longer hear it by then. The scene that leaves gets onExitTransitionDidStart and
// onExit, and cleanup as well when it has left the stack for good (a pushed-over scene keeps its state); the
// scene that arrives gets onEnter then onEnterTransitionDidFinish, also when a pop reveals it again.
// A transition scene (TransitionScene) takes over those calls for the two scenes it joins: while it plays it
// is the running scene, and when it ends the scene it brought in becomes the running scene without a
// second onEnter.
#include <chrono>
#include <memory>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scheduler;

class Director {
public:
    static Director* getInstance();

    // --- scenes ----------------------------------------------------------------------------------
    // Starts the first scene (or replaces the running one when a scene already runs).
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // Covers the running scene; a later popScene shows it again.
    void pushScene(Scene* scene);
    // Shows the scene below the running one; popping the last scene ends the game loop.
    void popScene();
    void popToRootScene();
    // Keeps the bottom `level` scenes; level 0 ends the game loop.
    void popToSceneStackLevel(int level);
    Scene* getRunningScene() const { return runningScene_.get(); }
    // The scene that the next frame switches to, or nullptr.
    Scene* getNextScene() const { return nextScene_.get(); }
    size_t getSceneStackSize() const { return scenes_.size(); }
    // Whether the scene is on the stack (running, or covered by a pushed scene).
    bool isSceneInStack(const Scene* scene) const { return isInStack(scene); }

    // --- frames ----------------------------------------------------------------------------------
    // One frame from the application loop, timed by the wall clock (clamped so a stall is not a jump).
    void mainLoop();
    // One frame of exactly `dt` seconds.
    void stepFrame(float dt);
    // Draws the running scene through the renderer (nothing when either is missing).
    void drawScene();
    unsigned int getTotalFrames() const { return totalFrames_; }
    // The dt of the last frame.
    float getDeltaTime() const { return deltaTime_; }
    // A paused director still draws but its scheduler (and so every update and action) stands still.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    double getAnimationInterval() const { return animationInterval_; }
    void setAnimationInterval(double interval);
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return animating_; }
    // Asks the application loop to quit after this frame.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    // --- services --------------------------------------------------------------------------------
    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }
    // Not owned; may be null (then nothing is drawn).
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    void setOpenGLView(GLView* view) { view_ = view; }
    GLView* getOpenGLView() const { return view_; }

    // --- sizes -----------------------------------------------------------------------------------
    // Set by the window when it is created or resized.
    void setWinSize(const Size& size) { winSize_ = size; }
    const Size& getWinSize() const { return winSize_; }
    Size getWinSizeInPixels() const { return winSize_ * contentScaleFactor_; }
    Size getVisibleSize() const { return winSize_; }
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    float getContentScaleFactor() const { return contentScaleFactor_; }
    void setContentScaleFactor(float factor);
    // Whether drawing tests depth. The renderer draws in scene-graph order and never enables the depth test
    // while this is off, which is how the game runs (it switches it off at launch).
    void setDepthTest(bool on) { depthTest_ = on; }
    bool isDepthTestEnabled() const { return depthTest_; }
    // Scene coordinates (origin bottom-left) to window coordinates (origin top-left) and back.
    Vec2 convertToUI(const Vec2& glPoint) const { return Vec2(glPoint.x, winSize_.height - glPoint.y); }
    Vec2 convertToGL(const Vec2& uiPoint) const { return Vec2(uiPoint.x, winSize_.height - uiPoint.y); }

    // Ends every scene, empties the stack, makes fresh scheduler, action manager and event dispatcher and
    // restores the default settings (used between tests).
    void reset();

    static constexpr double DEFAULT_ANIMATION_INTERVAL = 1.0 / 60.0;
    static constexpr float DEFAULT_WIN_WIDTH = 1366, DEFAULT_WIN_HEIGHT = 768;

private:
    Director();
    ~Director() = delete;  // lives for the whole run
    void createServices();
    void switchToNextScene();
    // Whether the next scene may come on stage in this frame (see stepFrame); else takes a step towards it.
    bool nextSceneIsReady();
    // Ends the wait of a new scene, giving input back.
    void endArrival();
    bool isInStack(const Scene* scene) const;

    std::vector<RefPtr<Scene>> scenes_;
    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    // The next scene is new (pushed or put in place, not uncovered by a pop).
    bool nextSceneIsNew_ = false;
    // How far the new scene waiting to come on stage has got.
    struct Arrival {
        const Scene* scene = nullptr;
        int framesWaited = 0;
        bool rehearsed = false;
        bool inputWasEnabled = true;
    };
    Arrival arrival_;

    std::unique_ptr<Scheduler> scheduler_;
    RefPtr<ActionManager> actionManager_;
    RefPtr<EventDispatcher> eventDispatcher_;
    Renderer* renderer_ = nullptr;
    GLView* view_ = nullptr;

    Size winSize_{DEFAULT_WIN_WIDTH, DEFAULT_WIN_HEIGHT};
    float contentScaleFactor_ = 1.0f;
    bool depthTest_ = false;
    double animationInterval_ = DEFAULT_ANIMATION_INTERVAL;
    bool animating_ = true;
    bool paused_ = false;
    bool endRequested_ = false;
    unsigned int totalFrames_ = 0;
    float deltaTime_ = 0;
    bool haveLastFrameTime_ = false;
    std::chrono::steady_clock::time_point lastFrameTime_;
};

}  // namespace engine
