// The time attack's event window as the player meets it: opened by the night's event icon, its finished task
// steps claimed by themselves, a level box claiming every reached level, Enter to the boards and back, and Play
// wiping into the real session, whose pop refreshes the trials; the boards filled from a small server answer;
// the first visit's tour; the trophy stand; and the lines and items the window needs in the shipped tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/DayReceipt.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/RemoteConfigTransport.h"
#include "counter/RecurringEventCounterLayer.h"
#include "decor/TimeAttackTrophy.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "events/EventInfoPopup.h"
#include "events/RecurringEventPopup.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/events/TimeAttackLeaderboard.h"
#include "game/events/TimeAttackRankRewards.h"
#include "game/events/TimedEventStarts.h"
#include "night/NightLayer.h"
#include "quests/TutorialSystem.h"
#include "support/FreshCounterGame.h"
#include "support/NodeBounds.h"
#include "support/RunningSceneTest.h"
#include "support/ScopedEnv.h"
#include "support/TempWritableFolder.h"
#include "support/WiredLayers.h"
#include "ui/AdvButton.h"

namespace {
// The seasonal switches as the running configuration sets them.
SeasonCalendar seasons() { return SeasonCalendar(*RemoteConfig::getInstance()); }
// The timed events' starts over the running game.
TimedEventStarts eventStarts() {
    return TimedEventStarts(*CSVManager::getInstance(), *GameManager::getInstance(), *RemoteConfig::getInstance(),
                            *PlayerProfile::getInstance());
}
}  // namespace

namespace {

using engine::Vec2;
using engine::testing::Harness;

// The time attack switched on from two days before the fixed clock's day (15 June) to ten days after it.
class TimeAttackOn : public RemoteConfigTransport {
public:
    void requestConfig(int, AnswerCallback onAnswer) override {
        Answer answer;
        answer.kind = Answer::Kind::Config;
        answer.values["STEAM_1_RECURRING_EVENT_ENABLED"] = engine::Value(true);
        answer.values["STEAM_1_RECURRING_EVENT_START_DATE"] = engine::Value(std::string("6/13"));
        answer.values["STEAM_1_RECURRING_EVENT_END_DATE"] = engine::Value(std::string("6/25"));
        answer.serverTime = getServerTime();
        onAnswer(answer);
    }
};

class RecurringEventPopupTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("recurring-event-popup"));
        ASSERT_NO_THROW(test_support::openFreshGame());
        profile = PlayerProfile::getInstance();
        profile->resetProgress(true);
        RemoteConfig* config = RemoteConfig::getInstance();
        config->setTransport(std::make_unique<TimeAttackOn>());
        config->request([](bool) {});
        ASSERT_TRUE(seasons().isRecurringEventActive());
        profile->setDay(9);
        eventStarts().initRecurringEvent(true);
        profile->setRecurringEventSessionUsed(2);
        profile->setRecurringEventProgress(250);
        profile->setRecurringEventTaskProgress(2, 2);
        std::vector<float> records(CSVManager::getInstance()->getRecurringEventTimeAttacks().size(), 0.0f);
        records[0] = 12345.0f;
        profile->setRecurringEventRecords(records);
        profile->setBool(RecurringEventPopup::kPopupTutorialSeen, true, false);
        profile->setBool(RecurringEventCounterLayer::kTutorialSeenFlag, true, false);
        links_.slots.makeTimeAttackSession = [](int session, bool toTitle) {
            return RecurringEventCounterLayer::createScene(session, toTitle);
        };
        links_.apply();
    }
    void TearDown() override {
        TutorialSystem::getInstance()->step = 0;
        TutorialSystem::getInstance()->active = false;
        test_support::closeFreshGame();
        RunningSceneTest::TearDown();
        folder_.remove();
    }

    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    static engine::Node* find(const std::string& name) { return Harness::findByName(running(), name); }
    static std::string text(engine::Node* root, const std::string& name) {
        auto* label = dynamic_cast<engine::Label*>(root ? Harness::findByName(root, name) : nullptr);
        return label ? label->getString() : "<none>";
    }
    static std::string caption(const std::string& button) {
        auto* found = dynamic_cast<AdvButton*>(find(button));
        return found && found->getCaption() ? found->getCaption()->getString() : "<none>";
    }
    static std::string banner() { return text(find("popupTutorialBanner"), "text"); }
    void tapAt(Vec2 at) {
        input().touchDown(at);
        stepFrames(1);
        input().touchUp(at);
        stepFrames(1);
    }
    void click(const std::string& name) {
        engine::Node* node = find(name);
        ASSERT_TRUE(node) << name;
        const Vec2 at = engine::InputSimulator::nodeCentre(node);
        input().touchDown(at);
        stepFrames(1);
        input().touchUp(at);
        stepFrames(1);
    }
    bool stepUntil(const std::function<bool()>& test, float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            if (test()) return true;
            advance(0.1f);
        }
        return test();
    }
    // The window alone over the test's scene, as the night adds it.
    RecurringEventPopup* openPopup() {
        RecurringEventPopup* popup = RecurringEventPopup::create(false, false, Vec2(), Vec2());
        if (popup) running()->addChild(popup, 100);
        stepFrames(3);
        return popup;
    }

    PlayerProfile* profile = nullptr;
    test_support::ScopedScreenLinks links_;

private:
    test_support::TempWritableFolder folder_;
};

// A player's evening: the receipt ends, the event icon under the menu button opens the window over the night.
// On entry the finished task steps claim themselves (50 + 30 points: 330, level 9 current). Pressing one level box
// claims the eight reached levels at once; Enter turns to the boards, which say an account is needed, and close
// turns back. Play wipes into today's session (session 3), which takes its trial; leaving it brings the window
// back with one trial.
TEST_F(RecurringEventPopupTest, TheNightIconOpensTheWindowWhereAPlayerClaimsVisitsTheBoardsAndPlays) {
    engine::Director::getInstance()->pushScene(NightLayer::createScene(DayReceipt(), 0, ""));
    stepFrames(2);
    ASSERT_TRUE(stepUntil([&] { return find("recurringEventIcon") && find("recurringEventIcon")->isVisible(); }, 30.0f))
        << "the icon shows once the receipt is done";
    click("recurringEventIcon");
    auto* popup = dynamic_cast<RecurringEventPopup*>(find(RecurringEventPopup::kName));
    ASSERT_TRUE(popup);
    advance(0.5f);
    EXPECT_EQ(text(popup, "sessionName"), "Session 3");
    EXPECT_EQ(profile->getRecurringEventProgress(), 330) << "tasks 1 and 2 claimed their finished steps";
    EXPECT_EQ(text(popup, "progressText"), "10/40");
    EXPECT_EQ(text(popup, "levelLabel"), "Lv.9");
    EXPECT_EQ(text(find("taskBox1"), "progresslabel"), "2/3");
    EXPECT_EQ(caption("play"), "2 tries left");
    {
        // A finished task's check mark, its line, its points and its count each keep their own place.
        engine::Node* done = find("taskBox0");
        auto part = [done](const char* name) { return Harness::findByName(done, name); };
        ASSERT_TRUE(done && part("checkmark") && part("checkmark")->isVisible());
        const char* parts[] = {"checkmark", "description", "rewardlabel", "progresslabel"};
        for (const char* a : parts)
            for (const char* b : parts) {
                if (std::string(a) >= b) continue;
                const engine::Rect boxA = test_support::worldBox(part(a)), boxB = test_support::worldBox(part(b));
                EXPECT_FALSE(test_support::overlaps(boxA, boxB))
                    << a << " [" << boxA.getMinX() << ", " << boxA.getMaxX() << "] x [" << boxA.getMinY() << ", "
                    << boxA.getMaxY() << "] and " << b << " [" << boxB.getMinX() << ", " << boxB.getMaxX() << "] x ["
                    << boxB.getMinY() << ", " << boxB.getMaxY() << "]";
            }
    }

    const int32_t gems = profile->getGems();
    advance(2.0f);  // the strip has scrolled to the current level
    click("progressBox7");
    std::vector<bool> claimed = profile->getRecurringEventProgressClaimed();
    claimed.resize(15, false);
    EXPECT_EQ(std::vector<bool>(claimed.begin(), claimed.begin() + 9),
              std::vector<bool>({true, true, true, true, true, true, true, true, false}));
    EXPECT_EQ(profile->getGems(), gems + 2 + 5 + 3) << "the gem levels among the eight";
    click("progressBox7");
    EXPECT_EQ(profile->getGems(), gems + 10) << "nothing twice";

    click("enter");
    EXPECT_TRUE(find("leaderboardPage")->isVisible());
    EXPECT_EQ(text(popup, "boardMessage"), CSVManager::getInstance()->getMiscLine("no_brindlex_id"));
    popup->getCloseButton()->performClick();
    stepFrames(2);
    EXPECT_TRUE(find("mainPage")->isVisible()) << "close first returns to the main page";
    ASSERT_EQ(find(RecurringEventPopup::kName), popup);

    click("play");
    click("play");  // a second press while the wipe runs spends nothing more
    ASSERT_TRUE(
        stepUntil([] { return dynamic_cast<RecurringEventCounterLayer*>(running()->getChildren().front()); }, 5.0f));
    EXPECT_EQ(profile->getRecurringEventSessionUsed(), 1);
    engine::Director::getInstance()->popScene();
    stepFrames(3);
    ASSERT_EQ(find(RecurringEventPopup::kName), popup);
    EXPECT_EQ(caption("play"), "1 tries left");
    EXPECT_EQ(profile->getRecurringEventSessionUsed(), 1);
}

// The reward strip runs the window's width: the milestone box ends as near the window's right edge as the
// progress box starts from its left, with no empty slot left after it; the tries caption keeps clear of its
// button's rim.
TEST_F(RecurringEventPopupTest, TheStripSpansTheWindowAndTheTriesCaptionKeepsToItsButton) {
    RecurringEventPopup* popup = openPopup();
    ASSERT_TRUE(popup && popup->getWindow());
    advance(2.0f);
    const engine::Rect window = test_support::worldBox(popup->getWindow());
    ASSERT_TRUE(find("progressBox") && find("milestoneBox") && find("progressBox0"));
    const engine::Rect first = test_support::worldBox(find("progressBox"));
    const engine::Rect last = test_support::worldBox(find("milestoneBox"));
    const float levelWidth = test_support::worldBox(find("progressBox0")).size.width;
    const float leftGap = first.getMinX() - window.getMinX();
    const float rightGap = window.getMaxX() - last.getMaxX();
    EXPECT_GT(rightGap, 0.0f) << "the milestone box runs past the window";
    EXPECT_LT(rightGap, leftGap + 0.25f * levelWidth) << "an empty slot after the milestone box";

    auto* play = dynamic_cast<AdvButton*>(find("play"));
    ASSERT_TRUE(play && play->getCaption());
    EXPECT_EQ(play->getCaption()->getString(), "2 tries left");
    const engine::Rect button = test_support::worldBox(play);
    const engine::Rect caption = test_support::worldBox(play->getCaption());
    EXPECT_GE(caption.getMinX(), button.getMinX() + 0.08f * button.size.width);
    EXPECT_LE(caption.getMaxX(), button.getMaxX() - 0.08f * button.size.width);
    EXPECT_TRUE(test_support::holds(button, caption));
}

// The boards from a small answer: session 1 lists three players (one of them with markup in its name, one with
// no name past the prefix), the player is second; the other sessions and the total were not played, and the
// answer has fewer boards than tabs.
TEST_F(RecurringEventPopupTest, BoardsShowTheAnswersRowsTrophiesOwnRowAndMedal) {
    profile->setBrindlexId("cook42");
    std::vector<float> records = profile->getRecurringEventRecords();
    records[0] = 30000.0f;  // 300.00: the shipped first session's bronze is 240, its silver 390
    profile->setRecurringEventRecords(records);
    LeaderboardData answer;
    answer.boards.resize(2);
    answer.boards[1].ownPlace = 2;
    answer.boards[1].scores = {{1, 0, 50000, "1234567Pia"}, {2, 0, 12345, "1234567[gem]Boss"}, {3, 0, 900, "1234567"}};
    TimeAttackLeaderboard::getInstance().set(answer);
    RecurringEventPopup* popup = openPopup();
    ASSERT_TRUE(popup);
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(RecurringEventPopup::kLeaderboardLoaded);
    popup->toggleLeaderboardPage();
    popup->selectBoardTab(0);
    stepFrames(1);

    engine::Node* board = find("board0");
    ASSERT_TRUE(board && board->isVisible());
    int shown = 0;
    for (int j = 0; j < 100; ++j)
        if (Harness::findByName(board, "row" + std::to_string(j))->isVisible()) ++shown;
    EXPECT_EQ(shown, 3);
    const std::string ovenist = CSVManager::getInstance()->getMiscLine("title_ovenist");
    engine::Node* second = Harness::findByName(board, "row1");
    EXPECT_EQ(text(second, "player"), ovenist + "[gem]Boss") << "a name is plain text";
    EXPECT_EQ(text(second, "score"), "123.45");
    EXPECT_EQ(text(Harness::findByName(board, "row2"), "player"), ovenist);
    engine::Node* own = Harness::findByName(board, "ownRow");
    EXPECT_EQ(text(own, "rank"), "2");
    EXPECT_EQ(text(own, "score"), "300.00");
    EXPECT_TRUE(Harness::findByName(own, "divider")->isVisible());
    auto* medal = dynamic_cast<engine::Sprite*>(Harness::findByName(own, "medal"));
    ASSERT_TRUE(medal && medal->getSpriteFrame());
    EXPECT_EQ(medal->getSpriteFrame()->getName(), "ui/star_bronze");
    EXPECT_TRUE(Harness::findByName(board, "highlight")->isVisible());
    EXPECT_FLOAT_EQ(Harness::findByName(board, "highlight")->getPositionY(), second->getPositionY());

    const int last = int(CSVManager::getInstance()->getRecurringEventTimeAttacks().size());
    popup->selectBoardTab(last);
    engine::Node* total = find("board" + std::to_string(last));
    EXPECT_TRUE(total->isVisible());
    EXPECT_TRUE(Harness::findByName(total, "noSession")->isVisible()) << "the total needs every session";
    EXPECT_FALSE(find("boardHeader")->isVisible());
}

// The first visit runs the window's tour: the opening banner, the window, then the info button, whose page
// claims the finished tasks as it closes. The boards-only window never starts a tour or claims.
TEST_F(RecurringEventPopupTest, TheFirstVisitToursTheWindowAndTheInfoPageClaimsOnClosing) {
    profile->setBool(RecurringEventPopup::kPopupTutorialSeen, false, false);
    RecurringEventPopup* popup = openPopup();
    ASSERT_TRUE(popup);
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    EXPECT_EQ(tutorial->step, 100);
    EXPECT_TRUE(profile->getBool(RecurringEventPopup::kPopupTutorialSeen, false));
    EXPECT_EQ(profile->getRecurringEventProgress(), 250) << "no claim during the tour";
    const CSVManager* lines = CSVManager::getInstance();
    EXPECT_NE(banner().find("Welcome"), std::string::npos) << banner();
    advance(0.6f);
    tapAt(Vec2(5, 5));
    EXPECT_EQ(tutorial->step, 101);
    EXPECT_EQ(banner(), lines->getMiscLine("time_attack_popup_tutorial2"));
    advance(0.6f);
    // A tap outside the window's hole moves on.
    tapAt(Vec2(5, 5));
    EXPECT_EQ(tutorial->step, 102);
    EXPECT_EQ(banner(), lines->getMiscLine("time_attack_popup_tutorial4"));
    advance(0.6f);
    click("info");
    EXPECT_EQ(tutorial->step, 0);
    auto* info = dynamic_cast<EventInfoPopup*>(find("infoPopup"));
    ASSERT_TRUE(info);
    info->getCloseButton()->performClick();
    advance(0.5f);
    EXPECT_EQ(profile->getRecurringEventProgress(), 330);

    RecurringEventPopup* boards = RecurringEventPopup::createLeaderboardOnly(Vec2(), Vec2());
    profile->setBool(RecurringEventPopup::kPopupTutorialSeen, false, false);
    profile->setRecurringEventTaskProgress(3, 4);
    running()->addChild(boards, 200);
    advance(0.5f);
    EXPECT_EQ(tutorial->step, 0);
    EXPECT_EQ(profile->getRecurringEventProgress(), 330);
}

// West of UTC the evening is already the next UTC day: the event's reset keeps the UTC day as the gain day, so
// the window's refill at that moment adds nothing (a local day would have looked like yesterday: two more trials).
TEST_F(RecurringEventPopupTest, TheResetKeepsTheUtcDaySoAZoneWestOfUtcGetsNoExtraTrials) {
    {
        test_support::ScopedEnv zone("TZ", std::string("America/Los_Angeles"));
        tzset();
        setLocalClock([] { return int64_t(1686830400 - 9 * 3600); });  // 03:00 UTC on 6/15, 20:00 on 6/14 there
        profile->setRecurringEventReset("");
        eventStarts().initRecurringEvent(true);
        EXPECT_EQ(profile->getRecurringEventTrialGainedTime(), "6/15");
        EXPECT_EQ(profile->getRecurringEventSessionUsed(), 2);
        RecurringEventPopup* popup = openPopup();
        ASSERT_TRUE(popup);
        EXPECT_EQ(profile->getRecurringEventSessionUsed(), 2);
        EXPECT_EQ(caption("play"), "2 tries left");
    }
    tzset();
}

TEST_F(RecurringEventPopupTest, TrophyStandsWearTheChosenEmblem) {
    profile->setActiveTrophyEmblem(0);
    TimeAttackTrophy* plain = TimeAttackTrophy::create(1);
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->getChildren().empty());
    EXPECT_EQ(TimeAttackTrophy::create(4), nullptr);

    profile->setActiveTrophyEmblem(1);
    const std::string emblem = DecorManager::getInstance()->getItemOfSubtype("TROPHY", 1).spriteName;
    ASSERT_FALSE(emblem.empty());
    TimeAttackTrophy* silver = TimeAttackTrophy::create(2);
    ASSERT_TRUE(silver && silver->getSpriteFrame());
    EXPECT_NE(silver->getSpriteFrame()->getName().find("trophy_stand_silver"), std::string::npos);
    auto* badge = dynamic_cast<engine::Sprite*>(silver->getChildByName("emblem"));
    ASSERT_TRUE(badge && badge->getSpriteFrame());
    EXPECT_NE(badge->getSpriteFrame()->getName().find(emblem + "_silver"), std::string::npos);
    for (int32_t id : {341, 342, 343})
        EXPECT_EQ(TimeAttackTrophy::placeOfItem(DecorManager::getInstance()->getShopItem(id).spriteName), id - 340);
}

// A confirmed claim: the stand of the place the code names goes on the counter with emblem 1; a code that names
// another place gives nothing.
TEST_F(RecurringEventPopupTest, AClaimedRankRewardPutsItsStandOnTheCounterWithEmblemOne) {
    const std::vector<int32_t> shown = TimeAttackRankRewards::apply({{7, 2, "d342"}, {8, 1, "d343"}});
    EXPECT_EQ(shown, std::vector<int32_t>{2});
    EXPECT_TRUE(profile->isDecorActivated(342));
    EXPECT_FALSE(profile->isDecorUnlocked(343));
    EXPECT_TRUE(profile->isEmblemUnlocked(1));
    EXPECT_EQ(profile->getActiveTrophyEmblem(), 1u);
    EXPECT_TRUE(TimeAttackRankRewards::apply({}).empty());
}

TEST_F(RecurringEventPopupTest, TheShippedTablesHoldTheWindowsLinesAndRows) {
    const CSVManager* lines = CSVManager::getInstance();
    for (const char* key :
         {"trials_left", "session_name", "total_title", "title_rank", "title_name", "title_score", "title_ovenist",
          "no_brindlex_id", "no_internet_connection", "time_attack_leaderboard_no_any_session", "loading_text",
          "time_attack_popup_tutorial1", "time_attack_popup_tutorial2", "time_attack_popup_tutorial4",
          "time_attack_leaderboard_tutorial1", "time_attack_leaderboard_tutorial2"})
        EXPECT_FALSE(lines->getMiscLine(key).empty()) << key;
    for (const char* key :
         {"time_attack_popup_title", "time_attack_leaderboard_title", "time_attack_reward_progression_title",
          "time_attack_leaderboard_footnote", "time_attack_leaderboard_no_session",
          "time_attack_total_leaderboard_no_session", "time_attack_rank_reward_description"})
        EXPECT_FALSE(lines->getPopupLine(key).empty()) << key;
    EXPECT_EQ(lines->getRecurringEventRewards().size(), 15u);
    for (const EventReward& reward : lines->getRecurringEventRewards())
        EXPECT_TRUE(reward.kind == "FUNDS" || reward.kind == "GEMS" || reward.kind == "TIP_BOOST") << reward.kind;
    for (const RecurringEventTask& task : lines->getRecurringEventTasks()) {
        EXPECT_NE(task.text1.find("%d1"), std::string::npos) << task.taskNumber;
        EXPECT_EQ(int(task.stepThresholds.size()), task.stepCount) << task.taskNumber;
    }
}

}  // namespace
