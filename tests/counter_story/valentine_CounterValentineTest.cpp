// The Valentine proposal at the day's counter and the story's last beats: the ring box (one per visit, the
// notice without a pizza, its wiggle and removal), the cut scene (bars from the scene's size, the skip button's
// inset, a touch before and after the moment), the keepsake photo's date, the final gift, the quit question
// without a story, the winners' and removed visits in the day's queue, the ORDER_UP entrance and the ending.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CalendarDates.h"
#include "core/RemoteConfig.h"
#include "counter/CounterVisitQueue.h"
#include "counter_story/CounterStoryHooksFixture.h"
#include "decor/ShopInteriorController.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "game/decor/DecorManager.h"
#include "support/NodeBounds.h"

namespace counter_valentine_test {
namespace {

using counter_story_hooks_test::CounterStoryHooksTest;
using counter_story_hooks_test::RowlessCounter;
using engine::Vec2;
using engine::testing::Harness;

// Each test opens a counter, drives it directly or through proposal(), lets time pass with
// advance, stepFrames or stepUntil, and then reads nodes and the profile. The two helpers here add
// a count of ring boxes and a complete touch; the profile, the scene and the stepping come from
// the base fixture.
class CounterValentineTest : public CounterStoryHooksTest {
protected:
    // Counts by walking the direct children, since getChildByName hands back a single node and
    // would hide a second box.
    static int ringBoxes(CounterLayer* counter) {
        int boxes = 0;
        for (engine::Node* child : counter->getChildren()) boxes += child->getName() == "vday22_ring" ? 1 : 0;
        return boxes;
    }
    // Press and release fall in separate frames, so the scene runs once with the finger down and
    // once after it is lifted.
    void tapAt(const Vec2& at) {
        input().touchDown(at);
        stepFrames(1);
        input().touchUp(at);
        stepFrames(1);
    }
};

TEST_F(CounterValentineTest, TheRingBoxIsOnePerVisitAndWithoutAPizzaOnlyTellsSo) {
    CounterLayer* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    counter->proposal().createRingBox();
    counter->proposal().createRingBox();  // the order taken again for the same visitor
    ASSERT_EQ(ringBoxes(counter), 1) << "one box, however often the order is taken";
    engine::Node* box = counter->getChildByName("vday22_ring");
    EXPECT_FALSE(box->isVisible()) << "it shows with the kitchen";
    // It stands wholly on screen, clear of the buttons at the right edge.
    const engine::Rect boxArea = test_support::worldBox(box);
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    EXPECT_GE(boxArea.getMinX(), 0.0f);
    EXPECT_LE(boxArea.getMaxX(), screen.width);
    for (const char* button : {"tabletButton", "menuButton"}) {
        engine::Node* hud = counter->getChildByName(button);
        ASSERT_NE(hud, nullptr) << button;
        EXPECT_FALSE(test_support::overlaps(boxArea, test_support::worldBox(hud))) << button;
    }

    counter->proposal().onRingBoxClicked();
    EXPECT_FALSE(counter->proposal().isRingUsed()) << "no pizza on the cutting board: the ring stays in its box";
    EXPECT_NE(Harness::findByName(runningScene(), "toast"), nullptr) << "and the player is told the ring needs a pizza";

    counter->shakeEventProp();
    advance(0.2f);
    EXPECT_NE(box->getRotation(), 0.0f) << "the kitchen's shake wiggles the box";
    advance(0.6f);  // the turns are over, the pause runs
    EXPECT_NEAR(box->getRotation(), 0.0f, 0.01f) << "a wiggle ends where it began";
    advance(0.1f);
    // The stop comes 0.9 s after the shake (0.2 + 0.6 + 0.1). From here the angle must be exactly
    // 0, where the check before it allowed 0.01.
    counter->proposal().stopRingWiggle();
    EXPECT_EQ(box->getRotation(), 0.0f);
    counter->proposal().removeRingBox();
    EXPECT_EQ(ringBoxes(counter), 0);
    // No expectation follows: the call passes by returning normally when there is no box.
    counter->proposal().removeRingBox();  // nothing left to remove
}

TEST_F(CounterValentineTest, TheCutSceneEndsOnlyWithATouchAfterItsMomentAndFadesBackToTheCouple) {
    CounterLayer* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    Character* couple = placeCustomer(counter, "Zariz_V23");
    ASSERT_NE(couple, nullptr);
    // The scene is laid out scaled: the bars still span its whole width.
    counterScene->setContentSize(engine::Size(1600, 900));
    // The size is set before this call because the bars are measured from it: 1600 by 900 gives a
    // top bar 1600 wide and 108 high, and a lower bar that starts at y = -108.
    counter->playValentineProposal();
    stepFrames(1);
    auto* top = dynamic_cast<engine::LayerColor*>(counterScene->getChildByName("proposalBarTop"));
    auto* bottom = dynamic_cast<engine::LayerColor*>(counterScene->getChildByName("proposalBarBottom"));
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(top->getContentSize().width, 1600.0f);
    EXPECT_FLOAT_EQ(top->getContentSize().height, 0.12f * 900.0f);
    EXPECT_FLOAT_EQ(bottom->getPositionY(), -0.12f * 900.0f) << "below the screen until they slide in";

    // Long enough for the bars to slide in, yet still short of the proposal's moment, which the
    // early touch below depends on.
    advance(4.5f);
    EXPECT_FALSE(couple->isVisible()) << "the customer steps aside for the proposal";
    EXPECT_FLOAT_EQ(bottom->getPositionY(), 0.0f) << "the bars have slid in";
    const Vec2 middle(counter->getContentSize().width / 2, counter->getContentSize().height / 2);
    tapAt(middle);
    // isRunning() is false before the moment as well as after the end, so this line alone cannot
    // show that the scene goes on. The check that the top bar still exists does that.
    EXPECT_FALSE(counter->proposal().isRunning()) << "a touch before the moment does not end the cut scene";
    ASSERT_NE(counterScene->getChildByName("proposalBarTop"), nullptr);

    // Waits for the state itself, with 20 s as the limit, so the test does not depend on the exact
    // length of the scene.
    ASSERT_TRUE(stepUntil([&] { return counter->proposal().isRunning(); }, 20.0f))
        << "the shop's proposal reaches its moment";
    engine::Node* skip = top->getChildByName("skip");
    ASSERT_NE(skip, nullptr);
    // The button is a child of the top bar, so its x is in the bar's coordinates. 1 % of 1600
    // leaves a gap of 16.
    EXPECT_NEAR(skip->getPositionX(), 1600.0f - skip->getContentSize().width - 0.01f * 1600.0f, 0.5f)
        << "without safe-area insets the skip button keeps 1 % of the width from the edge";
    // The default of 0 stands for a key that was not written, so a positive value proves the
    // moment was stored.
    EXPECT_GT(profile->getLong("vday22_zariz_proposed_time", 0), 0) << "the moment is stored for the photo";
    ASSERT_TRUE(stepUntil([&] { return runningScene()->getName() == "proposalPhoto"; }, 2.0f)) << "the flash's photo";
    tapAt(middle);  // closes the photo
    advance(0.2f);
    // The first touch is spent on the photo. Unless the counter's scene is running again, the next
    // touch would not reach the cut scene.
    ASSERT_EQ(runningScene(), counterScene);
    tapAt(middle);
    EXPECT_FALSE(counter->proposal().isRunning()) << "any touch after the moment ends it";
    advance(3.5f);
    EXPECT_EQ(counterScene->getChildByName("proposalBarTop"), nullptr) << "the bars go in the dark";
    EXPECT_EQ(counter->getShopInterior()->getProposalPicture(0), nullptr) << "and the shop's pictures";
    EXPECT_TRUE(couple->isVisible()) << "the couple is back to say its last line";
}

TEST_F(CounterValentineTest, TheKeepsakePhotoShowsTheProposalsDate) {
    CounterLayer* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    // Three days back (259200 s), so a photo that printed today's date would fail.
    const uint32_t proposed = getServerTime() - 3 * 86400;
    profile->setLong("vday22_zariz_proposed_time", static_cast<int32_t>(proposed), false);
    counter->proposal().showPhoto();
    stepFrames(2);
    ASSERT_EQ(runningScene()->getName(), "proposalPhoto");
    auto* date = dynamic_cast<engine::Label*>(Harness::findByName(runningScene(), "proposalDate"));
    ASSERT_NE(date, nullptr);
    // The expected text comes from the same formatter, so the test checks which day is shown and
    // not how a date is spelled.
    EXPECT_EQ(date->getString(), formatMonthDay(proposed));
}

TEST_F(CounterValentineTest, TheFinalGiftEquipsTheKeepsakeAndTheQuitQuestionNeedsAStory) {
    CounterLayer* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    // Kept for comparison: the gift popup has to be a different running scene.
    engine::Scene* before = runningScene();
    counter->showValentineQuitPrompt();
    stepFrames(1);
    EXPECT_EQ(Harness::findByName(runningScene(), "storyQuitPrompt"), nullptr) << "no new story: no question";

    counter->finishValentine22Story();
    stepFrames(2);
    EXPECT_TRUE(profile->getBool("vday22_story_finished", false));
    EXPECT_TRUE(profile->isDecorActivated(416)) << "the keepsake stands in the shop";
    EXPECT_NE(runningScene(), before) << "the gift popup is pushed over a picture of the counter";
    EXPECT_NE(Harness::findByName(runningScene(), "giftIcon"), nullptr);
}

TEST_F(CounterValentineTest, WinnersComeNextAndRemovedVisitsLeaveTheDay) {
    CounterVisitQueue queue;
    CounterDayVisits visits;
    // Only the id is filled in; the lambda leaves the other fields at their defaults, as removal
    // and order are checked by id.
    auto visit = [](const std::string& id) {
        VisitDefinition definition;
        definition.id = id;
        return definition;
    };
    visits.timedVisits = {visit("Valentine_Girl"), visit("Other"), visit("Valentine_Man")};
    queue.plan(8, 300.0f, {}, visits);
    queue.addClosingDeliveryMan();
    // Read before hurrying, because the next check measures the shift from this value.
    const float due = queue.nextTimedVisitAt();
    // Moves the visits by more than one whole step, and the full amount must arrive: the due time
    // drops by the step plus 0.5.
    queue.hurryTimedVisits(queue.timedVisitStep() + 0.5f);
    EXPECT_FLOAT_EQ(queue.nextTimedVisitAt(), due - queue.timedVisitStep() - 0.5f);
    queue.putTimedFirst(visit("Winner_A"));
    queue.putTimedFirst(visit("Winner_B"));
    ASSERT_GE(queue.timedVisits().size(), 2u);
    EXPECT_EQ(queue.timedVisits()[0].id, "Winner_B") << "the last one put first comes first";
    EXPECT_EQ(queue.timedVisits()[1].id, "Winner_A");

    queue.removeVisitsNamed({"Nobody"});
    // Three planned visits and two winners make five. The closing delivery man is kept in
    // closingVisits() and is not counted here.
    EXPECT_EQ(queue.timedVisits().size(), 5u) << "a name no visit has changes nothing";
    queue.removeVisitsNamed({"Valentine_Girl", "Valentine_Man"});
    std::vector<std::string> left;
    for (const VisitDefinition& v : queue.timedVisits()) left.push_back(v.id);
    // Removal closes the gaps without reordering: the winners stay in front and "Other" keeps its
    // place behind them.
    EXPECT_EQ(left, (std::vector<std::string>{"Winner_B", "Winner_A", "Other"}));
    ASSERT_EQ(queue.closingVisits().size(), 1u);
    // A copy of the id, since the visit it is read from is about to be removed.
    const std::string closing = queue.closingVisits()[0].id;
    queue.removeVisitsNamed({closing});
    EXPECT_TRUE(queue.closingVisits().empty()) << "the after-hours visits lose theirs too";
}

TEST_F(CounterValentineTest, OrderUpPopsInThenPulsesAroundItsOwnScale) {
    profile->setChapter3Progress(10);
    CounterLayer* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    counter->revealRiderIdButton();
    engine::Node* button = Harness::findByName(counter, "riderIdButton");
    ASSERT_NE(button, nullptr);
    // Read with no frame in between, so the button must already be at zero when the call returns.
    EXPECT_EQ(button->getScale(), 0.0f) << "it grows in from nothing";
    advance(0.55f);
    // The scale after the entrance is the base for the pulse, whatever the layout made it. With s
    // = 0.5 the pulse would run from 0.45 to 0.55.
    const float s = button->getScaleX();
    EXPECT_GT(s, 0.0f);
    float biggest = s, smallest = s;
    // Samples 40 times at 0.05 s, two seconds in all, to catch both ends of the pulse. A sample
    // may miss the exact peak, hence the tolerance of 2 % of s.
    for (int i = 0; i < 40; ++i) {
        advance(0.05f);
        biggest = std::max(biggest, button->getScaleX());
        smallest = std::min(smallest, button->getScaleX());
    }
    EXPECT_NEAR(biggest, 1.1f * s, 0.02f * s);
    EXPECT_NEAR(smallest, 0.9f * s, 0.02f * s);

    RowlessCounter* rowless = openCounter<RowlessCounter>(8);
    ASSERT_NE(rowless, nullptr);
    rowless->revealRiderIdButton();
    EXPECT_EQ(Harness::findByName(rowless, "riderIdButton"), nullptr) << "without a column nothing happens";
}

TEST_F(CounterValentineTest, TheEndingStopsTheClockBeforeTheLightsGoDown) {
    ownTheTablet();
    CounterLayer* counter = openCounter(8);
    ASSERT_NE(counter, nullptr);
    counter->sellPizzeria();
    // No frame runs after the sale, so the clock must be stopped inside sellPizzeria() and not by
    // the fade that follows.
    EXPECT_FALSE(counter->isClockRunning()) << "no customer walks in while the lights go down";
    EXPECT_TRUE(profile->isPizzeriaSold());
}

}  // namespace
}  // namespace counter_valentine_test
