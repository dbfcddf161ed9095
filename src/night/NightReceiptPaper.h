#pragma once
// The paper of the night's receipt: a purple paper in a vertical scroll view, typed out line by line. Its
// root (tag 11 in the view's container) has its origin on the paper's top edge and the lines go down from it:
// a day ribbon, the account lines, the supplies line with its plus and minus buttons and the breakdown under
// it, and a foot (separator, total, remark and the torn bottom) that slides up over the breakdown while it is
// closed. When the total's amount shows, "RECEIPT_ANIMATION_DONE" is sent once.
//
// The night scene owns one paper, builds it once from the day's receipt and places its view; the paper keeps
// the nodes it moves and hides while the breakdown opens and closes.
#include <cstdint>
#include <string>
#include <vector>

#include "core/DayReceipt.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/ui/Widget.h"
#include "night/NightReceiptSheet.h"

class AdvButton;
namespace engine {
class Node;
namespace ui {
class ScrollView;
}
}  // namespace engine

class NightReceiptPaper {
public:
    static constexpr int32_t kRootTag = 11;
    static constexpr const char* kDoneEvent = "RECEIPT_ANIMATION_DONE";

    // Builds the paper of night `dayNumber` (below 1: a paper that says "No results") drawn at `scale`, in a
    // view of `viewSize` named "receiptView", and starts its reveal.
    engine::ui::ScrollView* build(const engine::Size& viewSize, int32_t dayNumber, const DayReceipt& receipt,
                                  float scale);
    // The room above the paper and the closed paper's height, unscaled; the night sizes and places the view
    // from these two.
    float topMargin() const { return topMargin_; }
    float closedHeight() const { return collapsedHeight_; }

private:
    using TouchType = engine::ui::Widget::TouchEventType;

    // One receipt line, added at the running position `y_`, which it advances.
    struct LineSpec {
        std::string paperFrame = "receipt_purple_middle";
        std::string label;  // translated; no label when empty
        engine::Color3B labelColor;
        float spacing = 1.25f;  // line steps the line takes
        bool hasAmount = false;
        int32_t amount = 0;
        bool tipsRow = false;           // takes a second, empty row
        bool totalStyle = false;        // larger text and a money icon before the amount
        bool breakdownButtons = false;  // the supplies breakdown's plus and minus buttons
    };

    // A sheet line drawn as a line with its amount, in the paper's text colour.
    static LineSpec amountLine(const NightReceiptSheet::Line& entry);
    void reset();
    // The root, the foot in it and the paper's top piece.
    void buildTop();
    // A paper without lines for a night before the first day.
    void buildEmptyPaper();
    // The day's ribbon across the top piece.
    void buildRibbon(int32_t dayNumber);
    // The account lines from revenue to the supplies; returns them in reveal order.
    std::vector<engine::Node*> buildAccounts(const NightReceiptSheet& sheet);
    void buildBreakdown(const NightReceiptSheet& sheet);
    // The separator, the total line (returned in `revealed`), the remark (returned) and the torn bottom.
    engine::Node* buildFoot(const NightReceiptSheet& sheet, std::vector<engine::Node*>& revealed);
    // Closes the breakdown and records the two heights.
    void fold();
    engine::ui::ScrollView* wrapInView(const engine::Size& viewSize);
    void scheduleReveal(const std::vector<engine::Node*>& revealed, engine::Node* remark);

    // Adds the line to the root (local z 2), and paper below it when the paper runs out.
    engine::Node* addLine(const LineSpec& spec);
    void addBreakdownButtons(engine::Node* line, float step, float margin);
    void addPaperBelow(const std::string& frame);
    // Hides the paper pieces and breakdown lines the foot covers now, shows the others.
    void updateLineVisibility();
    void onExpandTouched(TouchType type);
    void onCollapseTouched(TouchType type);
    // Slides the foot to `y`, then runs `done`.
    void slideFoot(float y, void (NightReceiptPaper::*done)());
    void onExpanded();
    void onCollapsed();
    // The view's inner height for the paper at `height`, the root placed at its top.
    void fitView(float height, float rootScale);

    engine::ui::ScrollView* view_ = nullptr;
    engine::Node* root_ = nullptr;
    engine::Node* foot_ = nullptr;
    float scale_ = 1.0f;
    float width_ = 0.0f;
    float step_ = 0.0f;
    float y_ = 0.0f;                // the running position of the next line (negative, downwards)
    float topMargin_ = 0.0f;        // room above the paper, unscaled
    float breakdownTop_ = 0.0f;     // y just below the supplies line
    float breakdownBottom_ = 0.0f;  // y just below the last breakdown line
    float expandedHeight_ = 0.0f;
    float collapsedHeight_ = 0.0f;
    AdvButton* plusButton_ = nullptr;
    AdvButton* minusButton_ = nullptr;
    engine::Node* suppliesAmount_ = nullptr;
    std::vector<engine::Node*> paperPieces_;
    std::vector<engine::Node*> detailLines_;  // dough, then the toppings
    engine::Node* separator_ = nullptr;
    engine::Node* bottom_ = nullptr;
    engine::Node* totalIcon_ = nullptr;
    engine::Node* totalAmount_ = nullptr;
};
