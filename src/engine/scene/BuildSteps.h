#pragma once
// The later parts of a scene's build, handed over as steps: a scene builds what shows first at once and queues
// the heavy rest (long lists, pages that open later), so no single frame builds it all. While the screen is
// black between two scenes the fade runs the steps a slice at a time (runSlice); whatever is still queued when
// a scene is about to be shown runs then, in one go (the Director calls finishAll), so a part-built scene is
// never drawn or touched. A scene may also finish its own queue whenever it needs the whole of it (an event
// arriving early). The queue belongs to its scene: destroying it drops its steps unrun.
//   class ShopLayer { engine::BuildSteps later_; ... };
//   later_.add([this] { buildPage("TOPPINGS"); });
#include <cstddef>
#include <deque>
#include <functional>

namespace engine {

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
    // Runs every queued step of every scene.
    static void finishAll();
    static bool anyPending();

private:
    // Runs the first queued step; false when none was queued.
    bool runOne();

    std::deque<std::function<void()>> steps_;
};

}  // namespace engine
