// The achievement table we ship, played on a fresh profile: the first served customer completes the first
// served-customers achievement, and the game's own notice of it joins the drop-down queue once.
#include <string>
#include <vector>

#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "app/ScreenWiring.h"
#include "game/achievements/AchievementSystem.h"
#include "game_late/LateRulesFixture.h"
#include "ui/DropDownPopupManager.h"

namespace {

class ShippedAchievementNotice : public late_test::LateRulesTest {
protected:
    void SetUp() override {
        LateRulesTest::SetUp();
        wireScreenLinks();  // the game's own notice, not the recorder
        achievementTables_.members[AchievementSystem::kTableName] = late_test::shippedTableText("achievement.csv");
        log_.clear();
        AchievementSystem::getInstance()->load(
            getLocalizedFileName(AchievementSystem::kTableName, getGameLanguageCode(false)));
    }
};

TEST_F(ShippedAchievementNotice, AFreshProfileCompletesTheFirstServedCustomersAchievementWithOneNotice) {
    const AchievementInfo* first = nullptr;
    const std::vector<AchievementInfo> rows = achievements->getAchievements();
    for (const AchievementInfo& row : rows)
        if (row.variable == "served_customers" && row.prerequisite == 0) first = &row;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->target, 1) << "the first customer served";
    DropDownPopupManager* notices = DropDownPopupManager::getInstance();
    const size_t before = notices->getQueueSize() + (notices->isShowing() ? 1 : 0);
    achievements->addStat(1, false, "served_customers");
    EXPECT_EQ(achievements->getAchievementById(first->id).state, AchievementInfo::kCompleted);
    EXPECT_EQ(notices->getQueueSize() + (notices->isShowing() ? 1 : 0), before + 1);
}

}  // namespace
