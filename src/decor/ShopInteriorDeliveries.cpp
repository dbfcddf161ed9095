// Decorations bought away from the counter arrive during play: the delivery man's box pops up on the counter,
// opening it puts every purchase into the shop, one after another, each dropping in with a puff of smoke.
// Purchases made at the counter drop in the same way.
#include "core/PlayerProfile.h"
#include "decor/CounterDeliveryBox.h"
#include "decor/CounterQuestTablet.h"
#include "decor/DecorEffects.h"
#include "decor/DeliveryPlan.h"
#include "decor/ShopInteriorController.h"
#include "decor/SpecialDeliveryLayer.h"
#include "decor/TabletHost.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "game/net/Analytics.h"

namespace shop_deliveries_detail {

// The first purchase starts falling this long after the box opens; each next one when the one before landed.
constexpr float kFirstDropDelay = 0.05f;
constexpr const char* kTabletUpgrade = "MyPad";
constexpr const char* kTabletCaseSlot = "MYPAD";
// The new player's tablet arriving, for the first-minutes funnel.
constexpr int kTabletFunnelPoint = 21;

}  // namespace shop_deliveries_detail

namespace shop_deliv = shop_deliveries_detail;

void ShopInteriorController::dropInTablet(float delay, float& lastDuration) {
    if (!_mypadDevice) return;
    _mypadDevice->setTappable(true);
    lastDuration =
        decor_effects::dropInDecoration(_mypadDevice, tabletSpotOnCounter(), true, delay, getContentSize().height);
}

void ShopInteriorController::dropInPurchase(const DecorItemInfo& item, float& lastDuration) {
    const float delay = lastDuration;
    const float height = getContentSize().height;
    if (item.slot == shop_deliv::kTabletCaseSlot) {
        PlayerProfile* profile = PlayerProfile::getInstance();
        SheetHolds* holds = SheetHolds::getInstance();
        const std::string previous = profile->getCurrentMyPadCase(false);
        const std::string chosen = item.spriteSheets;
        profile->setCurrentMyPadCase(chosen, _previewMode ? WriteMode::Active : WriteMode::Persistent);
        if (!_previewMode) {
            for (const DecorItemInfo& other : DecorManager::getInstance()->getItemsBySubtype("MYPAD"))
                if (other.id != item.id && other.slot == item.slot)
                    profile->deactivateDecor(other.id, WriteMode::Persistent);
        }
        if (!previous.empty()) holds->unload(previous);
        if (!chosen.empty()) holds->load(chosen);
        getEventDispatcher()->dispatchCustomEvent(kMypadSkinChangedEvent);
        dropInTablet(delay, lastDuration);
        return;
    }
    createDecorNode(item, true);
    PlacedDecor* placed = _decorFactory.findPlacedDecoration(item.subType, item.id);
    if (!placed || !placed->node) return;
    std::vector<engine::Node*> falling;
    engine::Node* node = placed->node;
    const engine::Size size = node->getContentSize();
    // A group without a size of its own drops in piece by piece.
    if (!node->getChildren().empty() && size.width == 0 && size.height == 0) {
        for (engine::Node* child : node->getChildren()) falling.push_back(child);
    } else {
        falling.push_back(node);
    }
    for (engine::Node* extra : placed->extraNodes) falling.push_back(extra);
    float duration = lastDuration;
    for (engine::Node* piece : falling)
        duration = decor_effects::dropInDecoration(piece, piece->getPosition(), true, delay, height);
    lastDuration = duration;
}

void ShopInteriorController::applyPurchasedItems(const std::vector<DecorItemInfo>& items) {
    float d = shop_deliv::kFirstDropDelay;
    for (const DecorItemInfo& item : items) dropInPurchase(item, d);
}

void ShopInteriorController::applyRecentlyPurchasedItems(const std::function<void(float)>& done) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    DecorManager* decor = DecorManager::getInstance();
    const std::vector<DeliveryStep> steps =
        DeliveryPlan::plan(profile->getRecentlyPurchasedItems(), decor->getItemsByCategory("0_SHOP_ITEM"));
    float d = shop_deliv::kFirstDropDelay;
    for (const DeliveryStep& step : steps) {
        if (step.tablet) {
            if (!_previewMode) profile->activateUpgrade(WriteMode::Persistent, shop_deliv::kTabletUpgrade);
            dropInTablet(d, d);
            Analytics::getInstance()->logFunnelPoint(shop_deliv::kTabletFunnelPoint);
            continue;
        }
        // The catalogue takes down what shares the new item's slot.
        if (!_previewMode) decor->placeShopItem(step.item.id);
        dropInPurchase(step.item, d);
    }
    if (!_previewMode) profile->setString(PlayerProfile::kRecentlyPurchasedKey, "", true);
    if (done) done(d);
}

void ShopInteriorController::showDeliveryBox() {
    engine::Sprite* box = _deliveryBoxSprite;
    if (!box) return;
    const engine::Vec2 at = box->getPosition();
    const float s = box->getScaleX();
    const engine::Size size = box->getContentSize();
    box->stopAllActions();
    box->setVisible(true);
    box->setOpacity(255);
    box->setScale(1.0f, 0.1f);
    box->setPosition(at.x, at.y - s * size.height);
    if (auto* lid = dynamic_cast<engine::Sprite*>(box->getChildByName("animation")))
        lid->setSpriteFrame(engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("Delivery Sprites/box2"));
    const float squash = size.width > 0 ? 0.05f * size.height / size.width : 0;
    box->runAction(
        engine::Spawn::create(engine::EaseBackOut::create(engine::ScaleTo::create(0.75f, s - squash, s + 0.05f)),
                              engine::EaseQuadraticActionOut::create(engine::MoveTo::create(0.375f, at))));
}

void ShopInteriorController::openDeliveryBox(int showPopup, int value, const std::function<void(float)>& done) {
    if (!_deliveryBox || !_deliveryBoxSprite) return;
    auto deliver = [this, done] { applyRecentlyPurchasedItems(done); };
    // A delivery man with nothing in his box (it never came up) has nothing to open: what the list holds,
    // nothing, is delivered at once instead of waiting for a tap on an empty gift box.
    if (!_deliveryBoxSprite->isVisible() && PlayerProfile::getInstance()->getRecentlyPurchasedItems().empty()) {
        deliver();
        return;
    }
    if (!_deliveryBoxSprite->isVisible()) {
        // The gift box on the counter: the purchases come once the player has opened it.
        _deliveryBox->show(showPopup != 0, (value & 0xff) != 0, deliver);
        return;
    }
    auto afterOpening = [this, showPopup, deliver] {
        if (showPopup != 0) {
            engine::Node* background = _tabletHost ? static_cast<engine::Node*>(_tabletHost->captureScreen()) : nullptr;
            if (engine::Scene* letter = SpecialDeliveryLayer::createScene(background, nullptr))
                engine::Director::getInstance()->pushScene(letter);
        }
        _deliveryBox->removePointingHand();
        _deliveryBox->runAction(engine::Sequence::create(engine::FadeOut::create(0.75f), engine::Hide::create()));
        deliver();
    };
    engine::Sprite* box = _deliveryBoxSprite;
    auto* lid = dynamic_cast<engine::Sprite*>(box->getChildByName("animation"));
    if (!lid) {
        afterOpening();
        return;
    }
    std::vector<engine::SpriteFrame*> frames;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (int i = 2; i <= 6; ++i)
        if (engine::SpriteFrame* frame = cache->getSpriteFrameByName("Delivery Sprites/box" + std::to_string(i)))
            frames.push_back(frame);
    const float length = 0.1f * float(frames.size());
    if (frames.empty()) {
        lid->runAction(engine::CallFunc::create(afterOpening));
    } else {
        lid->runAction(
            engine::Sequence::create(engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, 0.1f)),
                                     engine::CallFunc::create(afterOpening)));
    }
    box->runAction(engine::Sequence::create(engine::DelayTime::create(length), engine::FadeOut::create(0.3f),
                                            engine::Hide::create()));
}
