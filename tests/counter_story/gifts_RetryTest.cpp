// A failed challenge replays the day: the "Try Again!" popup (a special character's challenge, the autumn quest)
// or no popup at all (a steward's or Peppertiti's challenge); the fade to black drops everything since the day
// began, writes the failure's mark after the drop so the mark survives, and opens the counter again as the day
// began; a second press never stacks a second fade. The next counter reads the mark, clears it and, for the
// stewards, explains with its own notice.
#include "counter/StewardsFailLayer.h"
#include "counter_story/GiftsCounterFixture.h"
#include "engine/scene/LayerColor.h"
#include "game/money/DayLedger.h"
#include "ui/CustomizedPopupLayer.h"

namespace gifts_test {
namespace {

class GiftsRetryTest : public GiftsCounterTest {
protected:
    static size_t fadesOn(CounterLayer* counter) {
        size_t fades = 0;
        for (engine::Node* child : counter->getChildren()) fades += child->getName() == "retryFade" ? 1 : 0;
        return fades;
    }
    // Writes a mark into the running day, then steps until the day has been dropped (the mark is gone).
    void markTheDay() { profile->setInt(kDayMark, 7, false); }
    void stepUntilTheDayIsDropped() {
        const double start = Harness::elapsedSeconds();
        while (profile->getInt(kDayMark, 0) != 0 && Harness::elapsedSeconds() - start < 5.0) stepFrames(1);
    }
    // Whether the saved progress (not the running day) carries the flag.
    bool savedFlag(const char* key) const { return profile->getMainStorage()->getBool(key, false); }
    static constexpr const char* kDayMark = "gifts_test_mark";
    static CounterLayer* runningCounter() { return dynamic_cast<CounterLayer*>(Harness::findByName("counter")); }
};

struct RetryCase {
    const char* name;
    std::function<void(CounterLayer*)> fail;
    const char* body;
    const char* mark;  // the profile flag the replay leaves; empty for none
};

TEST_F(GiftsRetryTest, TryAgainReplaysTheDayFromItsStartOnce) {
    const RetryCase cases[] = {
        {"special character", [](CounterLayer* c) { c->showSpecialChallengeFailed(); },
         "Not quite what they wanted. Try again!", ""},
        {"autumn quest", [](CounterLayer* c) { c->showRestartDayFailedPopup(); },
         "The customer is not satisfied with the pizza, please try again.", "autumn_quest_failed"},
    };
    for (const RetryCase& c : cases) {
        SCOPED_TRACE(c.name);
        ownTheTablet();  // no delivery man opens the day: its first customer starts the clock
        CounterLayer* counter = openCounter(5, true);
        ASSERT_NE(counter, nullptr);
        ASSERT_TRUE(profile->isInProvisionalSession());
        const int32_t fundsAtStart = profile->getFunds();
        profile->addFunds(5000);  // earned before the failure
        markTheDay();
        ASSERT_TRUE(stepUntilTheClockRuns(counter));

        c.fail(counter);
        stepFrames(1);
        auto* popup = dynamic_cast<CustomizedPopupLayer*>(Harness::findByName(counter, "retryPopup"));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getParent(), counter) << "added over the counter, not pushed";
        EXPECT_EQ(popup->getLocalZOrder(), CounterLayer::kRetryPopupZ);
        EXPECT_EQ(popup->getTitleLabel()->getString(), "Try Again!");
        const std::vector<std::string> texts = textsUnder(popup);
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.body), texts.end());
        EXPECT_FALSE(popup->getCloseButton()->isVisible());
        engine::Node* picture = Harness::findByName(popup, "retryPicture");
        ASSERT_NE(picture, nullptr);
        EXPECT_GE(popup->getWindow()->getContentSize().width, static_cast<int>(2 * picture->getContentSize().width));

        AdvButton* okay = buttonCaptioned(popup, "Okay");
        ASSERT_NE(okay, nullptr);
        ASSERT_TRUE(Harness::input().tapNode(okay));
        const double pressed = Harness::elapsedSeconds();
        stepFrames(1);
        okay->performClick();  // a second press while the popup leaves
        EXPECT_TRUE(popup->isClosing()) << "the popup closes on the first press";
        EXPECT_EQ(fadesOn(counter), 1u) << "one fade, however often Okay is pressed";
        EXPECT_FALSE(counter->isClockRunning());

        stepUntilTheDayIsDropped();
        EXPECT_GE(Harness::elapsedSeconds() - pressed, 1.8 - 0.02) << "the day goes when the screen is black";
        EXPECT_EQ(profile->getFunds(), fundsAtStart) << "money earned before the failure is gone";
        EXPECT_EQ(profile->getBool("autumn_quest_failed", false), std::string(c.mark) == "autumn_quest_failed")
            << "the mark is written after the drop";
        EXPECT_TRUE(profile->isInProvisionalSession()) << "the replayed day's session is open";
        EXPECT_FALSE(savedFlag("autumn_quest_failed")) << "the mark belongs to the replayed day only";

        advance(1.5f);
        CounterLayer* replay = runningCounter();
        ASSERT_NE(replay, nullptr) << "the counter opens again";
        EXPECT_EQ(fadesOn(replay), 0u);
        EXPECT_TRUE(profile->isInProvisionalSession()) << "the replayed day runs in a session of its own";
        EXPECT_EQ(profile->getDay(), 5u);
        EXPECT_TRUE(DayLedger::getInstance().receipt().infestationDay) << "the replay starts as the failed day did";
        EXPECT_EQ(DayLedger::getInstance().receipt().infestationFine, DayLedger::kInfestationFine);
        EXPECT_FALSE(profile->getBool("autumn_quest_failed", false)) << "the next counter clears the mark";
        EXPECT_EQ(Harness::findByName(replay, "stewardsFailPopup"), nullptr);
    }
}

struct SilentCase {
    const char* name;
    std::function<void(CounterLayer*)> fail;
    const char* mark;
    bool notice;  // the next counter shows the stewards' notice
};

// The second row fails on the day the first one replays: the stewards' mark, cleared by that day's counter, does
// not come back when that day is dropped in turn.
TEST_F(GiftsRetryTest, AFailedStewardOrPeppertitiChallengeReplaysWithoutAPopup) {
    const SilentCase cases[] = {
        {"steward", [](CounterLayer* c) { c->onStewardChallengeFailed(); }, "stewards_failed", true},
        {"Peppertiti", [](CounterLayer* c) { c->onChallengeFailedExit(); }, "peppertiti_failed", false},
    };
    for (const SilentCase& c : cases) {
        SCOPED_TRACE(c.name);
        ownTheTablet();  // no delivery man opens the day: its first customer starts the clock
        CounterLayer* counter = openCounter();
        ASSERT_NE(counter, nullptr);
        const int32_t fundsAtStart = profile->getFunds();
        profile->addFunds(1234);
        markTheDay();
        ASSERT_TRUE(stepUntilTheClockRuns(counter));

        c.fail(counter);
        c.fail(counter);  // a second failing line
        stepFrames(1);
        EXPECT_EQ(Harness::findByName(counter, "retryPopup"), nullptr);
        EXPECT_EQ(fadesOn(counter), 1u);
        EXPECT_FALSE(counter->isClockRunning());

        stepUntilTheDayIsDropped();
        EXPECT_EQ(profile->getFunds(), fundsAtStart);
        EXPECT_TRUE(profile->getBool(c.mark, false)) << "the mark survives the dropped day";
        EXPECT_FALSE(savedFlag(c.mark)) << "the mark belongs to the replayed day only";

        advance(1.5f);
        CounterLayer* replay = runningCounter();
        ASSERT_NE(replay, nullptr);
        EXPECT_FALSE(profile->getBool(c.mark, false)) << "the next counter clears the mark";
        auto* notice = dynamic_cast<StewardsFailLayer*>(Harness::findByName(replay, "stewardsFailPopup"));
        EXPECT_EQ(notice != nullptr, c.notice);
    }
}

// A day that began with a break-in, opened as the news show opens a day (its session first), failed twice: each
// replay takes the tenth from the funds the day began with, once.
TEST_F(GiftsRetryTest, RetriesOfARobbedDayTakeTheBreakInLossOnce) {
    profile->setFunds(100000);
    profile->beginProvisionalSession();
    CounterLayer* counter = openCounter(5, false, true);
    ASSERT_NE(counter, nullptr);
    const int32_t afterBreakIn = 100000 - DayLedger::robberyLoss(100000);
    ASSERT_EQ(profile->getFunds(), afterBreakIn);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        CounterLayer* running = dynamic_cast<CounterLayer*>(Harness::findByName("counter"));
        ASSERT_NE(running, nullptr);
        markTheDay();
        running->onStewardChallengeFailed();
        stepUntilTheDayIsDropped();
        advance(1.5f);
        ASSERT_NE(dynamic_cast<CounterLayer*>(Harness::findByName("counter")), nullptr);
        EXPECT_TRUE(DayLedger::getInstance().receipt().breakinDay);
        EXPECT_EQ(profile->getFunds(), afterBreakIn);
        EXPECT_EQ(profile->getSavedFunds(), 100000) << "the saved progress keeps the day's starting funds";
    }
}

TEST_F(GiftsRetryTest, TheNextCounterFadesTheStewardsNoticeInAndOkayClosesIt) {
    profile->setStewardsFailed(true);
    CounterLayer* counter = openCounter();
    ASSERT_NE(counter, nullptr);
    EXPECT_FALSE(profile->getBool("stewards_failed", false));
    auto* notice = dynamic_cast<StewardsFailLayer*>(Harness::findByName(counter, "stewardsFailPopup"));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getParent(), counter);
    EXPECT_EQ(notice->getLocalZOrder(), CounterLayer::kChallengePopupZ);
    EXPECT_EQ(notice->getPosition(), engine::Director::getInstance()->getVisibleOrigin());
    EXPECT_LT(notice->getOpacity(), 255);
    step(0.35f);
    EXPECT_EQ(notice->getOpacity(), 255);

    ASSERT_NE(notice->getOkayButton(), nullptr);
    ASSERT_TRUE(Harness::input().tapNode(notice->getOkayButton()));
    step(0.6f);
    EXPECT_EQ(Harness::findByName(counter, "stewardsFailPopup"), nullptr);
    EXPECT_EQ(Harness::findByName("counter"), counter) << "the day goes on";
}

}  // namespace
}  // namespace gifts_test
