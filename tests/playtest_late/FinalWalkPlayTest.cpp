// Chapter 5 played by mouse through the real scenes to the finale, as a careful player plays it
// (LateWalkFixture.h), with the chapter's own hands (support/PlayDriverChapter5.h): each morning the counter's
// tablet and its collection app, a call to the character the story waits for and the day's free visit to a
// character's place, where the host is talked to and the place's finds tapped; at the counter and in the places
// a visitor who asks to be shown something is shown a piece of evidence; the finale's choice taken. The stretches
// are late_walk::chapterFiveStretches() (playtest_final_walk_1, ...): the first begins on chapter 5's first day
// from the folder the story walk's last stretch left (tests/data/playtest/story/day-<N>), so the two walks play one
// road from a fresh profile; each later one starts from the folder the one before left
// (tests/data/playtest/late/final/day-<N>); `make playtest-starts` writes both anew. The last one ends with the
// story completed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "playtest_late/LateWalkFixture.h"
#include "playtest_late/LateWalkStretches.h"
#include "game/ToppingStock.h"
#include "story_walk/StoryWalkStretches.h"
#include "support/PlayDriverChapter5.h"
#include "support/PlayDriverTablet.h"

namespace {

const late_walk::Chain kChapterFiveChain{"FORNALIA_FINAL_STARTS",
                                         "late/final",
                                         "FORNALIA_FINAL_STRETCHES",
                                         "final walk",
                                         5,
                                         late_walk::kChapterFiveStartDay,
                                         &late_walk::chapterFiveStretches,
                                         "FORNALIA_STORY_STARTS",
                                         "story"};

class FinalWalkTest : public late_walk::WalkFixture, public ::testing::WithParamInterface<int> {
protected:
    FinalWalkTest() : WalkFixture("playtest_final_walk", kChapterFiveChain) {}

    void forgetNodes() override {
        WalkFixture::forgetNodes();
        chapter5_.forget();
    }

    // The morning: the garden tended while a request waits for its crop, then the tablet: a call and the day's
    // free visit, the visit played until its place is left.
    void beforeCustomers(int day) override {
        ASSERT_TRUE(chapter5_.tendGarden())
            << "the garden opens from the counter and leads back; the screen shows " << PlayDriver::screenOutline(3);
        if (!chapter5_.morningRound()) return;
        // The place, what it hands over, and the tablet it opened over put away: back at the counter.
        std::vector<Handler> hands = dayHandlers();
        hands.push_back([] { return test_support::PlayDriverTablet::putAway(); });
        const bool back = PlayDriver::dayLoop(
            hands, [] { return PlayDriver::shownOfKind<CounterLayer>() != nullptr; }, kVisitSeconds);
        ASSERT_TRUE(back) << "the visit of day " << day << " to " << chapter5_.lastVisit
                          << " leads back to the counter; the screen shows " << PlayDriver::screenOutline(3);
    }

    std::vector<Handler> dayHandlers() override {
        std::vector<Handler> all = chapter5_.handlers();
        const std::vector<Handler> day = WalkFixture::dayHandlers();
        all.insert(all.end(), day.begin(), day.end());
        return all;
    }

    // At night the seeds of a request's crop.
    void shopAtNight(int /*day*/) override { chapter5_.buySeeds(kNightReserve); }

    std::string storyPoint() const override {
        return "chapter 5 at \"" + profile()->getStoryProgress("Ch5") + "\", act " +
               std::to_string(profile()->getChapter5CurrentAct()) + ", " + std::to_string(chapter5_.calls) +
               " calls, " + std::to_string(chapter5_.visits) + " visits, " + std::to_string(chapter5_.sown) +
               " sown, " + std::to_string(chapter5_.harvests) + " picked, figs " +
               std::to_string(ToppingStock::amount(*profile(), 27));
    }

    // Game seconds a visit may take: its clock's length and the talks.
    static constexpr float kVisitSeconds = 700.0f;

    test_support::PlayDriverChapter5 chapter5_;
};

TEST_P(FinalWalkTest, Stretch) {
    ASSERT_EQ(late_walk::kChapterFiveStartDay, story_walk::stretches().back().lastDay + 1)
        << "the finale's walk starts on the morning after the story walk's last night";
    playStretch(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Final, FinalWalkTest, ::testing::Range(0, int(late_walk::chapterFiveStretches().size())));

}  // namespace
