// One row of the achievements list: what each state shows, the hidden text, the progress shown never past
// the target (a target of 0 is a full bar), and a claim that a quick second press cannot repeat.
#include <string>
#include <vector>

#include "TabletAppsFixture.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/SheetHolds.h"
#include "quests/tablet/AchievementViewItem.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace {

using engine::testing::Harness;

class AchievementRowTest : public tablet_test::TabletAppTest {
protected:
    void SetUp() override {
        TabletAppTest::SetUp();
        SheetHolds::getInstance()->load("MyPad_Apps");
        SheetHolds::getInstance()->load("Achievements");
    }
    static AchievementInfo record(int state, int target, int progress, bool hidden = false) {
        AchievementInfo info;
        info.id = 7;
        info.title = "Seven";
        info.description = "Serve seven";
        info.icon = "pizza";
        info.state = state;
        info.target = target;
        info.progress = progress;
        info.hiddenDescription = hidden;
        info.setGems(4);
        return info;
    }
    AchievementViewItem* makeRow(const AchievementInfo& info) {
        AchievementViewItem* row = AchievementViewItem::create(
            info, engine::Size(700, 90), [this](int32_t id, AchievementViewItem*) { claims_.push_back(id); });
        if (row) scene_->addChild(row);
        return row;
    }
    static std::string text(engine::Node* row, const std::string& name) {
        auto* label = dynamic_cast<AdvLabel*>(Harness::findByName(row, name));
        return label ? label->getString() : "<none>";
    }
    static bool shown(engine::Node* row, const std::string& name) {
        engine::Node* node = Harness::findByName(row, name);
        return node && node->isVisible();
    }
    // The green part of the bar over the room inside the dark bar.
    static float fillShare(engine::Node* row) {
        engine::Node* fill = Harness::findByName(row, "fill");
        engine::Node* dark = fill ? fill->getParent() : nullptr;
        if (!dark) return -1;
        return fill->getContentSize().width / (dark->getContentSize().width - 2 * fill->getPositionX());
    }

    std::vector<int32_t> claims_;
};

// What each state shows, and what a row shows when it is handed another record while scrolling.
TEST_F(AchievementRowTest, EachStateShowsItsStatusButtonAndLook) {
    struct Case {
        int state;
        bool progressShown, completedShown, claimEnabled;
        uint8_t contentOpacity;
        const char* caption;
    };
    const Case cases[] = {
        {0, true, false, false, 255, "Claim"},
        {1, false, true, true, 255, "Claim"},
        {2, false, true, false, 127, "Claimed"},
    };
    AchievementViewItem* reused = makeRow(record(2, 10, 10));
    ASSERT_NE(reused, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        AchievementViewItem* fresh = makeRow(record(c.state, 10, c.state == 0 ? 3 : 10));
        ASSERT_NE(fresh, nullptr);
        reused->setAchievement(record(c.state, 10, c.state == 0 ? 3 : 10));
        for (AchievementViewItem* row : {fresh, reused}) {
            EXPECT_EQ(shown(row, "progress"), c.progressShown);
            EXPECT_EQ(shown(row, "status"), c.completedShown);
            EXPECT_EQ(row->getClaimButton()->isEnabled(), c.claimEnabled);
            EXPECT_EQ(row->getClaimButton()->getCaption()->getString(), c.caption);
            EXPECT_EQ(Harness::findByName(row, "title")->getOpacity(), c.contentOpacity);
            EXPECT_EQ(row->getOpacity(), 255) << "the row's own panel never greys";
            EXPECT_EQ(text(row, "reward").substr(text(row, "reward").size() - 2), " 4") << "the gem reward";
        }
    }
}

// A hidden description stays hidden only while the achievement is open; the progress never shows more than
// the target, and a target of 0 is a full bar rather than a division by zero.
TEST_F(AchievementRowTest, HiddenTextAndProgressFollowTheRecord) {
    struct Case {
        int state, target, progress;
        bool hidden;
        const char* description;
        const char* amount;
        float share;
    };
    const Case cases[] = {
        {0, 10, 3, true, "Hidden", "3/10", 0.3f},       {1, 10, 10, true, "Serve seven", "10/10", 1.0f},
        {0, 10, 3, false, "Serve seven", "3/10", 0.3f}, {0, 10, 25, false, "Serve seven", "10/10", 1.0f},
        {0, 0, 0, false, "Serve seven", "0/0", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.target) + " " + std::to_string(c.progress));
        AchievementViewItem* row = makeRow(record(c.state, c.target, c.progress, c.hidden));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(text(row, "description"), c.description);
        EXPECT_EQ(text(row, "amount"), c.amount);
        EXPECT_NEAR(fillShare(row), c.share, 1e-3f);
    }
}

// The first release disables Claim at once: a second press before the list answers claims nothing.
TEST_F(AchievementRowTest, TwoQuickPressesClaimOnce) {
    AchievementViewItem* row = makeRow(record(1, 10, 10));
    ASSERT_NE(row, nullptr);
    Harness::step(0.05f);
    Harness::input().tapNode(row->getClaimButton());
    Harness::input().tapNode(row->getClaimButton());
    row->getClaimButton()->performClick();
    EXPECT_EQ(claims_, std::vector<int32_t>{7});
    EXPECT_FALSE(row->getClaimButton()->isEnabled());
}

}  // namespace
