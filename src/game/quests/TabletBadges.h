#pragma once
// The tablet's badges: what the tablet's home screen, the counter's tablet button and the kitchen show on each
// app's icon. The deliveries', quests' and achievements' counts stay 0 while their app is marked seen (the
// tablet marks it when the player opens the app; news for that app clears the mark). The run's badges are the
// shared instance (TabletBadges::getInstance), since the tablet, the counter and the kitchen read the same marks.
#include <cstdint>

#include "engine/base/Singleton.h"

class TabletBadges : public engine::Singleton<TabletBadges> {
public:
    static TabletBadges& getInstance() { return *Singleton::getInstance(); }

    enum class App { Deliveries, Quests, Achievements };

    void setSeen(App app, bool seen) { seen_[int(app)] = seen; }
    bool isSeen(App app) const { return seen_[int(app)]; }

    // The review app has a new review ("piechart_has_new_review").
    bool hasNewReviewNotice() const;
    // Offered delivery orders, once the warmer is on and its tutorial seen; 0 while an order is due.
    int32_t getDeliveryAppBadgeCount() const;
    // Daily-quest slots ready to claim: state 2, or state 0 with the amount reached.
    int32_t getQuestAppBadgeCount() const;
    // Completed achievements whose reward is not claimed.
    int32_t getAchievementAppBadgeCount() const;
    // More stories active than at the last look, or one changed; held until the timeline marks them seen.
    bool hasNewEventStory() const;
    // 0 once the social app is unlocked; else one each for the friend request and the social notice.
    int32_t getSocialAppBadgeCount() const;

private:
    bool seen_[3] = {false, false, false};
};
