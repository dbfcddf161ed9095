// The night menu's category column: its height, folding a group, re-pressing a sub-category, and keeping an
// opened group in view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "night/NightMenuCategoryButtons.h"
#include "night/NightTestSupport.h"
#include "ui/AdvButton.h"

namespace {

using night_test::Harness;

class CategoryColumn : public night_test::NightTest {
protected:
    void SetUp() override {
        NightTest::SetUp();
        panelsAsked_.clear();
        listener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            NightMenuCategoryButtons::SHOW_PANEL_EVENT, [this](engine::EventCustom* event) {
                panelsAsked_.push_back(static_cast<const char*>(event->getUserData()));
            });
    }
    void TearDown() override {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener_);
        NightTest::TearDown();
    }

    // A column of `categories` buttons; the second one ("B") holds `subButtons` sub-categories.
    NightMenuCategoryButtons* makeColumn(float viewHeight, int categories, int subButtons) {
        NightMenuCategoryButtons* column =
            NightMenuCategoryButtons::create(engine::Size(200, viewHeight), kSpacing, 1.0f);
        column->setButtonStyle(1, "ui/nightmenu_purplebutton_normal", "ui/nightmenu_purplebutton_pressed",
                               engine::Color3B(113, 70, 124), engine::Color3B(37, 17, 75));
        column->setButtonStyle(2, "ui/nightmenu_bluebutton_normal", "ui/nightmenu_bluebutton_pressed",
                               engine::Color3B(116, 120, 176), engine::Color3B(38, 18, 73));
        for (int i = 0; i < categories; ++i) column->addCategoryButton(std::string(1, char('A' + i)), "", "cat", false);
        for (int i = 0; i < subButtons; ++i) column->addSubButton("B" + std::to_string(i), "", "sub", false, "B");
        column->layoutButtons(0);
        scene_->addChild(column);
        return column;
    }

    static AdvButton* button(NightMenuCategoryButtons* column, const std::string& key) {
        return dynamic_cast<AdvButton*>(Harness::findByName(column, key));
    }

    std::string asked() {
        std::string joined;
        for (const std::string& key : panelsAsked_) joined += (joined.empty() ? "" : " ") + key;
        panelsAsked_.clear();
        return joined;
    }

    static constexpr float kSpacing = 10.0f;
    engine::EventListenerCustom* listener_ = nullptr;
    std::vector<std::string> panelsAsked_;
};

TEST_F(CategoryColumn, ContentHeightCountsTheOpenGroupOnly) {
    NightMenuCategoryButtons* column = makeColumn(600, 3, 2);
    const float h = button(column, "A")->getContentSize().height;
    // Three buttons with a gap above each and one below the last.
    EXPECT_FLOAT_EQ(column->getContentHeight(), 4 * kSpacing + 3 * h);
    column->selectCategory("A");  // no group: nothing added
    EXPECT_FLOAT_EQ(column->getContentHeight(), 4 * kSpacing + 3 * h);
    column->selectCategory("B");  // two sub-buttons, their gaps and the group's closing gap
    EXPECT_FLOAT_EQ(column->getContentHeight(), 4 * kSpacing + 3 * h + 2 * kSpacing + 2 * h + 2 * kSpacing);
    EXPECT_FLOAT_EQ(column->getScrollView()->getInnerContainerSize().height, 600.0f) << "never below the view";
}

// An open group closes up its gaps so the categories under it show whole, down to a floor; a group with room
// keeps the column's gaps.
TEST_F(CategoryColumn, AnOpenGroupClosesUpSoTheCategoriesUnderItShow) {
    struct Case {
        const char* what;
        int subButtons;
        float spareGaps;  // room in the view beyond the buttons and the categories' own gaps, in column gaps
        bool fits;
    };
    const Case cases[] = {{"room to spare", 2, 6, true}, {"tight", 4, 3, true}, {"too many to fit", 6, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NightMenuCategoryButtons* probe = makeColumn(600, 3, 0);
        const float h = button(probe, "A")->getContentSize().height;
        probe->removeFromParent();
        const float view = 4 * kSpacing + (3 + float(c.subButtons)) * h + c.spareGaps * kSpacing;
        NightMenuCategoryButtons* column = makeColumn(view, 3, c.subButtons);
        column->selectCategory("B");
        const float bottom = button(column, "C")->getPositionY() - h / 2;
        if (c.fits) {
            EXPECT_GE(bottom, 0.0f) << "the last category shows whole";
            EXPECT_FLOAT_EQ(column->getScrollView()->getInnerContainerSize().height, view);
        } else {
            EXPECT_GT(column->getContentHeight(), view) << "past the floor the column scrolls";
        }
        const float gap = (button(column, "B0")->getPositionY() - button(column, "B1")->getPositionY()) - h;
        EXPECT_LE(gap, kSpacing + 0.01f);
        EXPECT_GE(gap, 0.3f * kSpacing - 0.01f);
        column->removeFromParent();
    }
}

TEST_F(CategoryColumn, PressingTheSelectedCategoryFoldsAndUnfoldsItsGroup) {
    NightMenuCategoryButtons* column = makeColumn(600, 3, 2);
    column->onCategoryButtonReleased(button(column, "B"));
    EXPECT_TRUE(button(column, "B0")->isVisible());
    ASSERT_NE(column->getGroupBackground(), nullptr);
    EXPECT_TRUE(column->getGroupBackground()->isVisible());
    EXPECT_TRUE(button(column, "B")->isHoldingPressed());
    // The sub-buttons sit below their category, in order.
    EXPECT_LT(button(column, "B0")->getPositionY(), button(column, "B")->getPositionY());
    EXPECT_LT(button(column, "B1")->getPositionY(), button(column, "B0")->getPositionY());
    EXPECT_GT(button(column, "B1")->getPositionY(), button(column, "C")->getPositionY());

    column->onCategoryButtonReleased(button(column, "B"));
    EXPECT_TRUE(column->isCollapsed());
    EXPECT_FALSE(button(column, "B0")->isVisible());
    EXPECT_FALSE(column->getGroupBackground()->isVisible());
    column->onCategoryButtonReleased(button(column, "B"));
    EXPECT_FALSE(column->isCollapsed());
    EXPECT_TRUE(button(column, "B1")->isVisible());
    EXPECT_EQ(asked(), "B B B");

    // Another category closes the group and releases the first one's look.
    column->onCategoryButtonReleased(button(column, "A"));
    EXPECT_FALSE(button(column, "B0")->isVisible());
    EXPECT_FALSE(button(column, "B")->isHoldingPressed());
    EXPECT_EQ(asked(), "A");
}

TEST_F(CategoryColumn, PressingTheSelectedSubCategoryAgainAsksForItsCategory) {
    NightMenuCategoryButtons* column = makeColumn(600, 3, 2);
    column->onCategoryButtonReleased(button(column, "B"));
    asked();
    column->onSubButtonReleased(button(column, "B1"));
    EXPECT_EQ(column->getCurrentSubCategory(), "B1");
    EXPECT_TRUE(button(column, "B1")->isHoldingPressed());
    column->onSubButtonReleased(button(column, "B0"));
    EXPECT_FALSE(button(column, "B1")->isHoldingPressed());
    column->onSubButtonReleased(button(column, "B0"));
    EXPECT_EQ(column->getCurrentSubCategory(), "");
    EXPECT_FALSE(button(column, "B0")->isHoldingPressed());
    EXPECT_EQ(asked(), "B1 B0 B");
}

TEST_F(CategoryColumn, AnOpenedGroupStaysInViewAndTheViewNeverPassesTheContent) {
    // A short view: six categories do not fit, and the group of "B" is taller than the rest of the view.
    NightMenuCategoryButtons* column = makeColumn(300, 6, 5);
    engine::ui::ScrollView* view = column->getScrollView();
    auto inView = [&](const std::string& key) {
        const float y = button(column, key)->getPositionY() + view->getInnerContainerPosition().y;
        return y >= 0.0f && y <= 300.0f;
    };
    column->selectCategory("A");
    column->onCategoryButtonReleased(button(column, "B"));
    const float inner = view->getInnerContainerSize().height;
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 300 - inner) << "as far as the content goes, no further";
    EXPECT_TRUE(inView("B"));
    EXPECT_TRUE(inView("B0"));

    // Further down again: the group above folds away and the content shrinks under the view; the view comes
    // back to the content's end instead of showing empty space.
    column->onCategoryButtonReleased(button(column, "F"));
    const float shrunk = view->getInnerContainerSize().height;
    EXPECT_LT(shrunk, inner);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 300 - shrunk);

    // Back up: what lies above the chosen button keeps its place.
    column->onCategoryButtonReleased(button(column, "B"));
    EXPECT_TRUE(inView("B"));
    EXPECT_LE(view->getInnerContainerPosition().y, 0.0f);
    EXPECT_GE(view->getInnerContainerPosition().y, 300 - view->getInnerContainerSize().height - 0.01f);
}

TEST_F(CategoryColumn, WithoutCategoriesTheLayoutDoesNothing) {
    NightMenuCategoryButtons* column = NightMenuCategoryButtons::create(engine::Size(200, 300), kSpacing, 1.0f);
    column->layoutButtons(5);
    EXPECT_FLOAT_EQ(column->getScrollView()->getInnerContainerSize().height, 300.0f);
    EXPECT_EQ(column->getGroupBackground(), nullptr);
}

}  // namespace
