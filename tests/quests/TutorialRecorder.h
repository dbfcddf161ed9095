/*
 * Stands in for the game screens behind the tutorial. Each listener call becomes one line of text
 * in a log owned by the test, so the order of calls can be compared as plain strings. Macros
 * generate most of the overrides, and these end in the same private helper that adds the
 * recorder's name. Queries are logged too and then answered from public fields, which a test can
 * set before it starts the tutorial. Hints are described as text at the moment of the call and
 * also kept alive for a closer look.
 */
#pragma once
// A tutorial listener that answers every query and writes down every call it hears, for the tutorial tests:
// "getDuvireAppPosition", "showBedSlotHint(2)", "showDuvireAppHint(tap 30,40)" (a tapping hand at that point),
// "showShareButtonHint(slide x0.75)" (a sliding hand shown at three quarters). A recorder with a name writes
// "<name>.<call>", so a test with several listeners sees who heard what.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialSystem.h"

namespace tutorial_test {

using engine::Vec2;

// "30,40", "0.75": the shortest text of a number.
inline std::string numberText(float value) {
    // The %g format writes at most six significant digits, so even "-1.23457e-05" fits easily.
    // Whole numbers lose their decimals, 683.0 becoming "683", but a value such as 1234567 would
    // be rounded.
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

// Tells the kinds of hint apart by node name, so a hand has to carry the name given in
// tutorial_hints to be recognised. Another node is written as "?" and its name, which makes it
// stand out in a failed comparison. The position is the one within the hint's parent, and only a
// tapping hand has it written.
inline std::string describeHint(engine::Node* hint) {
    if (!hint) return "none";
    std::string text;
    if (hint->getName() == tutorial_hints::kTappingHandName)
        text = "tap " + numberText(hint->getPositionX()) + "," + numberText(hint->getPositionY());
    else if (hint->getName() == tutorial_hints::kSlidingHandName) text = "slide";
    else text = "?" + hint->getName();
    // The scale is added only when it differs from 1, so a tapping hand at half size reads "tap
    // 30,40 x0.5".
    if (hint->getScale() != 1.0f) text += " x" + numberText(hint->getScale());
    return text;
}

// Several recorders may share one log; their names then keep the lines apart while the common
// order is preserved.
class TutorialRecorder : public TutorialSystem::TutorialListener {
public:
    // The log is only pointed to and must outlive the recorder. The name is optional, and without
    // it the lines have no prefix.
    TutorialRecorder(std::vector<std::string>* log, std::string name = "") : log_(log), name_(std::move(name)) {}

    // What the queries answer.
    Vec2 position{30, 40};
    // Returned by every query for a node. It is empty until a test sets it, so those queries
    // answer null by default, and the reference keeps the node alive while the recorder exists.
    engine::RefPtr<engine::Node> node;
    // Handed out as a copy, so a caller that changes its path does not alter later answers.
    std::vector<Vec2> path{Vec2(10, 10), Vec2(20, 20)};
    // Hints kept alive for tests that look at them after the call.
    std::vector<engine::RefPtr<engine::Node>> hints;

// These macros turn a method name into an override and, through #op, into the text of its log
// line, so the two cannot drift apart. The override keyword makes the compiler reject a line whose
// name or signature no longer matches the listener.
#define TUTORIAL_HINT(op) \
    void op(Hint hint) override { keep(#op, hint); }
// The call is logged even when the answer is null, so a test can see that the question was asked.
#define TUTORIAL_NODE(op)         \
    engine::Node* op() override { \
        note(#op);                \
        return node.get();        \
    }
// All position queries give the same point; the log line is what tells them apart.
#define TUTORIAL_POSITION(op) \
    Vec2 op() override {      \
        note(#op);            \
        return position;      \
    }
#define TUTORIAL_CALL(op) \
    void op() override { note(#op); }
// The argument goes into the text, so showFirstBedHint(4) and showFirstBedHint(5) are different
// lines.
#define TUTORIAL_CALL_INT(op) \
    void op(int value) override { note(std::string(#op) + "(" + std::to_string(value) + ")"); }

    // A new listener method needs a line here with the macro that fits its signature, or a body
    // written by hand. The order of the lines has no effect on the log.
    TUTORIAL_HINT(showShareButtonHint)
    TUTORIAL_NODE(openPauseMenuShareButton)
    TUTORIAL_HINT(showSharePathHint)
    TUTORIAL_NODE(getShareTarget)
    std::vector<Vec2> getSharePath() override {
        // Written out because no macro covers a query that returns a list of points.
        note("getSharePath");
        return path;
    }
    // Also written out, as the macro with an argument takes only an int.
    void showCustomerLine(const std::string& lineId) override { note("showCustomerLine(" + lineId + ")"); }
    TUTORIAL_NODE(getTabletButton)
    TUTORIAL_HINT(showTabletButtonHint)
    TUTORIAL_POSITION(getDuvireAppPosition)
    TUTORIAL_HINT(showDuvireAppHint)
    TUTORIAL_POSITION(getQuestsAppPosition)
    TUTORIAL_HINT(showQuestsAppHint)
    TUTORIAL_POSITION(getStoriesAppPosition)
    TUTORIAL_HINT(showStoriesAppHint)
    TUTORIAL_POSITION(getCollectionAppPosition)
    TUTORIAL_HINT(showCollectionAppHint)
    TUTORIAL_POSITION(getSocialTutorialPosition2)
    TUTORIAL_HINT(showSocialTutorialHint2)
    TUTORIAL_CALL(showSocialTutorialIntro)
    TUTORIAL_POSITION(getSocialTutorialPosition3)
    TUTORIAL_HINT(showSocialTutorialHint3)
    TUTORIAL_POSITION(getSocialTutorialPosition4)
    TUTORIAL_HINT(showSocialTutorialHint4)
    TUTORIAL_POSITION(getSocialTutorialPosition5)
    TUTORIAL_HINT(showSocialTutorialHint5)
    TUTORIAL_POSITION(getSocialTutorialPosition6)
    TUTORIAL_HINT(showSocialTutorialHint6)
    TUTORIAL_POSITION(getFriendTutorialPosition7)
    TUTORIAL_HINT(showFriendTutorialHint7)
    TUTORIAL_POSITION(getFriendTutorialPosition8)
    TUTORIAL_HINT(showFriendTutorialHint8)
    TUTORIAL_POSITION(getSocialTutorialPosition9)
    TUTORIAL_HINT(showSocialTutorialHint9)
    TUTORIAL_CALL(showSocialTutorialOutro)
    TUTORIAL_POSITION(getTabletTargetPosition)
    TUTORIAL_HINT(showTabletTargetHint)
    TUTORIAL_POSITION(getDuvireAcceptPosition)
    TUTORIAL_HINT(showDuvireAcceptHint)
    TUTORIAL_POSITION(getQuestClaimPosition)
    TUTORIAL_HINT(showQuestClaimHint)
    TUTORIAL_POSITION(getCounterButtonPosition)
    TUTORIAL_HINT(showCounterButtonHint)
    TUTORIAL_CALL(showSocialEntryHint)
    TUTORIAL_CALL(showInvestigationHint1)
    TUTORIAL_CALL(showArenaVisitHint)
    TUTORIAL_CALL(showInvestigationHint2)
    TUTORIAL_POSITION(getVisitTargetPosition)
    TUTORIAL_HINT(showVisitTargetHint)
    TUTORIAL_CALL(showShopVisitHint)
    TUTORIAL_CALL(markKitchenTutorialShown)
    TUTORIAL_CALL(showUpgradesTabHint)
    TUTORIAL_CALL(showDuvirePickupTimeHint)
    TUTORIAL_CALL(sendDuvireIntroToKitchen)
    TUTORIAL_CALL(openOrderDrawer)
    TUTORIAL_CALL(advanceDuvireIntro)
    TUTORIAL_CALL(closeOrderDrawer)
    TUTORIAL_CALL(finishDuvireIntro)
    TUTORIAL_CALL_INT(showFirstBedHint)
    TUTORIAL_CALL_INT(showHarvestPlantHint)
    TUTORIAL_CALL_INT(showHarvestGarlicHint)
    TUTORIAL_CALL_INT(showPlantBasilHint)
    TUTORIAL_CALL_INT(showGarlicInfoHint)
    TUTORIAL_CALL_INT(showBedSlotHint)
    TUTORIAL_CALL(showRemovePlantHint)
    TUTORIAL_CALL(showGarlicSeedHint)
    TUTORIAL_CALL(showPlantGarlicHint)
    TUTORIAL_CALL(showSpeedUpHint)
    TUTORIAL_CALL(showPlantTimerHint)
    TUTORIAL_CALL(showBedBackHint)
    TUTORIAL_CALL(showGardenExitHint)
    TUTORIAL_CALL(scrollGardenView)
    TUTORIAL_CALL(showNightGardenButtonHint)
    TUTORIAL_CALL_INT(showSecondBedHint)
    TUTORIAL_CALL(showTomatoSeedHint)
    TUTORIAL_CALL_INT(showPlantTomatoHint)
    TUTORIAL_CALL_INT(showHarvestTomatoHint)
    TUTORIAL_CALL_INT(showJalapenoBedHint)
    TUTORIAL_CALL_INT(showClearForJalapenoHint)
    TUTORIAL_CALL(showJalapenoSeedHint)
    TUTORIAL_CALL_INT(showPlantJalapenoHint)
    TUTORIAL_CALL_INT(showSummerGardenHint1)
    TUTORIAL_CALL(showSummerGardenHint2)
    TUTORIAL_CALL(showSummerGardenHint3)
    TUTORIAL_CALL_INT(showSummerGardenHint4)
    TUTORIAL_CALL(showSummerGardenHint5)
    TUTORIAL_CALL(showSummerGardenHint6)
    TUTORIAL_CALL_INT(showSummerGardenHint7)
    TUTORIAL_CALL(showSummerGardenHint8)
    TUTORIAL_CALL_INT(showGarlicChapterHint1)
    TUTORIAL_CALL_INT(showGarlicChapterHint2)
    TUTORIAL_CALL(bringNextCustomer)
    TUTORIAL_CALL(dismissCastleGuest)
    TUTORIAL_NODE(getWinterEventButton)
    TUTORIAL_HINT(showWinterEventButtonHint)
    TUTORIAL_HINT(showRecipeBookButtonHint)
    TUTORIAL_NODE(openPauseMenuRecipeBookButton)
    TUTORIAL_HINT(showHouseSpecialHint)
    TUTORIAL_NODE(getHouseSpecialButton)
    TUTORIAL_HINT(showCreateRecipeHint)
    TUTORIAL_NODE(getCreateRecipeButton)
    TUTORIAL_CALL_INT(showPromoAdHint)
    TUTORIAL_HINT(showTimelineHint)
    TUTORIAL_POSITION(getTimelinePosition)
    TUTORIAL_CALL(showTimeAttackPopupHint1)
    TUTORIAL_CALL(showTimeAttackPopupHint2)
    TUTORIAL_CALL(showTimeAttackPopupHint4)
    TUTORIAL_CALL(showTimeAttackSessionHint1)
    TUTORIAL_CALL(showTimeAttackSessionHint2)
    TUTORIAL_CALL(showTimeAttackPopupHint3)
    TUTORIAL_CALL(showTimeAttackLeaderboardHint1)
    TUTORIAL_CALL(showTimeAttackLeaderboardHint2)
    TUTORIAL_CALL(showEggHuntHint1)
    TUTORIAL_CALL(showEggHuntHint2)
    TUTORIAL_CALL(showEggHuntHint3)
    TUTORIAL_CALL_INT(highlightCharacterButton)
    TUTORIAL_CALL(showSwapButtonHint)

#undef TUTORIAL_HINT
#undef TUTORIAL_NODE
#undef TUTORIAL_POSITION
#undef TUTORIAL_CALL
#undef TUTORIAL_CALL_INT

private:
    // The one place where lines enter the log. A recorder named "shop" would write
    // "shop.openOrderDrawer".
    void note(const std::string& call) { log_->push_back(name_.empty() ? call : name_ + "." + call); }
    // The text is taken at once, so it shows the hint as it was handed over; later movement or
    // scaling is visible only on the kept node.
    void keep(const char* operation, engine::Node* hint) {
        note(std::string(operation) + "(" + describeHint(hint) + ")");
        // A missing hint is still logged, as "none", but leaves no entry in the list. Positions in
        // the list therefore match the hints actually received and not the number of hint calls.
        if (hint) hints.emplace_back(hint);
    }

    // Not owned: the test creates the log and reads it.
    std::vector<std::string>* log_;
    std::string name_;
};

}  // namespace tutorial_test
