#pragma once
// The frame-time readout of a development run (FORNALIA_FRAME_STATS=1). The application loop hands it each
// frame's working time (from the start of the frame to the finished picture, the wait for the next frame left
// out) with the name of what the frame showed: the running scene's name, a view inside it (the counter's
// kitchen drawer) after a slash, or "" while a scene change plays (a transition, the black pause between two
// scenes). From that it reports two things as lines:
//  - each visit of a scene, when the scene is left and at the end of the run: its frames' median, 99th
//    percentile and worst time (nearest rank: the p-th percentile of n sorted times is the ceil(p*n)-th);
//  - each change between two scenes: its longest frame, over the last frame of the scene that left (it asked
//    for the change, and often built the next scene in it), every frame in between and the first settling
//    frames of the scene that came, where the new scene's pictures reach the screen.
// One per run, owned by the application loop; tests feed it times by hand.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scene;

class FrameStats {
public:
    // Frames of the scene that came still counted as part of the change.
    static constexpr size_t kSettleFrames = 30;

    struct SceneFigures {
        std::string scene;
        size_t frames = 0;
        double median = 0, p99 = 0, worst = 0;  // seconds
    };
    struct ChangeFigures {
        std::string from, to;
        size_t frames = 0;
        double longest = 0;  // seconds
    };
    using LineSink = std::function<void(const std::string& line)>;

    // Lines go to `sink` (the engine log when empty).
    explicit FrameStats(LineSink sink = {});

    // Whether FORNALIA_FRAME_STATS=1 asks for the readout.
    static bool isRequested();

    // One frame that showed `view` ("" while a change plays) and took `seconds` of work.
    void addFrame(const std::string& view, double seconds);
    // Reports what is still open: the scene on screen and a change still settling.
    void finish();

    // Everything reported so far, in order.
    const std::vector<SceneFigures>& scenes() const { return scenes_; }
    const std::vector<ChangeFigures>& changes() const { return changes_; }

    // The figures of one visit's frame times (in any order).
    static SceneFigures figuresOf(const std::string& scene, std::vector<double> seconds);

    // What a frame showing `scene` is called: the scene's name, else its first child's (the scene's main
    // layer), with the announced view after a slash; "" while a change plays: a transition, or a scene with no
    // name at all (the black pause between two scenes).
    static std::string labelOf(Scene* scene);
    // A view inside the running scene, announced by its own code (set when the view opens, "" when it
    // closes); the loop forgets it when the scene changes.
    static void setView(const std::string& view);
    static const std::string& getView();
    // The launch's first picture (the splash's, once its page is in) is on the frame being made; the loop then
    // reports how long after the process started that frame was done ("first picture"), once a run. The first
    // frame may come before it, the cleared window alone.
    static void noteFirstPicture();
    // True once, after noteFirstPicture: the frame just made showed the first picture.
    static bool takeFirstPictureNote();

private:
    void closeVisit();
    void closeChange();

    LineSink sink_;
    std::string current_;              // the view on screen; "" while a change plays or before any frame
    std::vector<double> visitFrames_;  // the current view's frames
    double lastFrame_ = 0;             // the previous frame, whatever it showed
    bool haveFrame_ = false;
    bool changing_ = false;
    ChangeFigures change_;
    size_t settled_ = 0;  // frames of the arriving view counted in the change so far
    std::vector<SceneFigures> scenes_;
    std::vector<ChangeFigures> changes_;
};

}  // namespace engine
