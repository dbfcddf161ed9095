// The event button: its countdown's two forms, the end of the countdown (in the counter's column the button
// leaves and the buttons below move up; elsewhere it stays), and the pulse.
#include <gtest/gtest.h>

#include "core/NumberFormat.h"
#include "counter/CounterEventButtonLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/base/RefPtr.h"
#include "events_generic/GenericEventFixture.h"
#include "ui/AdvLabel.h"
#include "ui/CaptionContrast.h"
#include "ui/CounterEventButton.h"
#include "ui/TextFit.h"

namespace events_generic_test {
namespace {

using EventButton = GenericEventTest;

TEST_F(EventButton, CountsDownInDaysAboveADayAndInHoursBelowAndEndsWhenNothingIsLeftOrTheEndIsUnbelievable) {
    struct Case {
        int64_t end;
        bool counting;
        std::string text;
    };
    // Each row sits on a limit. 86401 seconds left still takes the long form, and 86400, exactly a
    // day, already takes the short one. 31449600 is 364 days, the longest time still believed; one
    // second more ends the countdown, just as an end at or before now does.
    const Case cases[] = {
        {kNow + 86401, true, formatCountdown(86401, true)},
        {kNow + 86400, true, formatCountdownShort(86400)},
        {kNow + 1, true, formatCountdownShort(1)},
        {kNow + 31449600, true, formatCountdown(31449600, true)},
        {kNow, false, ""},
        {0, false, ""},
        {kNow + 31449601, false, ""},
        {kNow - 5, false, ""},
        // An end past 32 bits is not read as one an hour away.
        {kNow + (int64_t(1) << 32) + 3600, false, ""},
    };
    for (const Case& c : cases) {
        CounterEventButton* button = CounterEventButton::createWithCountdown("ui/easter_event_icon", c.end);
        ASSERT_NE(button, nullptr);
        scene_->addChild(button);
        int ended = 0;
        // The callback is set before the first step, which is where a countdown already over must
        // report its end. Counting the calls, rather than setting a flag, also catches an end
        // reported twice.
        button->setCountdownEndCallback([&](CounterEventButton*) { ++ended; });
        step(0.5f);
        // The seconds left are printed on failure, since they tell the rows apart.
        EXPECT_EQ(button->isCountingDown(), c.counting) << c.end - kNow;
        EXPECT_EQ(ended, c.counting ? 0 : 1) << c.end - kNow;
        EXPECT_EQ(button->getCountdownLabel()->getString(), c.text) << c.end - kNow;
        button->removeFromParent();
    }
}

// The countdown hangs over the disc's rim and the floor below it, pale or dark: its letters are drawn at a
// readable size with a dark edge that they read on.
TEST_F(EventButton, TheCountdownIsDrawnReadableWithADarkEdge) {
    // 90000 seconds is 25 hours, so the label carries the longer, days form.
    CounterEventButton* button = CounterEventButton::createWithCountdown("ui/easter_event_icon", kNow + 90000);
    ASSERT_NE(button, nullptr);
    scene_->addChild(button);
    step(0.6f);
    AdvLabel* label = button->getCountdownLabel();
    ASSERT_FALSE(label->getString().empty());
    // The size on screen is the font size times the label's own shrinking times the scale of the
    // nodes it hangs in. A small tolerance absorbs rounding.
    EXPECT_GE(TextFit::fontSize(label) * label->getShrinkScale() * TextFit::screenScale(label),
              TextFit::kSmallestReadable - 0.05f);
    ASSERT_GT(label->getOutlineSize(), 0);
    const engine::Color4B text = label->getTextColor(), edge = label->getOutlineColor();
    const engine::Color3B tint = label->getDisplayedColor();
    // The label's tint multiplies its text colour channel by channel, so the contrast is taken
    // from the product: a channel of 200 under a tint of 128 is drawn as 200 * 128 / 255 = 100.
    const engine::Color3B letters(uint8_t(text.r * tint.r / 255), uint8_t(text.g * tint.g / 255),
                                  uint8_t(text.b * tint.b / 255));
    EXPECT_GE(CaptionContrast::ratio(letters, engine::Color3B(edge.r, edge.g, edge.b)), 4.5f);
}

TEST_F(EventButton, AnEndedButtonLeavesTheColumnAndTheRestMoveUpButElsewhereItStays) {
    CounterEventButtonLayer* column = CounterEventButtonLayer::create();
    scene_->addChild(column);
    column->setColumnTop(engine::Vec2(1200.0f, 700.0f));
    // Held here: the column lets the ended button go, and the test still asks where it is.
    engine::RefPtr<CounterEventButton> ending(
        CounterEventButton::createWithCountdown("ui/easter_event_icon", kNow + 2));
    CounterEventButton* staying = CounterEventButton::create("ui/stpatricks_event_icon");
    column->addEventButton("GENERIC_EVENT", ending);
    column->addEventButton("GARDEN", staying);
    column->layoutButtons();
    // Both measures are taken while the two buttons are still laid out, as the baseline for the
    // move checked below.
    const float height = ending->getBoundingBox().size.height;
    const float before = staying->getPositionY();

    CounterEventButton* outside = CounterEventButton::createWithCountdown("ui/easter_event_icon", kNow + 2);
    scene_->addChild(outside);
    step(1.0f);
    ASSERT_NE(column->findButton("GENERIC_EVENT"), nullptr) << "still a second to go";
    // Moving the clock to the end time leaves nothing to count, so the next step ends both
    // countdowns, in the column and outside it.
    setLocalClock([] { return kNow + 2; });
    step(1.0f);
    EXPECT_EQ(column->findButton("GENERIC_EVENT"), nullptr);
    EXPECT_EQ(ending->getParent(), nullptr);
    // A row takes 1.25 button heights and y grows upwards, so with a height of 100 the lower
    // button rises by 125.
    EXPECT_FLOAT_EQ(staying->getPositionY(), before + height * 1.25f);
    EXPECT_EQ(outside->getParent(), scene_) << "a button outside the column stays";
    EXPECT_FALSE(outside->isCountingDown());
}

TEST_F(EventButton, AColumnAtTheRightEdgeKeepsAPulsingButtonsBadgeAndCountdownOnScreen) {
    const float right = engine::Director::getInstance()->getVisibleSize().width;
    CounterEventButtonLayer* column = CounterEventButtonLayer::create();
    scene_->addChild(column);
    // The column is put just 20 units from the edge, so the layout itself has to make room for
    // what sticks out of the button.
    column->setColumnTop(engine::Vec2(right - 20.0f, 700.0f));
    CounterEventButton* button = CounterEventButton::createWithCountdown("ui/easter_event_icon", kNow + 90000);
    column->addEventButton("GENERIC_EVENT", button);
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("ui/notification_Icon");
    ASSERT_NE(badge, nullptr);
    badge->setTag(CounterEventButtonLayer::kBadgeTag);
    // The badge is placed on the button's right edge, so part of it reaches past the button's own
    // box. It is added before layoutButtons() so that the layout runs with it in place.
    badge->setPosition(button->getContentSize().width, button->getContentSize().height * 0.65f);
    button->addChild(badge);
    column->layoutButtons();
    button->startPulse();
    step(0.15f);  // the top of the first beat
    // The scale is required first: measured on a button at rest, the checks below would pass
    // without showing that the swollen one fits.
    ASSERT_NEAR(button->getScale(), CounterEventButton::kPulseScale, 0.01f);
    for (engine::Node* part :
         {static_cast<engine::Node*>(badge), static_cast<engine::Node*>(button->getCountdownLabel())}) {
        const engine::Rect box = part->getBoundingBox();
        // A part's box is in the button's coordinates, so converting through the button brings in
        // the scale of the beat. The right edge is the side that could leave the screen.
        EXPECT_LE(button->convertToWorldSpace(engine::Vec2(box.getMaxX(), box.getMidY())).x, right + 0.5f);
    }
}

TEST_F(EventButton, APulseReturnsToTheRestingScaleAndSurvivesThePointerLeaving) {
    CounterEventButton* button = CounterEventButton::create("ui/easter_event_icon");
    button->setPosition(engine::Vec2(400.0f, 300.0f));
    scene_->addChild(button);
    button->setBaseScale(0.8f);
    button->startPulse();
    step(0.15f);
    // The beat multiplies the resting scale instead of replacing it: 0.8 * 1.2 = 0.96.
    EXPECT_NEAR(button->getScale(), 0.96f, 0.01f);
    // The pointer goes to the button's centre and then well away, with a step after each move so
    // that entering and leaving both happen during the pulse.
    input().mouseMove(engine::Vec2(400.0f, 300.0f));
    step(0.05f);
    input().mouseMove(engine::Vec2(20.0f, 20.0f));
    step(0.05f);
    EXPECT_TRUE(button->isPulsing()) << "the pointer leaving keeps the pulse";
    button->stopPulse();
    EXPECT_FALSE(button->isPulsing());
    // No step runs after stopPulse(), so the resting scale must be back at once, and it is the 0.8
    // set above, not 1.
    EXPECT_FLOAT_EQ(button->getScale(), 0.8f);
}

}  // namespace
}  // namespace events_generic_test
