/*
 * Holds the tutorial's order as data: three lists of entries, one for each group of tutorials, are
 * joined once and spread into an array indexed by step number. Each entry says which step comes
 * next, what happens to the running flag and which calls to make. TutorialSystem looks up the row
 * of its current step, moves to the next one, changes the flag and then runs the calls. A hint in
 * a row is therefore shown when that step is left, and belongs to the step being entered.
 */
#include "quests/TutorialSteps.h"

#include <array>
#include <utility>
#include <vector>

namespace tutorial_steps_detail {

using L = TutorialSystem::TutorialListener;
using Active = TutorialStepRow::Active;
// Short names keep each entry on one line. K speaks of the flag only: an entry with K still moves
// to its next step.
constexpr Active K = Active::Unchanged, SET = Active::Set, CLEAR = Active::Cleared;
// Used in the next column, where it stops the machine at that step: no move, no flag change and no
// calls.
constexpr int UNCHANGED = TutorialStepRow::kUnchanged;

// Only the method pointer is stored. The listeners are looked up when the move runs, so those
// registered after the table was built are reached as well.
std::function<void()> each(void (L::*operation)()) {
    return [operation] { L::forEachRegistered([operation](L* listener) { (listener->*operation)(); }); };
}

// The argument is fixed in the entry, so every listener gets the same number.
std::function<void()> each(void (L::*operation)(int), int argument) {
    return [operation, argument] {
        L::forEachRegistered([operation, argument](L* listener) { (listener->*operation)(argument); });
    };
}

// The position is asked for at the moment of the move, not when the table is built, so the hand
// goes where the control is then.
std::function<void()> tap(engine::Vec2 (L::*query)(), void (L::*show)(engine::Node*)) {
    return [query, show] { tutorial_steps::tapAt(query, show); };
}

// For positions that only one listener should answer: a listener that returns the zero point is
// passed over, and the search ends at the first that gets a hand.
std::function<void()> tapFirst(engine::Vec2 (L::*query)(), void (L::*show)(engine::Node*)) {
    return [query, show] { tutorial_steps::tapAtFirst(query, show); };
}

// The entries fill these fields by position. Step and next are both plain ints, so the compiler
// does not notice if they are swapped.
struct Entry {
    int step;
    int next;
    Active active;
    std::function<void()> calls;
};

// clang-format off
// The counter's first steps: sharing, the delivery app, the winter button, the quests app and the castle guest.
std::vector<Entry> counterEntries() {
    // Going to step 0 does not clear the flag by itself; only CLEAR does, so the entry of 11 ends
    // its run with the flag as it was. Numbers need not follow each other: 13 goes to 20, and 20
    // to 0. The steps 12, 21 and 22 have no move, so something other than nextStep must change the
    // step there.
    return {
        // sharing, then the customer's reaction; step 12 is left to the scene that follows
        {1, 2, K, tutorial_steps::tapAlongSharePath},
        {2, 12, K, [] { L::forEachRegistered([](L* l) { l->showCustomerLine(TutorialSystem::kShareReactionLine); }); }},
        // the delivery app at the counter
        {3, 4, K, tap(&L::getDuvireAppPosition, &L::showDuvireAppHint)},
        {4, 5, K, tap(&L::getDuvireAcceptPosition, &L::showDuvireAcceptHint)},
        {5, 6, K, each(&L::showDuvirePickupTimeHint)},
        {6, 7, K, each(&L::sendDuvireIntroToKitchen)},
        {7, 8, K, each(&L::openOrderDrawer)},
        {8, 9, K, {}},
        {9, 10, K, each(&L::closeOrderDrawer)},
        {10, 11, K, each(&L::advanceDuvireIntro)},
        {11, 0, K, each(&L::finishDuvireIntro)},
        {12, UNCHANGED, K, {}},
        // the winter event button
        {13, 20, K, {}},
        // the quests app
        {14, 15, K, tap(&L::getQuestsAppPosition, &L::showQuestsAppHint)},
        {15, 16, K, tap(&L::getQuestClaimPosition, &L::showQuestClaimHint)},
        {16, 0, CLEAR, each(&L::bringNextCustomer)},
        // the castle guest
        {17, 0, CLEAR, each(&L::dismissCastleGuest)},
        {18, 19, K, {}},
        {19, 0, CLEAR, {}},
        {20, 0, CLEAR, {}},
        {21, UNCHANGED, K, {}},
        {22, UNCHANGED, K, {}},
    };
}

// The garden's tutorials, steps 23 to 80.
std::vector<Entry> gardenEntries() {
    // Two runs leave the number order. The chapter-4 one goes 23, 24, 25, 26 and then 33, sharing
    // the rest with the first tutorial. That one skips 30 at first (29 goes to 31) and comes back
    // to it late: 40, 41, 30, 42. Renumbering a step means changing each entry that names it as
    // its next.
    return {
        // the chapter-4 garlic garden, which joins the first garden tutorial at step 33
        {23, 24, K, each(&L::scrollGardenView)},
        {24, 25, K, each(&L::showGarlicChapterHint1, 2)},
        {25, 26, K, each(&L::showGarlicChapterHint2, 2)},
        {26, 33, K, each(&L::showGarlicSeedHint)},
        // the first garden tutorial
        {27, 28, K, each(&L::scrollGardenView)},
        {28, 29, K, each(&L::showFirstBedHint, 2)},
        {29, 31, K, {}},
        {30, 42, K, each(&L::showBedBackHint)},
        {31, 32, K, each(&L::showBedSlotHint, 2)},
        {32, 33, K, each(&L::showGarlicSeedHint)},
        {33, 34, K, {}},
        {34, 35, K, each(&L::showNightGardenButtonHint)},
        {35, 36, K, {}},
        {36, 37, K, each(&L::showBedSlotHint, 2)},
        {37, 38, K, each(&L::showGarlicInfoHint, 2)},
        {38, 39, K, each(&L::showPlantTimerHint)},
        {39, 40, K, each(&L::showSpeedUpHint)},
        {40, 41, K, each(&L::showHarvestGarlicHint, 2)},
        {41, 30, K, each(&L::showHarvestPlantHint, 1)},
        {42, 43, K, {}},
        {43, 44, K, {}},
        {44, 0, CLEAR, {}},
        // the second bed: tomatoes
        {45, 46, K, each(&L::showSecondBedHint, 3)},
        {46, 47, K, each(&L::showTomatoSeedHint)},
        {47, 48, K, each(&L::showPlantTomatoHint, 2)},
        {48, 49, K, each(&L::showHarvestTomatoHint, 0)},
        {49, 50, K, each(&L::showHarvestTomatoHint, 1)},
        {50, 51, K, each(&L::showBedBackHint)},
        {51, 52, K, {}},
        {52, 53, K, {}},
        {53, 0, CLEAR, {}},
        // jalapenos
        {54, 55, K, each(&L::showJalapenoBedHint, 3)},
        {55, 56, K, {}},
        {56, 57, K, each(&L::showBedSlotHint, 1)},
        {57, 58, K, each(&L::showBedSlotHint, 2)},
        {58, 59, K, each(&L::showJalapenoSeedHint)},
        {59, 60, K, each(&L::showPlantJalapenoHint, 0)},
        {60, 61, K, each(&L::showBedSlotHint, 1)},
        {61, 62, K, each(&L::showBedSlotHint, 2)},
        {62, 63, K, each(&L::showBedBackHint)},
        {63, 64, K, {}},
        {64, 65, K, {}},
        {65, 0, CLEAR, {}},
        // the summer garden
        {66, 67, K, each(&L::scrollGardenView)},
        {67, 68, K, each(&L::showSummerGardenHint1, 2)},
        {68, 69, K, {}},
        {69, 70, K, each(&L::showBedSlotHint, 2)},
        {70, 71, K, each(&L::showSummerGardenHint3)},
        {71, 72, K, each(&L::showBedSlotHint, 2)},
        {72, 73, K, each(&L::showSummerGardenHint4, 2)},
        {73, 74, K, each(&L::showSummerGardenHint5)},
        {74, 75, K, each(&L::showSummerGardenHint6)},
        {75, 76, K, each(&L::showSummerGardenHint7, 2)},
        {76, 77, K, each(&L::showSummerGardenHint8)},
        {77, 78, K, each(&L::showBedBackHint)},
        {78, 79, K, {}},
        {79, 80, K, {}},
        {80, 0, CLEAR, {}},
    };
}

// The apps, events and chapters that came later, from step 81 on.
std::vector<Entry> laterEntries() {
    // Each run here ends in an entry with 0 and CLEAR. SET turns the flag on during the move
    // itself, for the egg hunt and the refuse button. The run from 122 passes through 126, which
    // startVisitTargetTutorial also enters directly, so a change to 126 or 127 affects both.
    return {
        // the recipe book
        {81, 82, K, tutorial_steps::slideToHouseSpecial},
        {82, 83, K, tutorial_steps::tapCreateRecipe},
        {83, 84, K, {}},
        {84, 0, CLEAR, {}},
        // the chapter-4 promotion
        {85, 0, CLEAR, {}},
        // the stories app
        {86, 87, K, tap(&L::getStoriesAppPosition, &L::showStoriesAppHint)},
        {87, 0, CLEAR, {}},
        // the timeline app
        {88, 89, K, tap(&L::getTimelinePosition, &L::showTimelineHint)},
        {89, 0, CLEAR, {}},
        // the social tutorial; a friend's shop shows the hints of 95 and 96
        {90, 91, K, each(&L::showSocialTutorialIntro)},
        {91, 92, K, tap(&L::getSocialTutorialPosition2, &L::showSocialTutorialHint2)},
        {92, 93, K, tap(&L::getSocialTutorialPosition3, &L::showSocialTutorialHint3)},
        {93, 94, K, tap(&L::getSocialTutorialPosition5, &L::showSocialTutorialHint5)},
        {94, 95, K, tap(&L::getSocialTutorialPosition6, &L::showSocialTutorialHint6)},
        {95, 96, K, tapFirst(&L::getFriendTutorialPosition7, &L::showFriendTutorialHint7)},
        {96, 97, K, tapFirst(&L::getFriendTutorialPosition8, &L::showFriendTutorialHint8)},
        {97, 98, K, tapFirst(&L::getSocialTutorialPosition9, &L::showSocialTutorialHint9)},
        {98, 99, K, each(&L::showSocialTutorialOutro)},
        {99, 0, CLEAR, tutorial_steps::announceSocialTutorialFinished},
        // time attack: the popup, a session, the leaderboard
        {100, 101, K, each(&L::showTimeAttackPopupHint2)},
        {101, 102, K, each(&L::showTimeAttackPopupHint4)},
        {102, 0, CLEAR, {}},
        {103, 104, K, each(&L::showTimeAttackSessionHint2)},
        {104, 0, CLEAR, {}},
        {105, 106, K, each(&L::showTimeAttackLeaderboardHint1)},
        {106, 107, K, each(&L::showTimeAttackLeaderboardHint2)},
        {107, 0, CLEAR, {}},
        // the egg hunt
        {108, 109, SET, each(&L::showEggHuntHint2)},
        {109, 110, SET, each(&L::showEggHuntHint3)},
        {110, 0, CLEAR, {}},
        // a character's refuse button
        {111, 112, SET, each(&L::highlightCharacterButton, TutorialSystem::kRefuseButtonTag)},
        {112, 0, CLEAR, {}},
        // a counter button, then the social entry
        {113, 114, K, {}},
        {114, 115, K, each(&L::showSocialEntryHint)},
        {115, 116, K, {}},
        {116, 0, CLEAR, {}},
        // chapter 5: the collection app, the investigation, the arena visit
        {117, 118, K, tap(&L::getCollectionAppPosition, &L::showCollectionAppHint)},
        {118, 119, K, each(&L::showInvestigationHint1)},
        {119, 120, K, each(&L::showArenaVisitHint)},
        {120, 121, K, {}},
        {121, 0, CLEAR, {}},
        // chapter 5 again: the collection app, the investigation, the shop visit, a target in the visit
        {122, 123, K, tap(&L::getCollectionAppPosition, &L::showCollectionAppHint)},
        {123, 124, K, each(&L::showInvestigationHint2)},
        {124, 125, K, each(&L::showShopVisitHint)},
        {125, 126, K, {}},
        {126, 127, K, {}},
        {127, 0, CLEAR, {}},
    };
}

// The order of the parts does not matter as long as no step appears twice, since each row is
// placed by its step number.
std::vector<Entry> entries() {
    std::vector<Entry> all = counterEntries();
    // Each part returns a temporary list that lives until its inner loop ends, so its entries can
    // be moved out instead of copied.
    for (std::vector<Entry> (*part)() : {&gardenEntries, &laterEntries})
        for (Entry& entry : part()) all.push_back(std::move(entry));
    return all;
}
// clang-format on

}  // namespace tutorial_steps_detail

// The reference stays valid until the program ends, and the rows never change after they are
// built. The machine relies on this: it still holds the row while the row's calls run, and those
// may move the tutorial on.
const TutorialStepRow& tutorialStepRow(int step) {
    // Built on the first call and kept. One element more than kLastStep lets the step number be
    // the index; element 0 is not handed out.
    static const std::array<TutorialStepRow, TutorialSystem::kLastStep + 1> table = [] {
        // Every row starts with no move and no calls, so a step without an entry behaves like one
        // marked UNCHANGED.
        std::array<TutorialStepRow, TutorialSystem::kLastStep + 1> rows{};
        // The step is used as an index without a check, so each entry must lie within 1 to
        // kLastStep. If two entries had the same step, the later one would replace the earlier.
        for (tutorial_steps_detail::Entry& entry : tutorial_steps_detail::entries())
            rows[entry.step] = TutorialStepRow{entry.next, entry.active, std::move(entry.calls)};
        return rows;
    }();
    static const TutorialStepRow none{};
    // Step 0, where finished runs end, gets the empty row, as does a number past the last step.
    return step >= 1 && step <= TutorialSystem::kLastStep ? table[step] : none;
}
