// The tablet as the player handles it: where each opener lands, the castle night's restricted tablet, the
// way back by Escape and by taps, the one app at a time, the tutorial steps it hands on, the log-in quest,
// and the home screen's icons, badges and the social app's lock.
#include <cstdint>
#include <string>
#include <vector>

#include "TabletFixture.h"
#include "engine/base/WorkBudget.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/events/EventKeyboard.h"
#include "game/ScreenLinks.h"
#include "quests/tablet/AchievementLayer.h"
#include "support/Toasts.h"
#include "quests/tablet/TimelineLayer.h"
#include "ui/CoinMeter.h"
#include "ui/MoneyMeter.h"

namespace {

using engine::testing::Harness;
using Key = engine::EventKeyboard::KeyCode;

// The tests share the fixture's profile, scene and close counter, and drive the tablet by taps,
// keys or direct calls. Scene changes and closing show only after frames are stepped, so a check
// of the running scene comes after a step.
class TabletShell : public tablet_test::TabletTest {
protected:
    // A page that was not built comes back as null, as on the castle night's tablet, so each
    // pointer is tested before its visibility.
    static bool anyPageVisible(const MypadLayer* tablet) {
        for (int id : {MypadLayer::kPieChart, MypadLayer::kDuVire, MypadLayer::kQuests, MypadLayer::kAchievement,
                       MypadLayer::kStory})
            if (engine::Node* page = tablet->getPage(id); page && page->isVisible()) return true;
        return false;
    }
    // Judges a scene by its first child alone, since an app's layer is the first thing in its
    // scene. The emptiness test has to come before front(), and a cast to the wrong type gives
    // null, hence false.
    template <class App>
    static bool runningIs() {
        engine::Scene* scene = running();
        return scene && !scene->getChildren().empty() && dynamic_cast<App*>(scene->getChildren().front());
    }
};

TEST_F(TabletShell, OpenersLandOnTheirPage) {
    struct Case {
        const char* startPage;
        bool questsShown;
    };
    // An empty start page and "Shop" both leave the quests page built but hidden; only "Quests"
    // shows it.
    for (const Case& c : {Case{"", false}, Case{"Quests", true}, Case{"Shop", false}}) {
        MypadLayer* tablet = open(c.startPage);
        ASSERT_TRUE(tablet) << c.startPage;
        engine::Node* quests = tablet->getPage(MypadLayer::kQuests);
        ASSERT_TRUE(quests);
        EXPECT_EQ(quests->isVisible(), c.questsShown) << c.startPage;
        EXPECT_TRUE(tablet->getHomeNode()->isVisible());
        if (c.questsShown) {
            // At once, not zooming out of its icon.
            EXPECT_FLOAT_EQ(quests->getScaleX(), 1.0f);
            EXPECT_EQ(quests->getPosition(), engine::Vec2::ZERO);
            EXPECT_EQ(quests->getNumberOfRunningActions(), 0u);
        }
        // Each round closes its tablet and steps two frames, so the next one opens over the
        // fixture's scene and the close counter reaches one per case, 3 in all.
        tablet->close();
        Harness::stepFrames(2);
    }
    EXPECT_EQ(closedCount, 3);

    // The push takes effect on the next frame, so one step is needed before the running scene can
    // be judged.
    open("Events");
    Harness::stepFrames(1);
    EXPECT_TRUE(runningIs<TimelineLayer>()) << "the story timeline is pushed over the tablet at once";
}

TEST_F(TabletShell, AsTheGameRunsTheTapBuildsTheHomeScreenAndTheAppsComeBeforeTheTabletShows) {
    engine::work_budget::setWaitsForSideWork(false);
    engine::Scene* scene = MypadLayer::createScene(nullptr, false, "10:30", engine::Vec2(1200, 740),
                                                   engine::Vec2(1000, 740), nullptr, "Quests", false, false);
    MypadLayer* tablet = tabletIn(scene);
    ASSERT_TRUE(tablet);
    // The tap's frame builds the device and the home screen; the apps' pages are steps of the tablet's arrival.
    engine::Node* screen = tablet->getHomeNode()->getParent();
    // Counted before the scene is pushed, so the difference of three below holds only what the
    // arrival added and nothing that createScene built.
    const size_t tapped = screen->getChildrenCount();
    engine::Director::getInstance()->pushScene(scene);
    // The arrival may take several frames, so this waits for the scene itself and gives up after
    // 60; the assertion after it tells an arrival from a timeout.
    for (int frame = 0; frame < 60 && running() != scene; ++frame) Harness::stepFrames(1);
    ASSERT_EQ(running(), scene);
    EXPECT_EQ(screen->getChildrenCount(), tapped + 3) << "quests, achievements and story";
    engine::Node* quests = tablet->getPage(MypadLayer::kQuests);
    ASSERT_TRUE(quests);
    EXPECT_TRUE(quests->isVisible()) << "the start page opens once the tablet is on stage";
}

TEST_F(TabletShell, TheCastleNightTabletShowsOnlyTheStoryAndSocialApps) {
    // Chapter 2 and the delivery app are unlocked first, so their missing pages and icons below
    // come from the castle night flag and not from the player's progress.
    profile->setChapter2Progress(3);
    profile->setDuvireUnlocked();
    MypadLayer* tablet = open("", true);
    ASSERT_TRUE(tablet);
    EXPECT_FALSE(tablet->getGemMeter()->isVisible());
    EXPECT_TRUE(tablet->getFundsMeter()->isVisible());
    for (int id : {MypadLayer::kPieChart, MypadLayer::kDuVire, MypadLayer::kQuests, MypadLayer::kAchievement})
        EXPECT_EQ(tablet->getPage(id), nullptr) << id;
    EXPECT_EQ(iconNames(tablet), (std::vector<std::string>{"stories", "social"}));
    EXPECT_TRUE(Harness::findByName(tablet, "wing")) << "the bat case";
}

TEST_F(TabletShell, EscapeZoomsBackThenClosesButNotWhileZooming) {
    MypadLayer* tablet = open();
    ASSERT_TRUE(tablet);
    tapNode(tablet->getIcon(MypadLayer::kQuests));
    // Long enough for the zoom in to end, which the full scale below confirms; the first Escape
    // must not fall inside that zoom.
    Harness::advance(0.3f);
    engine::Node* page = tablet->getPage(MypadLayer::kQuests);
    ASSERT_TRUE(page->isVisible());
    EXPECT_FLOAT_EQ(page->getScaleX(), 1.0f);

    input().pressKey(Key::KEY_ESCAPE);
    Harness::stepFrames(1);
    // Has to hold for the next key press to mean anything: without a running action, the second
    // Escape would not land during the zoom.
    ASSERT_GT(page->getNumberOfRunningActions(), 0u) << "zooming back into its icon";
    input().pressKey(Key::KEY_ESCAPE);
    Harness::stepFrames(1);
    EXPECT_FALSE(tablet->isClosing()) << "an Escape during the zoom does nothing";
    Harness::advance(0.3f);
    EXPECT_FALSE(page->isVisible());
    EXPECT_FALSE(tablet->isClosing());

    // With the page hidden and the zoom over, the same key now acts on the home screen and closes
    // the tablet.
    input().pressKey(Key::KEY_ESCAPE);
    Harness::stepFrames(2);
    EXPECT_EQ(running(), scene_) << "Escape on the home screen closes the tablet";
    EXPECT_EQ(closedCount, 1);
}

TEST_F(TabletShell, ATapOnTheDeviceStaysATapOutsideClosesEvenOverAPage) {
    MypadLayer* tablet = open("Quests");
    ASSERT_TRUE(tablet);
    const engine::Rect body = tablet->getDeviceBody()->getBoundingBox();
    // Ten units inside the left edge at mid height lands on the case itself.
    input().tap(engine::Vec2(body.getMinX() + 10, body.getMidY()));
    Harness::stepFrames(2);
    EXPECT_FALSE(tablet->isClosing());
    // Near the screen's corner, outside the case. Unlike Escape, which goes back to the home
    // screen first, this closes the whole tablet although the quests page is open.
    input().tap(engine::Vec2(3, 3));
    Harness::stepFrames(2);
    EXPECT_EQ(running(), scene_);
    EXPECT_EQ(closedCount, 1);
}

TEST_F(TabletShell, OneAppAtATimeAndAnAppThatCannotOpenBlocksNothing) {
    MypadLayer* tablet = open();
    ASSERT_TRUE(tablet);
    // Called directly with no frame stepped between the two calls, so the second open arrives
    // before the first app's scene is running. The flag must already be set by then to turn it
    // away.
    tablet->openPage(0.1f, MypadLayer::kAchievement, tablet->getIcon(MypadLayer::kAchievement));
    EXPECT_TRUE(tablet->isAppScenePushed());
    tablet->openPage(0.1f, MypadLayer::kStory, tablet->getIcon(MypadLayer::kStory));
    Harness::stepFrames(1);
    EXPECT_TRUE(runningIs<AchievementLayer>()) << "the second open while an app is pushed is ignored";
    engine::Director::getInstance()->popScene();
    Harness::stepFrames(2);
    EXPECT_FALSE(tablet->isAppScenePushed()) << "the app's going enables the icons again";

    // An app whose scene cannot be made opens nothing and leaves the others working.
    screen_links::Slots failing = screen_links::slots();
    // The slots are copied and just this one is replaced, so the other screens stay wired as they
    // were.
    failing.makeSocialHubScene = [](const std::string&, bool) -> engine::Scene* { return nullptr; };
    screen_links::wire(failing);
    // Unlocked so that the button gets as far as asking for the scene; a locked icon would take
    // another path.
    profile->setRizevadUnlocked(true, WriteMode::Active);
    tablet->onAppButton(tablet->getIcon(MypadLayer::kSocial));
    EXPECT_FALSE(tablet->isAppScenePushed());
    // With no delay the page must show at once, which proves that the failed open left nothing
    // blocked.
    tablet->openPage(0, MypadLayer::kQuests, tablet->getIcon(MypadLayer::kQuests));
    EXPECT_TRUE(tablet->getPage(MypadLayer::kQuests)->isVisible());
}

TEST_F(TabletShell, OpeningHandsTheTutorialOnAtItsSteps) {
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    struct Case {
        int step;
        bool handedOn;
    };
    // Steps 4 and 15 follow directly on 3 and 14 yet stay put, so the handover goes by exact steps
    // and not by a range.
    for (const Case& c : {Case{3, true}, Case{14, true}, Case{86, true}, Case{117, true}, Case{122, true},
                          Case{4, false}, Case{15, false}}) {
        // Set before opening, because opening is what hands the step on.
        tutorial->step = c.step;
        MypadLayer* tablet = open();
        ASSERT_TRUE(tablet);
        EXPECT_EQ(tutorial->step != c.step, c.handedOn) << c.step;
        // Back to 0 before the close, so that closing does not run under the step of this case.
        tutorial->step = 0;
        tablet->close();
        Harness::stepFrames(2);
    }
}

TEST_F(TabletShell, OpeningCountsForTheLogInQuest) {
    fillSlots();
    // The zero beforehand shows that the 1 below comes from opening the tablet.
    ASSERT_EQ(profile->getDailyQuestCurrentAmount(0), 0u);
    open();
    EXPECT_EQ(profile->getDailyQuestCurrentAmount(0), 1u);
}

TEST_F(TabletShell, IconsFollowTheStoryAndTheDeliveryIconPushesTheSocialOneToTheSecondRow) {
    MypadLayer* tablet = open();
    ASSERT_TRUE(tablet);
    EXPECT_EQ(iconNames(tablet), (std::vector<std::string>{"quests", "achievement", "stories", "social"}))
        << "chapter 1: no Pie Chart";
    tablet->close();
    Harness::stepFrames(2);

    profile->setDuvireUnlocked();
    tablet = open();
    ASSERT_TRUE(tablet);
    EXPECT_EQ(iconNames(tablet), (std::vector<std::string>{"duvire", "quests", "achievement", "stories", "social"}));
    // Four icons fill a row: delivery, quests, achievements and stories take places 0 to 3. The
    // social icon at place 4 wraps to the second row, first column, so it has the delivery icon's
    // x and a smaller y.
    const float firstRow = tablet->getIcon(MypadLayer::kDuVire)->getPositionY();
    EXPECT_FLOAT_EQ(tablet->getIcon(MypadLayer::kStory)->getPositionY(), firstRow);
    EXPECT_LT(tablet->getIcon(MypadLayer::kSocial)->getPositionY(), firstRow);
    EXPECT_FLOAT_EQ(tablet->getIcon(MypadLayer::kSocial)->getPositionX(),
                    tablet->getIcon(MypadLayer::kDuVire)->getPositionX());
}

TEST_F(TabletShell, TheCollectionBadgeCountsItsNotices) {
    profile->setBool("collection_app_unlocked", true, false);
    // The badge counts commas plus one, so the trailing comma adds an entry: two commas give 3. An
    // empty buffer gives 0.
    profile->setCollectionAppNotifBuffer("a,b,");
    MypadLayer* tablet = open();
    ASSERT_TRUE(tablet);
    EXPECT_EQ(badgeOf(tablet, MypadLayer::kCollection), 3);
    // Opening the app takes the badge; the app's notices put a new one back when it closes.
    tablet->onAppButton(tablet->getIcon(MypadLayer::kCollection));
    EXPECT_EQ(badgeOf(tablet, MypadLayer::kCollection), 0);
    // The buffer is filled before the event goes out, because the event is what makes the open
    // tablet show the new count.
    profile->setCollectionAppNotifBuffer("c");
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(MypadLayer::COLLECTION_NOTIFS_EVENT);
    EXPECT_EQ(badgeOf(tablet, MypadLayer::kCollection), 1);
}

// Whether a picture holds a white mark (the "!" of the news mark), read from its frame's pixels.
bool hasWhiteMark(const engine::Sprite* picture) {
    const engine::SpriteFrame* frame = picture ? picture->getSpriteFrame() : nullptr;
    // A missing picture, frame or texture reads as "no mark", so callers must check for null
    // themselves before trusting a false.
    if (!frame || !frame->getTexture()) return false;
    const engine::Rect r = frame->getRectInPixels();
    // A rotated frame lies on its side in the texture: one of 30 by 20 covers 20 across and 30
    // down. Without the swap the scan would run into neighbouring pictures.
    const int w = int(frame->isRotated() ? r.size.height : r.size.width);
    const int h = int(frame->isRotated() ? r.size.width : r.size.height);
    for (int y = int(r.origin.y); y < int(r.origin.y) + h; ++y) {
        for (int x = int(r.origin.x); x < int(r.origin.x) + w; ++x) {
            const uint32_t rgba = frame->getTexture()->getPixelRGBA(x, y);
            // The top three bytes must each exceed 220, so near-white such as 230 counts and 220
            // does not. The first such pixel ends the scan.
            if ((rgba >> 24) > 220 && ((rgba >> 16) & 0xFFu) > 220 && ((rgba >> 8) & 0xFFu) > 220) return true;
        }
    }
    return false;
}

TEST_F(TabletShell, ABadgeShowsItsCountAloneOnABareDisc) {
    // The news mark carries its "!" (so the reading finds one); the badge of a count writes on the disc alone.
    engine::Sprite* newsMark = engine::Sprite::createWithSpriteFrameName("ui/mypad_notification");
    ASSERT_NE(newsMark, nullptr);
    EXPECT_TRUE(hasWhiteMark(newsMark));

    profile->setBool("collection_app_unlocked", true, false);
    profile->setCollectionAppNotifBuffer("a,b");
    MypadLayer* tablet = open();
    ASSERT_TRUE(tablet);
    ASSERT_EQ(badgeOf(tablet, MypadLayer::kCollection), 2);
    auto* badge =
        dynamic_cast<engine::Sprite*>(tablet->getIcon(MypadLayer::kCollection)->getChildByTag(MypadLayer::kBadgeTag));
    // Needed because a null badge would pass the check below. That check reads only the sprite's
    // own frame, so a count drawn by a child node is not seen.
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(hasWhiteMark(badge)) << "nothing but the count is written on the badge";
}

TEST_F(TabletShell, TheLockedSocialAppExplainsItselfOnlyBeforeChapterThree) {
    std::vector<std::string> floated;
    auto tap = [&floated](MypadLayer* tablet, AdvButton* icon) {
        tablet->onAppButton(icon);
        // A toast is recorded only if the tap raised one, so the list's size counts the taps that
        // explained something.
        if (std::string toast; test_support::takeToast(&toast)) floated.push_back(toast);
    };
    // Clears a toast left from before, which would otherwise be counted for the first tap.
    test_support::takeToast();

    MypadLayer* tablet = open();
    ASSERT_TRUE(tablet);
    AdvButton* social = tablet->getIcon(MypadLayer::kSocial);
    ASSERT_TRUE(social);
    EXPECT_TRUE(social->getChildByName("lock"));
    tap(tablet, social);
    EXPECT_EQ(floated.size(), 1u);

    // The progress changes while the tablet is open and the same icon is tapped again, so the lock
    // is judged at the tap and not when the icon was built.
    profile->setChapter3Progress(1);
    tap(tablet, social);
    EXPECT_EQ(floated.size(), 1u) << "once chapter 3 started, the locked app says nothing";
    EXPECT_TRUE(profile->isRizevadUnlocked()) << "its unlock day opens it";
    EXPECT_TRUE(tablet->isAppScenePushed()) << "the social hub, on its tour";
}

}  // namespace
