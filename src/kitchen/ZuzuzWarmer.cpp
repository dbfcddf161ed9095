// The pizza warmer: shelves of boxes, gauge, heating look and skin.
#include "kitchen/ZuzuzWarmer.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/DecorItemInfo.h"
#include "core/PlayerProfile.h"
#include "game/decor/DecorManager.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/ParticleSystemQuad.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "core/CSVManager.h"
#include "game/upgrades/ShopEquipment.h"

namespace zuzuzwarmer_detail {

// init equips this item when the profile does not have it unlocked, before any skin frame name is
// built.
constexpr int kDefaultWarmerItem = 402;
constexpr const char* kWarmerSubtype = "WARMER";
constexpr const char* kGoldenSet = "GOLDEN_SET";
constexpr const char* kBoxFrame = "ZuzuzWarmer/duvirebox";
constexpr const char* kLightFrame = "ZuzuzWarmer/pizzawarmer-poweroff";
constexpr const char* kStoreSound = "Audio/Throwing pizza away";

// Shelves, bottom first: each step of 0.067 of the cabinet's height holds a separator and a box.
constexpr float kShelfStep = 0.067f;
constexpr float kSeparatorBase = 0.0176f;
constexpr float kBoxBase = 0.0884f;
constexpr float kBoxX = 0.0786f;
constexpr float kBoxScaleX = 0.975f;
// Box i gets a horizontal scale of 0.975 + 0.00625 * i, so the bottom box is the narrowest and the
// fifth (i = 4) reaches exactly 1.0.
constexpr float kBoxScaleXStep = 0.00625f;

// Separators take z 2i + 1 and boxes 2i + 2, so five shelves use z 1 to 10. The glow then lies
// over every box and the case over the glow; a larger kCapacity must keep 2i + 2 below this value.
constexpr int kGlowZ = 14;
constexpr int kCaseZ = 15;
const engine::Color4F kGlowColor(1.0f, 0.768f, 0.302f, 0.26f);
constexpr float kGlowLeft = 0.068f, kGlowBottom = 0.035f, kGlowRight = 0.935f, kGlowTop = 0.917f;

// The needle sweeps from 72 degrees (condition 0) to -72 (condition 4).
constexpr int kMaxCondition = 4;
constexpr float kNeedleRest = 72.0f;
constexpr float kNeedleSweep = 144.0f;
constexpr float kNeedleX = 0.504f, kNeedleY = 0.502f;

// A delay of at most this many seconds counts as none: the box appears at once, without sound or
// fade.
constexpr float kFadeThreshold = 0.05f;
constexpr float kBoxFadeSeconds = 0.5f;
constexpr float kBlinkSeconds = 0.5f;
constexpr float kGlowInSeconds = 1.0f;
constexpr float kGlowOutSeconds = 3.0f;

constexpr float kSparkleLife = 0.7f;
constexpr int kSparkleCount = 3;

// Reads the profile anew at each call, so frame and set names built from it follow the item
// equipped at that moment.
DecorItemInfo equippedWarmer() {
    return DecorManager::getInstance()->getItemOfSubtype(
        kWarmerSubtype, static_cast<int32_t>(PlayerProfile::getInstance()->getCurrentZuzuzWarmer()));
}

engine::SpriteFrame* frameNamed(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

engine::Sprite* spriteNamed(const std::string& name) { return engine::Sprite::createWithSpriteFrameName(name); }

}  // namespace zuzuzwarmer_detail

namespace zwd = zuzuzwarmer_detail;

ZuzuzWarmer* ZuzuzWarmer::create() { return engine::createAndInit<ZuzuzWarmer>(); }

std::string ZuzuzWarmer::skinPrefix() const { return "ZuzuzWarmer/" + zwd::equippedWarmer().spriteName + "_"; }

std::string ZuzuzWarmer::equippedSetName() const { return zwd::equippedWarmer().setName; }

bool ZuzuzWarmer::init() {
    if (!PlayerProfile::getInstance()->isDecorUnlocked(zwd::kDefaultWarmerItem))
        DecorManager::getInstance()->equipItem(zwd::kDefaultWarmerItem);
    const std::string prefix = skinPrefix();
    engine::SpriteFrame* cabinet = zwd::frameNamed(prefix + "pizzawarmer");
    // The cabinet's frame has to be set first, because its content size is the measure for the
    // places below. On failure init ends before a child or the skin listener exists.
    if (!cabinet || !initWithSpriteFrame(cabinet)) return false;

    const engine::Size size = getContentSize();
    for (int i = 0; i < kCapacity; ++i) {
        engine::Sprite* separator = zwd::spriteNamed(prefix + "pizzawarmer-separator");
        separator->setAnchorPoint(engine::Vec2::ZERO);
        separator->setPosition(0, size.height * (zwd::kShelfStep * i + zwd::kSeparatorBase));
        addChild(separator, 2 * i + 1);
        separators.push_back(separator);

        engine::Sprite* box = zwd::spriteNamed(zwd::kBoxFrame);
        box->setAnchorPoint(engine::Vec2::ZERO);
        box->setPosition(zwd::kBoxX * size.width, size.height * (zwd::kShelfStep * i + zwd::kBoxBase));
        box->setScaleX(zwd::kBoxScaleX + zwd::kBoxScaleXStep * i);
        addChild(box, 2 * i + 2);
        boxes.emplace_back(box);
    }

    glow = engine::DrawNode::create();
    glow->setLineWidth(2);
    glow->drawSolidRect(engine::Vec2(zwd::kGlowLeft * size.width, zwd::kGlowBottom * size.height),
                        engine::Vec2(zwd::kGlowRight * size.width, zwd::kGlowTop * size.height), zwd::kGlowColor);
    addChild(glow, zwd::kGlowZ);

    caseFront = zwd::spriteNamed(prefix + "pizzawarmer-case");
    caseFront->setAnchorPoint(engine::Vec2::ZERO);
    addChild(caseFront, zwd::kCaseZ);

    needle = zwd::spriteNamed(prefix + "pizzawarmer-needle");
    needle->setAnchorPoint(engine::Vec2(0.5f, 0));
    needle->setPosition(zwd::kNeedleX * size.width, zwd::kNeedleY * size.height);
    addChild(needle, 0);

    spindle = zwd::spriteNamed(prefix + "pizzawarmer-spindle");
    spindle->setAnchorPoint(engine::Vec2::ZERO);
    addChild(spindle, 0);
    powerLight = zwd::spriteNamed(zwd::kLightFrame);
    powerLight->setAnchorPoint(engine::Vec2::ZERO);
    addChild(powerLight, 0);

    GameManager* manager = GameManager::getInstance();
    // The clamp keeps the needle on its dial whatever the equipment rules answer. Each step turns
    // it 144 / 4 = 36 degrees: condition 0 gives 72, 2 gives 0 and 3 gives -36.
    const int condition = std::clamp(
        ShopEquipment(*CSVManager::getInstance(), *PlayerProfile::getInstance()).warmerCapacity(manager->getDay()), 0,
        zwd::kMaxCondition);
    needle->setRotation(zwd::kNeedleRest - condition * (zwd::kNeedleSweep / zwd::kMaxCondition));

    // No pizza is stored yet, so this hides all the boxes made above, and the next call hides the
    // glow and leaves the light steadily lit.
    refreshBoxes(0);
    setHeating(false);
    updateGoldenEffect();

    // Only this warmer's own listener: another kitchen's warmer may be listening too.
    skinListener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        kSkinChangedEvent, [this](engine::EventCustom*) { reloadSkin(); });
    return true;
}

ZuzuzWarmer::~ZuzuzWarmer() {
    // The listener's callback holds a plain `this`, so it must be gone before the warmer is. It is
    // null when init failed early.
    if (skinListener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(skinListener_.get());
}

bool ZuzuzWarmer::addZuzuz(Zuzuz* pizza, float delay) {
    // All refusals come before the first change, so a false answer leaves both the warmer and the
    // pizza as they were.
    if (!pizza || busy || static_cast<int>(pizzas.size()) >= kCapacity) return false;
    if (pizza->stage != 5 && pizza->stage != Zuzuz::kStageCutting) return false;
    busy = true;
    // In this class only this action clears `busy`. Stopping the warmer's own actions before the
    // delay has passed would leave it set, and each later pizza would be refused.
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this] { busy = false; }), nullptr));
    // Stage 8 also keeps a stored pizza from being added a second time, since it no longer passes
    // the stage check above.
    pizza->setStage(8);
    pizzas.emplace_back(pizza);
    // Must follow the storing of the pizza: the boxes are shown by the count of `pizzas`, and the
    // new one is found by its box still being hidden.
    refreshBoxes(delay);
    setHeating(true);
    PlayerProfile::getInstance()->setZuzuzWarmerUsed(true);
    return true;
}

// The indices refer to `pizzas` as it stands before the call. Copying the kept ones to a new list
// avoids shifting indices during the removal: of five pizzas, {1: true, 3: true} keeps 0, 2 and 4.
// An index that is missing or maps to false keeps its pizza, and one past the end has no effect.
void ZuzuzWarmer::removePizzas(std::map<int, bool> selected) {
    std::vector<engine::RefPtr<Zuzuz>> kept;
    for (int i = 0; i < static_cast<int>(pizzas.size()); ++i) {
        auto found = selected.find(i);
        if (found == selected.end() || !found->second) kept.push_back(pizzas[i]);
    }
    // The warmer's references to the removed pizzas end here, so a caller that still needs one
    // must hold its own.
    pizzas = std::move(kept);
    // Boxes stand for the number of pizzas, not for particular ones: with two left, the two lowest
    // stay visible whichever were taken.
    refreshBoxes(0);
    setHeating(!pizzas.empty());
}

void ZuzuzWarmer::refreshBoxes(float delay) {
    const int stored = static_cast<int>(pizzas.size());
    for (int i = 0; i < static_cast<int>(boxes.size()); ++i) {
        engine::Sprite* box = boxes[i].get();
        // Only a box that is hidden now and about to be shown fades in; those already visible are
        // left alone. With two stored and a third added at a delay of 1, box 2 stays transparent
        // for 1 second, plays the sound and fades in over 0.5.
        if (delay > zwd::kFadeThreshold && !box->isVisible() && i < stored) {
            box->setOpacity(0);
            box->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([] {
                                                        AudioManager::getInstance()->playEffect(zwd::kStoreSound);
                                                    }),
                                                    engine::FadeIn::create(zwd::kBoxFadeSeconds), nullptr));
        }
        // Has to come after the check above, which tells a new box by its being invisible.
        box->setVisible(i < stored);
    }
}

void ZuzuzWarmer::setHeating(bool on) {
    if (!glow) return;
    // Each call starts from stopped actions; otherwise every added pizza would lay another endless
    // blink over the running one.
    powerLight->stopAllActions();
    if (on) {
        // The fades of zero length act as switches, giving half a second lit and half a second
        // dark.
        powerLight->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeIn::create(0), engine::DelayTime::create(zwd::kBlinkSeconds), engine::FadeOut::create(0),
            engine::DelayTime::create(zwd::kBlinkSeconds), nullptr)));
    } else {
        // The blink may have been stopped in its dark half, so full opacity is set again.
        powerLight->setOpacity(255);
    }
    glow->stopAllActions();
    if (on) {
        glow->setVisible(true);
        // Starting from transparent lets the first pulse rise smoothly; a full pulse takes 1
        // second up and 3 down.
        glow->setOpacity(0);
        glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeIn::create(zwd::kGlowInSeconds), engine::FadeOut::create(zwd::kGlowOutSeconds), nullptr)));
    } else {
        glow->setVisible(false);
    }
}

// Swaps frames on the existing sprites only. Places and scales from init stay, so a skin has to
// fit the same layout. The boxes and the light use one frame for all skins and need no change.
void ZuzuzWarmer::reloadSkin() {
    const std::string prefix = skinPrefix();
    setSpriteFrame(prefix + "pizzawarmer");
    for (engine::Sprite* separator : separators) separator->setSpriteFrame(prefix + "pizzawarmer-separator");
    caseFront->setSpriteFrame(prefix + "pizzawarmer-case");
    needle->setSpriteFrame(prefix + "pizzawarmer-needle");
    spindle->setSpriteFrame(prefix + "pizzawarmer-spindle");
    updateGoldenEffect();
}

// `goldenParticles` records whether the sparkle is there, so repeated calls neither add a second
// one nor remove it twice.
void ZuzuzWarmer::updateGoldenEffect() {
    const bool golden = equippedSetName() == zwd::kGoldenSet;
    if (golden && !goldenParticles) {
        engine::ParticleSystemQuad* sparkle = engine::ParticleSystemQuad::create("Golden.plist");
        // Leaves `goldenParticles` null, so a later call tries again.
        if (!sparkle || !caseFront) return;
        sparkle->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
        sparkle->setLife(zwd::kSparkleLife);
        sparkle->setTotalParticles(zwd::kSparkleCount);
        engine::Size half =
            caseFront->getSpriteFrame() ? caseFront->getSpriteFrame()->getOriginalSize() : caseFront->getContentSize();
        // Half the size serves both as the centre's distance from the corner and as the spread to
        // each side. For a case of 200 x 300 that is 100 x 150, so sparkles start anywhere over
        // the full 200 x 300.
        half = engine::Size(0.5f * half.width, 0.5f * half.height);
        sparkle->setPosition(caseFront->getOffsetPosition() + engine::Vec2(half.width, half.height));
        sparkle->setPosVar(engine::Vec2(half.width, half.height));
        caseFront->addChild(sparkle);
        goldenParticles = sparkle;
    } else if (!golden && goldenParticles) {
        goldenParticles->removeFromParent();
        // The case's child list owned the sparkle, so the plain pointer must not outlive its
        // removal.
        goldenParticles = nullptr;
    }
}
