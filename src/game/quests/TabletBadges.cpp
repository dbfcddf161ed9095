/*
 * Works out what the tablet's icons show by reading the profile and the quest, delivery,
 * achievement and story systems afresh on each call; no count is cached here. The only state of
 * its own is the seen marks, which silence three of the apps before anything is counted. The story
 * notice differs from the rest: asking for it can also set a mark in the event system.
 */
#include "game/quests/TabletBadges.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/PlayerProfile.h"
#include "game/achievements/AchievementSystem.h"
#include "game/quests/DeliveryManager.h"
#include "game/events/EventSystem.h"
#include "game/GameManager.h"
#include "game/quests/QuestManager.h"
#include "core/CSVManager.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace tablet_badges_detail {

// These match QuestManager's kReached and kRunning and must change together with them.
constexpr int32_t kQuestClaimable = 2;
constexpr int32_t kQuestRunning = 0;

}  // namespace tablet_badges_detail

bool TabletBadges::hasNewReviewNotice() const {
    return PlayerProfile::getInstance()->getBool("piechart_has_new_review", false);
}

int32_t TabletBadges::getDeliveryAppBadgeCount() const {
    if (isSeen(App::Deliveries) ||
        !PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("ZuzuzWarmer"))
        return 0;
    if (!PlayerProfile::getInstance()->getBool("duvire_has_seen_tutorial", false)) return 0;
    const std::vector<DeliveryOrder> orders = DeliveryManager::getInstance()->getOrders();
    auto inState = [](int32_t state) { return [state](const DeliveryOrder& order) { return order.state == state; }; };
    // One due order hides the badge altogether, so three offered orders with one due give 0, not
    // 3.
    if (std::any_of(orders.begin(), orders.end(), inState(DeliveryOrder::kDue))) return 0;
    return static_cast<int32_t>(std::count_if(orders.begin(), orders.end(), inState(DeliveryOrder::kOffered)));
}

int32_t TabletBadges::getQuestAppBadgeCount() const {
    namespace d = tablet_badges_detail;
    if (isSeen(App::Quests)) return 0;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    int32_t ready = 0;
    // The slot count follows the season, so slots 5 to 7 add nothing to the badge while the tablet
    // does not show them, whatever the profile still holds there.
    for (int slot = 0; slot < QuestManager::getInstance()->getSlotCount(); ++slot) {
        const int32_t state = profile->getDailyQuestState(slot);
        const uint32_t total = profile->getDailyQuestTotalAmount(slot);
        // An empty slot (total 0) has reached nothing, though its 0 of 0 would compare as reached.
        const bool reached = total > 0 && profile->getDailyQuestCurrentAmount(slot) >= total;
        // A running slot at 10 of 10 counts although its state has not moved to 2 yet. A claimed
        // slot (state 1) also has its amount reached, so the amount alone must not decide.
        if (state == d::kQuestClaimable || (state == d::kQuestRunning && reached)) ++ready;
    }
    return ready;
}

int32_t TabletBadges::getAchievementAppBadgeCount() const {
    if (isSeen(App::Achievements)) return 0;
    return AchievementSystem::getInstance()->countClaimable(AchievementSystem::kAllCategories);
}

bool TabletBadges::hasNewEventStory() const {
    EventSystem* stories = EventSystem::getInstance();
    const int active = stories->countActiveStories();
    // Only a rise counts as news: 3 active against 2 at the last look marks a change, while a
    // story that ended does not. The mark is kept in the event system, so this const method still
    // has an effect there.
    if (stories->getActiveCountAtLastSeen() < active) {
        stories->markChanged();
    } else {
        for (const auto& [id, story] : stories->getStories())
            if (story.changed) stories->markChanged();
    }
    return stories->hasChanged();
}

int32_t TabletBadges::getSocialAppBadgeCount() const {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    // Unlocking wins over both notices, so a request or notice still set in the profile no longer
    // shows.
    if (profile->isRizevadUnlocked()) return 0;
    return (profile->hasEasterOatsSentRizevadRequest() ? 1 : 0) +
           (profile->getBool("social_notification", false) ? 1 : 0);
}
