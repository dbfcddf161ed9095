// Chapter 4 played by mouse through the real scenes, as a careful player plays it (LateWalkFixture.h), in the
// stretches of LateWalkStretches.h (playtest_late_walk_1, ...). The first begins on chapter 4's first day as the
// game's chapter start writes it; each later one starts from the writable folder the one before left after its
// last night (tests/data/playtest/late/day-<N>), which `make playtest-starts` writes anew.
#include <gtest/gtest.h>

#include "playtest_late/LateWalkFixture.h"
#include "playtest_late/LateWalkStretches.h"

namespace {

const late_walk::Chain kChapterFourChain{
    "FORNALIA_LATE_STARTS", "late", "FORNALIA_LATE_STRETCHES", "late walk", 4, late_walk::kChapterFourStartDay,
    &late_walk::stretches};

class LateWalkTest : public late_walk::WalkFixture, public ::testing::WithParamInterface<int> {
protected:
    LateWalkTest() : WalkFixture("playtest_late_walk", kChapterFourChain) {}
};

TEST_P(LateWalkTest, Stretch) { playStretch(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Late, LateWalkTest, ::testing::Range(0, int(late_walk::stretches().size())));

}  // namespace
