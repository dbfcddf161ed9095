// Lines logged from several threads at once (loaders, the network, the sound do) each reach the sink whole.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

namespace {

TEST(LogThreads, LinesFromManyThreadsEachReachTheSinkOnceAndWhole) {
    constexpr int kThreads = 8;
    constexpr int kLines = 2000;
    std::vector<std::string> caught;  // the sink itself takes no lock, as a test's or the game's does not
    const engine::LogSink previous =
        engine::setLogSink([&caught](std::string_view line) { caught.emplace_back(line); });
    engine::resetLogOnce();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                engine::log("thread %d line %d", t, i);
                engine::logOnce("shared " + std::to_string(i % 10), "once %d", i % 10);
            }
        });
    for (std::thread& thread : threads) thread.join();
    engine::setLogSink(previous);
    engine::resetLogOnce();

    ASSERT_EQ(caught.size(), size_t(kThreads * kLines + 10)) << "every line once, each once-only line once";
    size_t once = 0;
    for (const std::string& line : caught) {
        if (line.rfind("once ", 0) == 0) ++once;
        else EXPECT_EQ(line.rfind("thread ", 0), 0u) << line;
    }
    EXPECT_EQ(once, 10u);
}

}  // namespace
