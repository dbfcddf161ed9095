// The popups around a timed session: the no-trials offer (pay 3 gems for one trial and wipe into the session,
// or hear that the gems are too few) and the result (what it stores, shows and pays, each payment saved, and
// the exit button that waits for the meters).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "events/TimeAttackCompletePopup.h"
#include "events/TimeAttackNoTrialsPopup.h"
#include "game/GameManager.h"
#include "game/loading/GameDataLoad.h"
#include "support/FreshSingletons.h"
#include "support/RunningSceneTest.h"
#include "support/WiredLayers.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"
#include "ui/TransitionOverlay.h"

namespace {

// Runs the two popups in a live scene over the shipped session tables and a fresh, reset profile.
// Links and listeners write what happens to a shared log, which the tests compare as one string,
// so both the events and their order are checked. Time is stepped by hand, because the popups act
// after animations.
class TimeAttackPopupsTest : public test_support::RunningSceneTest {
protected:
    void SetUp() override {
        // The fresh singletons come first and end last, so the scene is set up and taken down
        // while they are in place.
        ASSERT_TRUE(fresh_.begin("time-attack-popups"));
        RunningSceneTest::SetUp();
        profile()->load();
        profile()->setCurrentLanguage("en");
        profile()->resetProgress(true);
        ASSERT_NO_THROW(GameDataLoad::getInstance()->load());
        sessions_ = CSVManager::getInstance()->getRecurringEventTimeAttacks();
        ASSERT_FALSE(sessions_.empty());
    }
    void TearDown() override {
        RunningSceneTest::TearDown();
        fresh_.end();
    }
    static PlayerProfile* profile() { return PlayerProfile::getInstance(); }
    // What the profile on disk holds: a fresh profile read back from the file.
    static std::pair<int32_t, int32_t> savedGemsAndFunds() {
        // Destroying the instance makes the next call build a new profile, so the values returned
        // can only come from the file. Profile pointers taken earlier are no longer valid after
        // this.
        PlayerProfile::destroyInstance();
        profile()->load();
        return {profile()->getGems(), profile()->getFunds()};
    }
    static std::string toast() {
        // No shared layer, or one without a label, counts as no message and gives an empty string.
        FloatingTextLayer* shared = FloatingTextLayer::getShared();
        return shared && shared->getLabel() ? shared->getLabel()->getString() : "";
    }

    test_support::FreshSingletons fresh_;
    std::vector<TimeAttackLevel> sessions_;
};

TEST_F(TimeAttackPopupsTest, PayingForATrialTakesThreeGemsGrantsOneAndWipesIntoTheSession) {
    test_support::ScopedScreenLinks links;
    // Puts an empty scene in place of the real session and logs the session's number and the title
    // flag, which shows what the popup passed on.
    links.slots.makeTimeAttackSession = [this](int session, bool toTitle) {
        log_.push_back("session " + std::to_string(session) + (toTitle ? " title" : ""));
        return engine::Scene::create();
    };
    links.apply();
    auto* heard = engine::EventListenerCustom::create(TimeAttackNoTrialsPopup::ENTERING_SESSION_EVENT,
                                                      [this](engine::EventCustom*) { log_.push_back("entering"); });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(heard, 1);

    struct Case {
        int32_t gems;
        int32_t gemsAfter, trialsAfter;
        bool toast;
        const char* log;
    };
    // Three gems are just enough and leave 0, ten leave 7, and two are too few: the gems stay at
    // 2, no trial is granted, a message appears and the log stays empty.
    for (const Case& c : {Case{3, 0, 1, false, "entering session 2 title"},
                          Case{10, 7, 1, false, "entering session 2 title"}, Case{2, 2, 0, true, ""}}) {
        SCOPED_TRACE(c.gems);
        profile()->setGems(c.gems);
        profile()->setRecurringEventSessionUsed(0);
        // The message layer is shared between passes, so old text is cleared before it could be
        // taken for a new message.
        if (FloatingTextLayer* shared = FloatingTextLayer::getShared()) shared->getLabel()->setString("");
        TimeAttackNoTrialsPopup* popup = TimeAttackNoTrialsPopup::create(2, true);
        ASSERT_NE(popup, nullptr);
        const engine::RefPtr<TimeAttackNoTrialsPopup> held(popup);  // asked after it has closed
        scene_->addChild(popup);
        popup->getPayButton()->performClick();
        popup->getPayButton()->performClick();  // a second press never pays twice
        EXPECT_EQ(profile()->getGems(), c.gemsAfter);
        EXPECT_EQ(profile()->getRecurringEventSessionUsed(), c.trialsAfter);
        EXPECT_EQ(!toast().empty(), c.toast);
        step(3.5f);  // the wipe covers the screen
        // The event has to come before the session's scene is made, which the order of the words
        // in the log proves.
        EXPECT_EQ(takeLog(), c.log);
        EXPECT_EQ(popup->isClosing(), !c.toast);
        // After a refusal the offer is still open and is closed by its button. After a payment the
        // session's scene lies on top and is popped instead.
        if (c.toast) popup->getCloseButton()->performClick();
        else engine::Director::getInstance()->popScene();  // back from the session
        step(0.5f);
        for (engine::Node* child : scene_->getChildren())
            EXPECT_TRUE(!dynamic_cast<TimeAttackNoTrialsPopup*>(child) && !dynamic_cast<TransitionOverlay*>(child))
                << "the offer closed and the wipe left";
    }
    // The listener captures this test, so it must not stay registered after the test ends.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(heard);
}

TEST_F(TimeAttackPopupsTest, ClosingTheOfferChargesNothing) {
    profile()->setGems(5);
    TimeAttackNoTrialsPopup* popup = TimeAttackNoTrialsPopup::create(0, false);
    ASSERT_NE(popup, nullptr);
    scene_->addChild(popup);
    popup->getCloseButton()->performClick();
    step(1.0f);
    EXPECT_EQ(profile()->getGems(), 5);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(TimeAttackPopupsTest, TheResultStoresABetterScorePaysNewTiersSavedAndShowsTheExitOnceTheMetersRest) {
    const TimeAttackLevel& row = sessions_[0];
    // Half a point above the gold threshold: enough for all three tiers, and with a fraction that
    // the score label must show.
    const float gold = float(row.tier1Threshold) + 0.5f;
    profile()->setGems(0);
    profile()->setFunds(0);
    // Zeros are saved first, so whatever the file holds at the end was written by the popup.
    profile()->save();
    TimeAttackCompletePopup* popup = TimeAttackCompletePopup::create(0, gold, {50, 700}, {200, 700});
    ASSERT_NE(popup, nullptr);
    popup->onExit = [this] { log_.push_back("exit"); };
    scene_->addChild(popup);
    EXPECT_EQ(popup->getTitleLabel()->getString(),
              CSVManager::getInstance()->getPopupLine("time_attack_complete_popup_title_gold"));
    // Records are kept in hundredths of a point: a score of 40.5 would be stored as 4050.
    EXPECT_FLOAT_EQ(profile()->getRecurringEventRecords().at(0), std::llround(double(gold) * 100.0));
    // The exit is held back while the meters still have rewards to take in.
    EXPECT_FALSE(popup->getExitButton()->isEnabled());

    step(3.5f);
    EXPECT_NE(popup->getScoreLabel()->getString().find(std::to_string(row.tier1Threshold) + ".50"), std::string::npos)
        << popup->getScoreLabel()->getString();
    // Gold on an empty record wins every tier at once, so the expected pay is the sum of all
    // tiers, split into gems and funds.
    int32_t gems = 0, funds = 0;
    for (const auto& tier : TimeAttackResult::tiersOf(row))
        (tier.kind == TimeAttackResult::RewardKind::Gems ? gems : funds) += tier.amount;
    EXPECT_EQ(profile()->getGems(), gems);
    EXPECT_EQ(profile()->getFunds(), funds);
    advance(8.0f);
    EXPECT_TRUE(popup->getExitButton()->isEnabled());
    popup->getExitButton()->performClick();
    // The second press must not leave twice: the log holds a single exit.
    popup->getExitButton()->performClick();
    EXPECT_EQ(takeLog(), "exit");
    // The popup goes before the profile is destroyed and read back, so it is not left in the scene
    // across the change of instance.
    scene_->removeAllChildren();
    EXPECT_EQ(savedGemsAndFunds(), std::make_pair(gems, funds)) << "every payment is saved as it is made";
}

TEST_F(TimeAttackPopupsTest, ALowerScoreStoresNothingAndPaysNothing) {
    std::vector<float> records(sessions_.size(), 0.0f);
    // The stored record is five points above gold, in hundredths. The new score only just passes
    // bronze, so it is lower and its tier was already won.
    records[0] = float(sessions_[0].tier1Threshold) * 100.0f + 500.0f;
    profile()->setRecurringEventRecords(records);
    profile()->setGems(4);
    TimeAttackCompletePopup* popup =
        TimeAttackCompletePopup::create(0, float(sessions_[0].tier3Threshold) + 1.0f, {50, 700}, {200, 700});
    ASSERT_NE(popup, nullptr);
    scene_->addChild(popup);
    advance(6.0f);
    // The whole list is compared, so a change to another session's record would fail as well.
    EXPECT_EQ(profile()->getRecurringEventRecords(), records);
    EXPECT_EQ(profile()->getGems(), 4);
    // With no new medal won, no trophy is added to the popup.
    EXPECT_EQ(popup->getChildByName("trophy"), nullptr);
    EXPECT_TRUE(popup->getExitButton()->isEnabled()) << "with nothing flying in, the exit shows at the first check";
}

}  // namespace
