#include "engine/services/Director.h"

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/WorkBudget.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/BuildSteps.h"
#include "engine/scene/TransitionScene.h"
#include "engine/services/Scheduler.h"

namespace engine {

namespace director_detail {
// The longest frame the wall-clock loop reports: after a stall (a debugger, a dragged window) the game
// continues instead of jumping ahead.
constexpr double kMaxWallClockFrame = 0.25;
// Work a frame may spend on a new scene's build steps or pages while the scene it covers still shows.
constexpr double kArrivalSliceSeconds = 0.006;
// The frames a new scene waits for them at most.
constexpr int kMostArrivalFrames = 30;

// A scene that leaves the stack for good: its exit calls if it is still on stage, then its schedules and
// actions go (a held action would keep the scene and everything in it, listeners too, for the rest of the run).
void retire(Scene* scene) {
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    scene->cleanup();
}

// Lets go of all the pool holds, also what the objects it frees hand to it as they go (a closing tablet hands
// back the counter it kept).
void drainFully() {
    AutoreleasePool& pool = AutoreleasePool::current();
    for (int round = 0; round < 64 && pool.size() > 0; ++round) pool.drain();
}

// The scene the arriving one still needs: a transition's in and out scenes.
bool usedBy(const Scene* arriving, const Scene* scene) {
    auto* transition = dynamic_cast<const TransitionScene*>(arriving);
    return transition && (transition->getInScene() == scene || transition->getOutScene() == scene);
}
}  // namespace director_detail

// Made on first use like every singleton, but never destroyed and not in the SingletonRegistry: nodes reach its
// scheduler, action manager and event dispatcher from their destructors until the end of the run, so it is
// put back to its first state in place (reset()) instead.
Director* Director::getInstance() {
    static Director* instance = new Director();
    return instance;
}

Director::Director() { createServices(); }

void Director::createServices() {
    auto scheduler = std::make_unique<Scheduler>();
    RefPtr<ActionManager> actions = createOwned<ActionManager>();
    RefPtr<EventDispatcher> dispatcher = createOwned<EventDispatcher>();
    // Actions step before any game update, so an update sees this frame's positions.
    scheduler->scheduleUpdate(actions.get(), Scheduler::PRIORITY_SYSTEM, false);
    // Swap in the new ones first: releasing the old services may destroy nodes, which then talk to these.
    std::swap(scheduler_, scheduler);
    std::swap(actionManager_, actions);
    std::swap(eventDispatcher_, dispatcher);
    // The first services replace nothing, and the Director may be appearing in the middle of an object's making
    // (a label asks for the content scale while it is set up): there is nothing to let go, so the pool is left
    // alone, or it would free that object under its maker.
    if (!dispatcher) return;
    // The old ones go in the order nodes need them: actions and timers first (they may hold a node's last
    // reference), then what those nodes hand to the pool, the event dispatcher last, so a node that goes never
    // reaches a listener the dispatcher already freed.
    actions = nullptr;
    scheduler.reset();
    director_detail::drainFully();
    dispatcher = nullptr;
}

// --- scenes ------------------------------------------------------------------------------------------

bool Director::isInStack(const Scene* scene) const {
    return std::any_of(scenes_.begin(), scenes_.end(), [scene](const RefPtr<Scene>& s) { return s.get() == scene; });
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        engine::log("Director::runWithScene: no scene");
        return;
    }
    if (runningScene_ || !scenes_.empty()) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        engine::log("Director::replaceScene: no scene");
        return;
    }
    if (scenes_.empty()) {
        runWithScene(scene);
        return;
    }
    if (scene == nextScene_.get()) return;
    // The running scene that is replaced is cleaned up by the switch. Any other scene replaced here never runs
    // again: one asked for earlier in this frame, or one a pop just uncovered (a quit from a pushed menu).
    RefPtr<Scene> dropped = scenes_.back();
    scenes_.back() = scene;
    nextScene_ = scene;
    nextSceneIsNew_ = true;
    if (dropped && dropped != runningScene_ && !isInStack(dropped.get()) && !director_detail::usedBy(scene, dropped))
        director_detail::retire(dropped.get());
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        engine::log("Director::pushScene: no scene");
        return;
    }
    scenes_.push_back(scene);
    nextScene_ = scene;
    nextSceneIsNew_ = true;
}

void Director::popScene() {
    if (scenes_.empty()) return;
    RefPtr<Scene> leaving = scenes_.back();
    scenes_.pop_back();
    // A scene pushed and popped before it ever ran is left for good: the switch only cleans up the running one.
    if (leaving != runningScene_ && !isInStack(leaving.get()) &&
        !director_detail::usedBy(runningScene_.get(), leaving.get()))
        director_detail::retire(leaving.get());
    if (scenes_.empty()) {
        end();
        return;
    }
    nextScene_ = scenes_.back();
    nextSceneIsNew_ = false;
}

void Director::popToRootScene() { popToSceneStackLevel(1); }

void Director::popToSceneStackLevel(int level) {
    if (level <= 0) {
        end();
        return;
    }
    if (size_t(level) >= scenes_.size()) return;
    // The covered scenes left on the way never come back: they are cleaned up now. The running one is
    // cleaned up by the switch, after its exit callbacks.
    while (scenes_.size() > size_t(level)) {
        RefPtr<Scene> leaving = scenes_.back();
        scenes_.pop_back();
        if (leaving == runningScene_) continue;
        director_detail::retire(leaving.get());
    }
    nextScene_ = scenes_.back();
    nextSceneIsNew_ = false;
}

bool Director::nextSceneIsReady() {
    namespace d = director_detail;
    Scene* next = nextScene_.get();
    // A transition brings its scene in its own way, and the first scene has nothing to wait behind.
    if (!nextSceneIsNew_ || !runningScene_ || !renderer_ || work_budget::waitsForSideWork() ||
        dynamic_cast<TransitionScene*>(next) || dynamic_cast<TransitionScene*>(runningScene_.get())) {
        endArrival();
        return true;
    }
    if (arrival_.scene != next) {
        endArrival();
        arrival_ = {next, 0, false, eventDispatcher_->isInputEnabled()};
        eventDispatcher_->setInputEnabled(false);
    }
    if (!arrival_.rehearsed) {
        bool working = false;
        if (BuildSteps::anyPending()) {
            // As in the build itself, pictures the steps ask for decode on the side.
            Texture2D::DeferScope deferPixels;
            working = BuildSteps::runSlice(d::kArrivalSliceSeconds);
        }
        if (!working) working = Texture2D::finishPendingTextures(d::kArrivalSliceSeconds);
        if (working && ++arrival_.framesWaited < d::kMostArrivalFrames) return false;
        arrival_.rehearsed = true;
        renderer_->rehearseInNextFrame(next);
        return false;
    }
    endArrival();
    return true;
}

void Director::endArrival() {
    if (!arrival_.scene) return;
    eventDispatcher_->setInputEnabled(arrival_.inputWasEnabled);
    arrival_ = {};
}

void Director::switchToNextScene() {
    // Nothing is shown part-built: the steps the scenes left for later all run before the switch.
    BuildSteps::finishAll();
    RefPtr<Scene> next = nextScene_;
    nextScene_ = nullptr;
    if (next == runningScene_) return;  // e.g. a push and a pop in the same frame
    RefPtr<Scene> outgoing = runningScene_;
    auto* leavingTransition = dynamic_cast<TransitionScene*>(outgoing.get());
    auto* arrivingTransition = dynamic_cast<TransitionScene*>(next.get());
    // A transition that ends hands over its in scene, which it has already entered.
    const bool inSceneArrives = leavingTransition && next && leavingTransition->getInScene() == next.get();
    // An arriving transition sends the scene it leaves its exit calls itself, when it ends.
    const bool exitTakenOver = arrivingTransition && outgoing && arrivingTransition->getOutScene() == outgoing.get();
    if (outgoing && !exitTakenOver) {
        if (outgoing->isRunning()) {
            outgoing->onExitTransitionDidStart();
            outgoing->onExit();
        }
        // Still on the stack means covered by a push: it keeps its schedules and actions for its return.
        if (!isInStack(outgoing.get())) outgoing->cleanup();
        // A transition cut short leaves the scene it was bringing in on stage; that one leaves too.
        if (leavingTransition && !inSceneArrives) {
            Scene* abandoned = leavingTransition->getInScene();
            if (abandoned->isRunning()) {
                abandoned->onExitTransitionDidStart();
                abandoned->onExit();
            }
            if (!isInStack(abandoned)) abandoned->cleanup();
        }
    }
    runningScene_ = next;
    if (next && !(inSceneArrives && next->isRunning())) {
        next->onEnter();
        if (runningScene_ == next) next->onEnterTransitionDidFinish();
    }
}

// --- frames ------------------------------------------------------------------------------------------

void Director::mainLoop() {
    auto now = std::chrono::steady_clock::now();
    double dt = animationInterval_;
    if (haveLastFrameTime_) {
        dt = std::chrono::duration<double>(now - lastFrameTime_).count();
        dt = std::clamp(dt, 0.0, director_detail::kMaxWallClockFrame);
    }
    lastFrameTime_ = now;
    haveLastFrameTime_ = true;
    if (!animating_) {
        AutoreleasePool::current().drain();
        return;
    }
    stepFrame(float(dt));
}

void Director::stepFrame(float dt) {
    deltaTime_ = dt;
    if (nextScene_ && nextSceneIsReady()) switchToNextScene();
    if (!paused_) scheduler_->update(dt);
    // A scene change asked for during the frame's callbacks must not leave a frame with no scene at all.
    if (!runningScene_ && nextScene_) switchToNextScene();
    drawScene();
    ++totalFrames_;
    AutoreleasePool::current().drain();
}

void Director::drawScene() {
    if (renderer_ && runningScene_) renderer_->drawScene(runningScene_.get());
}

void Director::pause() { paused_ = true; }

void Director::resume() {
    paused_ = false;
    haveLastFrameTime_ = false;  // the paused time is not one long frame
}

void Director::setAnimationInterval(double interval) {
    if (interval > 0) animationInterval_ = interval;
}

void Director::startAnimation() {
    animating_ = true;
    haveLastFrameTime_ = false;
}

void Director::stopAnimation() { animating_ = false; }

void Director::setContentScaleFactor(float factor) {
    if (factor > 0) contentScaleFactor_ = factor;
}

void Director::reset() {
    // Take everything off the stage first, so exit callbacks still see the services they used.
    RefPtr<Scene> running = runningScene_;
    std::vector<RefPtr<Scene>> stack;
    stack.swap(scenes_);
    RefPtr<Scene> next = nextScene_;
    nextScene_ = nullptr;
    nextSceneIsNew_ = false;
    endArrival();
    runningScene_ = nullptr;
    if (running) {
        if (running->isRunning()) {
            running->onExitTransitionDidStart();
            running->onExit();
        }
        running->cleanup();
        // A transition in the middle of its change has its in scene on stage as well.
        if (auto* transition = dynamic_cast<TransitionScene*>(running.get())) {
            Scene* inScene = transition->getInScene();
            if (inScene->isRunning()) {
                inScene->onExitTransitionDidStart();
                inScene->onExit();
            }
            inScene->cleanup();
        }
    }
    for (auto& scene : stack)
        if (scene != running) scene->cleanup();
    if (next && next != running && !std::any_of(stack.begin(), stack.end(), [&](auto& s) { return s == next; }))
        next->cleanup();
    running = nullptr;
    next = nullptr;
    stack.clear();
    director_detail::drainFully();

    createServices();
    renderer_ = nullptr;
    view_ = nullptr;
    winSize_ = Size(DEFAULT_WIN_WIDTH, DEFAULT_WIN_HEIGHT);
    contentScaleFactor_ = 1.0f;
    depthTest_ = false;
    animationInterval_ = DEFAULT_ANIMATION_INTERVAL;
    animating_ = true;
    paused_ = false;
    endRequested_ = false;
    totalFrames_ = 0;
    deltaTime_ = 0;
    haveLastFrameTime_ = false;
    AutoreleasePool::current().drain();
}

}  // namespace engine
