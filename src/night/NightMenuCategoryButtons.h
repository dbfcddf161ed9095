#pragma once
// The night menu's column of category buttons. Some categories open a group of sub-category buttons under
// themselves, on a background, that folds away when the category is pressed again. The column lives in a
// vertical scroll view; it keeps the view steady when a group opens or closes, and announces every choice with
// the custom event "SHOW_PANEL" whose user data is the panel key (a C string). The night scene's menu frame
// creates and fills it; the buttons are found again by their node names, which are their keys.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

class AdvButton;
namespace engine::ui {
class ScrollView;
class Scale9Sprite;
}  // namespace engine::ui

class NightMenuCategoryButtons : public engine::Node {
public:
    static constexpr const char* SHOW_PANEL_EVENT = "SHOW_PANEL";
    static constexpr int32_t CATEGORY_STYLE = 1;
    static constexpr int32_t SUB_BUTTON_STYLE = 2;
    // A category added later with frames and colours of its own.
    static constexpr int32_t ADDED_CATEGORY_STYLE = 3;

    struct ButtonStyle {
        std::string normalFrame;
        std::string pressedFrame;
        engine::Color3B normalColor;
        engine::Color3B pressedColor;
    };

    static NightMenuCategoryButtons* create(const engine::Size& viewSize, float spacing, float buttonScale);
    virtual bool initWithSize(const engine::Size& viewSize, float spacing, float buttonScale);

    void setButtonStyle(int32_t style, const std::string& normalFrame, const std::string& pressedFrame,
                        const engine::Color3B& normalColor, const engine::Color3B& pressedColor);
    // A top-level button at the end of the column.
    AdvButton* addCategoryButton(const std::string& key, const std::string& icon, const std::string& caption,
                                 bool newMark, int32_t style = CATEGORY_STYLE);
    // The badge of a category button that its owner decides: asked each time the button is let go of; a
    // selected button hides its badge.
    void setBadgeCondition(const std::string& key, const std::function<bool()>& condition);
    // The gap between buttons (the next layout uses it).
    void setSpacing(float spacing) { spacing_ = spacing; }
    float getSpacing() const { return spacing_; }
    // The room above the first gap that centres a short column (the next layout uses it); it gives way to an
    // opened group that needs it.
    void setTopMargin(float margin) { topMargin_ = std::max(0.0f, margin); }
    float getColumnX() const { return columnX_; }
    // A category button's width on the screen (2.62 heights, or most of the column's width when that is more).
    float getButtonWidth() const { return buttonSize_.width * buttonScale_; }
    const std::vector<AdvButton*>& getCategoryButtons() const { return categoryButtons_; }
    // A hidden button of the category's group.
    AdvButton* addSubButton(const std::string& key, const std::string& icon, const std::string& caption, bool newMark,
                            const std::string& categoryKey);
    void removeCategoryButton(const std::string& key);
    void removeSubButtons(const std::string& categoryKey);
    // How many sub-category buttons the category holds; 0 for a name that has none.
    int32_t getSubButtonCount(const std::string& categoryKey) const {
        const auto found = subButtons_.find(categoryKey);
        return found == subButtons_.end() ? 0 : int32_t(found->second.size());
    }

    // Lays the column out with the buttons' left edge at x (nothing without category buttons).
    void layoutButtons(float x);
    // Selects a category, or folds or unfolds its group when it is the selected one; sends "SHOW_PANEL".
    void selectCategory(const std::string& key);
    // Releases the held look of every button that is not selected.
    void refreshSelection();
    // Forgets the selection and lays the column out again (the toppings tab's way back).
    void clearSelection();

    // The inner height the column needs now.
    float getContentHeight() const;

    engine::ui::ScrollView* getScrollView() const { return scrollView_.get(); }
    const std::string& getCurrentCategory() const { return currentCategory_; }
    const std::string& getCurrentSubCategory() const { return currentSubCategory_; }
    bool isCollapsed() const { return collapsed_; }
    // The group background, once made.
    engine::ui::Scale9Sprite* getGroupBackground() const { return background_.get(); }

    void onCategoryButtonReleased(AdvButton* button);
    void onSubButtonReleased(AdvButton* button);

protected:
    NightMenuCategoryButtons() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    AdvButton* makeButton(int32_t style, const std::string& key, const std::string& icon, const std::string& caption,
                          bool newMark, float widthCut);
    float contentHeightFor(const std::string& category, bool collapsed) const;
    float buttonsHeightFor(const std::string& category, bool collapsed) const;
    float topRoomFor(const std::string& category, bool collapsed) const;
    float scaledButtonHeight() const;
    void sendShowPanel(const std::string& key);

    std::map<int32_t, ButtonStyle> styles_;
    std::vector<AdvButton*> categoryButtons_;  // children of the scroll view's container
    std::map<std::string, std::vector<AdvButton*>> subButtons_;
    std::map<std::string, int32_t> categoryIndex_;
    std::map<std::string, std::function<bool()>> badgeConditions_;
    engine::RefPtr<engine::ui::ScrollView> scrollView_;
    engine::RefPtr<engine::ui::Scale9Sprite> background_;
    engine::Size buttonSize_;
    std::string currentCategory_;
    std::string currentSubCategory_;
    int32_t currentIndex_ = -1;
    // The gap between the buttons of `category`'s group when it is open.
    float groupSpacingFor(const std::string& category, bool collapsed) const;
    float spacing_ = 0.0f;
    float topMargin_ = 0.0f;
    float groupGap_ = 0.0f;
    float buttonScale_ = 1.0f;
    float columnX_ = 0.0f;
    bool collapsed_ = false;
};
