#pragma once
// The later parts of a scene's build, handed over as steps: a scene builds what shows first at once and queues
// the heavy rest (long lists, pages that open later), so no single frame builds it all. While the screen is
// black between two scenes the fade runs the steps a slice at a time (runSlice); whatever is still queued when
// a scene is about to be shown runs then, in one go (the Director calls finishAll), so a part-built scene is
// never drawn or touched. A scene may also finish its own queue whenever it needs the whole of it (an event
// arriving early). The queue belongs to its scene: destroying it drops its steps unrun.
//   class ShopLayer { engine::BuildSteps later_; ... };
//   later_.add([this] { buildPage("TOPPINGS"); });
// A popup that opens on a tap does the same through BuiltInSteps: opened by engine::addWhenReady it is built a
// slice a frame while hidden, and shows once the last step has run; added any other way it runs its steps in one go
// as it enters.
#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

namespace engine {

class Node;

class BuildSteps {
public:
    BuildSteps();
    ~BuildSteps();
    BuildSteps(const BuildSteps&) = delete;
    BuildSteps& operator=(const BuildSteps&) = delete;

    // Queues a step after those already queued (a step may queue more).
    void add(std::function<void()> step);
    size_t pending() const { return steps_.size(); }
    // Runs every step still queued, in order.
    void finish();

    // Runs queued steps of every scene, oldest queue first, until `budgetSeconds` are spent (at least one step
    // runs); true while steps remain.
    static bool runSlice(double budgetSeconds);
    // Runs this queue's steps until `budgetSeconds` are spent (at least one step runs); true while steps remain.
    bool runFor(double budgetSeconds);

    // Runs every queued step of every scene.
    static void finishAll();
    static bool anyPending();

private:
    // Runs the first queued step; false when none was queued.
    bool runOne();

    std::deque<std::function<void()>> steps_;
};

// What a node that builds in steps adds to itself. Its init builds the frame that shows first (the window and its
// frame) and queues the rest in laterSteps(); its onEnter calls enterBuilt(), which runs what is left unless
// addWhenReady took the steps over.
//   class EventPopup : public PopupView, public engine::BuiltInSteps { ... };
//   laterSteps().add([this] { buildBoards(); });          // in init
//   void onEnter() override { PopupView::onEnter(); enterBuilt([this] { refresh(); }); }
class BuiltInSteps {
public:
    virtual ~BuiltInSteps() = default;

    BuildSteps& laterSteps() { return later_; }
    bool builtWhole() const { return later_.pending() == 0; }
    // Runs `then` once the node is whole: at once when it is (or when its steps are not run a frame at a time,
    // which then all run first), else as its last step.
    void enterBuilt(std::function<void()> then);
    // The steps are run a frame at a time by their opener (addWhenReady) from now on.
    void takeStepsOver() { takenOver_ = true; }

private:
    BuildSteps later_;
    bool takenOver_ = false;
};

// Runs `steps` in order: the first now, each next one in the frame after the one before, on `host`'s scheduler (so
// none runs once `host` is gone); all of them at once under a test, whose side work is waited for. For work too
// long for one frame that must follow the screen it looks at, such as a picture of the screen a frame.
void runOneAFrame(Node* host, std::vector<std::function<void()>> steps);

}  // namespace engine
