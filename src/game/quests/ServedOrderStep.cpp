/*
 * Turns one judged order into bookings across the profile, the achievements, the event tasks, the
 * quest slots and the day statistics. A counter picks one of the Effects presets and passes it to
 * book with the order; the presets start from the defaults, in which nearly every effect is on,
 * and switch off what that counter lacks. book then tests the switches one by one, so an effect is
 * booked or skipped without changing the others. Nothing here remembers earlier orders, so a
 * second call with the same order books it twice.
 */
#include "game/quests/ServedOrderStep.h"

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "game/achievements/AchievementSystem.h"
#include "core/RemoteConfig.h"
#include "game/seasons/EventTaskTracker.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/net/Analytics.h"
#include "game/net/DayStatsEvent.h"
#include "game/quests/QuestManager.h"

namespace served_order_step_detail {

// Event task kinds an order feeds.
constexpr int kTaskServed = 9;
constexpr int kTaskZuzuz = 0;
constexpr int kTaskHappyGood = 17;

}  // namespace served_order_step_detail

// The pizza task and the customer records keep their default of true, so a calm order still feeds
// the event tasks and the pizzas-made total.
ServedOrderStep::Effects ServedOrderStep::Effects::calmShop() {
    Effects effects;
    effects.pizzaQuest = false;
    effects.dailyQuests = false;
    effects.dayStatistics = false;
    effects.revenueGoal = false;
    effects.datersSaved = true;
    return effects;
}

// pizzaQuest is left at its default of true, which makes the pizza quest the one booking that
// remains.
ServedOrderStep::Effects ServedOrderStep::Effects::eventSession() {
    Effects effects;
    effects.customerRecords = false;
    effects.pizzaTask = false;
    effects.dailyQuests = false;
    effects.dayStatistics = false;
    effects.revenueGoal = false;
    return effects;
}

ServedOrderStep::Effects ServedOrderStep::Effects::timedSession() {
    // Built on eventSession, so a switch changed there changes timed sessions too.
    Effects effects = eventSession();
    effects.pizzaTask = true;
    effects.pizzaTaskOnlyInEvent = true;
    return effects;
}

void ServedOrderStep::book(const Served& served, const Effects& effects) {
    namespace d = served_order_step_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    AchievementSystem* achievements = AchievementSystem::getInstance();

    // The dating couples: each helped couple sets its bit; all four together earn the achievement.
    if (effects.customerRecords && served.datersBit > 0) {
        // The whole block is skipped once the flags stand at 15, so the achievement is set only by
        // the order that completes the set.
        const uint32_t flags = profile->getDatersFlags();
        if (flags < kAllDaters) {
            // Couple n owns bit n - 1, so couple 3 adds 4: flags of 11 become 15 and earn the
            // achievement, while flags of 1 become 5. A couple helped before leaves the value as
            // it was.
            const uint32_t updated = flags | (1u << (served.datersBit - 1));
            if (effects.datersSaved) profile->setLong("daters_flags", static_cast<int32_t>(updated), true);
            else profile->setDatersFlags(updated);
            if (updated >= kAllDaters) achievements->setStat(1, true, "help_daters");
        }
    }

    if (effects.customerRecords) EventTaskTracker::addProgress(d::kTaskServed, 1);
    // The calendar is asked only when the task is tied to the recurring event; otherwise the
    // pizzas count on any day.
    if (effects.pizzaTask &&
        (!effects.pizzaTaskOnlyInEvent || SeasonCalendar(*RemoteConfig::getInstance()).isRecurringEventActive()))
        EventTaskTracker::addProgress(d::kTaskZuzuz, served.pizzas);
    if (effects.customerRecords && served.okAndPatient) EventTaskTracker::addProgress(d::kTaskHappyGood, 1);

    QuestManager* quests = QuestManager::getInstance();
    if (effects.dailyQuests && served.tip >= 1) quests->addProgress(questTypeFromName("EARN_TIP"), served.tip);
    // Tip and price are both taken before the price factor: a price of 12 with a tip of 3 moves
    // the goal by 15.
    if (effects.revenueGoal && profile->isBodiiWaitingFor100Revenue())
        profile->setInt("bodii_100_revenue_current_amount",
                        profile->getBodii100RevenueCurrentAmount() + served.tip + served.basePrice, false);
    if (effects.dayStatistics)
        if (DayStatsEvent* stats = Analytics::getInstance()->getDayStats())
            stats->add(DayStatsEvent::kCustomersServed, 1);
    if (effects.customerRecords) achievements->addStat(1, true, "served_customers");
    // Kept outside the dailyQuests block because event sessions switch that block off and still
    // count their pizzas here.
    if (effects.pizzaQuest) quests->addProgress(questTypeFromName("ANY_ZUZUZ"), served.pizzas);
    if (effects.dailyQuests) {
        quests->addProgress(questTypeFromName("SERVE_CUSTOMERS"), 1);
        if (served.happy) quests->addProgress(questTypeFromName("CUSTOMER_HAPPY"), 1);
        // Counts pizzas, not orders: a perfect order of 3 adds 3 here but only 1 to
        // SERVE_CUSTOMERS.
        if (served.perfect) quests->addProgress(questTypeFromName("PERFECT_ZUZUZ"), served.pizzas);
    }
    if (effects.customerRecords)
        profile->setTotalPizzasMade(profile->getTotalPizzasMade() + static_cast<uint32_t>(served.pizzas));
}
