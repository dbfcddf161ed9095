/*
 * Answers whether seasonal offers and story steps are due, and writes the profile values that
 * start, close or clear those stories. The questions draw on the calendar's seasonal switches, on
 * condition terms and on values read straight from the profile at each call. No answer is cached
 * here, so a change made by one of the writing methods shows in the next question that reads the
 * same value.
 */
#include "game/events/SeasonStories.h"

#include <iterator>
#include <string>

#include "core/ConditionTerm.h"
#include "core/PlayerProfile.h"
#include "core/GeneralUtils.h"
#include "game/NamedConditions.h"

namespace season_stories_detail {

constexpr int32_t kMothersDayDecor[] = {440, 445, 441, 444, 313, 310};
constexpr int kMothersDayWall = 42;
constexpr int kMothersDayFloor = 33;

bool conditionHolds(const std::string& term) { return checkConditions({parseConditionTerm(term)}); }

}  // namespace season_stories_detail

bool SeasonStories::isValentinesProposalShopTabShown() const {
    using namespace season_stories_detail;
    return calendar_.isValentines23ShopTabShown(profile_.getDay()) && conditionHolds("valentine22_event_progress>5");
}

bool SeasonStories::isMothersDayRevovureShopTabShown() const {
    using namespace season_stories_detail;
    return calendar_.isMothersDay23ShopTabShown(profile_.getDay()) && conditionHolds("mothersday22_event_progress>4");
}

bool SeasonStories::isMothersDayFlowerTabShown() const {
    using namespace season_stories_detail;
    if (!calendar_.isMothersDay23Active()) return false;
    // All four must hold: progress exactly 4, a current flower other than type 3, the failed mark
    // set, and a plant state above 2.
    return profile_.getEventProgress("MOTHERS_DAY_23_EVENT") == 4 &&
           profile_.getFlowerCurrentType() != getFlowerTypeName(3) &&
           profile_.getBool("MOTHERS_DAY_23_EVENT_FAILED_FLOWER", false) && profile_.getPlantState("flower") > 2;
}

bool SeasonStories::isValentineProposalDue() const {
    using namespace season_stories_detail;
    return checkConditions(parseConditionTerms("valentine22_event_progress=6&&proposal_set_ready&&valentine_day>0"));
}

bool SeasonStories::isMothersDayVaseFrozen() const { return profile_.getBool("MOTHERS_DAY_23_VASE_FREEZE", false); }

int32_t SeasonStories::getMothersDaySetPieceCount() const {
    using namespace season_stories_detail;
    // The wall and the floor have their own unlock lookups, so they are counted apart from the six
    // decorations: 4 decorations and the wall give 5.
    int32_t count = 0;
    for (int32_t id : kMothersDayDecor)
        if (profile_.isDecorUnlocked(id)) ++count;
    if (profile_.isWallUnlocked(kMothersDayWall)) ++count;
    if (profile_.isFloorUnlocked(kMothersDayFloor)) ++count;
    return count;
}

bool SeasonStories::isMothersDaySetReady() const {
    using namespace season_stories_detail;
    // Six decorations plus wall and floor make 8; a decoration added to the list raises the needed
    // count by itself.
    if (getMothersDaySetPieceCount() != static_cast<int32_t>(std::size(kMothersDayDecor)) + 2) return false;
    for (int32_t id : kMothersDayDecor)
        if (profile_.isDecorRecentlyPurchased(id)) return false;
    return true;
}

void SeasonStories::resetValentineEvent() const {
    using namespace season_stories_detail;
    profile_.setCharacterCounter("Valentine_Girl", 0);
    profile_.setCharacterCounter("Valentine_Man", 0);
    const std::string event = "ZUZUZ_MY_HEART";
    profile_.setEventProgress(event, 0);
    profile_.setEventEndDay(event, 0);
    profile_.setEventStarted(event, false);
    profile_.setEventFails(event, 0);
    profile_.setEventState(event, 0);
}

void SeasonStories::openEggHunt() const { profile_.setEaster23EggHuntAvailable(true); }

void SeasonStories::sendOatsRequest() const {
    // Takes back the flag that openEggHunt sets, so calling openEggHunt afterwards would make the
    // hunt available again.
    profile_.setEaster23EggHuntAvailable(false);
    profile_.setEasterAllItemsClaimed(false);
    profile_.setEasterOatsSentRizevadRequest(true);
    profile_.setStoryProgress("easter_story", "");
}

// Writes fixed values only, so a repeated call sets the same ones again.
void SeasonStories::startWinterEvent() const {
    profile_.setDuzaderLeft(false);
    profile_.setDuzaderExchangedWintermints(false);
    profile_.setBool("HAS_SEEN_WINTER_22_EVENT_TUTORIAL", true, false);
    profile_.setEventStarted("WINTER_22_EVENT", true);
}
