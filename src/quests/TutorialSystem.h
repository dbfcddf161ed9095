#pragma once
// The tutorial step machine: the number of the tutorial step the player is on, and whether a tutorial runs
// (both kept by its scene-free half, game/TutorialProgress, where the rules read the step). One instance, made
// on first use and kept until exit; nothing of it is saved, so a restart begins with no tutorial running.
//
// Everything visible is done by the scenes, layers and figures that derive from TutorialListener: each
// listener joins a process-wide list when it is made and leaves it when it is destroyed, and the machine tells
// the listeners, oldest first, what a step needs. Scenes read and write `step` and `active` directly: some start
// a sequence by setting both themselves, all of them compare `step` with the step they wait for and call
// nextStep() when the player has done what it asked. The starters begin the sequences that need a first hint
// from the machine. A hint is a hand (TutorialHints.h) the machine builds and passes to the listener's show
// operation; the listener adds it to its scene and hands what it made to addOverlayNodes, so that the next
// step takes it away again.
#include <string>
#include <vector>

#include "core/SelfRegistering.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Singleton.h"
#include "engine/scene/Node.h"
#include "game/TutorialProgress.h"

class TutorialSystem : public engine::Singleton<TutorialSystem>, public TutorialProgress {
public:
    class TutorialListener;

    // Steps of the refusal tutorial: the character's second answer page, then its refuse button.
    static constexpr int kRefuseSwapStep = 111;
    static constexpr int kRefuseButtonStep = 112;
    // The tag of the refuse answer button.
    static constexpr int kRefuseButtonTag = 16;
    // The highest step; 0 means no step.
    static constexpr int kLastStep = 127;
    // Dispatched when the social tutorial ends, after the step went back to 0.
    static constexpr const char* kSocialTutorialFinishedEvent = "RIZEVAD_TUTORIAL_FINISHED";
    // The line the customer says at the end of the share tutorial.
    static constexpr const char* kShareReactionLine = "zeviz_dazod_share_reaction";

    // Clears the hints of the step that ends, performs its transition (the new step, the listeners' calls,
    // `active` set or cleared) and returns the step now on. A step outside 1 to 127, and the steps that have
    // no transition (12, 21, 22), change nothing.
    int nextStep();

    // The starters: each sets `active`, sets its first step and shows the first hint. A starter replaces
    // whatever sequence was running.
    void startShareTutorial();                // 1: the share button of the pause menu
    void startDuvireIntro();                  // 3: the tablet button, for the delivery app
    void startWinterEventTutorial();          // 13: the winter event button on the counter
    void startQuestClaimTutorial();           // 14: the tablet button, for the quests app
    void startRecipeBookTutorial();           // 81: the recipe-book button of the pause menu
    void startStoriesAppTutorial();           // 86: the tablet button, for the stories app
    void startCounterButtonTutorial();        // 113: a button of the counter
    void startInvestigationTutorial();        // 117: the tablet button, for the collection app
    void startSecondInvestigationTutorial();  // 122: the tablet button, for the collection app again
    void startVisitTargetTutorial();          // 126: a target in a chapter-5 visit scene

    // A customer's line that sends the player to the tablet: a running sequence moves on (nextStep()); with
    // none to move on, it begins the quests lesson, but only while the tablet stands in sight to point at.
    void followTabletLine(bool tabletInSight);

    // Keeps the hint nodes of the current step (retained while listed).
    void addOverlayNodes(const std::vector<engine::Node*>& nodes);
    // Takes every listed node out of its parent, releases it and empties the list. Scenes call it when they
    // leave or cancel a tutorial; nextStep() calls it first.
    void clearOverlayNodes();
    size_t getOverlayNodeCount() const { return overlayNodes_.size(); }

private:
    friend class engine::Singleton<TutorialSystem>;
    TutorialSystem() = default;

    // The transition of the current step (TutorialSteps.cpp); false when the step has none.
    bool performTransition();

    std::vector<engine::RefPtr<engine::Node>> overlayNodes_;
};

// What the machine asks of a scene, layer or figure that takes part in tutorials. Every operation has an
// empty default: one that returns a node returns none, a list of points an empty list, a position the zero
// point, so an implementer overrides only the ones it serves. A `hint` is a hand the machine built for the
// listener (or a hand at the zero point, for a listener that keeps the default position); nothing owns it
// until the listener adds it to its scene. The steps named with each group are the transitions that call it.
//
// A listener joins the machine's list when it is constructed and leaves it when it is destroyed; the list runs
// oldest first. A listener destroyed while the machine walks the list is passed over, and the others still
// hear the call.
class TutorialSystem::TutorialListener
    : public SelfRegistering<TutorialSystem::TutorialListener, RegistrationOrder::OldestFirst> {
public:
    using Hint = engine::Node*;

    TutorialListener() = default;
    ~TutorialListener() override = default;
    TutorialListener(const TutorialListener&) = delete;
    TutorialListener& operator=(const TutorialListener&) = delete;

    // The listeners alive now, oldest first.
    static std::vector<TutorialListener*> getListeners() { return registered(); }

    // --- sharing (steps 1, 2) -------------------------------------------------------------------
    virtual void showShareButtonHint(Hint /*hint*/) {}
    // Counter scenes push the pause menu and return its share button.
    virtual engine::Node* openPauseMenuShareButton() { return nullptr; }
    virtual void showSharePathHint(Hint /*hint*/) {}
    virtual engine::Node* getShareTarget() { return nullptr; }
    // The points the share hand taps in turn.
    virtual std::vector<engine::Vec2> getSharePath() { return {}; }
    // The customer at the counter says this line.
    virtual void showCustomerLine(const std::string& /*lineId*/) {}

    // --- the tablet and its apps (steps 3, 4, 14, 15, 86, 88, 117, 122) ----------------------------
    virtual engine::Node* getTabletButton() { return nullptr; }
    virtual void showTabletButtonHint(Hint /*hint*/) {}
    virtual engine::Vec2 getDuvireAppPosition() { return engine::Vec2::ZERO; }
    virtual void showDuvireAppHint(Hint /*hint*/) {}
    virtual engine::Vec2 getQuestsAppPosition() { return engine::Vec2::ZERO; }
    virtual void showQuestsAppHint(Hint /*hint*/) {}
    virtual engine::Vec2 getStoriesAppPosition() { return engine::Vec2::ZERO; }
    virtual void showStoriesAppHint(Hint /*hint*/) {}
    virtual engine::Vec2 getCollectionAppPosition() { return engine::Vec2::ZERO; }
    virtual void showCollectionAppHint(Hint /*hint*/) {}

    // --- the social tutorial (steps 90 to 99) -----------------------------------------------------
    virtual engine::Vec2 getSocialTutorialPosition2() { return engine::Vec2::ZERO; }
    virtual void showSocialTutorialHint2(Hint /*hint*/) {}
    virtual void showSocialTutorialIntro() {}
    virtual engine::Vec2 getSocialTutorialPosition3() { return engine::Vec2::ZERO; }
    virtual void showSocialTutorialHint3(Hint /*hint*/) {}
    virtual engine::Vec2 getSocialTutorialPosition4() { return engine::Vec2::ZERO; }
    virtual void showSocialTutorialHint4(Hint /*hint*/) {}
    virtual engine::Vec2 getSocialTutorialPosition5() { return engine::Vec2::ZERO; }
    virtual void showSocialTutorialHint5(Hint /*hint*/) {}
    virtual engine::Vec2 getSocialTutorialPosition6() { return engine::Vec2::ZERO; }
    virtual void showSocialTutorialHint6(Hint /*hint*/) {}
    virtual engine::Vec2 getFriendTutorialPosition7() { return engine::Vec2::ZERO; }
    virtual void showFriendTutorialHint7(Hint /*hint*/) {}
    virtual engine::Vec2 getFriendTutorialPosition8() { return engine::Vec2::ZERO; }
    virtual void showFriendTutorialHint8(Hint /*hint*/) {}
    virtual engine::Vec2 getSocialTutorialPosition9() { return engine::Vec2::ZERO; }
    virtual void showSocialTutorialHint9(Hint /*hint*/) {}
    virtual void showSocialTutorialOutro() {}

    // --- tablet targets, the delivery app, quests, counter button, chapter 5 -------------------------
    virtual engine::Vec2 getTabletTargetPosition() { return engine::Vec2::ZERO; }
    virtual void showTabletTargetHint(Hint /*hint*/) {}
    virtual engine::Vec2 getDuvireAcceptPosition() { return engine::Vec2::ZERO; }
    virtual void showDuvireAcceptHint(Hint /*hint*/) {}
    virtual engine::Vec2 getQuestClaimPosition() { return engine::Vec2::ZERO; }
    virtual void showQuestClaimHint(Hint /*hint*/) {}
    virtual engine::Vec2 getCounterButtonPosition() { return engine::Vec2::ZERO; }
    virtual void showCounterButtonHint(Hint /*hint*/) {}
    virtual void showSocialEntryHint() {}
    virtual void showInvestigationHint1() {}
    virtual void showArenaVisitHint() {}
    virtual void showInvestigationHint2() {}
    virtual engine::Vec2 getVisitTargetPosition() { return engine::Vec2::ZERO; }
    virtual void showVisitTargetHint(Hint /*hint*/) {}
    virtual void showShopVisitHint() {}

    // --- the kitchen and the night scene's own hints ------------------------------------------------
    virtual void markKitchenTutorialShown() {}
    virtual void showUpgradesTabHint() {}

    // --- the delivery-app introduction at the counter (steps 5 to 11) -------------------------------
    virtual void showDuvirePickupTimeHint() {}
    virtual void sendDuvireIntroToKitchen() {}
    virtual void openOrderDrawer() {}
    virtual void advanceDuvireIntro() {}
    virtual void closeOrderDrawer() {}
    virtual void finishDuvireIntro() {}

    // --- the garden tutorials (steps 23 to 80); the argument is a bed or slot index -------------------
    virtual void showFirstBedHint(int /*bed*/) {}
    virtual void showHarvestPlantHint(int /*slot*/) {}
    virtual void showHarvestGarlicHint(int /*slot*/) {}
    virtual void showPlantBasilHint(int /*slot*/) {}
    virtual void showGarlicInfoHint(int /*slot*/) {}
    virtual void showBedSlotHint(int /*slot*/) {}
    virtual void showRemovePlantHint() {}
    virtual void showGarlicSeedHint() {}
    virtual void showPlantGarlicHint() {}
    virtual void showSpeedUpHint() {}
    virtual void showPlantTimerHint() {}
    virtual void showBedBackHint() {}
    virtual void showGardenExitHint() {}
    virtual void scrollGardenView() {}
    virtual void showNightGardenButtonHint() {}
    virtual void showSecondBedHint(int /*bed*/) {}
    virtual void showTomatoSeedHint() {}
    virtual void showPlantTomatoHint(int /*slot*/) {}
    virtual void showHarvestTomatoHint(int /*slot*/) {}
    virtual void showJalapenoBedHint(int /*bed*/) {}
    virtual void showClearForJalapenoHint(int /*slot*/) {}
    virtual void showJalapenoSeedHint() {}
    virtual void showPlantJalapenoHint(int /*slot*/) {}
    virtual void showSummerGardenHint1(int /*bed*/) {}
    virtual void showSummerGardenHint2() {}
    virtual void showSummerGardenHint3() {}
    virtual void showSummerGardenHint4(int /*slot*/) {}
    virtual void showSummerGardenHint5() {}
    virtual void showSummerGardenHint6() {}
    virtual void showSummerGardenHint7(int /*slot*/) {}
    virtual void showSummerGardenHint8() {}
    virtual void showGarlicChapterHint1(int /*bed*/) {}
    virtual void showGarlicChapterHint2(int /*slot*/) {}

    // --- the counter (steps 16, 17, 13) ---------------------------------------------------------------
    virtual void bringNextCustomer() {}
    virtual void dismissCastleGuest() {}
    virtual engine::Node* getWinterEventButton() { return nullptr; }
    virtual void showWinterEventButtonHint(Hint /*hint*/) {}

    // --- the recipe book (steps 81, 82) ----------------------------------------------------------------
    virtual void showRecipeBookButtonHint(Hint /*hint*/) {}
    // Counter scenes push the pause menu and return its recipe-book button; the pause menu returns the same.
    virtual engine::Node* openPauseMenuRecipeBookButton() { return nullptr; }
    virtual void showHouseSpecialHint(Hint /*hint*/) {}
    virtual engine::Node* getHouseSpecialButton() { return nullptr; }
    virtual void showCreateRecipeHint(Hint /*hint*/) {}
    virtual engine::Node* getCreateRecipeButton() { return nullptr; }

    // --- the chapter-4 promotion, the timeline, time attack, egg hunt (steps 88, 100 to 110) ------------
    virtual void showPromoAdHint(int /*argument*/) {}
    virtual void showTimelineHint(Hint /*hint*/) {}
    virtual engine::Vec2 getTimelinePosition() { return engine::Vec2::ZERO; }
    virtual void showTimeAttackPopupHint1() {}
    virtual void showTimeAttackPopupHint2() {}
    virtual void showTimeAttackPopupHint4() {}
    virtual void showTimeAttackSessionHint1() {}
    virtual void showTimeAttackSessionHint2() {}
    virtual void showTimeAttackPopupHint3() {}
    virtual void showTimeAttackLeaderboardHint1() {}
    virtual void showTimeAttackLeaderboardHint2() {}
    virtual void showEggHuntHint1() {}
    virtual void showEggHuntHint2() {}
    virtual void showEggHuntHint3() {}

    // --- a character's answer buttons (steps 111, 112) ---------------------------------------------------
    // Point the tutorial hand at the answer button with that tag.
    virtual void highlightCharacterButton(int /*tag*/) {}
    // Point the tutorial hand at the button that turns to the second answer page.
    virtual void showSwapButtonHint() {}
};
