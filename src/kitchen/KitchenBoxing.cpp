// The kitchen's order and its way out: the scene hands over an order, each finished pizza closes a box on the
// boxing table, the boxes leave once the order is complete, and the warmer's pizzas leave boxed at the table or
// in the delivery box. Every way ends in finishZuzuz (KitchenFinish.cpp).
#include <algorithm>
#include <string>
#include <utility>

#include "core/AudioManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "game/quests/DeliveryManager.h"
#include "game/GameManager.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/Zuzuz.h"
#include "kitchen/ZuzuzWarmer.h"
#include "game/net/Analytics.h"
#include "game/orders/OrderSpecParser.h"
#include "game/quests/QuestManager.h"
#include "quests/TutorialSystem.h"
#include "ui/AdvButton.h"
#include "game/orders/RecipeCatalogue.h"
#include "core/CSVManager.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace kitchen_boxing_detail {

// Node tags of a box's parts.
constexpr int kBoxBottomTag = 1;
constexpr int kBoxLipTag = 2;
// The box folder when the catalogue offers no box at all.
constexpr const char* kFallbackBoxFolder = "box_default";
constexpr const char* kDuvireFolder = "duvire_pizzabox";
// Quest type of a delivery-app order handed over.
constexpr int32_t kDeliverDuvireQuest = 16;
// The delivery-app tutorial's step.
constexpr int kDuvireTutorialStep = 11;

engine::SpriteFrame* frameNamed(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
}

void setFrame(engine::Node* node, const std::string& name) {
    // The cast gives null for a missing node too, so a box without the part is simply passed over.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node)) sprite->setSpriteFrame(frameNamed(name));
}

// The box's bottom and lip, behind the pizza's place and in front of it.
void addBoxParts(engine::Sprite* box, const std::string& folder) {
    // Negative orders draw both parts behind the box's own picture. The pizza is later added at -2
    // as well, after the bottom, and so lies between the bottom and the lip.
    for (auto [tag, frame] : {std::pair{kBoxBottomTag, "/Box_bottom"}, std::pair{kBoxLipTag, "/Box_lip"}}) {
        engine::Sprite* part = engine::Sprite::createWithSpriteFrame(frameNamed(folder + frame));
        part->setAnchorPoint(engine::Vec2(0, 0));
        part->setTag(tag);
        box->addChild(part, tag == kBoxBottomTag ? -2 : -1);
    }
}

// The lid closing: frames 1 to 4 of the folder, `delay` seconds each, once.
engine::Animate* closingAnimation(const std::string& folder, float delay) {
    std::vector<engine::SpriteFrame*> frames;
    for (int i = 1; i <= 4; ++i) frames.push_back(frameNamed(folder + "/Box_close_0" + std::to_string(i)));
    return engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, delay));
}

// Takes the pizza out of the kitchen's list of pizzas.
void forget(std::vector<Zuzuz*>& pizzas, Zuzuz* pizza) {
    pizzas.erase(std::remove(pizzas.begin(), pizzas.end(), pizza), pizzas.end());
}

}  // namespace kitchen_boxing_detail

// Takes over a new order and prepares the table for it: a box to fill, the resting cutter, the
// delivery box above the warmer, and the order itself for the pizzas already in the kitchen.
void KitchenLayer::setCurrentOrder(std::vector<ZuzuzOrder> ordered, bool guided, bool helpers, bool autoCut) {
    namespace d = kitchen_boxing_detail;
    // A new order starts afresh: the pizzas boxed for the last one were rated already.
    releaseBoxedPizzas();
    orders = std::move(ordered);
    setOrderActive(guided);
    if (GameManager::getInstance()->getDay() == 1 && guided && parts_.oven.button) {
        if (engine::Node* arrow = parts_.oven.button->getChildByName("redArrow")) arrow->setVisible(false);
    }
    // A box still waiting on the table is used for the new order, so one is added only when there
    // is none.
    if (zuzuzBoxes.empty()) addNextBox(false);
    helpersAllowed = helpers;
    autoCutAllowed = autoCut;

    // The resting cutter shows unless the automatic cutter does the cutting, and never beside a laser cutter.
    const bool automatic =
        (PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("AutoCutter") &&
         !options.has(KitchenOptions::NoAutoCutter)) ||
        autoCutterForced;
    // The cutter hides for the automatic one only when this order allows both helpers and
    // automatic cutting. With the upgrade active but helpers off, the player cuts and the cutter
    // shows.
    const bool cutterShown = !(automatic && helpersAllowed && autoCutAllowed) && parts_.laserCutter == nullptr;
    const bool leftHand = PlayerProfile::getInstance()->isCutterLeftHand();
    if (parts_.cutter) parts_.cutter->setVisible(cutterShown);
    if (parts_.cutterSpotLeft) parts_.cutterSpotLeft->setVisible(cutterShown && !leftHand);
    if (parts_.cutterSpotRight) parts_.cutterSpotRight->setVisible(cutterShown && leftHand);

    // The delivery box waits above the screen over the warmer. One box serves every order; a box still
    // travelling with a pizza is left to finish.
    if (parts_.warmer) {
        if (!deliveryBox) {
            deliveryBox =
                engine::Sprite::createWithSpriteFrame(d::frameNamed(std::string(d::kDuvireFolder) + "/Box_close_01"));
            deliveryBox->setName("deliveryBox");
            deliveryBox->setScale(parts_.kitchenScale);
            deliveryBox->setAnchorPoint(engine::Vec2(0.5f, 0.95f));
            d::addBoxParts(deliveryBox, d::kDuvireFolder);
            addChild(deliveryBox, 2);
        }
        if (!deliveryBoxBusy) {
            // The box is parked exactly one layer height above its place over the warmer, the same
            // distance dropDeliveryBox() lets it fall.
            deliveryBox->setPosition(
                parts_.warmer->getPosition() +
                engine::Vec2(
                    0.503f * parts_.warmer->getContentSize().width * parts_.kitchenScale,
                    1.243f * parts_.warmer->getContentSize().height * parts_.kitchenScale + getContentSize().height));
        }
    }
    for (Zuzuz* pizza : pizzas) pizza->setOrders(orders);
}

void KitchenLayer::releaseBoxedPizzas() {
    // The plain pointers go before the holds that keep their pizzas alive, so no pointer is left
    // to a freed pizza.
    boxedPizzas.clear();
    boxedPizzaHolds.clear();
}

void KitchenLayer::clearOrderLeftovers() {
    orders.clear();
    // With nothing boxed the waiting box stays for the next order.
    if (boxedPizzas.empty()) return;
    releaseBoxedPizzas();
    for (engine::Node* box : zuzuzBoxes)
        box->runAction(engine::Sequence::create(engine::FadeOut::create(1.0f), engine::RemoveSelf::create()));
    // The list is emptied while the boxes are still fading, so setCurrentOrder() sees no box and
    // brings a new one.
    zuzuzBoxes.clear();
}

void KitchenLayer::setAutoCutterForced(bool forced) {
    autoCutterForced = forced;
    const bool leftHand = PlayerProfile::getInstance()->isCutterLeftHand();
    if (parts_.cutter) parts_.cutter->setVisible(!forced);
    if (parts_.cutterSpotLeft) parts_.cutterSpotLeft->setVisible(!forced && !leftHand);
    if (parts_.cutterSpotRight) parts_.cutterSpotRight->setVisible(!forced && leftHand);
}

// Cutting is by hand only when there is no active automatic cutter, no forced one and no laser
// cutter. Unlike setCurrentOrder(), this does not look at what the current order allows.
bool KitchenLayer::isManualCutting() const {
    const bool autoCutter =
        PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("AutoCutter") &&
        !options.has(KitchenOptions::NoAutoCutter);
    return !autoCutter && !autoCutterForced && parts_.laserCutter == nullptr;
}

// A forced sheet wins over the equipped box, then comes the first available box, and the fallback
// folder only when there is none.
std::string KitchenLayer::getZuzuzBoxFolder() const {
    namespace d = kitchen_boxing_detail;
    if (!forcedBoxSheet.empty()) return forcedBoxSheet;
    const std::vector<DecorItemInfo> boxes = DecorManager::getInstance()->getAvailableZuzuzBoxes();
    const uint32_t equipped = PlayerProfile::getInstance()->getCurrentZuzuzBox();
    for (const DecorItemInfo& box : boxes)
        if (uint32_t(box.id) == equipped) return box.spriteName;
    // Reached when the equipped box is not among the available ones, which is reported before
    // another is used.
    Analytics::sendGenericEvent("EMPTY_ZUZUZ_BOX_NAME");
    return boxes.empty() ? d::kFallbackBoxFolder : boxes.front().spriteName;
}

void KitchenLayer::addNextBox(bool tag) {
    namespace d = kitchen_boxing_detail;
    const std::string folder = getZuzuzBoxFolder();
    engine::Sprite* box = engine::Sprite::createWithSpriteFrame(d::frameNamed(folder + "/Box_close_01"));
    box->setScale(parts_.kitchenScale);
    // servePizzasFromWarmer() puts the same mark 1 on the box its first pizza goes into, and
    // passes it on for the boxes of the pizzas that follow.
    box->setTag(tag ? 1 : 0);
    box->setName("zuzuzBox");
    box->setAnchorPoint(engine::Vec2(0.5f, 0.95f));
    zuzuzBoxes.push_back(box);  // held by the layer as its child until removeBoxes

    // The stack's height counts the boxes below this one (the station rule), so the new box lands on top.
    const float stack =
        getStationPosition(7, nullptr).y - parts_.boxingRect.getMidY() - 0.02f * parts_.boxingRect.size.height;
    const float ovenY = parts_.oven.body ? parts_.oven.body->getPositionY() : 0.0f;
    const float landing = getContentSize().height * parts_.kitchenScale + stack + ovenY;
    // The box starts its own drawn height above the landing point and slides down in one second. A
    // box 200 high at scale 0.5 starts 100 above.
    box->setPosition(
        engine::Vec2(parts_.boxingRect.getMidX(), landing + box->getContentSize().height * parts_.kitchenScale));
    d::addBoxParts(box, folder);
    addChild(box, 2);
    box->runAction(
        engine::EaseSineIn::create(engine::MoveTo::create(1.0f, engine::Vec2(parts_.boxingRect.getMidX(), landing))));
}

// Puts the pizza into the top box, closes the lid and, on the box's own action sequence, either
// brings the next box or sends the finished order away. The pizza leaves the kitchen's list only
// when the lid is shut, but it joins boxedPizzas at once.
void KitchenLayer::boxZuzuz(Zuzuz* pizza, bool moreComing, float frameDelay) {
    namespace d = kitchen_boxing_detail;
    if (!pizza) return;
    // With no box on the table the pizza just leaves the kitchen and is not added to the boxed
    // ones. The pointers to it are dropped first, since removing it from its parent may free it.
    if (zuzuzBoxes.empty()) {
        d::forget(pizzas, pizza);
        if (activeZuzuz == pizza) activeZuzuz = nullptr;
        pizza->removeFromParent();
        return;
    }
    if (pizza->proposeRingShown) delegate->onDeliveryBoxClosed(true);

    engine::Node* box = zuzuzBoxes.back();
    if (pizza->getParent() != box) {
        const engine::Vec2 world =
            pizza->getParent() ? pizza->getParent()->convertToWorldSpace(pizza->getPosition()) : pizza->getPosition();
        // The parent may hold the last reference, so the pizza is retained while it changes
        // parents. Removing it without cleanup leaves its actions in place.
        pizza->retain();
        pizza->removeFromParentAndCleanup(false);
        pizza->setPosition(box->convertToNodeSpace(world));
        // The box already carries the kitchen's scale, so it is divided out to keep the pizza's
        // size on screen: 0.5 in a kitchen of scale 0.5 becomes 1 inside the box.
        pizza->setScale(pizza->getScale() / parts_.kitchenScale);
        box->addChild(pizza, -2);
        pizza->release();
    }
    // This hold keeps the pizza alive for rating after its node leaves the box below.
    boxedPizzaHolds.emplace_back(pizza);
    boxedPizzas.push_back(pizza);

    const std::string folder = getZuzuzBoxFolder();
    const float height = box->getContentSize().height;
    // Each pizza has its own box, so an order for three is complete when the third box is on the
    // table.
    const bool orderComplete = zuzuzBoxes.size() >= orders.size();
    std::vector<engine::FiniteTimeAction*> steps;
    // The box dips and comes back as the lid shuts, and the sound follows at 0.49 s. The lid
    // itself takes four frames, 0.4 s at a delay of 0.1.
    steps.push_back(engine::Spawn::create(
        d::closingAnimation(folder, frameDelay),
        engine::Sequence::create(
            engine::DelayTime::create(0.3f), engine::MoveBy::create(0.05f, engine::Vec2(0, -0.01f * height)),
            engine::MoveBy::create(0.05f, engine::Vec2(0, 0.01f * height)), engine::DelayTime::create(0.09f),
            engine::CallFunc::create([] { AudioManager::getInstance()->playEffect("Audio/Zuzuz Box Close"); }))));
    steps.push_back(engine::DelayTime::create(0.4f));
    steps.push_back(engine::CallFunc::create([this, pizza] {
        // The pizza's picture goes; the pizza itself stays in boxedPizzas to be rated.
        if (pizza->getParent()) pizza->removeFromParent();
        d::forget(pizzas, pizza);
        if (activeZuzuz == pizza) activeZuzuz = nullptr;
    }));
    if (orderComplete) {
        // All boxes slide out together in 0.75 s, and the two delays after this step add up to the
        // same time, so the order is finished once they are gone.
        steps.push_back(engine::CallFunc::create([this] {
            for (engine::Node* each : zuzuzBoxes)
                each->runAction(engine::EaseSineIn::create(
                    engine::MoveBy::create(0.75f, engine::Vec2(0, -getContentSize().height))));
        }));
        steps.push_back(engine::DelayTime::create(0.25f));
        steps.push_back(
            engine::CallFunc::create([] { AudioManager::getInstance()->playEffect("Audio/Zuzuz Box Disappear"); }));
        steps.push_back(engine::DelayTime::create(0.5f));
        steps.push_back(engine::CallFunc::create([this] {
            // removeBoxes() also removes the box that runs this sequence, so it has to be the last
            // step.
            finishZuzuz(true);
            removeBoxes();
        }));
    } else {
        steps.push_back(engine::CallFunc::create([this, moreComing] { addNextBox(moreComing); }));
    }
    box->runAction(engine::Sequence::create(steps));
}

void KitchenLayer::refreshZuzuzBoxes() {
    namespace d = kitchen_boxing_detail;
    const std::string folder = getZuzuzBoxFolder();
    for (engine::Node* box : zuzuzBoxes) {
        // A box with running actions is sliding or closing with frames picked earlier, and a
        // change now would mix two box designs.
        if (box->getNumberOfRunningActions() > 0) continue;
        d::setFrame(box, folder + "/Box_close_01");
        d::setFrame(box->getChildByTag(d::kBoxBottomTag), folder + "/Box_bottom");
        d::setFrame(box->getChildByTag(d::kBoxLipTag), folder + "/Box_lip");
    }
}

void KitchenLayer::swapZuzuzBoxSheet(const std::string& sheet, bool keep) {
    SheetHolds* holds = SheetHolds::getInstance();
    // The old folder has to be asked for before forcedBoxSheet changes, because
    // getZuzuzBoxFolder() returns the forced sheet from then on.
    if (!keep) holds->unload(getZuzuzBoxFolder());
    holds->load(sheet);
    forcedBoxSheet = sheet;
}

void KitchenLayer::removeBoxes() {
    for (engine::Node* box : zuzuzBoxes) box->removeFromParent();
    zuzuzBoxes.clear();
}

// Boxes the selected warmer pizzas one after another, with a single sequence that runs on the
// warmer. Slots that are not in the selection, or are false there, stay in the warmer.
void KitchenLayer::servePizzasFromWarmer(std::map<int, bool> selection) {
    if (zuzuzBoxes.empty() || !parts_.warmer) return;
    std::vector<engine::RefPtr<Zuzuz>> chosen;
    for (size_t slot = 0; slot < parts_.warmer->pizzas.size(); ++slot) {
        auto it = selection.find(int(slot));
        if (it != selection.end() && it->second) chosen.push_back(parts_.warmer->pizzas[slot]);
    }
    if (chosen.empty()) return;
    // The chosen pizzas are held in the list above before the warmer gives them up, so they live
    // on without a parent.
    parts_.warmer->removePizzas(selection);
    zuzuzBoxes.back()->setTag(1);

    const engine::Rect warmerBox = parts_.warmer->getBoundingBox();
    const engine::Vec2 warmerPoint(warmerBox.getMidX(), warmerBox.getMinY() + 0.75f * warmerBox.size.height);
    std::vector<engine::FiniteTimeAction*> steps;
    const size_t count = chosen.size();
    for (size_t k = 0; k < count; ++k) {
        // Each step captures its own hold, which keeps a pizza alive while it waits for its turn.
        engine::RefPtr<Zuzuz> pizza = chosen[k];
        const bool more = k + 1 < count;
        steps.push_back(engine::CallFunc::create([this, pizza, warmerPoint] {
            Zuzuz* node = pizza.get();
            if (node->getParent()) node->removeFromParent();
            node->setPosition(warmerPoint);
            node->setScale(parts_.kitchenScale);
            node->setOpacity(0);
            addChild(node, 2);
            // boxZuzuz() takes the pizza out of this list again, and the check keeps it from being
            // listed twice.
            if (std::find(pizzas.begin(), pizzas.end(), node) == pizzas.end()) pizzas.push_back(node);
            const engine::Vec2 boxingPoint = getStationPosition(7, nullptr);
            node->runAction(
                engine::Sequence::create(engine::FadeIn::create(0.15f),
                                         engine::EaseSineInOut::create(engine::MoveTo::create(0.5f, boxingPoint))));
        }));
        // This matches the fade-in of 0.15 s and the move of 0.5 s, so the lid closes over a pizza
        // that has arrived.
        steps.push_back(engine::DelayTime::create(0.65f));
        steps.push_back(engine::CallFunc::create([this, pizza, more] { boxZuzuz(pizza.get(), more, 0.1f); }));
        // Leaves time for the box: with 0.1 s a frame the next one is added after 0.89 s and needs
        // one second to land, 1.89 s in all. The whole round takes 2.75 s for each pizza.
        steps.push_back(engine::DelayTime::create(2.1f));
    }
    parts_.warmer->runAction(engine::Sequence::create(steps));
}

// Lets the delivery box fall over the warmer while the pizza moves into it, closes it and slides
// it out below. The box is used again each time, and deliveryBoxBusy guards it from start to end.
void KitchenLayer::dropDeliveryBox(Zuzuz* pizza) {
    namespace d = kitchen_boxing_detail;
    if (!pizza) return;
    if (!deliveryBox || !parts_.warmer || deliveryBoxBusy) {
        // No box free to carry it down: the pizza simply goes into the warmer.
        if (pizza->getParent()) pizza->removeFromParent();
        d::forget(pizzas, pizza);
        if (activeZuzuz == pizza) activeZuzuz = nullptr;
        return;
    }
    // While this is set, setCurrentOrder() leaves the box where it is and a second pizza does not
    // try to use it.
    deliveryBoxBusy = true;
    const std::string folder = d::kDuvireFolder;
    d::setFrame(deliveryBox, folder + "/Box_close_01");
    deliveryBox->stopAllActions();
    deliveryBox->setPosition(
        parts_.warmer->getPosition() +
        engine::Vec2(0.503f * parts_.warmer->getContentSize().width * parts_.kitchenScale,
                     1.243f * parts_.warmer->getContentSize().height * parts_.kitchenScale + getContentSize().height));
    deliveryBox->setVisible(true);

    // Both callbacks below hold the pizza, so it stays alive between leaving its parent and the
    // end of the closing.
    engine::RefPtr<Zuzuz> held(pizza);
    const float height = deliveryBox->getContentSize().height;
    const float drop = getContentSize().height;
    auto intoBox = engine::CallFunc::create([this, held] {
        Zuzuz* node = held.get();
        const engine::Vec2 world =
            node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
        if (node->getParent()) node->removeFromParentAndCleanup(false);
        node->stopAllActions();
        // The place on screen is kept although the parent changes. From here the pizza moves in
        // the box's own space while the box falls, and both take 0.75 s, so they arrive together.
        node->setPosition(deliveryBox->convertToNodeSpace(world));
        node->setScale(node->getScale() / parts_.kitchenScale);
        deliveryBox->addChild(node);
        const engine::Size size = deliveryBox->getContentSize();
        // The pizza travels in front of the box and goes behind the lip only when it is in place.
        node->runAction(engine::Sequence::create(engine::EaseQuadraticActionIn::create(engine::MoveTo::create(
                                                     0.75f, engine::Vec2(0.5f * size.width, 0.34f * size.height))),
                                                 engine::CallFunc::create([node] { node->setLocalZOrder(-2); })));
    });
    auto close = engine::Sequence::create(
        engine::Spawn::create(d::closingAnimation(folder, 0.1f),
                              engine::Sequence::create(engine::DelayTime::create(0.3f), engine::CallFunc::create([] {
                                                           AudioManager::getInstance()->playEffect(
                                                               "Audio/Zuzuz Box Close");
                                                       }),
                                                       engine::MoveBy::create(0.05f, engine::Vec2(0, -0.01f * height)),
                                                       engine::MoveBy::create(0.05f, engine::Vec2(0, 0.01f * height)))),
        engine::DelayTime::create(0.25f), engine::CallFunc::create([this, held] {
            // By now the lid has been shut for 0.25 s, so the pizza can vanish unseen before the
            // box slides away.
            Zuzuz* node = held.get();
            if (node->getParent()) node->removeFromParent();
            kitchen_boxing_detail::forget(pizzas, node);
            if (activeZuzuz == node) activeZuzuz = nullptr;
            AudioManager::getInstance()->playEffect("Audio/Zuzuz Box Disappear");
        }),
        engine::EaseSineIn::create(engine::MoveBy::create(0.75f, engine::Vec2(0, -drop))),
        engine::DelayTime::create(0.75f), engine::CallFunc::create([this] {
            // The box is hidden below the screen and not moved back here; the next drop or order
            // puts it above the warmer again.
            deliveryBox->setVisible(false);
            deliveryBoxBusy = false;
        }));
    deliveryBox->runAction(engine::Sequence::create(
        intoBox, engine::EaseSineIn::create(engine::MoveBy::create(0.75f, engine::Vec2(0, -drop))), close));
}

// Finishes a delivery straight from the warmer, without closing any box. The wanted pizzas become
// `orders`, the selected slots become the boxed pizzas, and finishZuzuz() runs on both.
void KitchenLayer::deliverFromWarmer(std::map<int, bool> selection) {
    namespace d = kitchen_boxing_detail;
    // What is left of the table's order must go first, or its pizzas would be counted with this
    // delivery.
    orders.clear();
    releaseBoxedPizzas();
    GameManager* manager = GameManager::getInstance();
    // The tutorial step comes before any active delivery and asks for the recipe found under the
    // translated title.
    if (TutorialSystem::getInstance()->step == d::kDuvireTutorialStep) {
        const std::string title = I18N::translate("Pepperoni", "Zuzuz's title for Pepperoni Zuzuz for HowTo dialog");
        for (ZuzuzOrder& order : parseOrderSpec(RecipeCatalogue::of(*manager).codesByTitle(title)))
            orders.push_back(order);
        PlayerProfile::getInstance()->setDuvireHasSeenTutorial();
    } else if (std::optional<DeliveryOrder> active = DeliveryManager::getInstance()->getActiveOrder()) {
        // One recipe title can expand to several orders, and all of them are added in the
        // delivery's sequence.
        for (const std::string& recipe : active->pizzas)
            for (ZuzuzOrder& order : parseOrderSpec(RecipeCatalogue::of(*manager).codesByTitle(recipe)))
                orders.push_back(order);
    }
    if (parts_.warmer) {
        for (size_t slot = 0; slot < parts_.warmer->pizzas.size(); ++slot) {
            auto it = selection.find(int(slot));
            if (it == selection.end() || !it->second) continue;
            // The hold is taken while the warmer still has the pizza, because removePizzas() below
            // may drop the last other reference.
            boxedPizzaHolds.push_back(parts_.warmer->pizzas[slot]);
            boxedPizzas.push_back(parts_.warmer->pizzas[slot].get());
        }
        parts_.warmer->removePizzas(selection);
    }
    finishZuzuz(false);
    removeBoxes();
    QuestManager::getInstance()->addProgress(d::kDeliverDuvireQuest, 1);
    delegate->refreshMypadDevice();
    delegate->onZuzuzBoxed(true);
}
