// The Easter track as a player sees it on a wide and a square screen, opened from a day-5 counter whose event
// button and badge lie wholly on screen: the popup's meters lie over the counter's own and clear of each other
// and of the window; the box frame names its decoration above the picture; and with the track where it comes
// to rest and at either end, every threshold and amount in view stands whole inside the track and inside its
// lane, with nothing drawn over it and no buy button (or its gem) reaching another tier's. And an event's
// information page, whose rows read from the left, or from the right in Arabic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "counter/CounterLayer.h"
#include "engine/services/Director.h"
#include "engine/testing/Harness.h"
#include "engine/ui/ScrollView.h"
#include "events/EventInfoPopup.h"
#include "events/GenericEvent2Popup.h"
#include "events_generic/GenericEventFixture.h"
#include "kitchen/KitchenHostScene.h"
#include "support/NodeBounds.h"
#include "support/TopmostHit.h"
#include "ui/AdvLabel.h"

namespace events_generic_test {
namespace {

using test_support::holds;
using test_support::overlaps;
using test_support::shownOnScreen;
using test_support::worldBox;

class EventPopupLayout : public GenericEventTest {
protected:
    void TearDown() override {
        engine::Director::getInstance()->setWinSize(before_);
        GenericEventTest::TearDown();
    }
    // A day-5 counter on a screen of that size, Easter on with every lane through its first lock and the
    // pizzas' lane past its sixth reward, and the track opened by the event's button.
    GenericEvent2Popup* openTrack(const engine::Size& screen) {
        engine::Director::getInstance()->setWinSize(screen);
        profile->resetProgress(true);
        profile->setDay(5);
        profile->setGems(20);
        KitchenHostScene::giveStartingKit();
        switchOn("EASTER_23");
        seed(0, 52, 4, 10);
        seed(19, 5, 4, 10);
        seed(17, 20, 4, 10);
        counter_ = CounterLayer::createScene(false, false);
        engine::testing::Harness::runScene(counter_);
        step(1.0f);
        button_ = findNamed(counter_, "genericEventButton");
        if (!button_) return nullptr;
        buttonBox_ = worldBox(button_);
        if (engine::Node* badge = button_->getChildByTag(42)) badgeBox_ = worldBox(badge);
        input().tapNode(button_);
        step(2.5f);
        return dynamic_cast<GenericEvent2Popup*>(
            findNamed(engine::Director::getInstance()->getRunningScene(), "genericEvent2Popup"));
    }

    engine::Scene* counter_ = nullptr;
    engine::Node* button_ = nullptr;
    // Where the counter showed the event's button and its badge before the tap.
    engine::Rect buttonBox_, badgeBox_;

private:
    engine::Size before_ = engine::Director::getInstance()->getWinSize();
};

// The numbers a lane shows for its tiers: thresholds above, amounts in their tags below.
std::vector<engine::Node*> tagsOf(engine::Node* lane) {
    std::vector<engine::Node*> tags;
    for (engine::Node* child : lane->getChildren()) {
        if (child->getName() == "thresholdLabel") tags.push_back(child);
        if (engine::Node* amount = child->getChildByName("amountLabel")) tags.push_back(amount);
    }
    return tags;
}

TEST_F(EventPopupLayout, MetersTracksAndTagsKeepClearOfEachOtherOnWideAndSquareScreens) {
    for (const engine::Size& screen : {engine::Size(1366, 768), engine::Size(1024, 768)}) {
        SCOPED_TRACE(screen.width);
        GenericEvent2Popup* popup = openTrack(screen);
        ASSERT_NE(popup, nullptr);
        const engine::Rect onScreen(0, 0, screen.width, screen.height);
        EXPECT_TRUE(holds(onScreen, buttonBox_)) << "the counter's event button lies on screen";
        EXPECT_TRUE(holds(onScreen, badgeBox_)) << "and so does its badge";

        // The meters cover the counter's and stand apart, above the window.
        const engine::Rect gems = worldBox(popup->getCoinMeter());
        const engine::Rect funds = worldBox(popup->getMoneyMeter());
        const engine::Rect window = worldBox(popup->getWindow());
        EXPECT_TRUE(holds(gems, worldBox(findNamed(counter_, "gemMeter")), 1.0f));
        EXPECT_TRUE(holds(funds, worldBox(findNamed(counter_, "moneyMeter")), 1.0f));
        EXPECT_FALSE(overlaps(gems, funds));
        EXPECT_FALSE(overlaps(gems, window));
        EXPECT_FALSE(overlaps(funds, window));

        // The frame at the track's end names the decoration in the box above its picture.
        engine::Node* shown = findNamed(popup, "selectedBox");
        ASSERT_NE(shown, nullptr);
        engine::Node* name = shown->getChildByName("ItemLabel");
        ASSERT_TRUE(shownOnScreen(name));
        EXPECT_TRUE(holds(worldBox(shown), worldBox(name)));
        EXPECT_FALSE(overlaps(worldBox(name), worldBox(shown->getChildByName("RewardSprite"))));

        engine::ui::ScrollView* track = popup->getTrack();
        ASSERT_NE(track, nullptr);
        // Where the track came to rest on opening (the eggs' sixth tier is the lowest one missing), then
        // its two ends.
        for (const char* at : {"opened", "start", "end"}) {
            SCOPED_TRACE(at);
            if (std::string(at) == "start") track->jumpToLeft();
            if (std::string(at) == "end") track->jumpToRight();
            step(0.1f);
            const engine::Rect view = worldBox(track);
            const float laneHalf = 0.5f * GenericEvent2Popup::kLaneStep * popup->getWindow()->getContentSize().height *
                                   popup->getWindow()->getScale();
            for (size_t i = 0; i < popup->getProgress()->laneCount(); ++i) {
                engine::Node* lane = findNamed(popup, "lane" + std::to_string(i));
                ASSERT_NE(lane, nullptr);
                const float laneY = lane->convertToWorldSpace(engine::Vec2::ZERO).y;
                const engine::Rect band(view.getMinX(), laneY - laneHalf, view.size.width, 2.0f * laneHalf);
                std::vector<engine::Node*> buyParts;
                if (engine::Node* buy = lane->getChildByName("buyButton"); shownOnScreen(buy)) {
                    buyParts.push_back(buy);
                    for (engine::Node* part : buy->getChildren()) buyParts.push_back(part);
                }
                int thresholdsInView = 0;
                for (engine::Node* tag : tagsOf(lane)) {
                    const engine::Rect box = worldBox(tag);
                    if (!shownOnScreen(tag) || !overlaps(box, view, 0.0f)) continue;
                    const std::string where = test_support::TopmostHit::pathOf(tag);
                    thresholdsInView += tag->getName() == "thresholdLabel";
                    EXPECT_TRUE(holds(view, box)) << where << " is cut by the track's edge";
                    EXPECT_TRUE(holds(band, box)) << where << " strays out of its lane";
                    std::string why;
                    EXPECT_TRUE(test_support::TopmostHit::reaches(
                        tag, box.origin + engine::Vec2(box.size.width, box.size.height) * 0.5f, &why))
                        << why;
                    for (engine::Node* part : buyParts)
                        EXPECT_FALSE(overlaps(worldBox(part), box))
                            << test_support::TopmostHit::pathOf(part) << " covers " << where;
                }
                EXPECT_EQ(thresholdsInView, 5) << "a group of five tiers in view";
            }
        }
        engine::Director::getInstance()->popScene();
        step(0.5f);
    }
}

// An information page reads from one edge: every row spans the page, its text set to the left, or to the
// right in Arabic, and a bullet's dot leads its line on that side.
TEST_F(EventPopupLayout, AnInformationPageReadsFromTheLeftAndInArabicFromTheRight) {
    struct Case {
        const char* language;
        engine::TextHAlignment alignment;
        bool dotOnRight;
    };
    for (const Case& c :
         {Case{"en", engine::TextHAlignment::LEFT, false}, Case{"ar", engine::TextHAlignment::RIGHT, true}}) {
        SCOPED_TRACE(c.language);
        profile->setCurrentLanguage(c.language);
        EventInfoPopup* page = EventInfoPopup::create(engine::Size(800, 500));
        ASSERT_NE(page, nullptr);
        scene_->addChild(page);
        page->showHalloweenPage();  // headers, paragraphs and bullets
        float left = 0, right = 0;
        bool first = true, sawBullet = false;
        for (engine::Node* row : page->getRows()) {
            auto* label = dynamic_cast<AdvLabel*>(row);
            if (!label) continue;
            const engine::Rect box = worldBox(label);
            EXPECT_EQ(label->getHorizontalAlignment(), c.alignment) << label->getString();
            engine::Node* dot = label->getChildByName("bulletDot");
            if (!dot) {
                if (first) left = box.getMinX(), right = box.getMaxX(), first = false;
                EXPECT_NEAR(box.getMinX(), left, 0.5f) << label->getString();
                EXPECT_NEAR(box.getMaxX(), right, 0.5f) << label->getString();
                continue;
            }
            sawBullet = true;
            const float dotX = worldBox(dot).getMidX();
            if (c.dotOnRight) {
                EXPECT_GT(dotX, box.getMaxX()) << label->getString();
            } else {
                EXPECT_LT(dotX, box.getMinX()) << label->getString();
            }
            // The dot stays on the page, inside the headers' span.
            EXPECT_GT(dotX, left);
            EXPECT_LT(dotX, right);
        }
        EXPECT_TRUE(sawBullet);
        page->removeFromParent();
    }
    profile->setCurrentLanguage("en");
}

}  // namespace
}  // namespace events_generic_test
