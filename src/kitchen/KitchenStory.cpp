// The kitchen's story extras: the seal cutscene that replaces the boxing of a very good pizza, the chapter-3
// dust over the dough, and the served pizzas' reviews (kept and drawn by ServedZuzuzRecords).
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "game/ScreenLinks.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/StoryRunFlags.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/Zuzuz.h"
#include "game/reviews/ReviewSystem.h"
#include "ui/VialUseLayer.h"

namespace kitchen_story_detail {
constexpr const char* kSealSheet = "CutsceneSeal";
constexpr const char* kDustSheet = "Dust Sprites";
constexpr float kFireShowsAfter = 1.5f;
constexpr int kFireZ = 5, kSealedZuzuzZ = -2, kExplosionZ = 1000, kCutsceneZ = 1001;
constexpr float kExplosionDrop = 0.525f;  // of the box's height, below the box
constexpr float kExplosionFrameSeconds = 0.4f;
constexpr float kFireFrameSeconds = 0.2f, kFireFadeSeconds = 0.4f;
constexpr float kSealBoxFrameDelay = 0.2f;
constexpr float kDustFrameSeconds = 0.1f;
constexpr float kSparkleEvery = 3.0f;
constexpr int kDustZ = 3;
constexpr float kShineScale = 1.2f;
constexpr int kVialPromptZ = 100;
constexpr float kVialPromptFade = 0.2f;

engine::SpriteFrame* frameNamed(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
}

// "base" + two-digit numbers from..to, played once at `delay` a frame.
engine::Animate* numberedFrames(const char* base, int from, int to, float delay) {
    std::vector<engine::SpriteFrame*> frames;
    for (int i = from; i <= to; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%02d", base, i);
        if (engine::SpriteFrame* frame = frameNamed(name)) frames.push_back(frame);
    }
    return engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, delay));
}
}  // namespace kitchen_story_detail

// ---- the seal cutscene ---------------------------------------------------------------------------------------

void KitchenLayer::startSealCutscene(Zuzuz* pizza) {
    namespace d = kitchen_story_detail;
    if (!pizza || zuzuzBoxes.empty()) {
        // Nothing to seal into: the pizza is boxed as any other.
        cutsceneLatch = false;
        boxZuzuz(pizza, false, 0.1f);
        return;
    }
    SheetHolds::getInstance()->load(d::kSealSheet);
    ++sealSheetHolds;

    engine::Node* box = zuzuzBoxes.back();
    engine::RefPtr<Zuzuz> held(pizza);
    if (pizza->getParent() != box) {
        engine::Node* parent = pizza->getParent();
        const engine::Vec2 world = parent ? parent->convertToWorldSpace(pizza->getPosition()) : pizza->getPosition();
        pizza->removeFromParentAndCleanup(false);
        pizza->setPosition(box->convertToNodeSpace(world));
        pizza->setScale(pizza->getScale() / parts_.kitchenScale);
        box->addChild(pizza, d::kSealedZuzuzZ);
    }

    engine::Sprite* fire = engine::Sprite::createWithSpriteFrame(d::frameNamed("CutsceneSeal/endfire_1"));
    fire->setName("sealFire");
    const engine::Size boxSize = box->getContentSize();
    fire->setPosition(0.5f * boxSize.width, 0.5f * boxSize.height);
    fire->setOpacity(0);
    box->addChild(fire, d::kFireZ);
    fire->runAction(
        engine::Sequence::create(engine::DelayTime::create(d::kFireShowsAfter), engine::FadeIn::create(0.0f), nullptr));

    engine::RefPtr<engine::Sprite> heldFire(fire);
    pizza->showCutFeedback([this, held, heldFire] { explodeSealBox(held.get(), heldFire.get()); });
    AudioManager::getInstance()->playEffect("Audio/SealDoughCutscene");
}

void KitchenLayer::explodeSealBox(Zuzuz* pizza, engine::Sprite* fire) {
    namespace d = kitchen_story_detail;
    engine::Node* box = zuzuzBoxes.empty() ? nullptr : zuzuzBoxes.back();
    engine::Vec2 at = box ? box->getPosition() : getStationPosition(7, nullptr);
    if (box) at.y -= d::kExplosionDrop * box->getContentSize().height * parts_.kitchenScale;

    engine::Sprite* explosion = engine::Sprite::createWithSpriteFrame(d::frameNamed("CutsceneSeal/explode1"));
    explosion->setName("sealExplosion");
    explosion->setPosition(at);
    addChild(explosion, d::kExplosionZ);
    // The cutscene outlives the explosion sprite and may outlive a kitchen that closes meanwhile: it keeps
    // what its callback needs.
    engine::RefPtr<KitchenLayer> self(this);
    engine::RefPtr<Zuzuz> held(pizza);
    engine::RefPtr<engine::Sprite> heldFire(fire);
    explosion->runAction(engine::Sequence::create(
        engine::DelayTime::create(d::kExplosionFrameSeconds), engine::CallFunc::create([explosion] {
            explosion->setSpriteFrame(kitchen_story_detail::frameNamed("CutsceneSeal/explode2"));
        }),
        engine::DelayTime::create(d::kExplosionFrameSeconds), engine::CallFunc::create([self, held, heldFire] {
            const std::function<void()> done = [self, held, heldFire] {
                self->finishSealCutscene(held.get(), heldFire.get());
            };
            engine::Node* cutscene = screen_links::call(&screen_links::Slots::sealCutscene, done);
            engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            if (cutscene && scene) scene->addChild(cutscene, kitchen_story_detail::kCutsceneZ);
            else self->finishSealCutscene(held.get(), heldFire.get());
        }),
        engine::RemoveSelf::create(), nullptr));
}

void KitchenLayer::finishSealCutscene(Zuzuz* pizza, engine::Sprite* fire) {
    namespace d = kitchen_story_detail;
    boxZuzuz(pizza, false, d::kSealBoxFrameDelay);
    // The sheet goes back through the layer, not the fire: the fire leaves with its box when the order is done.
    const float burnSeconds = 4 * d::kFireFrameSeconds + d::kFireFadeSeconds;
    if (fire) {
        fire->stopAllActions();
        fire->setOpacity(255);
        std::vector<engine::SpriteFrame*> frames;
        for (int i = 1; i <= 4; ++i) frames.push_back(d::frameNamed("CutsceneSeal/endfire_" + std::to_string(i)));
        fire->runAction(engine::Sequence::create(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, d::kFireFrameSeconds)),
            engine::FadeOut::create(d::kFireFadeSeconds), nullptr));
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(burnSeconds), engine::CallFunc::create([this] {
                                           if (sealSheetHolds <= 0) return;
                                           --sealSheetHolds;
                                           SheetHolds::getInstance()->unload(kitchen_story_detail::kSealSheet);
                                       }),
                                       nullptr));
    cutsceneLatch = false;
}

// ---- the chapter-3 dust --------------------------------------------------------------------------------------

bool KitchenLayer::offerVialPrompt() {
    namespace d = kitchen_story_detail;
    if (vialPromptShown || !StoryRunFlags::getInstance().vialAvailable) return false;
    if (PlayerProfile::getInstance()->getBool("chapter_3_refused_vial_use", false)) return false;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // The prompt may outlive the kitchen (the scene changes under it): the kitchen stays until it is answered.
    engine::RefPtr<KitchenLayer> self(this);
    VialUseLayer* prompt = VialUseLayer::create([self](bool use) { self->useVial(use); });
    if (!scene || !prompt) return false;
    vialPromptShown = true;
    prompt->setOpacity(0);
    scene->addChild(prompt, d::kVialPromptZ);
    prompt->runAction(engine::FadeIn::create(d::kVialPromptFade));
    return true;
}

void KitchenLayer::useVial(bool use) {
    namespace d = kitchen_story_detail;
    PlayerProfile::getInstance()->setChapter3VialUsed(use);
    if (!use) return;
    holdDustSheet();
    pourDustOnDough(0);
    pourDustOnDough(1);
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(d::kSparkleEvery), engine::CallFunc::create([this] { sparkleDough(); }), nullptr)));
}

void KitchenLayer::holdDustSheet() {
    if (dustSheetHeld) return;
    SheetHolds::getInstance()->load(kitchen_story_detail::kDustSheet);
    dustSheetHeld = true;
}

void KitchenLayer::pourDustOnDough(int half) {
    namespace d = kitchen_story_detail;
    if (!parts_.dough.container) return;
    // A later day's kitchen pours on its refills without being asked again: it takes the sheet then.
    holdDustSheet();
    engine::Sprite* dust = engine::Sprite::createWithSpriteFrame(d::frameNamed("dust_pouring_01"));
    dust->setName("dustPouring");
    const engine::Size size = parts_.dough.container->getContentSize();
    const engine::Vec2 container = parts_.dough.container->getPosition();
    dust->setPosition(parts_.prepTableOrigin.x + container.x + 0.07f * size.width,
                      parts_.prepTableOrigin.y + container.y + float(half) * 0.4f * size.height);
    addChild(dust, d::kDustZ);
    dust->runAction(engine::Sequence::create(d::numberedFrames("dust_pouring_", 1, 7, d::kDustFrameSeconds),
                                             engine::RemoveSelf::create(), nullptr));
}

void KitchenLayer::sparkleDough() {
    const int count = std::min(parts_.dough.capacity, int(parts_.dough.balls.size()));
    if (count < 3) return;
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 shuffler(uint32_t(randomInt(2147483647)));
    std::shuffle(order.begin(), order.end(), shuffler);
    const float delays[3] = {0.0f, 0.25f, 0.5f};
    for (int i = 0; i < 3; ++i) addDustShine(delays[i], order[i]);
}

void KitchenLayer::addDustShine(float delay, int index) {
    namespace d = kitchen_story_detail;
    if (index < 0 || index >= int(parts_.dough.balls.size()) || !parts_.dough.balls[index]) return;
    engine::Sprite* ball = parts_.dough.balls[index];
    const char* base = randomInt(2) == 1 ? "dust_shine_b_" : "dust_shine_a_";
    engine::Sprite* shine = engine::Sprite::createWithSpriteFrame(d::frameNamed(std::string(base) + "01"));
    shine->setName("dustShine");
    const engine::Size size = ball->getContentSize();
    const float x = float(40 + randomInt(20)) * 0.01f * size.width;
    const float y = float(5 + randomInt(7)) * 0.1f * size.height;
    shine->setPosition(x, y);
    shine->setScale(d::kShineScale);
    shine->setOpacity(0);
    ball->addChild(shine);
    shine->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::FadeIn::create(0.0f),
                                              d::numberedFrames(base, 1, 5, d::kDustFrameSeconds),
                                              engine::RemoveSelf::create(), nullptr));
}

void KitchenLayer::releaseStorySheets() {
    SheetHolds* holds = SheetHolds::getInstance();
    if (dustSheetHeld) holds->unload(kitchen_story_detail::kDustSheet);
    dustSheetHeld = false;
    for (; sealSheetHolds > 0; --sealSheetHolds) holds->unload(kitchen_story_detail::kSealSheet);
}

// ---- served pizzas and their reviews ------------------------------------------------------------------------

void KitchenLayer::reviewLastServedZuzuz(int stars, const std::string& reviewerName, int voiceClass, int kind) {
    served_.reviewLast(stars, reviewerName, voiceClass, kind);
}

void KitchenLayer::recordDayReview() { served_.recordDayReview(); }
