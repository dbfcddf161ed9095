#include "counter/CounterDayVisits.h"

#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/base/Log.h"
#include "game/GameManager.h"
#include "game/days/DayRunState.h"
#include "game/days/DayWeather.h"
#include "game/StoryRunFlags.h"
#include "game/visits/QuestSystem.h"
#include "game/visits/VisitCounter.h"
#include "quests/TutorialSystem.h"
#include "game/orders/RecipeCatalogue.h"
#include "game/story/StoryProgress.h"
#include "game/toppings/PlayerToppings.h"

namespace counterdayvisits_detail {

// The delivery man's look is his alone during the first two days, when he brings the tablet.
constexpr const char* kEarlyDeliveryLook = "m038";
constexpr int kFinaleProgress = 31;
constexpr int32_t kSecondDayTopping = 3;
constexpr uint32_t kFinalistRanking = 2;

void append(std::vector<VisitDefinition>& to, const std::vector<VisitDefinition>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace counterdayvisits_detail

std::vector<std::string> CounterDayVisits::dayTags(bool robbed, bool infested) {
    std::vector<std::string> tags;
    if (robbed) tags.emplace_back("shop_robbered");
    if (infested) tags.emplace_back("shop_infested");
    if (DayWeather(*PlayerProfile::getInstance(), *RemoteConfig::getInstance()).isRainingToday())
        tags.emplace_back("rainy_day");
    if (TutorialSystem::getInstance()->active) tags.emplace_back("tutorial");
    return tags;
}

CounterDayVisits CounterDayVisits::build(int day, const std::vector<std::string>& tags) {
    namespace d = counterdayvisits_detail;
    GameManager* manager = GameManager::getInstance();
    const PlayerProfile* profile = PlayerProfile::getInstance();
    StoryRunFlags::getInstance().chapter3Finalist =
        profile->getChapter3Progress() == d::kFinaleProgress && profile->getChapter3Ranking() <= d::kFinalistRanking;
    // The dust vial is the finalist's: the kitchen offers it on the finale's days.
    StoryRunFlags::getInstance().vialAvailable = StoryRunFlags::getInstance().chapter3Finalist;

    // From the second day the pepperoni is the player's: the day's customers order it.
    if (day >= 2) PlayerToppings(*manager, *PlayerProfile::getInstance()).unlock(d::kSecondDayTopping);
    // Chapter 2's toppings wait on the bigger counter: the story hands it over rather than leave the
    // player stuck behind a purchase.
    StoryProgress(*PlayerProfile::getInstance()).grantStoryUpgrades(*manager);
    // Visit counts kept under a visitor's look by older saves move to their visit before the day's visits
    // are chosen.
    VisitCounter::carryOverStoredCounters();

    QuestSystem* scheduler = QuestSystem::getInstance();
    CounterDayVisits plan;
    d::append(plan.priorityVisits, scheduler->getVisitsForDay(day, kVisitBeforeOpening, tags));
    d::append(plan.plainVisits, scheduler->getVisitsForDay(day, kVisitFirst, tags));
    d::append(plan.timedVisits, scheduler->getVisitsForDay(day, kVisitFirstAmongDay, tags));
    d::append(plan.timedVisits, scheduler->getVisitsForDay(day, kVisitDuringDay, tags));

    scheduler->clearCharactersToday();
    if (day < 3) scheduler->markCharacterToday(d::kEarlyDeliveryLook);
    for (const std::vector<VisitDefinition>* list : {&plan.priorityVisits, &plan.timedVisits, &plan.plainVisits})
        for (const VisitDefinition& visit : *list) {
            engine::log("%s", visit.character.c_str());
            scheduler->markCharacterToday(visit.character);
        }
    DayRunState::getInstance().avocadoAvailableAtDayStart =
        PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(ToppingInfo::kAvocado);
    for (int32_t topping : RecipeCatalogue::of(*manager).drawSuggestions()) plan.toppingCustomers.push_back(topping);
    return plan;
}

void CounterDayVisits::addClosingVisits(int day, const std::vector<std::string>& tags) {
    counterdayvisits_detail::append(closingVisits,
                                    QuestSystem::getInstance()->getVisitsForDay(day, kVisitAfterClosing, tags));
}

void CounterDayVisits::keepOnlyGardenTutorial(std::vector<VisitDefinition>& priorityVisits) {
    constexpr const char* kGardenTutorial = "Garden_Tutorial1";
    for (size_t i = 1; i < priorityVisits.size(); ++i) {
        if (priorityVisits[i].id != kGardenTutorial) continue;
        const VisitDefinition lesson = priorityVisits[i];
        priorityVisits.assign(1, lesson);
        return;
    }
}

std::vector<VisitDefinition> CounterDayVisits::all() const {
    std::vector<VisitDefinition> every = priorityVisits;
    counterdayvisits_detail::append(every, plainVisits);
    counterdayvisits_detail::append(every, timedVisits);
    counterdayvisits_detail::append(every, closingVisits);
    return every;
}
