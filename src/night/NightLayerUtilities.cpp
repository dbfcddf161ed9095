// Small tools the night menu, its lists and its purchases share: mouse-wheel scrolling, the heads-up buttons'
// actions, the way back to the categories, the category badges a list's new rows turn on, and a picture of a
// node for the scenes pushed over the night.
#include <algorithm>

#include "core/CursorFreeDrawing.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/services/Director.h"
#include "engine/ui/ScrollView.h"
#include "night/NMVItemToppings.h"
#include "night/NMVItemUpgrades.h"
#include "night/NightLayer.h"
#include "night/NightMenuCategoryButtons.h"
#include "night/NightMenuRules.h"
#include "ui/AdvButton.h"

namespace night_utilities_detail {

// A notch of the wheel moves the view in this time.
constexpr float kWheelSeconds = 0.2f;
constexpr int32_t kUpgradesBadgeFromNight = 3;

// Every row of type Row under `node` whose new-item mark shows.
template <class Row>
bool anyRowMarked(const engine::Node* node) {
    if (!node) return false;
    for (engine::Node* child : node->getChildren()) {
        if (const auto* row = dynamic_cast<const Row*>(child); row && row->hasNewMark()) return true;
        if (anyRowMarked<Row>(child)) return true;
    }
    return false;
}

// Moves the view a step in the wheel's direction, never past its ends.
void scrollByWheel(engine::ui::ScrollView* view, float amount, bool vertical) {
    const engine::Size viewSize = view->getContentSize();
    const engine::Size innerSize = view->getInnerContainerSize();
    const float step = NightMenuRules::wheelStepPercent(vertical ? viewSize.height : viewSize.width,
                                                        vertical ? innerSize.height : innerSize.width);
    const float current = vertical ? view->getScrolledPercentVertical() : view->getScrolledPercentHorizontal();
    float target = current;
    if (amount < 0 && current > 0) target = std::max(0.0f, current - step);
    else if (amount > 0 && current < 100) target = std::min(100.0f, current + step);
    else return;
    if (vertical) view->scrollToPercentVertical(target, kWheelSeconds, true);
    else view->scrollToPercentHorizontal(target, kWheelSeconds, true);
}

// Turns the category's badge on when a row of its panel shows its new-item mark.
template <class Row>
void badgeForMarkedRows(const std::map<std::string, AdvButton*>& buttons,
                        const std::map<std::string, engine::Node*>& panels, const std::string& key) {
    const auto button = buttons.find(key);
    if (button == buttons.end() || !button->second) return;
    const auto panel = panels.find(key);
    if (panel != panels.end() && anyRowMarked<Row>(panel->second)) button->second->setNotifyBadge(true);
}

}  // namespace night_utilities_detail

namespace nud = night_utilities_detail;

// ---- the mouse wheel -----------------------------------------------------------------------------------------

void NightLayer::takeOverWheel() {
    if (receiptScreen_.view) receiptScreen_.view->setWheelScrollEnabled(false);
    for (const auto& [key, panel] : menu_.panels)
        if (auto* list = dynamic_cast<engine::ui::ScrollView*>(panel)) list->setWheelScrollEnabled(false);
}

void NightLayer::onMouseScroll(float scrollY) {
    takeOverWheel();
    // Only with the game's own cursor on screen (a window the pointer has entered).
    if (!getCursorSprite()) return;
    if (receiptScreen_.node && receiptScreen_.node->isVisible()) {
        if (receiptScreen_.view) nud::scrollByWheel(receiptScreen_.view, scrollY, true);
        return;
    }
    for (const auto& [key, panel] : menu_.panels) {
        auto* list = dynamic_cast<engine::ui::ScrollView*>(panel);
        if (!list || !list->isVisible()) continue;
        nud::scrollByWheel(list, scrollY, false);
        return;
    }
}

// ---- heads-up buttons ----------------------------------------------------------------------------------------

void NightLayer::registerHudButtonActions(int32_t back, int32_t menu, int32_t addCoin, int32_t addMoney) {
    hud_.actions.clear();
    hud_.actions["back"] = back;
    hud_.actions["menu"] = menu;
    hud_.actions["AddCoinButton"] = addCoin;
    hud_.actions["AddMoneyButton"] = addMoney;
}

void NightLayer::onHudButtonTouched(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    if (auto* button = dynamic_cast<AdvButton*>(sender)) onHudButtonTouched(button->getName());
}

void NightLayer::returnToCategories() {
    if (menu_.column) {
        menu_.column->setVisible(true);
        menu_.column->clearSelection();
    }
    for (const auto& [key, panel] : menu_.panels)
        if (panel) panel->setVisible(false);
    menu_.currentPanel.clear();
    const std::string key = menu_.buttons.count("TOPPINGS") ? "TOPPINGS" : "GARDEN_SEEDS";
    const auto found = menu_.buttons.find(key);
    if (found != menu_.buttons.end() && found->second && menu_.column) {
        found->second->holdPressed();
        menu_.column->selectCategory(key);  // its "SHOW_PANEL" opens the panel
    }
    if (menu_.currentPanel != key && menu_.panels.count(key)) showPanel(key);
}

// ---- badges --------------------------------------------------------------------------------------------------

void NightLayer::refreshToppingsBadge() {
    nud::badgeForMarkedRows<NMVItemToppings>(menu_.buttons, menu_.panels, "TOPPINGS");
}

void NightLayer::refreshUpgradesBadge() {
    if (nightDay < nud::kUpgradesBadgeFromNight) return;
    nud::badgeForMarkedRows<NMVItemUpgrades>(menu_.buttons, menu_.panels, "UPGRADES");
}

// ---- a picture of a node -------------------------------------------------------------------------------------

engine::RenderTexture* NightLayer::captureSceneTexture(engine::Node* node) {
    if (!node) return nullptr;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    engine::RenderTexture* picture =
        engine::RenderTexture::create(int(size.width), int(size.height), engine::RenderTexture::PixelFormat::RGBA8888,
                                      engine::RenderTexture::DepthStencilFormat::DEPTH24_STENCIL8);
    if (!picture) return nullptr;
    engine::Renderer* renderer = director->getRenderer() ? director->getRenderer() : engine::Renderer::getCurrent();
    picture->begin();
    if (renderer) {
        const engine::Node* above = node->getParent();
        // The night's own pointer stays out of the frozen picture: the live one carries on over the popup.
        drawWithoutCursor(renderer, node, above ? above->getNodeToWorldTransform() : engine::AffineTransform::IDENTITY);
    }
    // Ending draws everything deferred: the picture is complete here.
    picture->end();
    return picture;
}
