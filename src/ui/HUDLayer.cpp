/*
 * Keeps the bar's nodes in groups, one per anchor they were added under. The add methods create a
 * node and file it without giving it a position; a later call to layoutAnchor() with the same
 * anchor sets its scale and place. The refresh methods and openPauseMenu() work through stored
 * references and do nothing until the matching node has been added.
 */
#include "ui/HUDLayer.h"

#include <algorithm>

#include "core/ScreenHelpers.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "ui/PauseMenuLayer.h"
#include "ui/SceneCapture.h"

HUDLayer* HUDLayer::create() { return engine::createAndInit<HUDLayer>(); }

bool HUDLayer::init() {
    if (!engine::Layer::init()) return false;
    uiScale_ = getAspectScale();
    spacing_ = getContentSize().width * 0.02f;
    return true;
}

// The order of these calls is the order in the row, starting at the edge. The anchor is also the
// map key and is compared exactly, so layoutAnchor() needs the very same values.
void HUDLayer::place(engine::Node* node, const engine::Vec2& anchor) {
    node->setAnchorPoint(anchor);
    addChild(node);
    placement_[anchor].emplace_back(node);
}

MoneyMeter* HUDLayer::addMoneyMeter(const engine::Vec2& anchor) {
    MoneyMeter* meter = MoneyMeter::create(false, true, nullptr, false);
    if (!meter) return nullptr;
    place(meter, anchor);
    moneyMeter_ = meter;
    return meter;
}

CoinMeter* HUDLayer::addCoinMeter(const engine::Vec2& anchor) {
    CoinMeter* meter = CoinMeter::create(false, true, nullptr, false);
    if (!meter) return nullptr;
    place(meter, anchor);
    coinMeter_ = meter;
    return meter;
}

AdvButton* HUDLayer::addMenuButton(const engine::Vec2& anchor, PhotoDelegate* pauseListener) {
    AdvButton* button =
        AdvButton::create("ui/hudbutton_top_normal", "ui/hudbutton_top_pressed", "ui/hudbutton_top_normal");
    if (!button) return nullptr;
    pauseListener_ = pauseListener;
    button->setIcon("ui/icon_menu", "ui/icon_menu");
    button->setClickSound("Audio/Button Forward", 1.0f);
    button->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) openPauseMenu();
    });
    button->setName("menuButton");
    place(button, anchor);
    // Replaces the anchor point place() has just set, so the button hangs down and to the left of
    // its position. It stays filed under `anchor`.
    button->setAnchorPoint(engine::Vec2(1, 1));
    menuButton_ = button;
    return button;
}

void HUDLayer::openPauseMenu() {
    if (!menuButton_) return;
    // The menu stands where this button stands, over a frozen picture of the garden.
    engine::RenderTexture* picture = captureSceneToTexture(this);
    const engine::Vec2 position = menuButton_->getParent()->convertToWorldSpace(menuButton_->getPosition());
    engine::Director::getInstance()->pushScene(
        PauseMenuLayer::createScene(picture, position, PauseMenuMode::Garden, pauseListener_));
}

void HUDLayer::layoutAnchor(const engine::Vec2& anchor) {
    auto found = placement_.find(anchor);
    if (found == placement_.end()) return;
    const engine::Size size = getContentSize();
    const bool insets = hasSafeAreaInsets();
    float inset = 0;
    if (insets) {
        const engine::Rect safe = engine::Director::getInstance()->getOpenGLView()->getSafeAreaRect();
        // The larger of the two side insets serves both edges, keeping the bar symmetric: with 40
        // cut off on the left and 0 on the right, both sides start 40 in.
        inset = std::max(size.width - safe.getMaxX(), safe.getMinX());
    }
    const bool leftSide = anchor.x == 0 && (anchor.y == 0 || anchor.y == 1);  // top-left or bottom-left
    // An x strictly between the edges is taken as a share of the width: 0.25 starts at a quarter
    // and runs rightwards, 0.5 starts in the middle and runs leftwards.
    const bool proportional = anchor.x != 0 && anchor.x != 1;
    float x = leftSide ? (insets ? inset : spacing_ * 0.5f) : size.width - (insets ? inset : spacing_ * 0.5f);
    if (proportional) x = anchor.x * size.width;
    const bool rightwards = proportional ? anchor.x < 0.5f : leftSide;
    for (const auto& node : found->second) {
        if (auto* button = dynamic_cast<AdvButton*>(node.get())) {
            button->setBaseScale(uiScale_);
            button->hoverScaleEnabled = false;
        } else {
            node->setScale(uiScale_);
        }
        node->setPosition(x, size.height);
        // The width as drawn plus the gap: a node 200 wide at scale 0.5 with spacing 20 moves the
        // next one by 120.
        const float step = uiScale_ * node->getContentSize().width + spacing_;
        x += rightwards ? step : -step;
    }
}

void HUDLayer::refreshMoney() {
    if (moneyMeter_) moneyMeter_->refresh(0);
}

void HUDLayer::refreshGems() {
    if (coinMeter_) coinMeter_->refresh(0);
}
