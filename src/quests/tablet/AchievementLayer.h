#pragma once
// The tablet's achievements app: a summary page of the five categories' cards, then one list per category
// (claimable achievements on top, then those under way, the claimed ones at the bottom) with a Claim button
// per row and a Claim All per page. Claiming pays the gems, marks the achievement claimed in the profile and
// flies the gems to the meter. A list keeps at most eight rows and re-fills them as it scrolls.
//
// Opened by the tablet and by a tapped achievement notice at the counter: the opener pushes
// createScene(clockText).
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "game/AchievementInfo.h"
#include "quests/tablet/FullScreenAppLayer.h"

namespace engine {
namespace ui {
class ScrollView;
}
}  // namespace engine
class AchievementViewItem;

class AchievementLayer : public FullScreenAppLayer {
public:
    // The category names in the order of their buttons; 0 is the summary page.
    static constexpr int kCategories = 5;
    static constexpr std::array<const char*, kCategories> CATEGORY_NAMES = {"ALL", "STORY", "PROGRESSION", "EVENT",
                                                                            "OTHER"};
    // A list never holds more row views than this.
    static constexpr int kMaxRowViews = 8;
    // Dispatched with the gems paid (an int*) at each claim; the counter shows them.
    static constexpr const char* GEMS_EVENT = "GEMS_BY_ACHIEVEMENT";

    static engine::Scene* createScene(const std::string& clockText) {
        return createAppScene<AchievementLayer>(clockText);
    }
    static AchievementLayer* create(const std::string& clockText) { return createApp<AchievementLayer>(clockText); }
    bool init(const std::string& clockText) override;

    // Shows the page of category `index` and selects its button.
    void selectCategory(int index);
    int getCurrentCategory() const { return currentCategory_; }
    // Claims every claimable achievement of the current category.
    void claimAll();

    // The list of a category (1 to 4) and its row views, topmost first; the records shown by its bottom and
    // its top row.
    engine::ui::ScrollView* getListView(int index) const;
    const std::deque<AchievementViewItem*>& getRowViews(int index) const { return rowViews_[index]; }
    std::pair<int, int> getWindow(int index) const { return windows_[index]; }
    const std::vector<AchievementInfo>& getRecords(int index) const { return records_[index]; }
    AdvButton* getClaimAllButton(int index) const { return claimAllButtons_[index]; }
    AdvButton* getCategoryButton(int index) const { return categoryButtonsByIndex_[index]; }
    float getRowGap() const { return 0.5f * getMargin(); }

protected:
    AchievementLayer() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void buildSummaryPage(const engine::Size& page, const engine::Vec2& at);
    void buildCategoryPage(int index, const engine::Size& page, const engine::Vec2& at);
    void buildList(int index, engine::Node* panel, const engine::Size& list);
    std::vector<AchievementInfo> listedRecords(int index) const;
    void setTitle(int index);
    void onClaim(int32_t id, AchievementViewItem* row);
    // Pays one claimable record and, through its link, the one after it; returns the gems not yet flown.
    int32_t claimOne(const AchievementInfo& record, int index, bool chained);
    void rebuildCurrentList();
    void onListScrolled(int index);
    AchievementViewItem* rowShowing(int index, int record) const;
    void updateClaimAll(int index);
    static engine::Vec2 panelCentre(AchievementViewItem* row);

    engine::Size rowSize_;
    std::array<AdvButton*, kCategories> categoryButtonsByIndex_{};
    std::array<engine::Node*, kCategories> pages_{};
    std::array<engine::ui::ScrollView*, kCategories> listViews_{};
    std::array<std::deque<AchievementViewItem*>, kCategories> rowViews_;
    std::array<std::pair<int, int>, kCategories> windows_{};
    std::array<std::vector<AchievementInfo>, kCategories> records_;
    std::array<float, kCategories> lastContainerY_{};
    std::array<AdvLabel*, kCategories> titleLabels_{};
    std::array<AdvButton*, kCategories> claimAllButtons_{};
    int currentCategory_ = 0;
};
