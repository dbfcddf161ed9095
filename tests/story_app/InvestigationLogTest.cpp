// The Log tab: a column per logged day, newest first, a row per character shown evidence that day (N's hint
// counted as N), the expanded character's pictures four to a line.
#include <string>

#include "StoryAppFixture.h"
#include "engine/scene/Label.h"
#include "story/Ch5InvestigationLogViewItem.h"

namespace {

using story_app_test::StoryAppTest;

// Checks the Log tab from two sides: through the whole app, from day and log strings stored in the
// profile, and on a single column filled by hand. The first compares the columns' titles and world
// positions after the tab is tapped. The second adds rows and cells, calls layoutRows, then reads
// positions and visibility before and after another character is expanded.
class InvestigationLog : public StoryAppTest {
protected:
    static std::string title(engine::Node* column) {
        auto* label = dynamic_cast<engine::Label*>(find(column, "title"));
        return label ? label->getString() : "<none>";
    }
    // World coordinates make nodes under different parents comparable.
    static engine::Vec2 at(engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
};

TEST_F(InvestigationLog, DaysRunNewestFirstAndNAndHisHintShareARow) {
    profile->setCh5InvestigatedDays("3,5,9");
    profile->setCh5InvestigationLog(3, "keh:letter");
    // Keh stands between N and N_hint, so the two have to be joined by name and not by being next
    // to each other. The last entry has no colon and so names no pair of character and evidence.
    profile->setCh5InvestigationLog(5, "N:letter,keh:knife,N_hint:knife,nocolon");
    Ch5InvestigationLayer* app = openApp();
    ASSERT_NE(app, nullptr);
    input().tapNode(find("tab_log"));
    step(0.1f);
    // The number in the node name is the column's place, not the day: day_0 is day 9 and day_2 is
    // day 3.
    engine::Node* newest = find("day_0");
    engine::Node* middle = find("day_1");
    engine::Node* oldest = find("day_2");
    ASSERT_NE(oldest, nullptr);
    EXPECT_EQ(title(newest), "Day 9");
    EXPECT_EQ(title(middle), "Day 5");
    EXPECT_EQ(title(oldest), "Day 3");
    EXPECT_LT(at(newest).x, at(middle).x);
    EXPECT_LT(at(middle).x, at(oldest).x);
    // An empty day has its title and no rows.
    EXPECT_EQ(find(newest, "N"), nullptr);
    EXPECT_EQ(find(newest, "keh"), nullptr);
    // Day 5: N first and expanded with both pictures, Keh's row below with his hidden.
    ASSERT_NE(find(middle, "N"), nullptr);
    EXPECT_TRUE(shown(find(middle, "cell_letter")));
    EXPECT_TRUE(shown(find(middle, "cell_knife")));
    // y grows upwards, so the greater y is the higher row.
    EXPECT_GT(at(find(middle, "N")).y, at(find(middle, "keh")).y);
}

TEST_F(InvestigationLog, EightPicturesFillTwoLinesAndTheNextRowStartsBelow) {
    Ch5InvestigationLogViewItem* column = Ch5InvestigationLogViewItem::create();
    ASSERT_NE(column, nullptr);
    scene_->addChild(column);
    column->setTitle("Day 1");
    column->addCharacterRow("keh");
    // With four to a line, e0 to e3 fill the first and e4 to e7 the second, leaving no half-filled
    // line before N's row.
    for (int i = 0; i < 8; ++i) column->addEvidenceCell("e" + std::to_string(i), "keh");
    column->addCharacterRow("N");
    column->addEvidenceCell("late", "N");
    column->layoutRows();
    EXPECT_EQ(column->getExpandedCharacter(), "keh") << "the day's first character starts expanded";

    const float firstLine = find(column, "cell_e0")->getPositionY();
    for (int i = 1; i < 4; ++i) EXPECT_FLOAT_EQ(find(column, "cell_e" + std::to_string(i))->getPositionY(), firstLine);
    const float secondLine = find(column, "cell_e4")->getPositionY();
    EXPECT_LT(secondLine, firstLine);
    EXPECT_FLOAT_EQ(find(column, "cell_e7")->getPositionY(), secondLine);
    EXPECT_FLOAT_EQ(find(column, "cell_e4")->getPositionX(), find(column, "cell_e0")->getPositionX());
    const float cell = find(column, "cell_e0")->getContentSize().height;
    // Half a cell is taken off the line's y, so N's row has to clear the lower half of the
    // pictures too.
    EXPECT_LT(find(column, "N")->getPositionY(), secondLine - cell / 2) << "below the second line";
    EXPECT_FALSE(find(column, "cell_late")->isVisible());

    // No second layoutRows follows: expanding N must itself show his cell and hide Keh's, since
    // one character is open at a time.
    column->expandCharacter("N");
    EXPECT_TRUE(find(column, "cell_late")->isVisible());
    EXPECT_FALSE(find(column, "cell_e0")->isVisible());
}

}  // namespace
