// The tablet's badges: which daily quests count as ready, the social badge's two flags, the seen flags, and the
// timeline's new-story mark that holds until the stories are marked seen.
#include <gtest/gtest.h>

#include <string>

#include "core/PlayerProfile.h"
#include "game/quests/DeliveryManager.h"
#include "game/events/EventSystem.h"
#include "game/GameManager.h"
#include "game/quests/TabletBadges.h"
#include "game_chapters/ChaptersFixture.h"

namespace {

using chapters_test::ChaptersTest;

// The fixture shares its name with the class it exercises, so the unqualified name means the
// fixture inside a test and the badge singleton must be written ::TabletBadges. Each test puts the
// profile, the deliveries or the stories into a state and then reads the badges back through that
// singleton.
class TabletBadges : public ChaptersTest {};

TEST_F(TabletBadges, QuestSlotsReadyToClaim) {
    struct Slot {
        int32_t state;
        uint32_t current, total;
        bool ready;
    };
    // State and amounts decide together: 3 of 3 counts in state 0 but not in state 1, while state
    // 2 counts even at 0 of 3.
    const Slot slots[] = {
        {1, 3, 3, false},  // being claimed: never counted
        {2, 0, 3, true},   // claimable whatever its amounts
        {0, 3, 3, true},   // reached
        {0, 2, 3, false},  // not yet
        {0, 0, 0, false},  // an empty slot has reached nothing
    };
    int expected = 0;
    for (int i = 0; i < 5; ++i) {
        // The empty slot is stored as "NONE" with a total of 0, so 0 of 0 must not pass for a
        // reached goal.
        profile->setDailyQuest(i, 1, slots[i].total ? "LOG_IN" : "NONE", slots[i].total);
        profile->setInt("daily_quest_current_amount_" + std::to_string(i), int32_t(slots[i].current), false);
        profile->setDailyQuestState(i, slots[i].state);
        expected += slots[i].ready ? 1 : 0;
    }
    // Slots 1 and 2 are ready, so the expected count is 2.
    EXPECT_EQ(::TabletBadges::getInstance().getQuestAppBadgeCount(), expected);
    ::TabletBadges::getInstance().setSeen(::TabletBadges::App::Quests, true);
    // Both quests are still claimable; the seen flag alone brings the count to 0.
    EXPECT_EQ(::TabletBadges::getInstance().getQuestAppBadgeCount(), 0);
}

TEST_F(TabletBadges, SocialBadgeCountsTwoFlagsUntilTheAppIsOpen) {
    EXPECT_EQ(::TabletBadges::getInstance().getSocialAppBadgeCount(), 0);
    profile->setEasterOatsSentRizevadRequest(true);
    profile->setSocialNotification(true);
    EXPECT_EQ(::TabletBadges::getInstance().getSocialAppBadgeCount(), 2);
    // The test clears neither flag, so the drop from 2 to 0 comes from the unlocking.
    profile->setRizevadUnlocked(true, WriteMode::Active);
    EXPECT_EQ(::TabletBadges::getInstance().getSocialAppBadgeCount(), 0);
}

TEST_F(TabletBadges, ReviewNoticeAndDeliveriesWithoutTheWarmer) {
    EXPECT_FALSE(::TabletBadges::getInstance().hasNewReviewNotice());
    profile->setPiechartHasNewReview(true);
    EXPECT_TRUE(::TabletBadges::getInstance().hasNewReviewNotice());
    // Without the warmer switched on the delivery app has nothing to show.
    profile->setDuvireHasSeenTutorial();
    // The tutorial is already seen here, which leaves the missing warmer as the reason for the 0.
    EXPECT_EQ(::TabletBadges::getInstance().getDeliveryAppBadgeCount(), 0);
}

TEST_F(TabletBadges, OfferedDeliveriesUntilOneIsDue) {
    unlockBasics();
    profile->activateUpgrade(WriteMode::Active, "ZuzuzWarmer");
    DeliveryManager* deliveries = DeliveryManager::getInstance();
    deliveries->generateOrders(600);
    ASSERT_EQ(deliveries->getOrders().size(), 3u);
    EXPECT_EQ(::TabletBadges::getInstance().getDeliveryAppBadgeCount(), 0) << "the warmer's tutorial is not seen yet";
    profile->setDuvireHasSeenTutorial();
    EXPECT_EQ(::TabletBadges::getInstance().getDeliveryAppBadgeCount(), 3);
    // Accepting one of the three offers hides the other two as well, so the badge goes from 3 to 0
    // and not to 2.
    ASSERT_TRUE(deliveries->acceptOrder(0));
    EXPECT_EQ(::TabletBadges::getInstance().getDeliveryAppBadgeCount(), 0)
        << "while one is prepared the others are not available";
    deliveries->update(0.4f);  // the accepted order falls due
    EXPECT_EQ(::TabletBadges::getInstance().getDeliveryAppBadgeCount(), 0);
    // Completing the accepted order frees the remaining two offers, and the badge returns with 2.
    deliveries->completeActiveOrder();
    EXPECT_EQ(::TabletBadges::getInstance().getDeliveryAppBadgeCount(), 2);
    ::TabletBadges::getInstance().setSeen(::TabletBadges::App::Deliveries, true);
    EXPECT_EQ(::TabletBadges::getInstance().getDeliveryAppBadgeCount(), 0);
}

TEST_F(TabletBadges, ANewStoryStaysNewUntilSeen) {
    engine::ValueMap values;
    addSwitch(values, "VALENTINES_23", true, "6/10", "6/20");
    // The switch has to be in the config before the stories are loaded.
    setRemoteConfig(values);
    EventSystem* stories = EventSystem::getInstance();
    stories->loadStories();
    EXPECT_FALSE(::TabletBadges::getInstance().hasNewEventStory());

    profile->setEventStarted("VALENTINES_23_PROPOSAL", true);
    EXPECT_TRUE(::TabletBadges::getInstance().hasNewEventStory()) << "one more active story than at the last look";
    // Asking a second time shows that reading the mark does not clear it; markStoriesSeen does.
    EXPECT_TRUE(::TabletBadges::getInstance().hasNewEventStory());
    stories->markStoriesSeen();
    EXPECT_FALSE(::TabletBadges::getInstance().hasNewEventStory());
}

}  // namespace
