/*
 * Turns touches on the topping containers into a reordering of the kitchen's grid and saves the
 * result to the player profile. A touch first runs a hold timer; when that fires, later touches
 * drag a container, and the drop either swaps two grid cells or sends the container home. The drop
 * reads draggedTopping_, so touchDropped() must come before touchEnded(), which clears it. busy_
 * blocks new touches from a drop until each moving container has settled.
 */
#include "kitchen/ContainerArrangement.h"

#include <memory>

#include "core/PlayerProfile.h"
#include "core/ToppingInfo.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "game/GameManager.h"
#include "game/toppings/PlayerToppings.h"
#include "kitchen/ToppingContainer.h"

namespace container_arrangement_detail {
constexpr int kNone = ToppingInfo::kNoTopping;
constexpr int kCheese = ToppingInfo::kCheese;
// The same key starts the timer in touchBegan() and cancels it in touchMoved() and touchDropped(),
// so the three must agree.
constexpr const char* kHoldTimer = "edit_hold_timer";
constexpr float kHoldSeconds = 1.0f;
// A container lifted for dragging grows a little; the drop target is greyed.
constexpr float kLiftScale = 1.05f;
const engine::Color3B kDropTargetTint(192, 192, 192);
constexpr float kPopSeconds = 0.1f, kPopShift = 0.025f;
constexpr float kSwapSeconds = 0.2f, kReturnSeconds = 1.0f;

bool isSauce(int id) { return GameManager::getInstance()->getToppingGroup(id) == ToppingInfo::kSauceGroup; }
}  // namespace container_arrangement_detail

ContainerArrangement::ContainerArrangement(engine::Node& layer, KitchenParts& parts, const KitchenOptions& options)
    : layer_(layer), parts_(parts), options_(options) {}

bool ContainerArrangement::canEmptyContainers() const {
    namespace d = container_arrangement_detail;
    GameManager* manager = GameManager::getInstance();
    int count = 0;
    for (const ToppingInfo& topping : manager->getToppingList()) {
        // Only real toppings stand in containers (not the "none" record, doughs or groups).
        if (topping.id < 0 || topping.id >= d::kNone) continue;
        if (topping.id == d::kCheese || d::isSauce(topping.id)) continue;
        if (PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(topping.id)) ++count;
    }
    // Four available toppings allow emptying and three don't, with cheese and sauces left out of
    // the count.
    return count > 3;
}

void ContainerArrangement::saveToppingOrder() {
    namespace d = container_arrangement_detail;
    // A kitchen that shows only the toppings it was given keeps the player's own order untouched.
    if (options_.has(KitchenOptions::OnlyGivenToppings)) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    GameManager* manager = GameManager::getInstance();
    int saucePosition = 0, toppingPosition = 0;
    for (const std::vector<engine::Node*>& column : parts_.grid.getColumns()) {
        for (engine::Node* cell : column) {
            auto* container = dynamic_cast<ToppingContainer*>(cell);
            if (!container) continue;
            const int id = container->toppingId;
            // The number goes up before the empty test, so an empty container still uses up a
            // position. Onion, empty, mushroom in grid order store onion as 1 and mushroom as 3.
            const int position = d::isSauce(id) ? ++saucePosition : ++toppingPosition;
            if (id != d::kNone) profile->setToppingOrder(manager->getToppingById(id).keyName, position);
        }
    }
}

engine::Vec2 ContainerArrangement::getGridCellPosition(int column, int row) const {
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("kitchen_table_frame");
    // Distances are shares of the table frame's original height, so a missing frame puts each cell
    // at the origin.
    const float s = frame ? frame->getOriginalSize().height : 0.0f;
    const float k = parts_.kitchenScale;
    // Columns count from 1 and rows go downward. With s = 1000, k = 1 and no compact offset,
    // column 2, row 1 lies at x = 295 + 696 = 991 and y = 713 - 279 = 434.
    return engine::Vec2(s * 0.295f * k * float(column - 1) + s * 0.696f * k,
                        s * (0.713f + 0.1f * parts_.compactOffset) - s * 0.279f * k * float(row));
}

bool ContainerArrangement::touchBegan(engine::Vec2 point) {
    namespace d = container_arrangement_detail;
    if (busy_) return false;
    ToppingContainer* hit = nullptr;
    for (ToppingContainer* container : parts_.toppingContainers) {
        // A container that is still animating can't be picked up, since its action would fight the
        // drag over its position.
        if (container && container->getNumberOfRunningActions() == 0 && container->hitTest(point)) {
            hit = container;
            break;
        }
    }
    if (!hit) return false;
    draggedTopping_ = hit->toppingId;
    if (allowed_) {
        if (mode_) {
            engine::Node* parent = hit->getParent();
            const engine::Vec2 local = parent ? parent->convertToNodeSpace(point) : point;
            const engine::Size size = hit->getContentSize();
            // The gap between the finger and the container's position is kept for the whole drag,
            // so the container doesn't jump to the finger. At (100, 50) with the finger at (110,
            // 60) the offset is (-10, -10); a finger at (150, 80) then puts it at (140, 70).
            grabOffset_ = hit->getPosition() - local;
            // The home point is taken before the drag moves anything. It lies a little right of
            // and above the resting place, and a failed drop glides there first.
            home_ = hit->getPosition() + engine::Vec2(0.025f * size.width, 0.25f * size.height);
            hit->setLocalZOrder(2);
            hit->setScale(d::kLiftScale * parts_.kitchenScale);
        } else {
            layer_.scheduleOnce([this](float) { enterArrangeMode(); }, d::kHoldSeconds, d::kHoldTimer);
        }
    }
    return true;
}

void ContainerArrangement::touchMoved(engine::Vec2 point, engine::Vec2 movement) {
    namespace d = container_arrangement_detail;
    if (!allowed_) return;
    if (!mode_) {
        // Moving more than a hundredth of the layer's height counts as a swipe and cancels the
        // hold. On a layer 600 high that is anything above 6.
        if (movement.length() > layer_.getContentSize().height / 100) layer_.unschedule(d::kHoldTimer);
        return;
    }
    auto dragged = parts_.containerByTopping.find(draggedTopping_);
    if (draggedTopping_ == d::kNone || dragged == parts_.containerByTopping.end() || !dragged->second) return;
    ToppingContainer* container = dragged->second;
    engine::Node* parent = container->getParent();
    container->setPosition((parent ? parent->convertToNodeSpace(point) : point) + grabOffset_);
    // The last tint is cleared before a new target is looked for, so at most one container stays
    // grey.
    if (highlight_) highlight_->setColor(engine::Color3B::WHITE);
    highlight_ = nullptr;
    for (ToppingContainer* other : parts_.toppingContainers) {
        if (other && other != container && other->hitTest(point)) {
            other->setColor(d::kDropTargetTint);
            highlight_ = other;
            break;
        }
    }
}

void ContainerArrangement::enterArrangeMode() {
    namespace d = container_arrangement_detail;
    mode_ = true;
    // The finger that held to get here drags nothing: with no dragged topping, touchMoved() and
    // touchDropped() return early until a new touch begins.
    draggedTopping_ = d::kNone;
    const bool canRemove = canEmptyContainers();
    for (ToppingContainer* container : parts_.toppingContainers) {
        if (!container) continue;
        container->setEditMode(allowed_, canRemove);
        const engine::Size size = container->getContentSize();
        const engine::Vec2 shift(d::kPopShift * size.width, -d::kPopShift * size.height);
        // The second move undoes the first and the scale returns to the kitchen's own, so each
        // container ends where it began after 0.2 seconds.
        container->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::MoveBy::create(d::kPopSeconds, shift),
                                  engine::ScaleTo::create(d::kPopSeconds, d::kLiftScale * parts_.kitchenScale),
                                  nullptr),
            engine::Spawn::create(engine::MoveBy::create(d::kPopSeconds, -shift),
                                  engine::ScaleTo::create(d::kPopSeconds, parts_.kitchenScale), nullptr),
            nullptr));
    }
}

void ContainerArrangement::touchDropped(int hit) {
    namespace d = container_arrangement_detail;
    // The hold is cancelled even outside the mode, or a short tap would still start it a second
    // later.
    layer_.unschedule(d::kHoldTimer);
    if (!mode_) return;
    if (highlight_) highlight_->setColor(engine::Color3B::WHITE);
    highlight_ = nullptr;
    // Dropping a container on itself counts as having no target and sends it home.
    int target = hit == draggedTopping_ ? d::kNone : hit;
    auto dragged = parts_.containerByTopping.find(draggedTopping_);
    if (draggedTopping_ == d::kNone || dragged == parts_.containerByTopping.end() || !dragged->second) return;
    // Set after the early returns, because the end of the glide is what clears it; a return past
    // this point would block touches for good.
    busy_ = true;
    // Sauces stay in the sauce column and toppings out of it.
    if (target != d::kNone && d::isSauce(draggedTopping_) != d::isSauce(target)) target = d::kNone;
    auto other = parts_.containerByTopping.find(target);
    swapOrReturnContainer(dragged->second, other == parts_.containerByTopping.end() ? nullptr : other->second);
}

void ContainerArrangement::touchEnded() { draggedTopping_ = container_arrangement_detail::kNone; }

void ContainerArrangement::swapOrReturnContainer(ToppingContainer* dragged, ToppingContainer* target) {
    namespace d = container_arrangement_detail;
    // The kitchen (and so this arrangement) stays while the containers glide.
    engine::RefPtr<engine::Node> keep(&layer_);
    // The counter is shared because each action holds its own copy of finish. A swap starts at 2,
    // and the second container to settle brings it to 0 and frees the touches; a return home
    // starts at 1.
    auto settled = std::make_shared<int>(target ? 2 : 1);
    auto finish = [this, keep, settled](ToppingContainer* container) {
        container->setLocalZOrder(0);
        saveToppingOrder();
        if (--*settled == 0) busy_ = false;
    };
    const int column = dragged->gridColumn, row = dragged->gridRow;
    if (!target) {
        // Nowhere to go: back to the lifted home point, then down into its own cell.
        dragged->runAction(engine::Sequence::create(
            engine::EaseSineOut::create(engine::MoveTo::create(d::kReturnSeconds, home_)),
            engine::Spawn::create(engine::MoveTo::create(d::kSwapSeconds, getGridCellPosition(column, row)),
                                  engine::ScaleTo::create(d::kSwapSeconds, parts_.kitchenScale), nullptr),
            engine::CallFunc::create([finish, dragged] { finish(dragged); }), nullptr));
        return;
    }
    const int targetColumn = target->gridColumn, targetRow = target->gridRow;
    dragged->setGridPosition(targetColumn, targetRow);
    target->setGridPosition(column, row);
    // Cells and grid are exchanged before any glide starts, so both saves, one as each container
    // settles, write the finished order.
    parts_.grid.set(column, row, target);
    parts_.grid.set(targetColumn, targetRow, dragged);

    const engine::Vec2 draggedCell = getGridCellPosition(targetColumn, targetRow);
    const engine::Vec2 targetCell = getGridCellPosition(column, row);
    dragged->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(d::kSwapSeconds, draggedCell),
                              engine::ScaleTo::create(d::kSwapSeconds, parts_.kitchenScale), nullptr),
        engine::CallFunc::create([finish, dragged] { finish(dragged); }), nullptr));
    const float width = target->getContentSize().width;
    // The displaced container travels longer the farther it goes, in units of its own width. With
    // a width of 100 and a distance of 300 it takes 0.2 + 0.2 * 3 = 0.8 seconds, against 0.2 for
    // the dropped one.
    const float travel =
        d::kSwapSeconds + (width > 0 ? d::kSwapSeconds * target->getPosition().distance(targetCell) / width : 0.0f);
    // Raised above the resting containers at 0 but below the dragged one, which was set to 2 when
    // lifted.
    target->setLocalZOrder(1);
    target->runAction(
        engine::Sequence::create(engine::Spawn::create(engine::MoveTo::create(travel, targetCell),
                                                       engine::ScaleTo::create(travel, parts_.kitchenScale), nullptr),
                                 engine::CallFunc::create([finish, target] { finish(target); }), nullptr));
}
