// A friend's shop, built from the layout text that came with their record, and the street views that the
// visit puts behind it.
#include <algorithm>
#include <cstdio>

#include "decor/ShopInteriorController.h"
#include "engine/scene/Sprite.h"
#include "game/SheetHolds.h"
#include "game/social/FriendShopLayout.h"

namespace shop_friend_detail {

// Panels of one street view, side by side, and how high their middle sits in the view.
constexpr int kStreetPanels = 4;
constexpr float kStreetPanelY = 0.795f;
// Over the street picture and the hydrant, under the evening dim, the window frame and the wall.
constexpr int kStreetPanelZ = 8;
// The numbers a street view starts at.
constexpr int32_t kFirstPanelMin = 1;
constexpr int32_t kFirstPanelMax = 10;
// A friend's pizza boxes are shown in the plain colour.
constexpr uint8_t kFriendBoxColour = 3;

}  // namespace shop_friend_detail

ShopInteriorController* ShopInteriorController::createFromLayout(const std::string& layout) {
    auto* view = new ShopInteriorController();
    if (!view->initWithLayout(layout)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool ShopInteriorController::initWithLayout(const std::string& layout) {
    namespace d = shop_friend_detail;
    const FriendShopLayout shop = FriendShopLayout::parse(layout);
    // Look only: the decorations animate, but the view keeps no counter props and writes nothing.
    return initWithConfig(
        shop.boxName, d::kFriendBoxColour, shop.floorName.empty() ? std::string() : shop.floorName + ".ccz",
        shop.wallName.empty() ? std::string() : shop.wallName + ".ccz", shop.items, 0, true, false, true, 0);
}

void ShopInteriorController::setStreetViewFrame(const std::string& frame) {
    if (_background) _background->setSpriteFrame(frame);
}

void ShopInteriorController::addStreetViewBamboo(int32_t first) {
    addStreetView("StreetViewBamboo", "StreetViewBamboo/bg_bamboo_%02d", first);
}

void ShopInteriorController::addStreetViewForest(int32_t first) {
    addStreetView("StreetViewForest", "StreetViewForest/bg_forest_%02d", first);
}

void ShopInteriorController::addStreetViewArctic(int32_t first) {
    addStreetView("StreetViewArctic", "StreetViewArctic/bg_arctic_%02d", first);
}

void ShopInteriorController::addStreetView(const std::string& sheet, const char* frameFormat, int32_t first) {
    namespace d = shop_friend_detail;
    first = std::clamp(first, d::kFirstPanelMin, d::kFirstPanelMax);
    const engine::Size view = getContentSize();
    for (int i = 0; i < d::kStreetPanels; ++i) {
        // One reference per panel, given back with the view's other sheets.
        SheetHolds::getInstance()->load(sheet);
        _extraSheets.push_back(sheet);
        char frame[64];
        std::snprintf(frame, sizeof(frame), frameFormat, static_cast<int>(first + i));
        engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName(frame);
        if (!panel) continue;
        panel->setName(frame);
        panel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        const float width = panel->getContentSize().width;
        panel->setPosition((static_cast<float>(i) - 1.5f) * width + 0.5f * view.width, d::kStreetPanelY * view.height);
        addChild(panel, d::kStreetPanelZ);
    }
}
