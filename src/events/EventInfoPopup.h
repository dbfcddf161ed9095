#pragma once
// The scrolling explanation page of an event: headers, paragraphs, bulleted items and spacers, each row a
// translated line of the popup-lines table, stacked from the top of a vertical scroll view. Every event
// screen with an "i" button opens one over itself and fills it with its own page; the pizza pass uses the
// same popup for its full-screen picture explanation instead of rows.
//
//     EventInfoPopup* info = EventInfoPopup::create(window->getContentSize());
//     info->showGenericEventPage();
//     info->matchWindow(window);  // optional: lie exactly over the opener's window
//     scene->addChild(info, 1000);
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "ui/PopupView.h"

namespace engine::ui {
class ScrollView;
}

class EventInfoPopup : public PopupView {
public:
    // The texts' colour.
    static const engine::Color3B kTextColor;

    static EventInfoPopup* create(const engine::Size& size);
    bool initWithSize(const engine::Size& size);

    // Row builders: each adds one row under the last.
    void addHeader(const std::string& text);
    void addBody(const std::string& text);
    void addBullet(const std::string& text);
    void addSpacer();
    // Stacks the rows from the top of the page (a short page stays at the top).
    void layoutRows();

    // One page per event screen; a popup shows one page.
    void showGenericEventPage();
    void showTimeAttackPage();
    void showSummerPage();
    void showThreeDayPage();
    void showHalloweenPage();
    void showEggHuntPage();
    void showZuzuzPassPage();

    // Gives this popup's window the scale and place of `node` (an opener's window).
    void matchWindow(engine::Node* node);
    // Runs when the player closes the page.
    void setCloseCallback(std::function<void()> callback) { closeCallback_ = std::move(callback); }
    void onPopupClosed() override;

    const std::vector<engine::Node*>& getRows() const { return rows_; }
    engine::ui::ScrollView* getScrollView() const { return scrollView_.get(); }
    float getPageHeight() const { return pageHeight_; }

    // A window of dates as the pages show it: the number of days from `start` to `end` (the end day not
    // counted), and the shown first and last day ("date_mmdd"). An unreadable date (0) or an end before the
    // start gives 0 days and empty texts.
    struct Window {
        uint32_t days = 0;
        std::string startText;
        std::string endText;
    };
    static Window describeWindow(int64_t start, int64_t end);
    // "date_mmdd" of a time; empty for an unreadable one (0 or less).
    static std::string dateText(int64_t time);

protected:
    EventInfoPopup() = default;
    template <class T, class... Args>
    friend T* engine::createAndInit(Args&&... args);

private:
    void setPageTitle(const std::string& key);
    void addRow(engine::Node* row);
    AdvLabel* makeRowLabel(const std::string& text, float fontSize, float widthLimit);
    std::string popupLine(const std::string& key) const;

    std::vector<engine::Node*> rows_;  // children of the scroll view
    engine::RefPtr<engine::ui::ScrollView> scrollView_;
    std::function<void()> closeCallback_;
    float pageHeight_ = 0.0f;
};
