// What the kitchen's development host does in place of a counter: the software cursor the kitchen asks for, the
// container touches a drawer would forward, orders from the recipe catalogue, and each order's score with the
// lines that explain it.
#include <algorithm>
#include <cstdio>
#include <string>

#include "core/LanguageUtils.h"
#include "core/ToppingInfo.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventMouse.h"
#include "engine/events/Touch.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/Recipe.h"
#include "kitchen/KitchenHostScene.h"
#include "game/orders/OrderSpecParser.h"
#include "quests/TutorialHints.h"
#include "ui/BaseScene.h"
#include "game/orders/RecipeCatalogue.h"

namespace kitchen_host_detail {

// The grabbing hand: its palm sits on the pointer.
constexpr const char* kGrabFrame = "ui/mouse_grab";
// The slips are paper: cream with a tomato-red band along the top, written in dark ink.
const engine::Color4B kPaper(250, 243, 226, 255);
// Shows as a thin border, because the layer in this colour is one unit larger than the paper on
// each side.
const engine::Color4B kPaperEdge(196, 170, 132, 255);
const engine::Color4B kBand(200, 64, 44, 255);
const engine::Color3B kInk(60, 34, 20);
const engine::Color3B kInkSoft(128, 56, 28);
// This and the lengths below are multiplied by slipScale before use.
constexpr float kBandHeight = 6.0f;
constexpr float kTextSize = 18.0f;
constexpr float kMargin = 12.0f;
constexpr float kLineGap = 2.0f;
constexpr float kScreenGap = 8.0f;
// The slips' sizes are those of a 768-point-high window; a taller one draws them larger in proportion, as it
// draws the kitchen.
constexpr float kDesignHeight = 768.0f;

// A window 1536 high gives 2; one 600 high gives 1, since the slips are not shrunk below their
// design size.
float slipScale() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    return std::max(1.0f, visible.height / kDesignHeight);
}
// Above the kitchen's window and everything in it.
constexpr int kOverlayZ = 100;
constexpr float kCursorGlobalZ = 2.0f;

// Anchored at the top left, so a label's position is its upper left corner; panel stacks the lines
// downwards on that basis.
engine::Label* text(const std::string& line, float size, const engine::Color3B& colour) {
    engine::Label* label = engine::Label::createWithSystemFont(line, getFontName("en", false), size);
    label->setColor(colour);
    label->setAnchorPoint(engine::Vec2(0, 1));
    return label;
}

// A paper slip of lines, its top-left corner at `topLeft`, its text and paper grown by `scale`.
engine::Node* panel(const std::vector<std::pair<std::string, engine::Color3B>>& lines, engine::Vec2 topLeft,
                    float scale) {
    // The holder's origin is the slip's top-left corner and everything hangs below it at negative
    // y. The labels are made first because the paper's size depends on the widest line and the sum
    // of the heights.
    engine::Node* holder = engine::Node::create();
    const float margin = kMargin * scale, bandHeight = kBandHeight * scale;
    float width = 0.0f;
    float y = 0.0f;
    std::vector<engine::Label*> labels;
    for (const auto& [line, colour] : lines) {
        engine::Label* label = text(line, kTextSize * scale, colour);
        // At scale 1 the first line stands at -12; if it is 20 high, the second stands at -12 - 22
        // = -34.
        label->setPosition(engine::Vec2(margin, -margin - y));
        y += label->getContentSize().height + kLineGap * scale;
        width = std::max(width, label->getContentSize().width);
        labels.push_back(label);
    }
    const engine::Size size(width + 2 * margin, y + 2 * margin + bandHeight);
    engine::LayerColor* edge = engine::LayerColor::create(kPaperEdge, size.width + 2.0f, size.height + 2.0f);
    // The layers are placed by their lower left corner, hence the negative height. One unit
    // further left and down centres the edge behind the paper.
    edge->setPosition(engine::Vec2(-1.0f, -size.height - 1.0f));
    holder->addChild(edge);
    engine::LayerColor* back = engine::LayerColor::create(kPaper, size.width, size.height);
    back->setPosition(engine::Vec2(0, -size.height));
    holder->addChild(back);
    engine::LayerColor* band = engine::LayerColor::create(kBand, size.width, bandHeight);
    band->setPosition(engine::Vec2(0, -bandHeight));
    holder->addChild(band);
    // The lines were placed before the band was counted, so all move down by its height.
    for (engine::Label* label : labels) label->setPositionY(label->getPositionY() - bandHeight);
    // Added after the edge, paper and band, so that the text is drawn over them.
    for (engine::Label* label : labels) holder->addChild(label);
    holder->setPosition(topLeft);
    return holder;
}

}  // namespace kitchen_host_detail

// Has two guards: the container listener is put back whenever the scene enters again, as onExit
// removes it, while the cursor and the first order are set up once. Without a kitchen neither
// happens.
void KitchenHostScene::onEnter() {
    namespace d = kitchen_host_detail;
    engine::Scene::onEnter();
    if (!kitchen_) return;
    // The container touches come to the kitchen before its own touches, as the counter's drawer passes them on.
    if (!containerListener_) {
        auto* containers = engine::EventListenerTouchOneByOne::create();
        // A touch that containerTouchBegan accepts is swallowed, so the kitchen's own touch
        // handling does not act on it as well.
        containers->setSwallowTouches(true);
        containers->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            return kitchen_->containerTouchBegan(touch->getLocation());
        };
        containers->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
            kitchen_->containerTouchMoved(touch->getLocation(), touch->getDelta());
        };
        containers->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
            kitchen_->containerTouchEnded(touch->getLocation());
        };
        // A cancelled touch ends like a lifted one, so the kitchen is not left waiting for the end
        // of a drag.
        containers->onTouchCancelled = containers->onTouchEnded;
        getEventDispatcher()->addEventListenerWithFixedPriority(containers, -1);
        containerListener_ = containers;
    }
    if (hostStarted_) return;
    hostStarted_ = true;

    // The software cursor follows the pointer and shows what the kitchen asked for last.
    cursorSprite_ = engine::Sprite::createWithSpriteFrame(
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(BaseScene::ARROW_FRAME));
    cursorSprite_->setAnchorPoint(engine::Vec2(BaseScene::ARROW_ANCHOR_X, BaseScene::ARROW_ANCHOR_Y));
    cursorSprite_->setGlobalZOrder(d::kCursorGlobalZ);
    // Pictures of the screen leave out whatever is called so.
    cursorSprite_->setName("cursor");
    cursorSprite_->setPosition(engine::Vec2(getContentSize().width * 0.5f, getContentSize().height * 0.5f));
    addChild(cursorSprite_, d::kOverlayZ + 1);
    // These match the arrow just created, so showCursor has nothing to do until another kind or
    // topping is asked for.
    shownCursorKind_ = 0;
    shownCursorTopping_ = 30;
    auto* mouse = engine::EventListenerMouse::create();
    mouse->onMouseMove = [this](engine::EventMouse* event) { cursorSprite_->setPosition(event->getLocation()); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(mouse, this);
    // The wanted cursor is compared with the shown one on each tick, so several requests between
    // two ticks lead to at most one swap.
    schedule([this](float) { showCursor(); }, "host_cursor");

    // Comes last, when the cursor and the touch listener already exist.
    handOverNextOrder();
}

// The listener's callbacks use this scene and its kitchen, so it must not go on receiving touches
// after the scene has left. Setting the pointer to null lets onEnter create a new one.
void KitchenHostScene::onExit() {
    if (containerListener_) getEventDispatcher()->removeEventListener(containerListener_);
    containerListener_ = nullptr;
    engine::Scene::onExit();
}

void KitchenHostScene::showCursor() {
    namespace d = kitchen_host_detail;
    // Both kind and topping must match to skip the swap, since two toppings share kind 3 but have
    // different pictures.
    if (!cursorSprite_ || (cursorKind_ == shownCursorKind_ && cursorTopping_ == shownCursorTopping_)) return;
    std::string frame = BaseScene::ARROW_FRAME;
    engine::Vec2 anchor(BaseScene::ARROW_ANCHOR_X, BaseScene::ARROW_ANCHOR_Y);
    switch (cursorKind_) {
    case 1:
        frame = BaseScene::HAND_FRAME;
        anchor = engine::Vec2(BaseScene::HAND_ANCHOR_X, BaseScene::HAND_ANCHOR_Y);
        break;
    case 2:
        frame = d::kGrabFrame;
        anchor = engine::Vec2(0.5f, 0.5f);
        break;
    case 3: {
        // Topping 30 leaves the cursor as it is.
        if (cursorTopping_ == ToppingInfo::kNoTopping) return;
        const ToppingInfo topping = GameManager::getInstance()->getToppingById(cursorTopping_);
        frame = topping.iconFrame;
        // The anchor comes from the topping, so the point of its picture that sits on the pointer
        // can differ between toppings.
        anchor = engine::Vec2(topping.iconAnchorX, topping.iconAnchorY);
        break;
    }
    // Kind 0 and unknown kinds keep the arrow chosen above.
    default: break;
    }
    shownCursorKind_ = cursorKind_;
    shownCursorTopping_ = cursorTopping_;
    cursorSprite_->setSpriteFrame(engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(frame));
    cursorSprite_->setAnchorPoint(anchor);
}

// Takes the recipes in turn, gives the kitchen the order read from the recipe's codes and replaces
// the ticket. It is called once at the start and then after each finished order.
void KitchenHostScene::handOverNextOrder() {
    namespace d = kitchen_host_detail;
    GameManager* manager = GameManager::getInstance();
    std::vector<Recipe> recipes = RecipeCatalogue::of(*manager).available();
    // With no recipe available yet, the whole catalogue is used, so the host still has something
    // to order.
    if (recipes.empty()) recipes = RecipeCatalogue::of(*manager).all();
    if (recipes.empty() || !kitchen_) return;
    // Wraps around: with three recipes the indexes run 0, 1, 2, 0. The list is fetched anew on
    // each call, so its length may change in between.
    const Recipe recipe = recipes[nextRecipe_ % recipes.size()];
    // Raised before it is used below, so it is 1 during the first order and also serves as the
    // number on the ticket.
    ++nextRecipe_;
    std::vector<ZuzuzOrder> orders = parseOrderSpec(recipe.codes);
    if (orders.empty()) return;
    currentTitle_ = recipe.title;
    // On day 1 the first order is the guided one, as the day's first customer's is at the counter.
    const bool guided = manager->getDay() == 1 && nextRecipe_ == 1;
    kitchen_->setCurrentOrder(orders, guided, true, true);

    std::vector<std::pair<std::string, engine::Color3B>> lines;
    lines.emplace_back("Order " + std::to_string(nextRecipe_) + ": " + recipe.title, d::kInk);
    for (const ZuzuzOrder& order : orders) {
        std::string toppings;
        for (int32_t id : order.firstHalf) {
            if (id == ToppingInfo::kNoTopping) continue;
            // The sauce group stands for a choice and not for one topping, so it gets its wording
            // here instead of a lookup.
            const std::string name = id == ToppingInfo::kSauceGroup ? "any sauce" : manager->getToppingById(id).keyName;
            toppings += (toppings.empty() ? "" : ", ") + name;
        }
        // Toppings named A and B with 8 slices read "A, B, 8 slices"; an order without toppings
        // reads "plain, 8 slices".
        lines.emplace_back("  " + (toppings.empty() ? std::string("plain") : toppings) + ", " +
                               std::to_string(order.slices) + " slices",
                           d::kInkSoft);
    }
    if (orderTicket_) orderTicket_->removeFromParent();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float scale = d::slipScale();
    // Starts at 55 percent of the width, leaving the left side to the score panel. In a 1000 by
    // 768 window its corner is at 550, 760.
    orderTicket_ = d::panel(lines, engine::Vec2(visible.width * 0.55f, visible.height - d::kScreenGap * scale), scale);
    orderTicket_->setName("orderTicket");
    addChild(orderTicket_, d::kOverlayZ);
}

// Called from within the kitchen's finishZuzuz. The delay leaves time to read the score and lets
// that call return before setCurrentOrder starts another order.
void KitchenHostScene::onZuzuzFinished(std::vector<RatingEntry> ratings) {
    scoredOrders_.push_back(ratings);
    showScore(ratings);
    scheduleOnce([this](float) { handOverNextOrder(); }, kNextOrderDelay, "host_next_order");
}

void KitchenHostScene::showScore(const std::vector<RatingEntry>& ratings) {
    namespace d = kitchen_host_detail;
    std::vector<std::pair<std::string, engine::Color3B>> lines;
    float sum = 0.0f;
    for (const RatingEntry& entry : ratings) sum += entry.score();
    // The plain mean of the entries, so 80 and 60 show as 70; an empty list shows 0 instead of
    // dividing by zero.
    const float average = ratings.empty() ? 0.0f : sum / float(ratings.size());
    char heading[96];
    // snprintf cuts the text to fit, so a long title loses its end and the score after it, but the
    // buffer does not overflow.
    std::snprintf(heading, sizeof heading, "%s: score %.0f", currentTitle_.c_str(), average);
    lines.emplace_back(heading, d::kInk);
    for (size_t i = 0; i < ratings.size(); ++i) {
        const RatingEntry& entry = ratings[i];
        char row[96];
        // An entry with missing pizzas has no codes worth showing, so the row says that nothing
        // was made. %zu matches size_t, and i + 1 makes the rows count from 1.
        std::snprintf(row, sizeof row, "Pizza %zu: %.0f  %s", i + 1, entry.score(),
                      entry.missing > 0 ? "(not made)" : entry.zuzuzCodes.c_str());
        lines.emplace_back(row, d::kInkSoft);
        for (const RatingLine& line : entry.lines) {
            // Lines below level 1 or without a label are left out, so the panel lists just the
            // ones that have something to tell.
            if (line.level < 1 || line.label.empty()) continue;
            char text[96];
            std::snprintf(text, sizeof text, "    %s  %.1f", line.label.c_str(), line.value);
            lines.emplace_back(text, d::kInk);
        }
    }
    // The old panel goes before the new one is added, so scores do not pile up on the screen.
    if (scorePanel_) scorePanel_->removeFromParent();
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float scale = d::slipScale();
    scorePanel_ = d::panel(lines, engine::Vec2(d::kScreenGap * scale, visible.height - d::kScreenGap * scale), scale);
    scorePanel_->setName("scorePanel");
    addChild(scorePanel_, d::kOverlayZ);
}

void KitchenHostScene::showDialogBanner(std::string text) {
    // At most one banner stands at a time: without this the pointer to the old one would be
    // overwritten and it could no longer be removed.
    hideDialogBanner();
    banner_ = showTutorialBanner(this, text, DialogBannerPlace::KitchenWall);
    if (banner_) banner_->setLocalZOrder(kitchen_host_detail::kOverlayZ);
}

// Clearing the pointer makes a second call harmless, which showDialogBanner relies on when no
// banner is up.
void KitchenHostScene::hideDialogBanner() {
    if (banner_) banner_->removeFromParent();
    banner_ = nullptr;
}
