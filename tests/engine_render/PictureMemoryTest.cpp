// Memory for the next pictures: a page that finds no warm memory waits while a warm-up makes some, and the
// wait always ends.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/render/PictureMemory.h"

namespace {

namespace pm = engine::picture_memory;

constexpr size_t kPage = size_t(4) << 20;  // a 1024 x 1024 page

TEST(PictureMemoryTest, APageWaitsForAWarmUpThatAlwaysEnds) {
    pm::handOver(true);
    pm::used(pm::readyBytes());
    ASSERT_EQ(pm::readyBytes(), 0u);
    int asks = 1;
    bool ready = pm::readyFor(kPage);
    EXPECT_TRUE(ready || pm::warming()) << "no memory ready, and none on the way";
    // The game asks once a frame; a tight loop could ask 10000 times before the helper thread has warmed a block.
    for (; !ready && asks < 10000; ++asks) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ready = pm::readyFor(kPage);
    }
    ASSERT_TRUE(ready) << "still waiting after " << asks << " asks";
    EXPECT_FALSE(pm::warming());
    EXPECT_GE(pm::readyBytes(), kPage);
    EXPECT_LE(pm::readyBytes(), pm::mostWarmBytes());

    // Each picture made takes its share; what is left still serves a page that fits in it, at once.
    const size_t before = pm::readyBytes();
    pm::used(kPage);
    EXPECT_EQ(pm::readyBytes(), before - kPage);
    pm::used(pm::readyBytes() - kPage);
    EXPECT_TRUE(pm::readyFor(kPage));
    EXPECT_FALSE(pm::warming());
    pm::used(pm::readyBytes());
}

TEST(PictureMemoryTest, APictureNoWarmUpCouldHoldNeverWaits) {
    pm::handOver(true);
    pm::used(pm::readyBytes());
    EXPECT_TRUE(pm::readyFor(pm::mostWarmBytes() + 1));
    EXPECT_FALSE(pm::warming());
}

}  // namespace
