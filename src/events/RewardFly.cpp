/*
 * Shows a collected reward travelling from its icon to the place where it counts. playRewardFly()
 * turns the icon's centre into the running scene's coordinates and asks RewardFlyPlan for a
 * destination. It then either hands the start point to a meter's own gain animation or queues
 * launchCopy() once per planned copy. launchCopy() builds a sprite that flies, chimes and removes
 * itself.
 */
#include "events/RewardFly.h"

#include <cmath>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/events/RewardFlyPlan.h"
#include "ui/CoinMeter.h"
#include "ui/MoneyMeter.h"
#include "ui/PopupView.h"

namespace reward_fly_detail {

constexpr const char* kLandingSound = "Audio/plant_harvest";
constexpr int kFlyingZ = 1000;

void launchCopy(engine::Sprite* icon, engine::Scene* scene, const engine::Vec2& start, const engine::Vec2& target,
                float seconds) {
    engine::Sprite* copy = engine::Sprite::createWithSpriteFrame(icon->getSpriteFrame());
    if (!copy) return;
    copy->setName("flyingReward");
    copy->setContentSize(icon->getContentSize());
    copy->setScale(icon->getScale());
    copy->setPosition(start);
    scene->addChild(copy, kFlyingZ);
    // The bend is about 0.24 to 0.36 of the straight distance, so a flight of 1000 units bows out
    // by roughly 240 to 360. The random angle spans a little over half a turn, which spreads the
    // copies over different paths.
    const float distance = start.distance(target) * 0.3f * float(800 + randomInt(400)) / 1000.0f;
    const float angle = float(randomInt(328)) / 100.0f;
    // The target fills both the first and the last place, so the middle point, set off from the
    // start, is what bends the path.
    const engine::BezierConfig curve{target, start + engine::Vec2(std::cos(angle), std::sin(angle)) * distance, target};
    copy->runAction(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::BezierTo::create(seconds, curve)),
        engine::CallFunc::create([] { AudioManager::getInstance()->playEffect(kLandingSound); }),
        engine::RemoveSelf::create()));
}

}  // namespace reward_fly_detail

void playRewardFly(PopupView* popup, engine::Node* icon, const std::string& kind, int32_t shownAmount,
                   int32_t meterAmount) {
    namespace d = reward_fly_detail;
    if (!icon) return;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = director->getRunningScene();
    const engine::Size half = icon->getContentSize() * 0.5f;
    engine::Vec2 start = icon->convertToWorldSpace(engine::Vec2(half.width, half.height));
    if (scene) start = scene->convertToNodeSpace(start);
    CoinMeter* gems = popup ? popup->getCoinMeter() : nullptr;
    MoneyMeter* money = popup ? popup->getMoneyMeter() : nullptr;
    // The switch below relies on the plan choosing a meter just when it was told here that the
    // meter exists.
    const RewardFlyPlan plan = RewardFlyPlan::make(kind, shownAmount, money != nullptr, gems != nullptr);
    switch (plan.target) {
    case RewardFlyPlan::Target::Nothing: return;
    case RewardFlyPlan::Target::MoneyMeter: money->playGainAnimation(meterAmount, start.x, start.y); return;
    case RewardFlyPlan::Target::GemMeter: gems->playGainAnimation(meterAmount, start.x, start.y); return;
    case RewardFlyPlan::Target::Corner: break;
    }
    const engine::Size window = director->getWinSize();
    const float sceneHeight = scene ? scene->getContentSize().height : window.height;
    auto* sprite = dynamic_cast<engine::Sprite*>(icon);
    for (int k = 0; sprite && scene && popup && k < plan.copies; ++k) {
        // The copies are queued together, so k, through the flight time, and launchCopy()'s random
        // bend are what set them apart.
        const float seconds = RewardFlyPlan::copySeconds(start.y, window.height, sceneHeight, k);
        // Each copy leaves from the popup's own action, so a closed popup launches no more.
        engine::RefPtr<engine::Sprite> held(sprite);
        // Both references keep the icon and the scene alive until the queued call has run.
        engine::RefPtr<engine::Scene> stage(scene);
        popup->runAction(engine::CallFunc::create([held, stage, start, window, seconds] {
            d::launchCopy(held.get(), stage.get(), start, engine::Vec2(window.width, window.height), seconds);
        }));
    }
    if (plan.cornerSound) AudioManager::getInstance()->playEffect(d::kLandingSound);
}
