// The tablet on the counter: the quest bounce, taps opening the app once, the castle's tablet that only tells
// of event stories, the case animations, case previews leaving every sprite sheet as they found it, and the
// daily-quest slots refilled without touching the running ones.
#include <string>

#include "counter_props/CounterPropsFixture.h"
#include "decor/CounterQuestTablet.h"
#include "engine/scene/Sprite.h"
#include "game/events/EventSystem.h"
#include "game/SheetHolds.h"
#include "game/quests/QuestManager.h"

namespace counter_props_test {
namespace {

// Each case shares one recording host with the tablets it builds, so what a tablet asked of the
// counter is read back from `host` after the taps.
class CounterTablet : public CounterPropsTest {
protected:
    // Builds a tablet straight on the running scene, with no shop view around it. It starts out
    // not tappable, so a case that taps it has to call setTappable(true) first.
    CounterQuestTablet* standAlone(bool eventStoryMode, const std::string& caseName = "") {
        CounterQuestTablet* tablet = CounterQuestTablet::create(nullptr, eventStoryMode, caseName);
        tablet->setPosition(600, 400);
        scene_->addChild(tablet);
        tablet->setHost(&host);
        return tablet;
    }
    static bool showsFrame(engine::Sprite* sprite, const std::string& name) {
        return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
    }
    FakeTabletHost host;
};

TEST_F(CounterTablet, QuestProgressBouncesTheTabletButAQuestStartingOverDoesNot) {
    CounterQuestTablet* tablet = standAlone(false);
    engine::Sprite* device = tablet->getDevice();
    // The rows run in order on one tablet, so each is judged against the amounts the row before it
    // left; the first is judged against the host's initial zeros. The third row drops slot 1 back
    // to 0, which makes the fourth a rise from 0 to 2.
    struct Step {
        std::vector<uint32_t> amounts;
        bool bounces;
    };
    const Step steps[] = {
        {{0, 1, 0, 0, 0}, true},   // 0 -> 1
        {{0, 1, 0, 0, 0}, false},  // nothing moved
        {{0, 0, 0, 0, 0}, false},  // back to 0
        {{0, 2, 0, 0, 0}, true},   // 0 -> 2
    };
    for (const Step& step : steps) {
        host.amounts = step.amounts;
        tablet->refresh();
        // Catches the bounce part way, while the picture is squeezed below 0.97 of its width. The
        // full second further down lets it end at scale 1, or the rest of one bounce could be
        // taken for the next row's.
        advance(0.16f, 0.02f);
        EXPECT_EQ(device->getScaleX() < 0.97f, step.bounces) << step.amounts[1];
        advance(1.0f);
        EXPECT_FLOAT_EQ(device->getScaleX(), 1.0f);
    }
}

TEST_F(CounterTablet, TwoTapsWithinHalfASecondOpenTheAppOnce) {
    CounterQuestTablet* tablet = standAlone(false);
    // The tablet's box is its picture: a tap at the box's middle lands on it.
    const engine::Size size = tablet->getContentSize();
    const engine::Vec2 onTablet = tablet->convertToWorldSpace(engine::Vec2(0.5f * size.width, 0.5f * size.height));
    input().tap(onTablet);
    EXPECT_TRUE(host.opened.empty()) << "a tablet that is not tappable stays shut";

    tablet->setTappable(true);
    // The second tap comes about 0.2 s after the first and is swallowed. The third comes about 0.6
    // s after the first but only 0.4 s after the second, and it opens the app: a swallowed tap
    // does not start the half second again.
    input().tap(onTablet);
    advance(0.2f);
    input().tap(onTablet);
    EXPECT_EQ(host.opened, std::vector<std::string>{""});
    advance(0.4f);
    input().tap(onTablet);
    EXPECT_EQ(host.opened.size(), 2u);
    tablet->setHost(nullptr);
    // Waits out the half second since the last opening, so the missing host is the only thing left
    // that can keep the app shut.
    advance(0.6f);
    input().tap(onTablet);
    EXPECT_EQ(host.opened.size(), 2u) << "without a counter scene a tap opens nothing";
}

TEST_F(CounterTablet, TheTimelineOpensThroughTheCounterAndNowhereElse) {
    CounterQuestTablet* tablet = standAlone(false);
    // Leaves a story change pending, so that hasChanged() turning false below is the work of
    // openTimeline().
    EventSystem::getInstance()->markChanged();
    tablet->openTimeline();
    EXPECT_EQ(host.timelinesOpened, 1);
    EXPECT_FALSE(EventSystem::getInstance()->hasChanged()) << "the stories count as seen";

    // The calm counter and the time-attack counter have no timeline: nothing opens, said once.
    tablet->setHost(nullptr);
    // Drops earlier messages, so the count covers just the two calls that follow.
    log_.clear();
    tablet->openTimeline();
    tablet->openTimeline();
    EXPECT_EQ(host.timelinesOpened, 1);
    EXPECT_EQ(log_.count("no timeline"), 1u);
}

TEST_F(CounterTablet, TheCastleTabletShowsItsBadgeOnlyForNewEventStories) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    struct Case {
        bool review;
        bool story;
        bool shopBadge;
        bool castleBadge;
    };
    const Case cases[] = {
        {false, false, false, false},
        {true, false, true, false},
        {false, true, true, true},
    };
    for (const Case& c : cases) {
        // Both flags outlive a row, so each row sets the review flag outright and clears the
        // stories before marking them changed. This comes before the tablets are built, because
        // their badges are read with no refresh in between.
        profile->setBool("piechart_has_new_review", c.review, false);
        EventSystem::getInstance()->markStoriesSeen();
        if (c.story) EventSystem::getInstance()->markChanged();
        CounterQuestTablet* shop = standAlone(false);
        CounterQuestTablet* castle = standAlone(true);
        EXPECT_EQ(shop->getBadge()->isVisible(), c.shopBadge) << c.review << c.story;
        EXPECT_EQ(castle->getBadge()->isVisible(), c.castleBadge) << c.review << c.story;
        EXPECT_EQ(castle->isAlerting(), c.castleBadge);
        shop->removeFromParent();
        castle->removeFromParent();
    }
}

TEST_F(CounterTablet, ACaseWithItsOwnAnimationPlaysItAndOtherCasesHaveNone) {
    // The pictures are registered under the case's name before the tablet is created, since the
    // animation is expected right after creation.
    for (int i = 1; i <= 2; ++i) registerFrame("Holiday Tree/MyPad/mypad_device_" + std::to_string(i), 60, 90);
    CounterQuestTablet* tree = standAlone(false, "Holiday Tree");
    ASSERT_NE(tree->getCaseAnimation(), nullptr);
    // Two pictures, half a second each, without a rest.
    const char* first = "Holiday Tree/MyPad/mypad_device_1";
    const char* second = "Holiday Tree/MyPad/mypad_device_2";
    // Samples the middle of each half second: 0.25 s falls in the first picture, 0.75 s in the
    // second, and 1.25 s in the first again after the loop wraps at 1.0 s.
    advance(0.25f, 0.05f);
    EXPECT_TRUE(showsFrame(tree->getCaseAnimation(), first));
    advance(0.5f, 0.05f);
    EXPECT_TRUE(showsFrame(tree->getCaseAnimation(), second));
    advance(0.5f, 0.05f);
    EXPECT_TRUE(showsFrame(tree->getCaseAnimation(), first));

    EXPECT_EQ(standAlone(false, "Leafy Case")->getCaseAnimation(), nullptr);
    EXPECT_EQ(standAlone(false, "")->getCaseAnimation(), nullptr);
}

TEST_F(CounterTablet, TwoCasePreviewsAndTheViewsEndLeaveEverySheetAsTheyFoundIt) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    ShopInteriorConfig config = ShopInteriorController::configFromProfile();
    profile->setCurrentMyPadCase("Leafy Case", WriteMode::Active);
    // The game holds the player's own case while it is current.
    SheetHolds::getInstance()->load("Leafy Case");
    // The counts are taken after the load above, so `own` includes the game's hold. Comparing with
    // these counts instead of zero allows for other holders.
    const int own = sheetUsers("Leafy Case");
    const int tree = sheetUsers("Holiday Tree");
    const int eye = sheetUsers("Eye Pad");

    config.previewMode = 1;
    ShopInteriorController* view = placeView(config);
    ASSERT_NE(view->getMypadDevice(), nullptr);
    // Two skins in a row cover both ways out: the first sheet must be let go when the second
    // replaces it, the second when the view ends.
    view->setMypadSkin("Holiday Tree");
    EXPECT_EQ(view->getMypadDevice()->getCaseName(), "Holiday Tree");
    EXPECT_FALSE(view->getMypadDevice()->isTappable());
    view->setMypadSkin("Eye Pad");
    EXPECT_EQ(view->getMypadDevice()->getCaseName(), "Eye Pad");
    // The view must be gone before the counts are read, as its holds last as long as it does.
    destroy(view);

    EXPECT_EQ(sheetUsers("Leafy Case"), own);
    EXPECT_EQ(sheetUsers("Holiday Tree"), tree);
    EXPECT_EQ(sheetUsers("Eye Pad"), eye);
    EXPECT_EQ(profile->getCurrentMyPadCase(false), "Leafy Case");
}

TEST_F(CounterTablet, AnEmptyQuestSlotIsFilledAndTheOthersKeepTheirProgress) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    QuestManager* quests = QuestManager::getInstance();
    quests->rebuildQuestIndex();
    for (int slot = 0; slot < quests->getSlotCount(); ++slot) quests->generateQuest(slot);
    // Slot 1 gets progress that a fresh draw would lose, and slot 2 is emptied. The types are
    // noted after this, so before[2] is "NONE".
    profile->setDailyQuestCurrentAmount(1, 1);
    profile->setDailyQuest(2, 0, "NONE", 0);
    std::vector<std::string> before;
    for (int slot = 0; slot < quests->getSlotCount(); ++slot) before.push_back(profile->getDailyQuestType(slot));
    ASSERT_NE(before[1], "NONE");

    // The preview goes first, while slot 2 is still empty; after the ordinary view has filled it,
    // this check could no longer be made.
    buildView(true);
    EXPECT_EQ(profile->getDailyQuestType(2), "NONE") << "a look at the shop draws no quest";

    buildView();
    for (int slot = 0; slot < quests->getSlotCount(); ++slot) {
        if (slot == 2) {
            EXPECT_NE(profile->getDailyQuestType(slot), "NONE");
        } else {
            EXPECT_EQ(profile->getDailyQuestType(slot), before[size_t(slot)]) << slot;
        }
    }
    // A redraw could pick the same type again, which the loop above would miss; the kept amount
    // shows that the running quest was left alone.
    EXPECT_EQ(profile->getDailyQuestCurrentAmount(1), 1u);
}

}  // namespace
}  // namespace counter_props_test
