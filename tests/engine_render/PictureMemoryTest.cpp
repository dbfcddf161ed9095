// Memory for the next pictures: a page that finds no warm memory waits while a warm-up makes some, and the
// wait always ends.
#include <gtest/gtest.h>

#include <cstddef>

#include "engine/render/PictureMemory.h"

namespace {

namespace pm = engine::picture_memory;

constexpr size_t kPage = size_t(4) << 20;  // a 1024 x 1024 page

TEST(PictureMemoryTest, APageWaitsForAWarmUpThatAlwaysEnds) {
    pm::handOver(true);
    pm::used(pm::readyBytes());
    ASSERT_EQ(pm::readyBytes(), 0u);
    bool ready = pm::readyFor(kPage);
    EXPECT_TRUE(ready || pm::warming()) << "no memory ready, and none on the way";
    // Each ask touches at least one block on the asking thread, so after about as many asks as a warm-up has
    // blocks only what the helper thread holds is left, and a frame later (the wait for the helper's end below)
    // the memory is ready. Nothing here depends on how fast the helper runs.
    const size_t mostAsks = pm::mostWarmBytes() / (size_t(1) << 20) + 1;
    for (size_t asks = 1; !ready && pm::warming() && asks < mostAsks; ++asks) ready = pm::readyFor(kPage);
    if (!ready) {
        pm::handOver(true);
        ready = pm::readyFor(kPage);
    }
    ASSERT_TRUE(ready) << "still waiting once the warm-up has ended";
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
