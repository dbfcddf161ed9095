// The frame-time readout: each visit's median, 99th percentile and worst frame, and each scene change's
// longest frame, from frame times fed by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/services/FrameStats.h"

namespace {

using engine::FrameStats;

constexpr double kMs = 0.001;

TEST(FrameStats, FiguresAreNearestRankPercentilesOfTheVisit) {
    struct Case {
        const char* what;
        std::vector<double> ms;
        double median, p99, worst;
    };
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i);  // fed in reverse: the order must not matter
    std::vector<double> twoHundredWithSpikes(197, 4.0);
    for (double spike : {90.0, 50.0, 60.0}) twoHundredWithSpikes.push_back(spike);
    const Case cases[] = {
        {"one frame", {7}, 7, 7, 7},
        {"even count takes the lower middle", {1, 2, 3, 4}, 2, 4, 4},
        {"1 to 100", hundred, 50, 99, 100},
        {"three spikes in 200: the p99 is the least of them", twoHundredWithSpikes, 4, 50, 90},
    };
    for (const Case& c : cases) {
        std::vector<double> seconds;
        for (double ms : c.ms) seconds.push_back(ms * kMs);
        const FrameStats::SceneFigures figures = FrameStats::figuresOf("s", seconds);
        EXPECT_EQ(figures.frames, c.ms.size()) << c.what;
        EXPECT_NEAR(figures.median / kMs, c.median, 1e-9) << c.what;
        EXPECT_NEAR(figures.p99 / kMs, c.p99, 1e-9) << c.what;
        EXPECT_NEAR(figures.worst / kMs, c.worst, 1e-9) << c.what;
    }
}

// A scripted run: what each frame showed and how long it took.
struct Frame {
    std::string view;
    double ms;
};

void feed(FrameStats& stats, const std::vector<Frame>& frames) {
    for (const Frame& f : frames) stats.addFrame(f.view, f.ms * kMs);
}

std::vector<Frame> repeat(const std::string& view, double ms, size_t count) {
    return std::vector<Frame>(count, Frame{view, ms});
}

std::vector<Frame> operator+(std::vector<Frame> a, const std::vector<Frame>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(FrameStats, ScriptedDayReportsEachVisitAndEachChange) {
    std::vector<std::string> lines;
    FrameStats stats([&](const std::string& line) { lines.push_back(line); });
    const size_t settle = FrameStats::kSettleFrames;
    // The title's last frame asks for the counter (25 ms); the fade plays with a 40 ms frame that builds the
    // counter; the counter's third frame uploads its pictures (30 ms), later on a 60 ms frame is no longer
    // part of the change. The drawer opens as a view of the counter; the night follows straight away.
    feed(stats, repeat("title", 5, 9) + std::vector<Frame>{{"title", 25}} + repeat("", 6, 10) +
                    std::vector<Frame>{{"", 40}} + repeat("counter", 8, 2) + std::vector<Frame>{{"counter", 30}} +
                    repeat("counter", 8, settle) + std::vector<Frame>{{"counter", 60}} +
                    repeat("counter/kitchen", 10, 3) + repeat("night", 3, 3));
    stats.finish();

    struct ChangeCase {
        const char* from;
        const char* to;
        size_t frames;
        double longestMs;
    };
    const ChangeCase expected[] = {
        {"title", "counter", 1 + 11 + settle, 40},
        {"counter", "counter/kitchen", 1 + 3, 60},  // cut short by the night; the frame that asked counts
        {"counter/kitchen", "night", 1 + 3, 10},    // still settling when the run ended
    };
    ASSERT_EQ(stats.changes().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const FrameStats::ChangeFigures& change = stats.changes()[i];
        EXPECT_EQ(change.from, expected[i].from) << i;
        EXPECT_EQ(change.to, expected[i].to) << i;
        EXPECT_EQ(change.frames, expected[i].frames) << i;
        EXPECT_NEAR(change.longest / kMs, expected[i].longestMs, 1e-9) << i;
    }

    struct VisitCase {
        const char* scene;
        size_t frames;
        double medianMs, worstMs;
    };
    const VisitCase visits[] = {
        {"title", 10, 5, 25},
        {"counter", 2 + 1 + settle + 1, 8, 60},
        {"counter/kitchen", 3, 10, 10},
        {"night", 3, 3, 3},
    };
    ASSERT_EQ(stats.scenes().size(), std::size(visits));
    for (size_t i = 0; i < std::size(visits); ++i) {
        EXPECT_EQ(stats.scenes()[i].scene, visits[i].scene) << i;
        EXPECT_EQ(stats.scenes()[i].frames, visits[i].frames) << i;
        EXPECT_NEAR(stats.scenes()[i].median / kMs, visits[i].medianMs, 1e-9) << i;
        EXPECT_NEAR(stats.scenes()[i].worst / kMs, visits[i].worstMs, 1e-9) << i;
    }

    // What the log shows: one line per visit and per change, in milliseconds.
    const std::vector<std::string> shown = {
        "frame stats: scene title: 10 frames, median 5.0 ms, p99 25.0 ms, worst 25.0 ms",
        "frame stats: change title -> counter: longest frame 40.0 ms over 42 frames",
    };
    for (const std::string& line : shown) EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

TEST(FrameStats, FirstSceneOfTheRunIsNoChange) {
    FrameStats stats([](const std::string&) {});
    feed(stats, repeat("splash", 100, 1) + repeat("splash", 5, 4));
    stats.finish();
    EXPECT_TRUE(stats.changes().empty());
    ASSERT_EQ(stats.scenes().size(), 1u);
    EXPECT_NEAR(stats.scenes()[0].worst / kMs, 100, 1e-9);
}

}  // namespace
