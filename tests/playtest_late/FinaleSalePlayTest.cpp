// The finale's other answer played by mouse: on the morning of the finale's day as the finale's walk reached it
// (tests/data/playtest/late/final/day-<finale>), the player answers Octavia's last question with "Sell the shop".
// The story is completed, the shop sold, the lights go down and the night's receipt offers only Restart Day, which
// takes the player back to that morning with the shop still theirs and the question still to come.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "core/PlayerProfile.h"
#include "playtest_late/LateWalkFixture.h"
#include "playtest_late/LateWalkStretches.h"
#include "support/PlayDriverChapter5.h"
#include "support/PlayDriverDay.h"

namespace {

using test_support::PlayDriver;

const late_walk::Chain kFinaleChain{
    "FORNALIA_FINAL_STARTS",         "late/final", "FORNALIA_FINAL_STRETCHES", "finale sale", 5, late_walk::kFinaleDay,
    &late_walk::chapterFiveStretches};

class FinaleSalePlayTest : public late_walk::WalkFixture {
protected:
    FinaleSalePlayTest() : WalkFixture("playtest_finale_sale", kFinaleChain) {}

    void forgetNodes() override {
        WalkFixture::forgetNodes();
        chapter5_.forget();
    }

    // The answer that sells the shop, wherever a visitor offers it; else the chapter's and the day's hands.
    std::vector<Handler> dayHandlers() override {
        std::vector<Handler> all = {[this] { return sellTheShop(); }};
        for (const Handler& hand : chapter5_.handlers()) all.push_back(hand);
        for (const Handler& hand : WalkFixture::dayHandlers()) all.push_back(hand);
        return all;
    }

    bool sellTheShop() {
        for (engine::Node* answer : PlayDriver::shownWithPrefix("answer_")) {
            Character* speaker = test_support::PlayDriverDay::characterOf(answer);
            const size_t number = size_t(std::atoi(answer->getName().c_str() + 7));
            if (!speaker || number >= speaker->answerTargets.size()) continue;
            if (speaker->answerTargets[number].find("do:ending") == std::string::npos) continue;
            PlayDriver::pass(0.5f);
            PlayDriver::tap(answer);
            PlayDriver::pass(0.5f);
            sold_ = true;
            return true;
        }
        return false;
    }

    bool sold_ = false;
    test_support::PlayDriverChapter5 chapter5_;
};

TEST_F(FinaleSalePlayTest, SellingTheShopEndsTheStoryAndRestartDayTakesTheMorningBack) {
    const int day = late_walk::kFinaleDay;
    ASSERT_TRUE(loadSavedFolder(startOfDay(day), day, "make playtest-starts"));
    ASSERT_EQ(profile()->getStoryProgress("Ch5"), "act3_finale1");
    launchInto(day);
    if (HasFatalFailure()) return;
    morning(day);
    if (HasFatalFailure()) return;
    counterDay(day);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(sold_) << "the finale offers \"Sell the shop\"";
    EXPECT_EQ(profile()->getStoryProgress("Ch5"), "completed");
    EXPECT_TRUE(profile()->isPizzeriaSold());

    // The receipt of the last night: no way on to another day, only Restart Day.
    ASSERT_TRUE(PlayDriver::waitFor("restartButton", 30.0f))
        << "the receipt offers Restart Day; the screen shows " << PlayDriver::screenOutline(4);
    EXPECT_FALSE(PlayDriver::shown("okayButton")) << "a sold shop has no next day";
    ASSERT_TRUE(PlayDriver::tap("restartButton"));

    // The morning of the same day again, the shop the player's and the finale still to come.
    ASSERT_TRUE(
        PlayDriver::waitUntil([] { return PlayDriver::onScreen("counter") || PlayDriver::onScreen("news"); }, 30.0f))
        << "Restart Day leads to the morning; the screen shows " << PlayDriver::screenOutline(3);
    EXPECT_EQ(profile()->getDay(), uint32_t(day));
    EXPECT_FALSE(profile()->isPizzeriaSold());
    EXPECT_EQ(profile()->getStoryProgress("Ch5"), "act3_finale1");
}

}  // namespace
