#pragma once
// The list widget of every player list of the social hub: a search bar with a search button on top and a
// scrolling column of rows under it. The hub builds the rows and hands them over with a filter and the text to
// show when nothing is left; the section filters by the shown name without regard to letter case, keeps a
// short list at the top, shows "loading..." under the last row while a page loads, a login hint for lists
// that need the server, and calls bottomReachedCallback when the player pulls the list past its bottom.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/ScrollView.h"
#include "social/SocialFriendSearchBar.h"
#include "social/SocialFriendViewItem.h"
#include "ui/AdvButton.h"

class AdvLabel;

class SocialSectionFriend : public engine::LayerColor {
public:
    static SocialSectionFriend* create(const engine::Size& size, const std::string& placeholder, float searchInset);
    ~SocialSectionFriend() override;
    using engine::LayerColor::init;
    virtual bool init(const engine::Size& size, const std::string& placeholder, float searchInset);

    // The search button hands the bar's text to this callback.
    void setSearchCallback(const std::function<void(const std::string&)>& callback) { searchCallback_ = callback; }
    // Replaces the rows: those whose shown name holds `filter`, top down; `emptyText` when none is left.
    // `keepPosition` keeps the rows that were in view where they were (a page added at the bottom).
    void setRows(std::vector<engine::RefPtr<SocialFriendViewItem>> rows, bool keepPosition, const std::string& filter,
                 const std::string& emptyText);
    void clearRows();
    // "loading..." just under the last row.
    void showLoading();
    // The list replaced by the hint to sign in.
    void showLoginHint();

    // Called when the list is pulled past its bottom (only a list longer than the view bounces).
    std::function<void()> bottomReachedCallback;

    SocialFriendSearchBar* getSearchBar() const { return searchBar_.get(); }
    AdvButton* getSearchButton() const { return searchButton_.get(); }
    engine::ui::ScrollView* getScrollView() const { return scrollView_.get(); }
    float getRowHeight() const { return rowHeight_; }
    float getMargin() const { return margin_; }
    // The rows shown now, top down.
    std::vector<SocialFriendViewItem*> getShownRows() const;
    // The text shown in place of rows (empty text, login hint); empty when rows show.
    std::string getMessageText() const;
    bool isLoadingShown() const { return loadingLabel_ != nullptr; }

protected:
    SocialSectionFriend() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void removeEverything();
    void showMessage(const std::string& text);

    engine::RefPtr<SocialFriendSearchBar> searchBar_;
    engine::RefPtr<engine::ui::ScrollView> scrollView_;
    engine::RefPtr<AdvButton> searchButton_;
    engine::RefPtr<AdvLabel> loadingLabel_;
    engine::RefPtr<AdvLabel> messageLabel_;
    std::function<void(const std::string&)> searchCallback_;
    engine::Size size_;
    float margin_ = 0;
    float rowHeight_ = 0;
    float searchHeight_ = 0;
    bool holdsSheets_ = false;
};
