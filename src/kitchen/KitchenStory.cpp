// The kitchen's story extras: the seal cutscene that replaces the boxing of a very good pizza, the chapter-3
// dust over the dough, and the served pizzas' reviews (kept and drawn by ServedZuzuzRecords).
#include <algorithm>
#include <cstdio>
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
constexpr float kFireShowsAfter = 1.5f;
constexpr int kFireZ = 5, kSealedZuzuzZ = -2, kExplosionZ = 1000, kCutsceneZ = 1001;
constexpr float kExplosionDrop = 0.525f;  // of the box's height, below the box
constexpr float kExplosionFrameSeconds = 0.4f;
constexpr float kFireFrameSeconds = 0.2f, kFireFadeSeconds = 0.4f;
constexpr float kSealBoxFrameDelay = 0.2f;
constexpr float kSparkleEvery = 3.0f;
constexpr int kVialPromptZ = 100;
constexpr float kVialPromptFade = 0.2f;

engine::SpriteFrame* frameNamed(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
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
    dust_.holdSheet();
    dust_.pour(0);
    dust_.pour(1);
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(d::kSparkleEvery), engine::CallFunc::create([this] { dust_.sparkle(); }), nullptr)));
}

void KitchenLayer::releaseStorySheets() {
    SheetHolds* holds = SheetHolds::getInstance();
    dust_.releaseSheet();
    for (; sealSheetHolds > 0; --sealSheetHolds) holds->unload(kitchen_story_detail::kSealSheet);
}

// ---- served pizzas and their reviews ------------------------------------------------------------------------

void KitchenLayer::reviewLastServedZuzuz(int stars, const std::string& reviewerName, int voiceClass, int kind) {
    served_.reviewLast(stars, reviewerName, voiceClass, kind);
}

void KitchenLayer::recordDayReview() { served_.recordDayReview(); }
