// The tutorial step machine against a listener that writes down what it hears: every row of the step table
// (the step that follows, the running flag, the calls and their arguments, the hands), the starters, the
// rows that give a hand to one listener only, the end of the social tutorial, and the listener list when
// listeners come and go, also in the middle of a call.
#include <iterator>
#include <memory>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/services/Director.h"
#include "quests/TutorialRecorder.h"
#include "quests/TutorialSystem.h"
#include "support/RunningSceneTest.h"

namespace tutorial_test {

class TutorialStepsTest : public test_support::RunningSceneTest {
protected:
    static TutorialSystem* machine() { return TutorialSystem::getInstance(); }
};

// How a row treats the running flag: K keeps it, S sets it, C clears it.
struct StepCase {
    int step;
    int next;  // -1: the step has no move and stays
    char active;
    const char* calls;
};

// One listener at (30, 40) whose share path starts at (10, 10) and whose buttons are 40 x 20.
const StepCase kStepCases[] = {
    {1, 2, 'K', "getSharePath showSharePathHint(tap 10,10)"},
    {2, 12, 'K', "showCustomerLine(zeviz_dazod_share_reaction)"},
    {3, 4, 'K', "getDuvireAppPosition showDuvireAppHint(tap 30,40)"},
    {4, 5, 'K', "getDuvireAcceptPosition showDuvireAcceptHint(tap 30,40)"},
    {5, 6, 'K', "showDuvirePickupTimeHint"},
    {6, 7, 'K', "sendDuvireIntroToKitchen"},
    {7, 8, 'K', "openOrderDrawer"},
    {8, 9, 'K', ""},
    {9, 10, 'K', "closeOrderDrawer"},
    {10, 11, 'K', "advanceDuvireIntro"},
    {11, 0, 'K', "finishDuvireIntro"},
    {12, -1, 'K', ""},
    {13, 20, 'K', ""},
    {14, 15, 'K', "getQuestsAppPosition showQuestsAppHint(tap 30,40)"},
    {15, 16, 'K', "getQuestClaimPosition showQuestClaimHint(tap 30,40)"},
    {16, 0, 'C', "bringNextCustomer"},
    {17, 0, 'C', "dismissCastleGuest"},
    {18, 19, 'K', ""},
    {19, 0, 'C', ""},
    {20, 0, 'C', ""},
    {21, -1, 'K', ""},
    {22, -1, 'K', ""},
    {23, 24, 'K', "scrollGardenView"},
    {24, 25, 'K', "showGarlicChapterHint1(2)"},
    {25, 26, 'K', "showGarlicChapterHint2(2)"},
    {26, 33, 'K', "showGarlicSeedHint"},
    {27, 28, 'K', "scrollGardenView"},
    {28, 29, 'K', "showFirstBedHint(2)"},
    {29, 31, 'K', ""},
    {30, 42, 'K', "showBedBackHint"},
    {31, 32, 'K', "showBedSlotHint(2)"},
    {32, 33, 'K', "showGarlicSeedHint"},
    {33, 34, 'K', ""},
    {34, 35, 'K', "showNightGardenButtonHint"},
    {35, 36, 'K', ""},
    {36, 37, 'K', "showBedSlotHint(2)"},
    {37, 38, 'K', "showGarlicInfoHint(2)"},
    {38, 39, 'K', "showPlantTimerHint"},
    {39, 40, 'K', "showSpeedUpHint"},
    {40, 41, 'K', "showHarvestGarlicHint(2)"},
    {41, 30, 'K', "showHarvestPlantHint(1)"},
    {42, 43, 'K', ""},
    {43, 44, 'K', ""},
    {44, 0, 'C', ""},
    {45, 46, 'K', "showSecondBedHint(3)"},
    {46, 47, 'K', "showTomatoSeedHint"},
    {47, 48, 'K', "showPlantTomatoHint(2)"},
    {48, 49, 'K', "showHarvestTomatoHint(0)"},
    {49, 50, 'K', "showHarvestTomatoHint(1)"},
    {50, 51, 'K', "showBedBackHint"},
    {51, 52, 'K', ""},
    {52, 53, 'K', ""},
    {53, 0, 'C', ""},
    {54, 55, 'K', "showJalapenoBedHint(3)"},
    {55, 56, 'K', ""},
    {56, 57, 'K', "showBedSlotHint(1)"},
    {57, 58, 'K', "showBedSlotHint(2)"},
    {58, 59, 'K', "showJalapenoSeedHint"},
    {59, 60, 'K', "showPlantJalapenoHint(0)"},
    {60, 61, 'K', "showBedSlotHint(1)"},
    {61, 62, 'K', "showBedSlotHint(2)"},
    {62, 63, 'K', "showBedBackHint"},
    {63, 64, 'K', ""},
    {64, 65, 'K', ""},
    {65, 0, 'C', ""},
    {66, 67, 'K', "scrollGardenView"},
    {67, 68, 'K', "showSummerGardenHint1(2)"},
    {68, 69, 'K', ""},
    {69, 70, 'K', "showBedSlotHint(2)"},
    {70, 71, 'K', "showSummerGardenHint3"},
    {71, 72, 'K', "showBedSlotHint(2)"},
    {72, 73, 'K', "showSummerGardenHint4(2)"},
    {73, 74, 'K', "showSummerGardenHint5"},
    {74, 75, 'K', "showSummerGardenHint6"},
    {75, 76, 'K', "showSummerGardenHint7(2)"},
    {76, 77, 'K', "showSummerGardenHint8"},
    {77, 78, 'K', "showBedBackHint"},
    {78, 79, 'K', ""},
    {79, 80, 'K', ""},
    {80, 0, 'C', ""},
    {81, 82, 'K', "getHouseSpecialButton showHouseSpecialHint(slide x0.75)"},
    {82, 83, 'K', "getCreateRecipeButton showCreateRecipeHint(tap 20,10 x0.75)"},
    {83, 84, 'K', ""},
    {84, 0, 'C', ""},
    {85, 0, 'C', ""},
    {86, 87, 'K', "getStoriesAppPosition showStoriesAppHint(tap 30,40)"},
    {87, 0, 'C', ""},
    {88, 89, 'K', "getTimelinePosition showTimelineHint(tap 30,40)"},
    {89, 0, 'C', ""},
    {90, 91, 'K', "showSocialTutorialIntro"},
    {91, 92, 'K', "getSocialTutorialPosition2 showSocialTutorialHint2(tap 30,40)"},
    {92, 93, 'K', "getSocialTutorialPosition3 showSocialTutorialHint3(tap 30,40)"},
    {93, 94, 'K', "getSocialTutorialPosition5 showSocialTutorialHint5(tap 30,40)"},
    {94, 95, 'K', "getSocialTutorialPosition6 showSocialTutorialHint6(tap 30,40)"},
    {95, 96, 'K', "getFriendTutorialPosition7 showFriendTutorialHint7(tap 30,40)"},
    {96, 97, 'K', "getFriendTutorialPosition8 showFriendTutorialHint8(tap 30,40)"},
    {97, 98, 'K', "getSocialTutorialPosition9 showSocialTutorialHint9(tap 30,40)"},
    {98, 99, 'K', "showSocialTutorialOutro"},
    {99, 0, 'C', ""},
    {100, 101, 'K', "showTimeAttackPopupHint2"},
    {101, 102, 'K', "showTimeAttackPopupHint4"},
    {102, 0, 'C', ""},
    {103, 104, 'K', "showTimeAttackSessionHint2"},
    {104, 0, 'C', ""},
    {105, 106, 'K', "showTimeAttackLeaderboardHint1"},
    {106, 107, 'K', "showTimeAttackLeaderboardHint2"},
    {107, 0, 'C', ""},
    {108, 109, 'S', "showEggHuntHint2"},
    {109, 110, 'S', "showEggHuntHint3"},
    {110, 0, 'C', ""},
    {111, 112, 'S', "highlightCharacterButton(16)"},
    {112, 0, 'C', ""},
    {113, 114, 'K', ""},
    {114, 115, 'K', "showSocialEntryHint"},
    {115, 116, 'K', ""},
    {116, 0, 'C', ""},
    {117, 118, 'K', "getCollectionAppPosition showCollectionAppHint(tap 30,40)"},
    {118, 119, 'K', "showInvestigationHint1"},
    {119, 120, 'K', "showArenaVisitHint"},
    {120, 121, 'K', ""},
    {121, 0, 'C', ""},
    {122, 123, 'K', "getCollectionAppPosition showCollectionAppHint(tap 30,40)"},
    {123, 124, 'K', "showInvestigationHint2"},
    {124, 125, 'K', "showShopVisitHint"},
    {125, 126, 'K', ""},
    {126, 127, 'K', ""},
    {127, 0, 'C', ""},
};

TEST_F(TutorialStepsTest, EveryStepMovesOnAsTheTableSays) {
    ASSERT_EQ(std::size(kStepCases), size_t(TutorialSystem::kLastStep));
    TutorialRecorder listener(&log_);
    listener.node = engine::Node::create();
    listener.node->setContentSize(engine::Size(40, 20));

    for (const StepCase& row : kStepCases) {
        SCOPED_TRACE("step " + std::to_string(row.step));
        for (bool runningBefore : {false, true}) {
            machine()->step = row.step;
            machine()->active = runningBefore;
            const int returned = machine()->nextStep();
            const int expected = row.next < 0 ? row.step : row.next;
            EXPECT_EQ(returned, expected);
            EXPECT_EQ(machine()->step, expected);
            const bool runningAfter = row.active == 'S' ? true : row.active == 'C' ? false : runningBefore;
            EXPECT_EQ(machine()->active, runningAfter) << "running before: " << runningBefore;
            EXPECT_EQ(takeLog(), row.calls);
        }
    }
}

TEST_F(TutorialStepsTest, StepsOutsideTheTableChangeNothingButClearTheHints) {
    TutorialRecorder listener(&log_);
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    for (int step : {0, -3, 128, 500}) {
        SCOPED_TRACE(step);
        engine::Node* hint = engine::Node::create();
        parent->addChild(hint);
        machine()->addOverlayNodes({hint});
        machine()->step = step;
        machine()->active = true;
        EXPECT_EQ(machine()->nextStep(), step);
        EXPECT_TRUE(machine()->active);
        EXPECT_EQ(takeLog(), "");
        EXPECT_EQ(parent->getChildrenCount(), 0u);
        EXPECT_EQ(machine()->getOverlayNodeCount(), 0u);
    }
}

TEST_F(TutorialStepsTest, TheSocialTutorialAnnouncesItsEndAfterTheMachineStopped) {
    TutorialRecorder listener(&log_);
    std::string heard;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addCustomEventListener(TutorialSystem::kSocialTutorialFinishedEvent, [&](engine::EventCustom*) {
        heard += "step " + std::to_string(machine()->step) + (machine()->active ? " running" : " stopped") + ";";
    });
    machine()->step = 98;
    machine()->active = true;
    machine()->nextStep();
    EXPECT_EQ(heard, "");
    machine()->nextStep();
    EXPECT_EQ(heard, "step 0 stopped;");
}

// The starters, each from the middle of another sequence; a listener with a node and a position.
struct StarterCase {
    void (TutorialSystem::*start)();
    int step;
    const char* calls;
};

TEST_F(TutorialStepsTest, EachStarterTakesOverAndShowsItsFirstHint) {
    const StarterCase cases[] = {
        {&TutorialSystem::startShareTutorial, 1, "openPauseMenuShareButton showShareButtonHint(slide)"},
        {&TutorialSystem::startDuvireIntro, 3, "getTabletButton showTabletButtonHint(tap 0,0)"},
        {&TutorialSystem::startWinterEventTutorial, 13, "getWinterEventButton showWinterEventButtonHint(slide)"},
        {&TutorialSystem::startQuestClaimTutorial, 14, "getTabletButton showTabletButtonHint(tap 0,0)"},
        {&TutorialSystem::startRecipeBookTutorial, 81, "openPauseMenuRecipeBookButton showRecipeBookButtonHint(slide)"},
        {&TutorialSystem::startStoriesAppTutorial, 86, "getTabletButton showTabletButtonHint(tap 0,0)"},
        {&TutorialSystem::startCounterButtonTutorial, 113, "getCounterButtonPosition showCounterButtonHint(tap 30,40)"},
        {&TutorialSystem::startInvestigationTutorial, 117, "getTabletButton showTabletButtonHint(tap 0,0)"},
        {&TutorialSystem::startSecondInvestigationTutorial, 122, "getTabletButton showTabletButtonHint(tap 0,0)"},
        {&TutorialSystem::startVisitTargetTutorial, 126, "getVisitTargetPosition showVisitTargetHint(tap 30,40)"},
    };
    TutorialRecorder listener(&log_);
    listener.node = engine::Node::create();
    listener.node->setContentSize(engine::Size(40, 20));
    for (const StarterCase& c : cases) {
        SCOPED_TRACE(c.step);
        machine()->step = 45;
        machine()->active = false;
        (machine()->*c.start)();
        EXPECT_EQ(machine()->step, c.step);
        EXPECT_TRUE(machine()->active);
        EXPECT_EQ(takeLog(), c.calls);
    }
}

// A customer's tablet line: a sequence that can move on moves on; with none (no step, or a step with no move),
// it begins the quests lesson only while the tablet is in sight.
TEST_F(TutorialStepsTest, ATabletLineMovesALessonOnOrBeginsTheQuestsLesson) {
    struct Case {
        int step;
        bool tabletInSight;
        int after;
        bool active;
    };
    const Case cases[] = {
        {3, true, 4, false},   // the delivery app's lesson moves on
        {0, true, 14, true},   // nothing runs: the quests lesson begins at the tablet
        {12, true, 14, true},  // a step with no move is no lesson to move on
        {0, false, 0, false},  // no tablet to point at: nothing begins
    };
    TutorialRecorder listener(&log_);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        machine()->step = c.step;
        machine()->active = false;
        machine()->followTabletLine(c.tabletInSight);
        EXPECT_EQ(machine()->step, c.after);
        EXPECT_EQ(machine()->active, c.active);
        takeLog();
    }
}

TEST_F(TutorialStepsTest, AStarterWithoutATargetStillStartsButShowsNoHand) {
    TutorialRecorder listener(&log_);  // answers no node
    machine()->startShareTutorial();
    machine()->startDuvireIntro();
    EXPECT_EQ(takeLog(), "openPauseMenuShareButton getTabletButton");
    EXPECT_EQ(machine()->step, 3);
    EXPECT_TRUE(machine()->active);
}

TEST_F(TutorialStepsTest, TheFirstNodeIsAskedOnceAndEveryListenerGetsAHandSizedFromIt) {
    TutorialRecorder silent(&log_, "A");  // no button of its own
    TutorialRecorder owner(&log_, "B");
    TutorialRecorder later(&log_, "C");
    owner.node = engine::Node::create();
    owner.node->setContentSize(engine::Size(40, 20));
    later.node = engine::Node::create();

    machine()->startShareTutorial();
    EXPECT_EQ(takeLog(),
              "A.openPauseMenuShareButton B.openPauseMenuShareButton A.showShareButtonHint(slide) "
              "B.showShareButtonHint(slide) C.showShareButtonHint(slide)");
    // Half sizes 20 x 10: the hand starts at six half sizes below-left of the button's corner and slides half
    // a size towards it, raised by most of its own height so the fingertip is what points.
    engine::Node* hand = later.hints.at(0);
    const float raise = 0.8f * hand->getContentSize().height;
    EXPECT_EQ(hand->getPosition(), Vec2(-120, -60 + raise));
    scene_->addChild(hand);
    float closest = 1e9f;  // to the end point, over the delay, the fade-in and the first slide
    for (int frame = 0; frame < 200; ++frame) {
        stepFrames(1);
        closest = std::min(closest, hand->getPosition().distance(Vec2(-110, -55 + raise)));
    }
    EXPECT_LT(closest, 0.5f);

    // The house special: the full height of 20 sets the points, and the hand is smaller.
    machine()->step = 81;
    machine()->nextStep();
    EXPECT_EQ(takeLog(),
              "A.getHouseSpecialButton B.getHouseSpecialButton A.showHouseSpecialHint(slide x0.75) "
              "B.showHouseSpecialHint(slide x0.75) C.showHouseSpecialHint(slide x0.75)");
    EXPECT_EQ(later.hints.back()->getPosition(), Vec2(-50, -60 + raise));
    // The create-recipe button: a tap on its middle.
    machine()->nextStep();
    EXPECT_EQ(takeLog(),
              "A.getCreateRecipeButton B.getCreateRecipeButton A.showCreateRecipeHint(tap 20,10 x0.75) "
              "B.showCreateRecipeHint(tap 20,10 x0.75) C.showCreateRecipeHint(tap 20,10 x0.75)");
    // Nobody answers: no hand at all.
    owner.node = nullptr;
    later.node = nullptr;
    machine()->step = 82;
    machine()->nextStep();
    EXPECT_EQ(takeLog(), "A.getCreateRecipeButton B.getCreateRecipeButton C.getCreateRecipeButton");
}

TEST_F(TutorialStepsTest, FromSteps95To97OnlyTheFirstListenerWithAPositionGetsAHand) {
    TutorialRecorder elsewhere(&log_, "A");
    elsewhere.position = Vec2::ZERO;
    TutorialRecorder first(&log_, "B");
    first.position = Vec2(5, 6);
    TutorialRecorder second(&log_, "C");
    const char* hints[] = {"showFriendTutorialHint7", "showFriendTutorialHint8", "showSocialTutorialHint9"};
    machine()->step = 95;
    for (const char* hint : hints) {
        SCOPED_TRACE(hint);
        machine()->nextStep();
        std::string shown;
        for (const std::string& call : log_)
            if (call.find(".show") != std::string::npos) shown += call;
        log_.clear();
        EXPECT_EQ(shown, std::string("B.") + hint + "(tap 5,6)");
    }
    EXPECT_EQ(machine()->step, 98);
    // The rows before give every listener a hand, the default ones at the zero point.
    machine()->step = 94;
    machine()->nextStep();
    EXPECT_EQ(takeLog(),
              "A.getSocialTutorialPosition6 A.showSocialTutorialHint6(tap 0,0) B.getSocialTutorialPosition6 "
              "B.showSocialTutorialHint6(tap 5,6) C.getSocialTutorialPosition6 C.showSocialTutorialHint6(tap 30,40)");
}

TEST_F(TutorialStepsTest, ListenersHearCallsOldestFirstWhileTheyLive) {
    auto a = std::make_unique<TutorialRecorder>(&log_, "A");
    auto b = std::make_unique<TutorialRecorder>(&log_, "B");
    auto c = std::make_unique<TutorialRecorder>(&log_, "C");
    machine()->step = 27;
    machine()->nextStep();
    EXPECT_EQ(takeLog(), "A.scrollGardenView B.scrollGardenView C.scrollGardenView");
    b.reset();
    auto d = std::make_unique<TutorialRecorder>(&log_, "D");
    machine()->step = 27;
    machine()->nextStep();
    EXPECT_EQ(takeLog(), "A.scrollGardenView C.scrollGardenView D.scrollGardenView");
    EXPECT_EQ(TutorialSystem::TutorialListener::getListeners(),
              (std::vector<TutorialSystem::TutorialListener*>{a.get(), c.get(), d.get()}));
}

// A listener that, when it hears the garden scroll, destroys a listener (possibly itself) or makes a new one.
class MeddlingListener : public TutorialRecorder {
public:
    using TutorialRecorder::TutorialRecorder;
    std::function<void()> onScroll;
    void scrollGardenView() override {
        TutorialRecorder::scrollGardenView();
        if (!onScroll) return;
        const std::function<void()> action = onScroll;  // it may destroy this listener
        action();
    }
};

TEST_F(TutorialStepsTest, AListenerDestroyedDuringACallIsSkippedAndTheOthersStillHearIt) {
    struct Case {
        const char* name;
        int victim;  // index destroyed by the first listener's call
        const char* calls;
    };
    const Case cases[] = {
        {"a later one", 2, "A.scrollGardenView B.scrollGardenView D.scrollGardenView"},
        {"itself", 0, "A.scrollGardenView B.scrollGardenView C.scrollGardenView D.scrollGardenView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<TutorialRecorder>> listeners;
        auto* first = new MeddlingListener(&log_, "A");
        listeners.emplace_back(first);
        listeners.push_back(std::make_unique<TutorialRecorder>(&log_, "B"));
        listeners.push_back(std::make_unique<TutorialRecorder>(&log_, "C"));
        listeners.push_back(std::make_unique<TutorialRecorder>(&log_, "D"));
        first->onScroll = [&listeners, &c] { listeners[c.victim].reset(); };
        machine()->step = 66;
        EXPECT_EQ(machine()->nextStep(), 67);
        EXPECT_EQ(takeLog(), c.calls);
        EXPECT_EQ(TutorialSystem::TutorialListener::getListeners().size(), 3u);
    }
    // One made during a call hears the next call, not this one.
    std::unique_ptr<TutorialRecorder> born;
    MeddlingListener maker(&log_, "M");
    maker.onScroll = [&] {
        if (!born) born = std::make_unique<TutorialRecorder>(&log_, "N");
    };
    machine()->step = 66;
    machine()->nextStep();
    EXPECT_EQ(takeLog(), "M.scrollGardenView");
    machine()->step = 66;
    machine()->nextStep();
    EXPECT_EQ(takeLog(), "M.scrollGardenView N.scrollGardenView");
}

TEST_F(TutorialStepsTest, ClearingTheHintsTakesThemOffTheScreenAndLetsThemGo) {
    engine::RefPtr<engine::Node> parent(engine::Node::create());
    engine::RefPtr<engine::Node> hand(engine::Node::create());
    engine::RefPtr<engine::Node> banner(engine::Node::create());
    parent->addChild(hand.get());
    parent->addChild(banner.get());
    stepFrames(1);  // the made nodes leave the autorelease pool
    machine()->addOverlayNodes({hand.get(), nullptr, banner.get()});
    EXPECT_EQ(machine()->getOverlayNodeCount(), 2u);
    EXPECT_EQ(hand->getReferenceCount(), 3u);  // this test, the parent, the list

    machine()->clearOverlayNodes();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(machine()->getOverlayNodeCount(), 0u);
    EXPECT_EQ(hand->getReferenceCount(), 1u);
    EXPECT_EQ(banner->getReferenceCount(), 1u);

    // A hint whose parent went already is still let go; the next step clears what was listed.
    machine()->addOverlayNodes({hand.get()});
    machine()->step = 5;
    machine()->nextStep();
    EXPECT_EQ(machine()->getOverlayNodeCount(), 0u);
    EXPECT_EQ(hand->getReferenceCount(), 1u);
}

}  // namespace tutorial_test
