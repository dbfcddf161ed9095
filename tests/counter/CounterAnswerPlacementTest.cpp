// Where a customer's speech bubble and answer buttons hang at the counter: the bubble beside the customer with
// its tail at the mouth, the answers under it, off the shop's door frame and every HUD button, with nothing
// drawn over them, on a wide, a square and a full-HD screen; the bubble covers no HUD button either.
#include <functional>
#include <string>
#include <vector>

#include "counter/CounterSceneFixture.h"
#include "game/dialogue/DialogueLine.h"
#include "game/dialogue/DialogueOption.h"
#include "engine/services/Director.h"
#include "support/NodeBounds.h"
#include "support/TopmostHit.h"

namespace {

using counter_test::CounterSceneTest;
using counter_test::Harness;
using test_support::overlaps;
using test_support::TopmostHit;
using test_support::worldBox;

class CounterAnswerPlacementTest : public CounterSceneTest {
protected:
    void TearDown() override {
        engine::Director::getInstance()->setWinSize(before_);
        CounterSceneTest::TearDown();
    }

    // The painted part of a trimmed sprite on screen: the door frame's picture is as large as the back wall.
    static engine::Rect paintedBox(engine::Sprite* sprite) {
        const engine::Rect painted(sprite->getOffsetPosition(), sprite->getTextureRect().size);
        return sprite->getNodeToWorldTransform().applyRect(painted);
    }

    // Every visible button of the scene that is no part of a customer's speech bubble.
    static std::vector<engine::Node*> hudButtons(Character* customer) {
        std::vector<engine::Node*> found;
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (!node->isVisible() || node == customer->getBubble()) return;
            if (dynamic_cast<AdvButton*>(node)) found.push_back(node);
            for (engine::Node* child : node->getChildren()) walk(child);
        };
        walk(Harness::runningScene());
        return found;
    }

    // The answers of the customer's bubble once they show.
    static std::vector<engine::Node*> answers(Character* customer) {
        std::vector<engine::Node*> shown;
        engine::Node* bubble = customer ? customer->getBubble() : nullptr;
        if (!bubble) return shown;
        for (engine::Node* child : bubble->getChildren())
            if (child->getName().rfind("answer_", 0) == 0 && shownOnScreen(child)) shown.push_back(child);
        return shown;
    }

    // The front customer once their answers show and `wanted` holds for them, or null after 30 s.
    Character* frontWithAnswers(CounterLayer* counter, const std::function<bool(Character*)>& wanted = {}) {
        Character* customer = nullptr;
        const bool shown = stepUntil(
            [&] {
                const auto& queue = counter->getShopInterior()->getCustomerQueue();
                customer = queue.empty() ? nullptr : queue.front();
                return customer && (!wanted || wanted(customer)) && !answers(customer).empty();
            },
            30.0f);
        return shown ? customer : nullptr;
    }

    void expectClear(CounterLayer* counter, Character* customer, const std::vector<engine::Node*>& shown) {
        const engine::Rect door = paintedBox(counter->getShopInterior()->getDecorDoorFrame());
        const std::vector<engine::Node*> hud = hudButtons(customer);
        for (engine::Node* answer : shown) {
            SCOPED_TRACE(answer->getName());
            const engine::Rect box = worldBox(answer);
            EXPECT_FALSE(overlaps(box, door)) << "the answer hangs on the door frame";
            for (engine::Node* button : hud)
                EXPECT_FALSE(overlaps(box, worldBox(button))) << TopmostHit::pathOf(button) << " under the answer";
            // Its middle and near each corner, a tap reaches it.
            const float inX = 0.15f * box.size.width, inY = 0.2f * box.size.height;
            for (const engine::Vec2& point :
                 {engine::Vec2(box.getMidX(), box.getMidY()), engine::Vec2(box.getMinX() + inX, box.getMinY() + inY),
                  engine::Vec2(box.getMaxX() - inX, box.getMinY() + inY),
                  engine::Vec2(box.getMinX() + inX, box.getMaxY() - inY),
                  engine::Vec2(box.getMaxX() - inX, box.getMaxY() - inY)}) {
                std::string why;
                EXPECT_TRUE(TopmostHit::reaches(answer, point, &why)) << why;
            }
        }
    }

    engine::Size before_ = engine::Director::getInstance()->getWinSize();
};

// Day 1's first visitor greets with one answer; on a later day an ordinary customer asks with two ("Okay",
// "What?") side by side.
TEST_F(CounterAnswerPlacementTest, BubbleAtTheMouthAndAnswersOffTheDoorFrameAndTheHudOnEveryScreenShape) {
    const struct {
        int day;
        size_t answers;
    } days[] = {{1, 1}, {10, 2}};
    for (const engine::Size& screen : {engine::Size(1366, 768), engine::Size(1024, 768), engine::Size(1920, 1080)}) {
        engine::Director::getInstance()->setWinSize(screen);
        for (const auto& c : days) {
            SCOPED_TRACE(std::to_string(int(screen.width)) + "x" + std::to_string(int(screen.height)) + ", day " +
                         std::to_string(c.day));
            profile->resetProgress(true);
            if (c.day > 1) ownTheTablet();
            CounterLayer* counter = openCounter(c.day);
            ASSERT_NE(counter, nullptr);
            Character* customer = frontWithAnswers(counter);
            ASSERT_NE(customer, nullptr);
            EXPECT_EQ(answers(customer).size(), c.answers);
            expectClear(counter, customer, answers(customer));
            // The bubble itself covers no HUD button either (the tablet's hangs below the top row).
            const engine::Rect bubble = worldBox(customer->getBubble());
            // Its tail, at its lower-left corner, comes to the mouth: level with it, just right of the face.
            const engine::Rect mouth = paintedBox(customer->mouth.get());
            EXPECT_NEAR(bubble.getMinY(), mouth.getMidY(), 0.03f * screen.height) << "the tail is not at the mouth";
            EXPECT_GT(bubble.getMinX(), mouth.getMaxX()) << "the bubble covers the face";
            EXPECT_LT(bubble.getMinX() - mouth.getMaxX(), 0.12f * screen.width) << "the bubble stands off the face";
            for (engine::Node* button : hudButtons(customer))
                EXPECT_FALSE(overlaps(bubble, worldBox(button))) << TopmostHit::pathOf(button) << " under the bubble";
        }
    }
}

// A line of two or three rows grows down from under the back wall instead of up over it: the bubble's top stays
// under the windows' sills and the doorway's foot, and the bubble and its answers stay above the counter's far
// edge, on a wide and on a full-HD screen.
TEST_F(CounterAnswerPlacementTest, ALongLineStaysUnderTheBackWallAndAboveTheCounter) {
    const char* const texts[] = {
        "Then let's bake your very first pizza together. One cheese pizza for me, please! Could you cut it into six "
        "slices?",
        "Then let's bake your very first pizza together. One cheese pizza for me, please! Could you cut it into six "
        "slices? My little brother counts every one of them, and he always wants the biggest slice for himself."};
    for (const engine::Size& screen : {engine::Size(1366, 768), engine::Size(1920, 1080)}) {
        engine::Director::getInstance()->setWinSize(screen);
        profile->resetProgress(true);
        CounterLayer* counter = openCounter(1);
        ASSERT_NE(counter, nullptr);
        Character* customer = frontWithAnswers(counter);
        ASSERT_NE(customer, nullptr);
        ShopInteriorController* interior = counter->getShopInterior();
        const float wallFoot = paintedBox(interior->getDecorDoorFrame()).getMinY();
        const float counterTop = worldBox(interior->getDecorCounter()).getMaxY();
        for (const char* text : texts) {
            SCOPED_TRACE(std::to_string(int(screen.width)) + ": " + std::string(text).substr(0, 40));
            DialogueLine line;
            line.id = "placement_long_line";
            line.text = text;
            line.options = {DialogueOption(1, "do:dismiss", "Okay"), DialogueOption(1, "do:dismiss", "What?")};
            customer->showDialogue(line);
            ASSERT_TRUE(stepUntil([&] { return answers(customer).size() == 2; }, 20.0f));
            const engine::Rect bubble = worldBox(customer->getBubble());
            EXPECT_LE(bubble.getMaxY(), wallFoot + 1.0f) << "the bubble laps the doorway's foot";
            EXPECT_GT(bubble.getMinY(), counterTop) << "the bubble hangs over the counter";
            for (engine::Node* answer : answers(customer))
                EXPECT_GT(worldBox(answer).getMinY(), counterTop) << "an answer lies on the counter";
        }
    }
}

// The delivery man's box stands on the counter under the middle of his bubble: his answer stands at his end of
// the bubble, off the box, on a wide and on a full-HD screen.
TEST_F(CounterAnswerPlacementTest, TheDeliveryMansAnswerStandsByHimOffHisBox) {
    for (const engine::Size& screen : {engine::Size(1366, 768), engine::Size(1920, 1080)}) {
        engine::Director::getInstance()->setWinSize(screen);
        SCOPED_TRACE(screen.width);
        profile->resetProgress(true);
        ownTheTablet();
        profile->addRecentlyPurchasedDecor(288);
        CounterLayer* counter = openCounter(8);
        ASSERT_NE(counter, nullptr);
        Character* customer =
            frontWithAnswers(counter, [](Character* c) { return c->visit.characterName == "DeliveryMan"; });
        ASSERT_NE(customer, nullptr);
        engine::Sprite* box = counter->getShopInterior()->getDeliveryBoxSprite();
        ASSERT_TRUE(shownOnScreen(box));
        const engine::Rect bubble = worldBox(customer->getBubble());
        for (engine::Node* answer : answers(customer)) {
            EXPECT_FALSE(overlaps(worldBox(answer), worldBox(box))) << "the answer lies on the box";
            EXPECT_LT(worldBox(answer).getMidX(), bubble.getMidX()) << "the answer stands away from its speaker";
        }
        expectClear(counter, customer, answers(customer));
    }
}

}  // namespace
