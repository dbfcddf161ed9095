#include "engine/testing/Harness.h"

#include <cmath>
#include <memory>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/LookSeeds.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/base/Utils.h"
#include "engine/base/WorkBudget.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/ViewFit.h"
#include "engine/render/KeptArt.h"
#include "engine/render/NullRenderer.h"
#include "engine/services/Director.h"
#include "engine/testing/InputSimulator.h"

namespace engine::testing {

namespace harness_detail {
struct State {
    std::unique_ptr<NullRenderer> renderer;
    std::unique_ptr<InputSimulator> input;
    long long frames = 0;        // frames of FRAME_SECONDS
    double advancedSeconds = 0;  // time stepped in advance()'s frames
};

State& state() {
    static State s;
    return s;
}

// What each read of the work clock costs under the harness: a load's slice of a frame then runs a fixed
// number of steps (twelve in the fade's 12 ms), however busy the machine is.
constexpr double kWorkReadSeconds = 0.001;
double g_workClock = 0;
constexpr uint32_t kLookSeedsStart = 90;
}  // namespace harness_detail

void Harness::reset() {
    auto& s = harness_detail::state();
    Director* director = Director::getInstance();
    // The old dispatcher is kept until the singletons are gone: a node a singleton still holds (a screen waiting
    // for a server's answer) takes its listeners out when it dies, and they must still be there to be looked at.
    RefPtr<EventDispatcher> oldDispatcher = director->getEventDispatcher();
    director->reset();
    // After the scenes are gone, so no exit callback meets a half-destroyed singleton. The Director is not
    // among them: nodes reach its services until the end of the run, so it is reset in place above.
    SingletonRegistry::destroyAll();
    oldDispatcher = nullptr;
    AutoreleasePool::current().drain();
    engine::resetLogOnce();
    KeptArt::setKeeping(true);

    if (!s.renderer) s.renderer = std::make_unique<NullRenderer>();
    // Nothing reads the frames a test steps unless it asks for a screenshot (drawn in full) or switches this off.
    s.renderer->setSkipsUnreadFrames(true);
    director->setRenderer(s.renderer.get());
    director->setAnimationInterval(FRAME_SECONDS);
    s.input = std::make_unique<InputSimulator>();
    s.frames = 0;
    s.advancedSeconds = 0;
    // The millisecond clock follows the stepped frames, so measured durations are exact.
    utils::setTimeSource([] { return kClockStartMs + int64_t(std::llround(elapsedSeconds() * 1000.0)); });
    // The loaders' work budgets count reads instead of time, and pictures decoding on the side are waited for
    // in order, so the frames a load takes (and so every picture after it) depend on the work alone.
    harness_detail::g_workClock = 0;
    work_budget::setClock([] { return harness_detail::g_workClock += harness_detail::kWorkReadSeconds; });
    work_budget::setWaitsForSideWork(true);
    // Sparks and flickers draw the same every run.
    look_seeds::setSequence(harness_detail::kLookSeedsStart);
}

void Harness::runScene(Scene* scene) {
    Director::getInstance()->runWithScene(scene);
    stepFrames(1);
}

int Harness::step(float seconds) {
    if (!(seconds > 0)) return 0;
    // 1.0 s is exactly 90 frames, not 91 from float noise.
    int frames = int(std::ceil(double(seconds) / FRAME_SECONDS - 1e-4));
    if (frames < 1) frames = 1;
    stepFrames(frames);
    return frames;
}

void Harness::stepFrames(int frames) {
    Director* director = Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        director->stepFrame(FRAME_SECONDS);
        ++harness_detail::state().frames;
    }
}

int Harness::advance(float seconds, float stepSeconds) {
    if (!(seconds > 0)) return 0;
    if (!(stepSeconds > 0) || stepSeconds > MAX_STEP_SECONDS) stepSeconds = MAX_STEP_SECONDS;
    Director* director = Director::getInstance();
    auto& s = harness_detail::state();
    // Whole steps, then the rest unless it is float noise (1.0 s is ten 0.1 s frames, not eleven).
    int whole = int(std::floor(double(seconds) / stepSeconds + 1e-4));
    double rest = double(seconds) - double(whole) * stepSeconds;
    for (int i = 0; i < whole; ++i) {
        director->stepFrame(stepSeconds);
        s.advancedSeconds += stepSeconds;
    }
    if (rest > 1e-5) {
        director->stepFrame(float(rest));
        s.advancedSeconds += rest;
        return whole + 1;
    }
    return whole;
}

double Harness::elapsedSeconds() {
    const auto& s = harness_detail::state();
    return double(s.frames) * FRAME_SECONDS + s.advancedSeconds;
}

Scene* Harness::runningScene() { return Director::getInstance()->getRunningScene(); }

Node* Harness::find(const std::string& path) { return find(runningScene(), path); }

Node* Harness::find(Node* root, const std::string& path) {
    Node* node = root;
    size_t start = 0;
    while (node && start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        if (slash > start) node = node->getChildByName(path.substr(start, slash - start));
        start = slash + 1;
    }
    return node;
}

Node* Harness::findByName(Node* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->getName() == name) return root;
    root->sortAllChildren();
    for (Node* child : root->getChildren())
        if (Node* found = findByName(child, name)) return found;
    return nullptr;
}

Node* Harness::findByName(const std::string& name) { return findByName(runningScene(), name); }

InputSimulator& Harness::input() {
    auto& s = harness_detail::state();
    if (!s.input) s.input = std::make_unique<InputSimulator>();
    return *s.input;
}

ViewFit Harness::resizeWindow(float width, float height) {
    const ViewFit fit = ViewFit::fit(Director::getInstance()->getVisibleSize(), Size(width, height));
    input().setWindowFit(fit);
    return fit;
}

bool Harness::tap(const std::string& path) {
    Node* node = find(path);
    if (!node) {
        engine::log("Harness::tap: no node at '%s'", path.c_str());
        return false;
    }
    return input().tapNode(node);
}

NullRenderer* Harness::renderer() {
    auto& s = harness_detail::state();
    if (!s.renderer) s.renderer = std::make_unique<NullRenderer>();
    return s.renderer.get();
}

}  // namespace engine::testing
