#include "night/ItemListView.h"

#include <algorithm>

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
    // Fitted: n rows and n + 1 gaps (each a share of a row's width) fill at most the panel's width.
    const float fittedWidth = rows > 0 ? panel.width / (n * (1 + kGapShare) + kGapShare) : 0.0f;
    const bool fitted = shrinkToFit && rows > 0 && rowFrame.width > 0;
    if (fitted && rowFrame.width * layout.rowScale > fittedWidth) layout.rowScale = fittedWidth / rowFrame.width;
    layout.rowSize = rowFrame * layout.rowScale;
    layout.gap = kGapShare * layout.rowSize.width;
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
        row->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        row->setScale(layout.rowScale);
        row->setPosition(layout.rowX[i], panel.height / 2);
        if (!row->getParent()) view->getInnerContainer()->addChild(row);
    }
}
