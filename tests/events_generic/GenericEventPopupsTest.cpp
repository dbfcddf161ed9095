// The two event popups and the information page: the short popup's meter, collecting a tier and a final prize,
// a stale final flag, "Claim All"; the long popup's fill, where its track scrolls, the box overlays, buying the
// next reward (and being short of gems), "Claim All" never buying, the title notice and the Easter record; the
// rows of the generic event's page; and reward flights.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/ArtLibrary.h"
#include "engine/services/Director.h"
#include "engine/ui/ScrollView.h"
#include "events/EventInfoPopup.h"
#include "events/GenericEvent2Popup.h"
#include "events/GenericEventPopup.h"
#include "events/GenericEventPopupParts.h"
#include "events_generic/GenericEventFixture.h"
#include "game/AchievementSystem.h"
#include "game/art/SheetHolds.h"
#include "support/CapturedLog.h"
#include "support/CaptionedButton.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"
#include "core/LocalizedFormat.h"

namespace events_generic_test {
namespace {

// Builds a bare task for the pure layout functions, which are compared by threshold alone, so each
// step gets the same reward. The number matters only to shownNumber, which treats some tasks
// differently.
GenericEventTask taskWith(std::vector<int32_t> thresholds, int32_t finalThreshold = 0, int32_t number = 3) {
    GenericEventTask task;
    task.taskNumber = number;
    for (int32_t threshold : thresholds) task.steps.push_back(EventReward{threshold, "FUNDS", 100});
    task.finalThreshold = finalThreshold;
    return task;
}

// Opens the real popups in the fixture's scene. The returned pointers are not owned by the test:
// the scene keeps the popup until removeFromParent, after which a test must not use the pointer
// unless it holds a reference. Profile values are normally seeded before opening, since a popup
// sets itself up from them.
class EventPopups : public GenericEventTest {
protected:
    // Counts the "GENERIC_EVENT_CHECK" announcements.
    void countChecks() {
        // The listener captures the fixture, so it must not outlive it; TearDown removes it.
        listener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "GENERIC_EVENT_CHECK", [this](engine::EventCustom*) { ++checks; });
    }
    void TearDown() override {
        // Only tests that called countChecks have a listener. It goes before the base class takes
        // the rest of the fixture down.
        if (listener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
        GenericEventTest::TearDown();
    }
    GenericEventPopup* openShort() {
        GenericEventPopup* popup = GenericEventPopup::create(1200, 740, 1000, 740, true);
        scene_->addChild(popup);
        // One short step lets the scene run with the new popup before the test looks at it.
        step(0.1f);
        return popup;
    }
    GenericEvent2Popup* openLong() {
        GenericEvent2Popup* popup = GenericEvent2Popup::create(1200, 740, 1000, 740, 0, 0);
        scene_->addChild(popup);
        step(0.1f);
        return popup;
    }
    int checks = 0;
    engine::EventListenerCustom* listener_ = nullptr;
};

// Opened over a scene that has not loaded the night shop's sheet, where "Claim All"'s grey board lives, the
// popups load it: its frames are not drawn from their recipe ahead of the sheet.
TEST_F(EventPopups, BothPopupsHoldTheSheetOfTheirClaimAllButton) {
    // The sheet must start out unloaded, otherwise the later check would pass without the popups
    // having done anything.
    ASSERT_FALSE(SheetHolds::getInstance()->isLoaded(generic_event_parts::kClaimAllSheet));
    test_support::CapturedLog log;
    log.start();
    // Both popups are open together, so the sheet has two users and may be given back only after
    // the second has gone.
    GenericEventPopup* shortPopup = openShort();
    GenericEvent2Popup* longPopup = openLong();
    EXPECT_TRUE(SheetHolds::getInstance()->isLoaded(generic_event_parts::kClaimAllSheet));
    EXPECT_FALSE(log.contains(std::string("used before its sheet ") + generic_event_parts::kClaimAllSheet));
    log.stop();
    shortPopup->removeFromParent();
    longPopup->removeFromParent();
    // The step lets the removed popups go before the hold is checked.
    step(0.1f);
    EXPECT_FALSE(SheetHolds::getInstance()->isLoaded(generic_event_parts::kClaimAllSheet)) << "given back";
}

// The five tiers take an equal width whatever their thresholds are, and the end button's width
// stands for the way from the last tier to the prize: 5 * 72 + 110 = 470.
TEST_F(EventPopups, TheShortMeterFillsStepByStepAndThenTowardsTheFinalPrize) {
    // Arrows 80 wide (a step of 72), the end button 110: the track is 470 long.
    const GenericEventTask task = taskWith({10, 25, 45, 70, 100}, 130);
    struct Case {
        int32_t value;
        float filled;  // points along the track
    };
    // 35 lies halfway between 25 and 45, in the third step, so 2.5 * 72 = 180. 115 is halfway from
    // 100 to the prize at 130: 360 + 55 = 415. Values past the prize stay at the full 470.
    const Case cases[] = {{0, 0.0f},     {5, 36.0f},    {10, 72.0f},   {35, 180.0f},
                          {100, 360.0f}, {115, 415.0f}, {130, 470.0f}, {500, 470.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(GenericEventPopup::meterFraction(task, c.value, 80.0f, 110.0f) * 470.0f, c.filled, 0.01f)
            << c.value;
    // A task counted in hundredths shows whole units; its rules keep the stored numbers.
    EXPECT_EQ(GenericEventProgress::shownNumber(taskWith({}, 0, 14), 250), 2);
    // Task 14 above shows 2 for 250, the rest of the division being dropped; task 7 is not counted
    // in hundredths and shows its stored number.
    EXPECT_EQ(GenericEventProgress::shownNumber(taskWith({}, 0, 7), 250), 250);
}

TEST_F(EventPopups, TheLongFillRunsWholeStepsThenThePartOfTheNextAndPassesBoxAndLockPerGroup) {
    // Steps of 10 between rewards, 12 into a group, a box frame of 30 and a lock of 4 per group passed.
    const GenericEventTask task = taskWith({2, 4, 6, 8, 10, 12, 14, 16, 18, 20});
    struct Case {
        int32_t p;
        float length;
    };
    // For 3: 12 for the first reward plus half of 10 is 17. For 10: 12 + 4 * 10 = 52, plus 30 + 4
    // for the box and lock, is 86. For 11, half of the next group's 12 is added, giving 92. An
    // empty lane still shows 2, and the last threshold fills the whole 500.
    const Case cases[] = {{0, 2.0f},   {1, 8.0f},   {2, 12.0f},  {3, 17.0f},   {9, 47.0f},
                          {10, 86.0f}, {11, 92.0f}, {12, 98.0f}, {19, 133.0f}, {20, 500.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(GenericEvent2Popup::fillLength(task, c.p, 10.0f, 12.0f, 30.0f, 4.0f, 500.0f), c.length, 0.01f)
            << c.p;
}

// The number of copies is the amount, capped at ten, and nothing flies for zero.
TEST_F(EventPopups, ARewardFliesAtMostTenCopiesEachLaterThanTheOneBefore) {
    struct Case {
        int32_t amount;
        int copies;
    };
    for (const Case& c : {Case{25, 10}, Case{10, 10}, Case{3, 3}, Case{1, 1}, Case{0, 0}})
        EXPECT_EQ(generic_event_parts::flyingCopies(c.amount), c.copies) << c.amount;
    // Copy 0 takes three units of t, so t can be had from it without knowing the speed. The tenth
    // copy, index 9, arrives 1.35 t later, on average 0.15 t per copy.
    const float t = generic_event_parts::flightSeconds(200.0f, 0) / 3.0f;
    EXPECT_NEAR(generic_event_parts::flightSeconds(200.0f, 9) - generic_event_parts::flightSeconds(200.0f, 0),
                1.35f * t, 0.001f);
}

TEST_F(EventPopups, ATierAnnouncesItselfAndAFinalPrizeDoesNotAndBothAreSaved) {
    switchOn("ST_PATRICKS_23");
    seed(7, 6, 0, 5);  // days: every reward and the prize reached
    profile->save();
    countChecks();
    GenericEventPopup* popup = openShort();
    // Drops the sounds of opening, so the later check hears only the two claims.
    takeSounds();

    // The first two arguments are lane and tier, both from 0: the days' first reward.
    EXPECT_TRUE(popup->claimTierReward(0, 0, true));
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(popup->claimTierReward(0, 0, true)) << "collected already";
    // The prize can be claimed while tiers 1 to 4 are still open; it needs only its own threshold
    // of 6.
    EXPECT_TRUE(popup->claimFinalReward(0, true));
    EXPECT_EQ(checks, 1) << "the final prize does not announce itself";
    EXPECT_NE(takeSounds().find("Audio/Buying upgrades"), std::string::npos);
    EXPECT_TRUE(findNamed(popup, "finalCheck")->isVisible());
    EXPECT_FALSE(findNamed(popup, "finalBadge")->isVisible());

    popup->removeFromParent();
    step(0.1f);
    reloadProfile();
    // Read after the reload, so these are the saved flags: index 0 is the first tier and index 5
    // the final prize.
    const std::vector<bool> flags = profile->getGenericEventCollected(7, 5);
    EXPECT_TRUE(flags[0]);
    EXPECT_TRUE(flags[5]);
    EXPECT_EQ(profile->getAdTickets(), 0) << "the second reward, an ad ticket in the table, pays gems";
}

// A prize flag without the progress for it would block the prize for good, so opening the popup
// drops it when the threshold is not reached: here 3 days against 6.
TEST_F(EventPopups, AStaleFinalFlagIsClearedOnOpeningAndThePrizeCanBeCollectedOnceReached) {
    switchOn("ST_PATRICKS_23");
    seed(7, 3, 0, 5);
    std::vector<bool> flags(6, false);
    flags[5] = true;
    profile->setGenericEventCollected(7, 5, flags);
    GenericEventPopup* popup = openShort();
    EXPECT_FALSE(profile->getGenericEventCollected(7, 5)[5]);
    EXPECT_FALSE(popup->claimFinalReward(0, false)) << "not reached";
    // The progress changes while the popup is open, and the next claim must go by the profile's
    // present value, not by the one it was opened with.
    profile->setGenericEventTaskProgress(7, 6);
    EXPECT_TRUE(popup->claimFinalReward(0, false));
}

// The two waiting rewards lie in different rows and are of different kinds, a tier and a prize, so
// one tap has to cover both.
TEST_F(EventPopups, ClaimAllCollectsAcrossRowsWithOneSoundAndGreysItsButton) {
    switchOn("ST_PATRICKS_23");
    seed(7, 1, 0, 5);    // days: the first reward waits
    seed(0, 130, 5, 5);  // pizzas: only the prize waits
    GenericEventPopup* popup = openShort();
    auto* claimAll = dynamic_cast<AdvButton*>(findNamed(popup, "claimAllButton"));
    ASSERT_NE(claimAll, nullptr);
    EXPECT_TRUE(claimAll->isBright());
    takeSounds();
    input().tapNode(claimAll);
    step(0.1f);
    const std::string sounds = takeSounds();
    // The first and the last place of the sound are the same only if it occurs at most once. Both
    // searches also agree when it is absent, which the next check rules out.
    EXPECT_EQ(sounds.find("Audio/Buying upgrades"), sounds.rfind("Audio/Buying upgrades")) << sounds;
    EXPECT_NE(sounds.find("Audio/Buying upgrades"), std::string::npos) << sounds;
    EXPECT_TRUE(profile->getGenericEventCollected(7, 5)[0]);
    EXPECT_TRUE(profile->getGenericEventCollected(0, 5)[5]);
    EXPECT_FALSE(claimAll->isBright());
}

// Beside each track the task's icon and caption stand as one block on the lane they name: its middle is level with
// the lane's first milestone, so no block sits half in the lane below.
TEST_F(EventPopups, EachTasksIconAndCaptionStandOnTheirOwnLane) {
    switchOn("ST_PATRICKS_23");
    seed(7, 1, 0, 5);
    GenericEventPopup* popup = openShort();
    // Without this check the loop below would end at once and pass if no row had its name.
    ASSERT_NE(findNamed(popup, "taskRow0"), nullptr);
    // Rows are numbered without gaps, so the first name not found ends the loop.
    for (int lane = 0; engine::Node* row = findNamed(popup, "taskRow" + std::to_string(lane)); ++lane) {
        SCOPED_TRACE(lane);
        engine::Node* icon = findNamed(row, "taskIcon");
        engine::Node* caption = findNamed(row, "taskCaption");
        engine::Node* first = findNamed(row, "tier0");
        ASSERT_TRUE(icon && caption && first);
        // The milestone and the icon may hang under different parents, so each position is turned
        // into world space through its own parent before they are compared.
        const float laneY = first->getParent()->convertToWorldSpace(first->getPosition()).y;
        const engine::Rect iconBox = icon->getBoundingBox();
        const float iconY = row->convertToWorldSpace(icon->getPosition()).y;
        const float captionY = row->convertToWorldSpace(caption->getPosition()).y;
        EXPECT_GT(iconY, laneY) << "the icon stands above the lane's middle, its caption below";
        EXPECT_LT(captionY, laneY);
        EXPECT_LT(iconY - laneY, iconBox.size.height) << "the icon is not lifted off its lane";
    }
}

// The tier to show is the lowest unreached index over the lanes: pizzas give 7, eggs and happy
// guests 2, so 2 wins. The collected flags are all clear here and play no part, since only
// reaching counts.
TEST_F(EventPopups, TheTrackScrollsToTheLowestTierALaneLacksOrStaysWhenEverythingIsReached) {
    switchOn("EASTER_23");
    seed(0, 75, 0, 10);  // pizzas past the seventh reward
    seed(19, 2, 0, 10);  // eggs and happy guests below their third
    seed(17, 6, 0, 10);
    GenericEvent2Popup* popup = openLong();
    EXPECT_EQ(popup->nextTierToShow(), 2);
    // Gives the scroll time to finish before its position is measured.
    step(2.0f);
    // The second lane's third reward stands at 0.3 of the track's visible width.
    engine::ui::ScrollView* track = popup->getTrack();
    // tierX counts from the start of the inner container, whose own x turns negative as the track
    // scrolls, so the sum is the place within the visible width.
    EXPECT_NEAR(popup->tierX(2) + track->getInnerContainerPosition().x, 0.3f * track->getContentSize().width, 0.5f);
    EXPECT_FLOAT_EQ(popup->scrollShareFor(0), 0.0f) << "the first reward cannot come that far: the track stays";
    EXPECT_FLOAT_EQ(popup->scrollShareFor(9), 1.0f) << "the last one: the track's end";
    popup->removeFromParent();
    seed(0, 200, 0, 10);
    seed(19, 20, 0, 10);
    seed(17, 60, 0, 10);
    // With every threshold reached there is no tier left to scroll to, and -1 says so.
    EXPECT_EQ(openLong()->nextTierToShow(), -1);
}

// Reaching is enough to open a lane's part of the overlay: no reward is marked collected. With 40
// pizzas alone one lane is through and the shine stays; with 5 eggs and 20 happy guests as well,
// all three are.
TEST_F(EventPopups, ABoxOpensItsOverlayLaneByLaneAndLosesItsShineWhenAllThreeAreThrough) {
    switchOn("EASTER_23");
    struct Case {
        int32_t pizzas, eggs, happy;
        int open;
    };
    for (const Case& c : {Case{40, 0, 0, 1}, Case{40, 5, 20, 3}}) {
        seed(0, c.pizzas, 0, 10);
        seed(19, c.eggs, 0, 10);
        seed(17, c.happy, 0, 10);
        GenericEvent2Popup* popup = openLong();
        EXPECT_EQ(popup->getProgress()->boxLanesOpen(0), c.open);
        engine::Node* box = findNamed(popup, "box0");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getChildByName("shine")->isVisible(), c.open < 3) << c.open;
        // The old popup has to leave before the next round opens one with the new progress.
        popup->removeFromParent();
        step(0.1f);
    }
}

TEST_F(EventPopups, TheNextRewardIsBoughtThroughTheDialogAndTooFewGemsOnlyTellsSo) {
    switchOn("EASTER_23");
    seed(19, 1, 1, 10);
    profile->setGems(7);
    GenericEvent2Popup* popup = openLong();
    // False means that nothing was collected by this call. It only opens the dialog, and the
    // purchase happens when its button is pressed.
    EXPECT_FALSE(popup->claimTierReward(1, 1, true, true)) << "the dialog decides";
    // The reference keeps the node alive after the dialog closes, so its parent and reference
    // count can still be read.
    engine::RefPtr<engine::Node> dialog(findNamed(popup, "purchaseDialog"));
    ASSERT_NE(dialog.get(), nullptr);
    AdvButton* buy = test_support::buttonCaptioned(dialog, "5 [gem]");
    ASSERT_NE(buy, nullptr);
    buy->performClick();
    // The dialog needs a moment to close before it leaves its parent.
    step(0.5f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(dialog->getReferenceCount(), 1u) << "the closed dialog is let go: only the test still holds it";
    // Unlike the rules' own tests, the popup credits the real profile: 7 - 5 + 1 = 3.
    EXPECT_EQ(profile->getGems(), 2 + 1) << "five paid, the reward's gem credited";
    EXPECT_EQ(profile->getGenericEventTaskProgress(19), 2);
    EXPECT_TRUE(profile->getGenericEventCollected(19, 10)[1]);

    // Two gems left for the third reward: a notice, nothing changes, the dialog stays.
    profile->setGems(2);
    popup->claimTierReward(1, 2, true, true);
    engine::Node* second = findNamed(popup, "purchaseDialog");
    ASSERT_NE(second, nullptr);
    // The button is there even with too few gems; the price is checked on the press, and a refusal
    // leaves the dialog open.
    test_support::buttonCaptioned(second, "5 [gem]")->performClick();
    step(0.1f);
    EXPECT_NE(FloatingTextLayer::getShared(), nullptr);
    EXPECT_EQ(profile->getGems(), 2);
    EXPECT_EQ(profile->getGenericEventTaskProgress(19), 2);
    EXPECT_NE(findNamed(popup, "purchaseDialog"), nullptr);
}

TEST_F(EventPopups, ClaimAllNeverOpensThePurchaseDialog) {
    switchOn("EASTER_23");
    seed(0, 5, 0, 10);
    seed(19, 0, 0, 10);
    seed(17, 0, 0, 10);
    // Thirty gems would pay for six tiers, and two lanes have an unreached next tier, so only the
    // rule itself keeps "Claim All" from buying.
    profile->setGems(30);
    GenericEvent2Popup* popup = openLong();
    popup->claimAll();
    step(0.1f);
    EXPECT_EQ(findNamed(popup, "purchaseDialog"), nullptr);
    EXPECT_TRUE(profile->getGenericEventCollected(0, 10)[0]);
    EXPECT_EQ(profile->getGems(), 30);
}

TEST_F(EventPopups, TheTitleNoticeOffersNoPurchaseShowsItsCloseButtonWhenDoneAndEndsTheEvent) {
    switchOn("EASTER_23");
    seed(0, 5, 0, 10);  // one reward to collect
    seed(19, 0, 0, 10);
    seed(17, 0, 0, 10);
    bool closed = false;
    GenericEvent2Popup* popup = GenericEvent2Popup::create(0, 0, 0, 0, 0, 0);
    // The title mode is set before the popup joins the scene. The callback refers to the local
    // flag, so the popup must be gone before the test ends.
    popup->useTitleMode([&] { closed = true; });
    scene_->addChild(popup);
    step(0.1f);
    EXPECT_FALSE(popup->getCloseButton()->isVisible());
    // The same kind of call opens the purchase dialog in the normal popup; in title mode an
    // unreached tier gives neither a reward nor an offer.
    EXPECT_FALSE(popup->claimTierReward(1, 0, true, true));
    EXPECT_EQ(findNamed(popup, "purchaseDialog"), nullptr);
    // The button is looked up inside its lane because the other lanes have a "tier0" too.
    auto* first = dynamic_cast<AdvButton*>(findNamed(popup, "lane0")->getChildByName("tier0"));
    ASSERT_NE(first, nullptr);
    first->performClick();
    EXPECT_TRUE(profile->getGenericEventCollected(0, 10)[0]);
    EXPECT_TRUE(popup->getCloseButton()->isVisible()) << "nothing left: the close button fades in";
    popup->removeFromParent();
    // The closing callback and the finished flag are checked only after the removal has had a step
    // to run.
    step(0.1f);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(profile->getBool("generic_ev_finished", false));
}

TEST_F(EventPopups, CollectingTheLastEasterRewardRecordsTheEventOnce) {
    switchOn("EASTER_23");
    // 500 is beyond the last threshold of all three tasks, and all their rewards start as
    // collected.
    for (int32_t task : {0, 19, 17}) seed(task, 500, 10, 10);
    // Eleven flags, ten tiers and the final one, with only the first left open, so a single claim
    // completes the event.
    std::vector<bool> almost(11, true);
    almost[0] = false;
    profile->setGenericEventCollected(0, 10, almost);
    GenericEvent2Popup* popup = openLong();
    // The counter belongs to a shared system and need not start at zero, so the test compares with
    // the value from before the claim.
    const int32_t before = AchievementSystem::getInstance()->getVariableValue("easter23_event_completed");
    EXPECT_TRUE(popup->claimTierReward(0, 0, false, false));
    EXPECT_TRUE(profile->getBool("easter_all_items_claimed", false));
    EXPECT_EQ(AchievementSystem::getInstance()->getVariableValue("easter23_event_completed"), before + 1);
    // With nothing left to collect, another "Claim All" must not count the event a second time.
    popup->claimAll();
    EXPECT_EQ(AchievementSystem::getInstance()->getVariableValue("easter23_event_completed"), before + 1);
}

TEST_F(EventPopups, TheGenericEventPageExplainsTheScheduleAndEachActiveTask) {
    profile->setDay(3);
    // The window runs from the start of 6/15 to the start of 6/16. That is one day, and its last
    // day is again 6/15, as the schedule text expects.
    switchOn("ST_PATRICKS_23", "6/15", "6/16");
    EventInfoPopup* page = EventInfoPopup::create(engine::Size(800, 500));
    page->showGenericEventPage();
    std::vector<std::string> texts;
    // Rows may be of other kinds; only the labels are taken, in page order.
    for (engine::Node* row : page->getRows())
        if (auto* label = dynamic_cast<AdvLabel*>(row)) texts.push_back(label->getString());
    const CSVManager* lines = CSVManager::getInstance();
    auto line = [&](const std::string& key) { return lines->getPopupLine(key); };
    const std::vector<std::string> expected = {
        line("generic_event_quest_info_popup_header_event_schedule"),
        formatLocalized(line("generic_event_quest_info_popup_body_event_schedule"), 1, "6/15", "6/15",
                        lines->getMiscLine("stpatricks_event_title")),
        line("generic_event_quest_info_popup_header_event_quest"),
        line("generic_event_quest_info_popup_body_event_quest"),
        line("generic_event_quest_info_popup_header_days"),
        line("generic_event_quest_info_popup_body_days"),
        line("generic_event_quest_info_popup_header_boosters"),
        line("generic_event_quest_info_popup_body_boosters"),
        line("generic_event_quest_info_popup_header_pizzas"),
        line("generic_event_quest_info_popup_body_pizzas"),
    };
    EXPECT_EQ(texts, expected);
    // A key without a text could leave both sides empty and still equal, so each text is checked
    // for content as well.
    for (const std::string& text : texts) EXPECT_FALSE(text.empty());
    EXPECT_EQ(page->getTitleLabel()->getString(), line("stpatricks_event_title"));
    // Rows stack from the top of the page, touching.
    const auto& rows = page->getRows();
    // A row's position is its centre, so half its height down is its lower edge, which must meet
    // the next row's upper edge.
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_NEAR(rows[i - 1]->getPositionY() - rows[i - 1]->getContentSize().height * 0.5f,
                    rows[i]->getPositionY() + rows[i]->getContentSize().height * 0.5f, 0.01f);
}

TEST_F(EventPopups, TheEasterPageTellsTheTrackAndTheBoxes) {
    switchOn("EASTER_23");
    EventInfoPopup* page = EventInfoPopup::create(engine::Size(800, 500));
    page->showGenericEventPage();
    std::vector<std::string> texts;
    for (engine::Node* row : page->getRows())
        if (auto* label = dynamic_cast<AdvLabel*>(row)) texts.push_back(label->getString());
    const CSVManager* lines = CSVManager::getInstance();
    // The fixed index 4 and back() below need enough rows, so a short page ends the test here.
    ASSERT_GE(texts.size(), 7u);
    EXPECT_EQ(texts[0], lines->getPopupLine("easter_event_info_title1"));
    EXPECT_EQ(texts[4], lines->getPopupLine("easter_event_info_title2"));
    EXPECT_EQ(texts.back(), lines->getPopupLine("generic_event_quest_info_popup_body_happy"));
}

// Every event's counter button has its own picture (a missing one showed the named placeholder in the column).
TEST_F(EventPopups, EveryEventButtonIconHasAPicture) {
    // The list comes from the event table, so a newly added event is checked without changing this
    // test.
    for (const GenericEventInfo& event : CSVManager::getInstance()->getGenericEvents())
        EXPECT_NE(engine::ArtLibrary::getInstance()->findFrame("ui/" + event.buttonIcon), nullptr) << event.buttonIcon;
}

TEST_F(EventPopups, EveryEventPageHasItsTitleAndNoEmptyRow) {
    switchOn("EASTER_23");
    struct Case {
        const char* name;
        // A pointer to the member function that fills the page, so one loop can run all the pages.
        void (EventInfoPopup::*show)();
        const char* titleKey;
        size_t rows;
    };
    // The row numbers count every row of the page, not just the labels, so adding or removing a
    // row means changing its number here.
    const Case cases[] = {
        {"time attack", &EventInfoPopup::showTimeAttackPage, "time_attack_popup_title", 24},
        {"summer", &EventInfoPopup::showSummerPage, "summer_generic_event_popup_title", 13},
        {"three-day", &EventInfoPopup::showThreeDayPage, "3day_event_title", 19},
        {"Halloween", &EventInfoPopup::showHalloweenPage, "halloween_event_info_title", 15},
        {"egg hunt", &EventInfoPopup::showEggHuntPage, "easter_egg_hunt_info_title1", 5},
    };
    for (const Case& c : cases) {
        // Each page is built on a fresh popup, so the row count belongs to that page alone.
        EventInfoPopup* page = EventInfoPopup::create(engine::Size(800, 500));
        (page->*c.show)();
        EXPECT_EQ(page->getTitleLabel()->getString(), CSVManager::getInstance()->getPopupLine(c.titleKey)) << c.name;
        EXPECT_EQ(page->getRows().size(), c.rows) << c.name;
        for (engine::Node* row : page->getRows())
            if (auto* label = dynamic_cast<AdvLabel*>(row)) {
                EXPECT_FALSE(label->getString().empty()) << c.name;
            }
    }
    // The pass page is a picture page: no rows, the window hidden.
    EventInfoPopup* pass = EventInfoPopup::create(engine::Size(800, 500));
    pass->showZuzuzPassPage();
    EXPECT_TRUE(pass->getRows().empty());
    EXPECT_FALSE(pass->getWindow()->isVisible());
}

}  // namespace
}  // namespace events_generic_test
