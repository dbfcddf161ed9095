// Memory for the next pictures: a page that finds no warm memory waits while a warm-up makes some, and the
// wait always ends; pictures freed are warm memory for small ones; once a scene has settled, the free memory goes
// back once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <thread>
#include <utility>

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

// A warm-up warms what the scene change still has to come, when that is less than its usual step.
TEST(PictureMemoryTest, AWarmUpStopsAtThePicturesStillToCome) {
    pm::handOver(true);
    pm::used(pm::readyBytes());
    pm::expectPictures(kPage + kPage / 2);
    pm::readyFor(kPage);
    pm::handOver(true);
    EXPECT_EQ(pm::readyBytes(), kPage + kPage / 2);
    pm::used(pm::readyBytes());
    // Told nothing more: the usual step, more than the page.
    pm::readyFor(kPage);
    pm::handOver(true);
    EXPECT_GT(pm::readyBytes(), 2 * kPage);
    pm::used(pm::readyBytes());
}

// The old scene's pictures freed before the new ones are made: small new ones take that memory, warm, and no
// warm-up grows the heap beside it; only what they outgrow it by is warmed. A big one needs it in one piece, which
// what was freed may no longer be (the heap splits it for whatever it gives out meanwhile): it waits for a piece.
TEST(PictureMemoryTest, PicturesFreedAreWarmMemoryForTheNextSmallOnes) {
    constexpr size_t kSmall = size_t(1) << 20;
    pm::handOver(true);
    pm::used(pm::readyBytes());
    pm::gaveBack(2 * kSmall);
    EXPECT_TRUE(pm::readyFor(kSmall));
    pm::handOver(true);
    EXPECT_EQ(pm::readyBytes(), 2 * kSmall) << "no warm-up beside the freed memory";
    pm::used(kSmall);
    EXPECT_TRUE(pm::readyFor(kSmall));
    pm::used(kSmall);
    EXPECT_EQ(pm::readyBytes(), 0u) << "nothing freed is left";
    pm::expectPictures(kSmall);
    pm::readyFor(kSmall);
    pm::handOver(true);
    EXPECT_EQ(pm::readyBytes(), kSmall) << "a warm-up of what they outgrow it by";
    pm::used(pm::readyBytes());

    pm::gaveBack(2 * kPage);
    pm::expectPictures(kPage);
    const bool ready = pm::readyFor(kPage);
    EXPECT_TRUE(ready || pm::warming());
    pm::handOver(true);
    EXPECT_GT(pm::readyBytes(), 3 * kPage) << "a page went into freed memory that may lie split";
    EXPECT_TRUE(pm::readyFor(kPage));
    pm::used(kPage);
    const size_t left = pm::readyBytes();
    pm::readyFor(kPage);
    pm::handOver(true);
    EXPECT_GT(pm::readyBytes(), left) << "the piece warmed for one page served a second";
    pm::used(pm::readyBytes());

    // Never counted past what the heap keeps free.
    pm::gaveBack(2 * pm::mostWarmBytes());
    EXPECT_EQ(pm::readyBytes(), pm::mostWarmBytes());
    pm::used(pm::readyBytes());
}

// A warm-up in pieces of a picture's size is ready memory like any other once handed back; one bigger than the
// heap keeps free, or of nothing, warms nothing at all.
TEST(PictureMemoryTest, AWarmUpInPiecesIsReadyMemoryWithinTheSameLimit) {
    pm::handOver(true);
    pm::used(pm::readyBytes());
    pm::warmInPieces(2, kPage + 4096);
    EXPECT_TRUE(pm::warming());
    pm::handOver(true);
    EXPECT_FALSE(pm::warming());
    EXPECT_EQ(pm::readyBytes(), 2 * (kPage + 4096));
    pm::used(pm::readyBytes());
    for (const auto& [count, bytes] :
         {std::pair<size_t, size_t>{1, pm::mostWarmBytes() + 1}, {3, pm::mostWarmBytes() / 2}, {0, kPage}, {1, 0}}) {
        pm::warmInPieces(count, bytes);
        EXPECT_FALSE(pm::warming()) << count << " x " << bytes;
    }
}

// A warm-up asked while a full screen shows touches a block a frame: with no frame drawn it stops after its first
// block, frames drawn let it go on, and waiting for it lets it run at full pace.
TEST(PictureMemoryTest, APacedWarmUpTouchesABlockAFrame) {
    constexpr size_t kBlocks = 4, kBlock = size_t(1) << 20;
    pm::handOver(true);
    pm::warmInPieces(1, kBlocks * kBlock, 1);
    ASSERT_TRUE(pm::warming());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    pm::handOver(false);
    EXPECT_TRUE(pm::warming()) << "it ran ahead of the frames";
    for (size_t frame = 1; frame < kBlocks; ++frame) pm::frameDrawn();
    for (int tries = 0; tries < 500 && pm::warming(); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        pm::handOver(false);
    }
    EXPECT_FALSE(pm::warming()) << "the frames drawn did not let it end";

    pm::warmInPieces(1, kBlocks * kBlock, 1);
    pm::handOver(true);
    EXPECT_FALSE(pm::warming());
    pm::used(pm::readyBytes());
}

// Drains frames until the memory goes back (at most `limit`); the frames it took.
int framesUntilGivenBack(int limit) {
    for (int frame = 1; frame <= limit; ++frame)
        if (pm::frameDrawn()) return frame;
    return -1;
}

TEST(PictureMemoryTest, TheFreeMemoryGoesBackOnceTheSceneHasSettled) {
    const int settled = pm::settledFrames();
    pm::handOver(true);
    framesUntilGivenBack(settled);  // whatever an earlier test left

    // Nothing made since: nothing to give back, however long the scene shows.
    EXPECT_EQ(framesUntilGivenBack(3 * settled), -1);

    // A picture made: the memory goes back after the settled frames, counted from the last picture or ask.
    struct Case {
        const char* what;
        int framesBeforeAsk;  // frames drawn before a second picture is asked for (-1: none)
    };
    for (const Case& c : {Case{"one picture", -1}, Case{"a page asked for on the way", settled / 2}}) {
        SCOPED_TRACE(c.what);
        pm::used(0);
        if (c.framesBeforeAsk >= 0) {
            for (int frame = 0; frame < c.framesBeforeAsk; ++frame) ASSERT_FALSE(pm::frameDrawn());
            pm::readyFor(1);
            pm::handOver(true);
        }
        EXPECT_EQ(framesUntilGivenBack(2 * settled), settled);
        EXPECT_EQ(pm::readyBytes(), 0u) << "memory given back still counted as ready";
        EXPECT_EQ(framesUntilGivenBack(2 * settled), -1) << "given back twice for one picture";
    }
}

}  // namespace
