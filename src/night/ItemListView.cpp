/*
 * Lays out a sideways scrolling list so that it rests on whole rows. layoutFor does the arithmetic
 * alone, from the row frame, the panel and the row count; placeRows applies its scale and places
 * to the nodes and resizes the scrolled area. create makes the view with a named background, which
 * placeRows later finds by that name.
 */
#include "night/ItemListView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/ScrollView.h"
#include "night/NMVItem.h"

ItemListView::Layout ItemListView::layoutFor(const engine::Size& rowFrame, const engine::Size& panel, size_t rows,
                                             bool shrinkToFit) {
    Layout layout;
    if (rowFrame.height > kMaxRowHeightShare * panel.height && rowFrame.height > 0)
        layout.rowScale = kMaxRowHeightShare * panel.height / rowFrame.height;
    const float n = float(rows);
    // The scale at which m rows and m + 1 gaps (each a share of a row's width) fill the panel's width exactly.
    const auto wholeScale = [&](float m) { return panel.width / (m * (1 + kGapShare) + kGapShare) / rowFrame.width; };
    bool fitted = shrinkToFit && rows > 0 && rowFrame.width > 0;
    // Takes the smaller scale, so a short list is never enlarged to fill the panel.
    if (fitted) layout.rowScale = std::min(layout.rowScale, wholeScale(n));
    // How many rows the panel shows at this scale; a list with more rests on whole rows, never on a cut one.
    float wholeRows = 0;
    bool widenGaps = false;
    if (!fitted && rows > 0 && rowFrame.width > 0) {
        // Solves the wholeScale equation for the number of rows. The small addition keeps an exact
        // fit, computed as 3.99999, from being floored to 3.
        const float shown = (panel.width / (rowFrame.width * layout.rowScale) - kGapShare) / (1 + kGapShare) + 1e-4f;
        wholeRows = std::floor(shown);
        if (n > wholeRows) {
            const float oneMore = wholeScale(wholeRows + 1);
            // Shrinking to show one more whole row is accepted only within kMostRestShrink;
            // otherwise the scale stays and the gaps grow.
            if (oneMore >= (1 - kMostRestShrink) * layout.rowScale) {
                layout.rowScale = oneMore;
                // If that extra row is the last, the whole list is visible and nothing needs to
                // scroll.
                fitted = n == wholeRows + 1;
            } else {
                widenGaps = wholeRows >= 1;
            }
        }
    }
    layout.rowSize = rowFrame * layout.rowScale;
    layout.gap = kGapShare * layout.rowSize.width;
    // With a panel of 1000 and four whole rows of 220, the gap is (1000 - 880) / 5 = 24.
    if (widenGaps) layout.gap = (panel.width - wholeRows * layout.rowSize.width) / (wholeRows + 1);
    layout.innerWidth =
        fitted ? panel.width : std::max(panel.width, (n + 1) * layout.gap + n * layout.rowSize.width + 2 * layout.gap);
    float x = layout.gap;
    for (size_t i = 0; i < rows; ++i) {
        layout.rowX.push_back(x);
        x += layout.rowSize.width + layout.gap;
    }
    return layout;
}

engine::Size ItemListView::rowFrameSize() {
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(NMVItem::ROW_FRAME);
    // An empty size makes layoutFor skip its divisions by the width and put all rows at x 0.
    return frame ? frame->getOriginalSize() : engine::Size();
}

engine::ui::ScrollView* ItemListView::create(const engine::Size& viewSize, const engine::Size& innerSize,
                                             const engine::Color4B& background) {
    engine::ui::ScrollView* view = engine::ui::ScrollView::create();
    view->setContentSize(viewSize);
    view->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    view->setScrollBarEnabled(false);
    view->setInertiaScrollEnabled(true);
    view->setInnerContainerSize(innerSize);
    view->setInnerContainerPosition(engine::Vec2::ZERO);
    engine::LayerColor* back = engine::LayerColor::create(background, innerSize.width, innerSize.height);
    back->setName("listBackground");
    view->getInnerContainer()->addChild(back, -1);
    return view;
}

void ItemListView::placeRows(engine::ui::ScrollView* view, const std::vector<engine::Node*>& rows,
                             const engine::Size& panel, bool shrinkToFit) {
    const Layout layout = layoutFor(rowFrameSize(), panel, rows.size(), shrinkToFit);
    const engine::Size inner(layout.innerWidth, panel.height);
    view->setInnerContainerSize(inner);
    if (auto* back = dynamic_cast<engine::LayerColor*>(view->getInnerContainer()->getChildByName("listBackground")))
        back->setContentSize(inner);
    for (size_t i = 0; i < rows.size(); ++i) {
        engine::Node* row = rows[i];
        // rowX holds left edges, so the anchor must be at the left, at half height.
        row->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        row->setScale(layout.rowScale);
        row->setPosition(layout.rowX[i], panel.height / 2);
        // Rows that already have a parent are only moved, so the same rows can be laid out again.
        if (!row->getParent()) view->getInnerContainer()->addChild(row);
    }
}
