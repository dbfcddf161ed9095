// The timed session's counter as the player meets it: a two-customer session played by injected input to its
// result and back; the session's life (the trial, the day's snapshot, the provisional session, the quit question
// with Escape, Resume and Quit); rows that name no visit; a one-customer row; the title's music on the way back;
// and the no-trials offer paying into a real session.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "counter/DrawerLayer.h"
#include "counter/RecurringEventCounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/events/EventKeyboard.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "events/TimeAttackCompletePopup.h"
#include "events/TimeAttackNoTrialsPopup.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "kitchen/KitchenLayer.h"
#include "support/NodeBounds.h"
#include "support/CapturedLog.h"
#include "support/FreshCounterGame.h"
#include "support/MemoryTables.h"
#include "support/PlayDriverKitchen.h"
#include "support/RunningSceneTest.h"
#include "support/TempWritableFolder.h"
#include "support/WiredLayers.h"
#include "ui/AdvButton.h"
#include "ui/PromptLayer.h"
#include "ui/UiTestSupport.h"

namespace {

using engine::Vec2;

// Rows of the session table: two customers; one; and three lists of which only the last names a visit.
constexpr const char* kSessionTable =
    "level#minutes#entries#tier1_fraction#tier1_kind#tier1_amount#tier2_fraction#tier2_kind#tier2_amount#"
    "tier3_fraction#tier3_kind#tier3_amount#toppings\n"
    "1#3#1,2#0.85#GEMS#3#0.65#FUNDS#1000#0.4#FUNDS#500#tms, ch, pe\n"
    "2#3#1#0.85#GEMS#3#0.65#FUNDS#1000#0.4#FUNDS#500#tms, ch\n"
    "3#3#0,99,1#0.85#GEMS#3#0.65#FUNDS#1000#0.4#FUNDS#500#tms, ch\n";
constexpr int kTwoCustomers = 0, kOneCustomer = 1, kBadEntries = 2;

class TimeAttackSessionSceneTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        RunningSceneTest::SetUp();
        ASSERT_TRUE(folder_.create("time-attack-session"));
        ASSERT_NO_THROW(test_support::openFreshGame());
        profile = PlayerProfile::getInstance();
        profile->resetProgress(true);
        DecorManager::getInstance()->resetShopSkinsToDefault();  // a new game's kitchen boards and boxes
        profile->setDay(5);
        profile->setRecurringEventSessionUsed(1);
        profile->setBool(RecurringEventCounterLayer::kTutorialSeenFlag, true, false);
        AudioManager::getInstance()->setPlayer(std::make_unique<ui_test::RecordingAudioPlayer>(sounds_));
        tables_.members["recurringEventTimeAttack.csv"] = kSessionTable;
        CSVManager* csv = CSVManager::getInstance();
        csv->setTableSource(tables_.source());
        csv->loadRecurringEventTimeAttacks();
        csv->setTableSource(nullptr);
        links_.slots.titleScene = [] {
            engine::Scene* title = engine::Scene::create();
            title->setName("title");
            return title;
        };
        links_.slots.makeTimeAttackSession = [](int session, bool toTitle) {
            return RecurringEventCounterLayer::createScene(session, toTitle);
        };
        links_.apply();
        log.start();
    }
    void TearDown() override {
        log.stop();
        test_support::closeFreshGame();
        RunningSceneTest::TearDown();
        folder_.remove();
    }

    // The session pushed over the test's scene, as the event popup pushes it.
    RecurringEventCounterLayer* openSession(int row, bool toTitle = false) {
        engine::Scene* scene = RecurringEventCounterLayer::createScene(row, toTitle);
        if (!scene) return nullptr;
        engine::Director::getInstance()->pushScene(scene);
        stepFrames(2);
        return dynamic_cast<RecurringEventCounterLayer*>(scene->getChildren().front());
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    bool stepUntil(const std::function<bool()>& test, float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            if (test()) return true;
            advance(0.1f);
        }
        return test();
    }
    static engine::Vec2 screenCentre(const engine::Node* node) { return engine::InputSimulator::nodeCentre(node); }
    void click(Vec2 at) {
        input().touchDown(at);
        stepFrames(1);
        input().touchUp(at);
        stepFrames(1);
    }
    void drag(Vec2 from, Vec2 to) {
        input().touchDown(from);
        stepFrames(1);
        for (int i = 1; i <= 8; ++i) {
            input().touchMove(from + (to - from) * (float(i) / 8.0f));
            stepFrames(1);
        }
        input().touchUp(to);
        stepFrames(1);
    }
    void pressEscape() {
        input().pressKey(engine::EventKeyboard::KeyCode::KEY_ESCAPE);
        stepFrames(1);
    }
    // The shown answer of that kind in the customer's bubble, once it shows.
    static engine::Node* answerOfKind(Character* customer, int kind) {
        if (!customer || !customer->getBubble()) return nullptr;
        for (engine::Node* child : customer->getBubble()->getChildren())
            if (child->getName().rfind("answer_", 0) == 0 && child->getTag() == kind && child->isVisible())
                return child;
        return nullptr;
    }
    // Waits for the customer at the counter to show its Okay and clicks it; the customer, or null.
    Character* answerOkay(RecurringEventCounterLayer* session, Character* notThisOne = nullptr) {
        Character* customer = nullptr;
        engine::Node* okay = nullptr;
        const bool shown = stepUntil(
            [&] {
                customer = session->getShopInterior()->getCurrentCustomer();
                okay = customer != notThisOne ? answerOfKind(customer, Character::KindOkay) : nullptr;
                return okay != nullptr;
            },
            20.0f);
        if (!shown) return nullptr;
        click(screenCentre(okay));
        return customer;
    }
    static std::string labelText(engine::Node* root, const std::string& name) {
        auto* label = dynamic_cast<engine::Label*>(engine::testing::Harness::findByName(root, name));
        return label ? label->getString() : "<none>";
    }
    static TimeAttackCompletePopup* resultOf(RecurringEventCounterLayer* session) {
        for (engine::Node* child : session->getChildren())
            if (auto* popup = dynamic_cast<TimeAttackCompletePopup*>(child)) return popup;
        return nullptr;
    }
    std::string sounds() { return ui_test::takeJournal(*sounds_); }

    PlayerProfile* profile = nullptr;
    test_support::CapturedLog log;
    test_support::ScopedScreenLinks links_;

private:
    test_support::TempWritableFolder folder_;
    test_support::MemoryTables tables_;
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();
};

// A player's session: the countdown, the first customer's Okay, the pizza made in the kitchen by mouse, the box
// dragged onto the customer, its reaction answered; the points count up, the star follows the medal and the
// panel reads 1 / 2. The second customer orders and runs out of patience: nothing more, 2 / 2, and the result
// popup shows the score; its exit wipes back to the scene that opened the session.
TEST_F(TimeAttackSessionSceneTest, ATwoCustomerSessionPlayedByInputEndsInItsResultAndWipesBack) {
    engine::Scene* opener = scene_;
    RecurringEventCounterLayer* session = openSession(kTwoCustomers);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(labelText(session, "customersLabel"), "0 / 2");
    EXPECT_EQ(labelText(session, "scoreLabel"), "0.00");
    EXPECT_NE(engine::testing::Harness::findByName(session, "star_none"), nullptr) << "the star's outline";

    advance(4.0f);  // the opening wipe
    EXPECT_NE(engine::testing::Harness::findByName(session, "countdown"), nullptr) << "3-2-1 after the wipe";
    Character* first = answerOkay(session);
    ASSERT_NE(first, nullptr) << "after the countdown the first customer speaks";
    const engine::RefPtr<Character> keep(first);
    DrawerLayer* drawer = session->getDrawer();
    ASSERT_TRUE(drawer->isOpen()) << "its Okay opens the kitchen";
    advance(1.5f);
    ASSERT_TRUE(test_support::PlayDriverKitchen::makeOrder(session->getKitchen()));
    ASSERT_TRUE(stepUntil([&] { return !drawer->isOpen(); }, 10.0f)) << "the finished order closes the drawer";
    advance(2.0f);
    const auto& boxes = session->getShopInterior()->getCounterBoxes();
    ASSERT_FALSE(boxes.empty());
    drag(screenCentre(boxes.front().get()), screenCentre(first->body.get()));
    EXPECT_TRUE(first->served) << "the box dropped onto the customer serves it";

    engine::Node* thanks = nullptr;
    ASSERT_TRUE(stepUntil([&] { return (thanks = answerOfKind(first, Character::KindOkay)) != nullptr; }, 10.0f));
    click(screenCentre(thanks));
    const float score = session->getRun().score();
    EXPECT_GT(score, 100.0f) << "a well made pizza served at once scores its rating and most of the patience";
    EXPECT_LE(score, 225.0f);
    EXPECT_EQ(labelText(session, "customersLabel"), "1 / 2");
    advance(1.5f);
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.2f", score);
    EXPECT_EQ(labelText(session, "scoreLabel"), shown) << "the count-up stops at the score";
    const std::string star = "star_" + TimeAttackScoring::medalName(session->getRun().medal());
    EXPECT_NE(engine::testing::Harness::findByName(session, star), nullptr) << "the star shows the medal reached";

    Character* second = answerOkay(session, first);
    ASSERT_NE(second, nullptr) << "the second customer follows";
    ASSERT_TRUE(drawer->isOpen());
    ASSERT_TRUE(stepUntil([&] { return resultOf(session) != nullptr; }, 400.0f))
        << "the second customer runs out of patience and the session ends";
    EXPECT_EQ(labelText(session, "customersLabel"), "2 / 2");
    EXPECT_FLOAT_EQ(session->getRun().score(), score) << "a customer who ran out of patience adds nothing";
    EXPECT_FALSE(profile->isInProvisionalSession()) << "the end commits the session";

    TimeAttackCompletePopup* result = resultOf(session);
    ASSERT_TRUE(stepUntil([&] { return result->getExitButton()->isEnabled(); }, 15.0f));
    click(screenCentre(result->getExitButton()));
    advance(4.0f);
    EXPECT_EQ(running(), opener) << "the exit wipes back to the scene that opened the session";
}

// The customers panel is the day panel at 0.7 of its width, narrowed between its ends rather than squeezed: the
// round well at its left and the icon in it keep their shape.
TEST_F(TimeAttackSessionSceneTest, TheCustomersPanelNarrowsWithoutSqueezingItsWellOrIcon) {
    RecurringEventCounterLayer* session = openSession(kTwoCustomers);
    ASSERT_NE(session, nullptr);
    engine::Node* panel = engine::testing::Harness::findByName(session, "customersPanel");
    engine::Node* score = engine::testing::Harness::findByName(session, "scorePanel");
    engine::Node* icon = engine::testing::Harness::findByName(session, "customersIcon");
    ASSERT_TRUE(panel && score && icon);
    EXPECT_FLOAT_EQ(panel->getScaleX(), panel->getScaleY()) << "the panel's picture is squeezed";
    const engine::Rect narrow = test_support::worldBox(panel), full = test_support::worldBox(score);
    EXPECT_NEAR(narrow.size.width, 0.7f * full.size.width, 1.0f);
    EXPECT_NEAR(narrow.size.height, full.size.height, 1.0f);
    const engine::Rect drawn = test_support::worldBox(icon);
    EXPECT_NEAR(drawn.size.width, drawn.size.height, 0.5f) << "the icon is drawn out of its shape";
}

// The session's life: making it spends the trial into the saved profile, writes the day's snapshot and opens the
// provisional session. Escape asks Quit/Resume once however often it is pressed; Resume leaves everything as it
// was; Quit commits and the title follows.
TEST_F(TimeAttackSessionSceneTest, EscapeAsksOnceResumeKeepsTheSessionAndQuitCommitsToTheTitle) {
    RecurringEventCounterLayer* session = openSession(kTwoCustomers);
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(profile->getRecurringEventSessionUsed(), 0);
    EXPECT_TRUE(profile->isInProvisionalSession());
    EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(engine::FileUtils::getInstance()->getWritablePath() +
                                                              "last_day.dat"));

    advance(1.0f);  // still in the opening
    pressEscape();
    pressEscape();
    int prompts = 0;
    for (engine::Node* child : session->getChildren()) prompts += dynamic_cast<PromptLayer*>(child) ? 1 : 0;
    EXPECT_EQ(prompts, 1) << "a second Escape opens no second question";
    auto* prompt = dynamic_cast<PromptLayer*>(session->getChildByName("quitPrompt"));
    ASSERT_NE(prompt, nullptr);
    prompt->getDeclineButton()->performClick();
    advance(0.5f);
    EXPECT_FALSE(session->isQuitPromptOpen());
    EXPECT_TRUE(profile->isInProvisionalSession()) << "Resume goes on with the session";
    EXPECT_EQ(session->getRun().customersStarted(), 0u);

    pressEscape();
    prompt = dynamic_cast<PromptLayer*>(session->getChildByName("quitPrompt"));
    ASSERT_NE(prompt, nullptr) << "after Resume the question can be asked again";
    prompt->getAcceptButton()->performClick();
    EXPECT_FALSE(profile->isInProvisionalSession()) << "Quit commits the session";
    EXPECT_EQ(profile->getRecurringEventSessionUsed(), 0) << "the trial stays spent";
    advance(3.0f);
    ASSERT_NE(running(), nullptr);
    EXPECT_EQ(running()->getName(), "title");
}

// Customer lists that name no visit (0, and a number past the visits) bring nobody: each counts as a customer
// with no points, the log says so once, and the one visit of the row still comes. A one-customer row ends at
// its customer's exit; a session opened from the title brings the title's music back on its way out.
TEST_F(TimeAttackSessionSceneTest, RowsThatNameNoVisitAreSkippedAndAOneCustomerRowEndsAtItsExit) {
    struct Case {
        int row;
        bool toTitle;
        const char* customersAfterArrival;
        bool titleMusic;
    };
    for (const Case& c : {Case{kBadEntries, false, "2 / 3", false}, Case{kOneCustomer, true, "0 / 1", true}}) {
        SCOPED_TRACE(c.row);
        profile->setRecurringEventSessionUsed(1);
        const size_t skippedBefore = log.count("names a customer with no visit");
        RecurringEventCounterLayer* session = openSession(c.row, c.toTitle);
        ASSERT_NE(session, nullptr);
        engine::Scene* sessionScene = running();
        Character* customer = answerOkay(session);
        ASSERT_NE(customer, nullptr);
        EXPECT_EQ(customer->getVisit().characterName, session->getSessionVisits().front().character);
        EXPECT_EQ(labelText(session, "customersLabel"), c.customersAfterArrival);
        const bool skipped = log.count("names a customer with no visit") > skippedBefore;
        EXPECT_EQ(skipped, c.row == kBadEntries);
        // The order is made ready at the counter and handed over by the session itself.
        session->autoPrepareOrder();
        advance(1.0f);
        session->serveOrder();
        session->dismissCharacter(true);
        ASSERT_TRUE(stepUntil([&] { return resultOf(session) != nullptr; }, 5.0f)) << "the last exit ends the session";
        EXPECT_EQ(session->getRun().customersStarted(), session->getRun().customerCount());
        sounds();
        session->returnFromSession();
        advance(0.5f);
        EXPECT_NE(running(), sessionScene);
        EXPECT_EQ(sounds().find("Audio/Title Screen") != std::string::npos, c.titleMusic);
    }
}

// The first session explains itself: after the wipe a banner over the customers panel, then one over the score,
// each closed by a tap beside its cut-out; only then the countdown. The lesson is not shown again.
TEST_F(TimeAttackSessionSceneTest, AFirstSessionShowsTwoBannersBeforeTheCountdown) {
    profile->setBool(RecurringEventCounterLayer::kTutorialSeenFlag, false, false);
    RecurringEventCounterLayer* session = openSession(kTwoCustomers);
    ASSERT_NE(session, nullptr);
    advance(4.0f);
    const CSVManager* lines = CSVManager::getInstance();
    for (const char* line : {"time_attack_session_tutorial1", "time_attack_session_tutorial2"}) {
        SCOPED_TRACE(line);
        engine::Node* banner = session->getChildByName("dialogBanner");
        ASSERT_NE(banner, nullptr);
        EXPECT_NE(labelText(banner, "text").find(lines->getMiscLine(line).substr(0, 10)), std::string::npos);
        EXPECT_EQ(engine::testing::Harness::findByName(session, "countdown"), nullptr) << "no countdown yet";
        advance(1.0f);
        click(Vec2(10, 10));  // beside the cut-out
        advance(0.2f);
    }
    EXPECT_EQ(session->getChildByName("dialogBanner"), nullptr);
    EXPECT_NE(engine::testing::Harness::findByName(session, "countdown"), nullptr);
    EXPECT_TRUE(profile->getBool(RecurringEventCounterLayer::kTutorialSeenFlag, false));
}

TEST_F(TimeAttackSessionSceneTest, AnUnknownSessionMakesNoSceneAndSaysSo) {
    for (int row : {-1, 3, 1000}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(RecurringEventCounterLayer::createScene(row, false), nullptr);
        EXPECT_TRUE(log.contains("there is no session " + std::to_string(row)));
    }
    EXPECT_EQ(profile->getRecurringEventSessionUsed(), 1) << "no trial is spent on a session that never opens";
}

// The no-trials offer through the real hook: 3 gems buy the one trial, the wipe opens the session and its
// set-up spends the trial again.
TEST_F(TimeAttackSessionSceneTest, TheOfferPaysForATrialThatTheOpeningSessionSpends) {
    profile->setRecurringEventSessionUsed(0);
    profile->setGems(3);
    TimeAttackNoTrialsPopup* offer = TimeAttackNoTrialsPopup::create(kOneCustomer, false);
    ASSERT_NE(offer, nullptr);
    scene_->addChild(offer);
    offer->getPayButton()->performClick();
    EXPECT_EQ(profile->getGems(), 0);
    EXPECT_EQ(profile->getRecurringEventSessionUsed(), 1);
    advance(4.0f);
    ASSERT_NE(running(), scene_) << "the session is pushed once the wipe covers the screen";
    EXPECT_EQ(running()->getName(), "timeAttackSession");
    EXPECT_EQ(profile->getRecurringEventSessionUsed(), 0);
}

}  // namespace
