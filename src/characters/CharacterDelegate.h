#pragma once
// What a character, and the story actions that run on it, ask of the scene that hosts it: take the order,
// let the customer go, pay or charge money and gems, open popups and tutorials, and the many one-off story
// effects of the counter. A character holds one pointer to it (Character::createWithVisit, or set by the
// hosting scene); a member figure that speaks gets its leader's.
//
// Every operation has a default body, so a hosting scene overrides only what it supports and any operation
// may be called on any scene. The operations keep one fixed order (the counters and the visit scenes rely
// on it); the three that no character calls keep their places with the names the counter gives them.
#include <functional>
#include <string>
#include <vector>

#include "core/Ch5Evidence.h"
#include "core/DecorItemInfo.h"
#include "core/Price.h"
#include "game/CustomerVisit.h"

namespace engine {
class Node;
}

class CharacterDelegate {
public:
    virtual ~CharacterDelegate() = default;

    // ---- orders and the customer ----
    virtual void takeOrder(bool /*free*/) {}  // 1
    // Lets the front customer leave; a scene may refuse (false), and the caller does not retry.
    virtual bool dismissCharacter(bool /*served*/) { return true; }  // 2
    // Asked once per visit before the patience clock starts.
    virtual bool canStartPatience() { return true; }  // 3
    virtual void onMoodChanged(int /*mood*/) {}       // 4

    // ---- money and gems ----
    virtual void giveFunds(int /*amount*/) {}  // 5
    virtual void giveTips(int /*amount*/) {}   // 6
    virtual void giveGems(int /*amount*/) {}   // 7
    virtual void takeFunds(int /*amount*/) {}  // 8
    virtual void takeGems(int /*amount*/) {}   // 9
    virtual void postReview(int /*stars*/, const std::string& /*characterName*/, int /*gender*/, int /*extra*/) {
    }                                                // 10
    virtual void setDiscountMode(int /*amount*/) {}  // 11
    virtual void autoPrepareOrder() {}               // 12
    virtual void requestHelper() {}                  // 13
    // The player cannot pay this price in gems.
    virtual void showNotEnoughGems(const Price& /*price*/) {}  // 14

    // ---- story effects of the counter ----
    virtual void showMegabyteZuzuzBox() {}                           // 15
    virtual void dismissMegabyte() {}                                // 16
    virtual void onStewardChallengeFailed() {}                       // 17
    virtual void onChallengeFailedExit() {}                          // 18
    virtual void showRestartDayFailedPopup() {}                      // 19
    virtual void unusedSlot20() {}                                   // 20: nothing calls it
    virtual void unusedSlot21() {}                                   // 21: nothing calls it
    virtual void showHalloweenButtonTutorial() {}                    // 22
    virtual void revealRiderIdButton() {}                            // 23
    virtual void onJudgeDismissed() {}                               // 24
    virtual void showPaloozaReward() {}                              // 25
    virtual void startHalfAndHalfTutorial() {}                       // 26
    virtual void setPepperoniTutorial(bool /*on*/) {}                // 27
    virtual void nextTutorialStep() {}                               // 28
    virtual void chargeBugSpray() {}                                 // 29
    virtual void setPendingVisit(const CustomerVisit& /*visit*/) {}  // 30
    virtual void showNotePopup(const std::string& /*title*/, const std::string& /*text*/,
                               const std::function<void()>& /*onClose*/) {}  // 31
    virtual void sellPizzeria() {}                                           // 32
    virtual void showItemGiftPopup(const std::string& /*itemKey*/) {}        // 33
    virtual void onOrderRefused(bool /*keepReview*/) {}                      // 34
    // Whether the player has refusals left (the counter answers it; no character asks).
    virtual bool canRefuseOrder() { return false; }                                  // 35
    virtual void openEventTimeline() {}                                              // 36
    virtual void refreshValentineButton() {}                                         // 37
    virtual void showValentineQuitPrompt() {}                                        // 38
    virtual void bringValentinesWinner() {}                                          // 39
    virtual void showValentinesResult(const std::vector<std::string>& /*names*/) {}  // 40
    virtual void hideCounterPlantStatus() {}                                         // 41
    virtual void waterCounterPlant(const std::function<void()>& /*onDone*/) {}       // 42
    virtual void harvestCounterPlant(const std::function<void()>& /*onDone*/) {}     // 43
    virtual void markCounterPlantReady() {}                                          // 44
    virtual void celebrateFlowerVase() {}                                            // 45
    virtual void openPickupOrder() {}                                                // 46
    virtual void replaceCounterPlant(int /*decorationId*/) {}                        // 47
    virtual void showDecorRewardPopup(const DecorItemInfo& /*item*/) {}              // 48
    virtual void showPurchasedItems(bool /*tabletDelivered*/, bool /*flag*/) {}      // 49
    virtual void unlockCounterDecor(int /*decorationId*/) {}                         // 50
    virtual void unlockAndUseZuzuzBox(int /*boxId*/) {}                              // 51
    // Customers who have left the counter today (story conditions read it; no character asks).
    virtual int getDepartedCustomerCount() { return 0; }  // 52

    // ---- events and the garden ----
    virtual void refreshWinterButton() {}          // 53
    virtual void openSkinsMenu() {}                // 54
    virtual void startWinterEvent() {}             // 55
    virtual void setDuzaderLeft() {}               // 56
    virtual void openDuzaderRewards() {}           // 57
    virtual void exchangeWintermints() {}          // 58
    virtual void startEggHunt() {}                 // 59
    virtual void sendOatsRequest() {}              // 60
    virtual void startGarlicGardenTutorial() {}    // 61
    virtual void startTomatoGardenTutorial() {}    // 62
    virtual void startJalapenoGardenTutorial() {}  // 63
    virtual void startFarmerHarvestQuest() {}      // 64
    virtual void giveFarmerJalapenos() {}          // 65
    virtual void startSummerGardenTutorial() {}    // 66
    virtual void refreshEventButtons() {}          // 67
    // `closeButton`: whether the chooser may be closed without a choice.
    virtual void showPromoAdPopup(int /*kind*/, bool /*closeButton*/, const std::function<void()>& /*onDone*/) {}  // 68
    virtual void startDraculaChallenge() {}                                                                        // 69
    virtual void showAutumnGiftbox() {}                                                                            // 70
    virtual void tryGiveAutumnGiftbox() {}                                                                         // 71
    virtual void giveOilBoosterCoins(int /*count*/) {}                                                             // 72
    virtual void giveGamedevGift() {}                                                                              // 73
    virtual void showSpecialChallengeFailed() {}                                                                   // 74
    virtual void playValentineProposal() {}                                                                        // 75
    virtual void finishValentine22Story() {}                                                                       // 76
    virtual void unlockDecorWithPreview(int /*decorationId*/) {}                                                   // 77
    virtual void giveGardenSeeds(int /*plant*/, int /*count*/) {}                                                  // 78
    virtual void giveFertilizer(int /*count*/) {}                                                                  // 79

    // ---- what kind of scene hosts the character (the bubble's extra answers depend on it) ----
    virtual bool isEventCounter() { return false; }  // 80
    virtual bool isMainCounter() { return false; }   // 81

    virtual void unlockToppingForever(int /*toppingId*/) {}   // 82
    virtual void unlockToppingForStory(int /*toppingId*/) {}  // 83
    // The pass story is locked (the counter answers it; no character asks).
    virtual void showPassStoryLocked() {}                                // 84
    virtual void giveToppingStock(int /*toppingId*/, int /*amount*/) {}  // 85
    virtual void setupVisitChain(int /*chain*/) {}                       // 86
    // The tutorial overlay and hand on this node.
    virtual void pointTutorialAt(engine::Node* /*node*/) {}  // 87

    // ---- chapter 5 ----
    virtual void showEvidenceSubmission(const std::string& /*text*/) {}  // 88
    virtual void hideSubmit() {}                                         // 89
    virtual bool hasSelectedEvidence() { return false; }                 // 90
    virtual Ch5Evidence getSelectedEvidence() { return Ch5Evidence(); }  // 91
    virtual void ch5AutobuddyPurchase() {}                               // 92
    virtual void showTitlePopup(const std::string& /*id*/) {}            // 93
    virtual void zarenaFly() {}                                          // 94
    virtual void playZArenaCutscene() {}                                 // 95
    virtual void makeSceneInteractable() {}                              // 96
    virtual void leaveVisitScene() {}                                    // 97
    virtual void openArtifactsRoom() {}                                  // 98
    virtual bool isEvidenceTutorialActive() { return false; }            // 99
    virtual bool dismissAndHide() { return false; }                      // 100
    virtual void tryToStay() {}                                          // 101
    virtual void stayInVisitScene() {}                                   // 102
    virtual void goToKehScene() {}                                       // 103
};
