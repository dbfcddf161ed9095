/*
 * Turns a stream of labelled frame times into report lines. Each frame goes through addFrame,
 * which compares its label with the previous one: a new label closes the running visit and may
 * open a change, and the same frame can count in both a change and a visit. Closing either one
 * stores its figures and sends a line to the sink, so finish must be called last to report what is
 * still open. The announced view and the first-picture state are shared by the whole process, not
 * held per instance.
 */
#include "engine/services/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

namespace frame_stats_detail {

std::string& view() {
    static std::string current;
    return current;
}

// The nearest-rank percentile of sorted times.
double percentile(const std::vector<double>& sorted, double p) {
    // The lower clamp keeps p = 0 from indexing before the start. With 4 times, p = 0.5 gives rank
    // 2, index 1; with 50 times, p = 0.99 gives ceil(49.5) = 50, so p99 equals the worst time.
    if (sorted.empty()) return 0;
    const size_t rank = size_t(std::ceil(p * double(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

double ms(double seconds) { return seconds * 1000.0; }

// The launch's first picture: not yet noted, noted for the frame being made, or reported.
enum class FirstPicture { Awaited, Noted, Reported };
FirstPicture& firstPicture() {
    static FirstPicture state = FirstPicture::Awaited;
    return state;
}

}  // namespace frame_stats_detail

FrameStats::FrameStats(LineSink sink) : sink_(std::move(sink)) {
    if (!sink_) sink_ = [](const std::string& line) { log("%s", line.c_str()); };
}

bool FrameStats::isRequested() {
    const char* value = std::getenv("FORNALIA_FRAME_STATS");
    return value && std::strcmp(value, "1") == 0;
}

void FrameStats::setView(const std::string& view) { frame_stats_detail::view() = view; }

const std::string& FrameStats::getView() { return frame_stats_detail::view(); }

void FrameStats::noteFirstPicture() {
    using frame_stats_detail::FirstPicture;
    if (frame_stats_detail::firstPicture() == FirstPicture::Awaited)
        frame_stats_detail::firstPicture() = FirstPicture::Noted;
}

// Reported is final: noteFirstPicture only leaves Awaited, so later notes change nothing.
bool FrameStats::takeFirstPictureNote() {
    using frame_stats_detail::FirstPicture;
    if (frame_stats_detail::firstPicture() != FirstPicture::Noted) return false;
    frame_stats_detail::firstPicture() = FirstPicture::Reported;
    return true;
}

std::string FrameStats::labelOf(Scene* scene) {
    if (!scene || dynamic_cast<TransitionScene*>(scene)) return {};
    std::string name = scene->getName();
    if (name.empty() && !scene->getChildren().empty()) name = scene->getChildren().front()->getName();
    if (name.empty()) return {};
    const std::string& view = getView();
    // An announced view makes a new label, so opening or closing one inside a scene also ends a
    // visit and starts a change in addFrame.
    return view.empty() ? name : name + "/" + view;
}

FrameStats::SceneFigures FrameStats::figuresOf(const std::string& scene, std::vector<double> seconds) {
    SceneFigures figures;
    figures.scene = scene;
    figures.frames = seconds.size();
    if (seconds.empty()) return figures;
    std::sort(seconds.begin(), seconds.end());
    figures.median = frame_stats_detail::percentile(seconds, 0.5);
    figures.p99 = frame_stats_detail::percentile(seconds, 0.99);
    figures.worst = seconds.back();
    return figures;
}

void FrameStats::addFrame(const std::string& view, double seconds) {
    if (view != current_) {
        // The view that arrived in a change is left again before it settled: that change ends here.
        if (changing_ && settled_ > 0) closeChange();
        // Must run before current_ is replaced, since the visit is reported under that name.
        closeVisit();
        // The run's very first frame opens no change, having nothing before it. A blank stretch
        // followed by a scene stays one change, because changing_ is still set.
        if (!changing_ && haveFrame_) {
            changing_ = true;
            change_ = ChangeFigures{current_, "", 0, 0};
            // The frame that asked for the change belongs to it.
            if (!current_.empty()) {
                change_.frames = 1;
                change_.longest = lastFrame_;
            }
        }
        current_ = view;
    }
    if (changing_) {
        ++change_.frames;
        change_.longest = std::max(change_.longest, seconds);
        if (!view.empty()) {
            change_.to = view;
            // Leaving A through two blank frames to B gives 1 + 2 + 30 = 33 frames, reported on
            // B's 30th.
            if (++settled_ >= kSettleFrames) closeChange();
        }
    }
    if (!view.empty()) visitFrames_.push_back(seconds);
    lastFrame_ = seconds;
    haveFrame_ = true;
}

void FrameStats::finish() {
    if (changing_) closeChange();
    closeVisit();
}

void FrameStats::closeVisit() {
    if (visitFrames_.empty()) return;
    const SceneFigures figures = figuresOf(current_, std::move(visitFrames_));
    // The times were moved out above; clearing gives the next visit a known empty list.
    visitFrames_.clear();
    scenes_.push_back(figures);
    sink_(stringFormat("frame stats: scene %s: %zu frames, median %.1f ms, p99 %.1f ms, worst %.1f ms",
                       figures.scene.c_str(), figures.frames, frame_stats_detail::ms(figures.median),
                       frame_stats_detail::ms(figures.p99), frame_stats_detail::ms(figures.worst)));
}

void FrameStats::closeChange() {
    changing_ = false;
    settled_ = 0;
    changes_.push_back(change_);
    sink_(stringFormat("frame stats: change %s -> %s: longest frame %.1f ms over %zu frames",
                       change_.from.empty() ? "(start)" : change_.from.c_str(),
                       change_.to.empty() ? "(none)" : change_.to.c_str(), frame_stats_detail::ms(change_.longest),
                       change_.frames));
}

}  // namespace engine
