/*
 * Runs the cutscene as a chain of callbacks. start() puts the pizza and a hidden fire into the
 * newest box and plays the pizza's cut feedback, whose callback enters explode(). That shows two
 * explosion frames, then opens the full-screen node, whose callback enters finish(), which boxes
 * the pizza through the hooks, lets the fire burn out and unlatches the kitchen. No member stores
 * the pizza or the fire: they travel between the stages as counted references captured by the
 * callbacks.
 */
#include "kitchen/SealCutscene.h"

#include <string>
#include <utility>
#include <vector>

#include "core/AudioManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/ScreenLinks.h"
#include "game/SheetHolds.h"
#include "kitchen/Zuzuz.h"

namespace seal_cutscene_detail {
constexpr const char* kSealSheet = "CutsceneSeal";
constexpr float kFireShowsAfter = 1.5f;
constexpr int kFireZ = 5, kSealedZuzuzZ = -2, kExplosionZ = 1000, kCutsceneZ = 1001;
constexpr float kExplosionDrop = 0.525f;  // of the box's height, below the box
constexpr float kExplosionFrameSeconds = 0.4f;
constexpr float kFireFrameSeconds = 0.2f, kFireFadeSeconds = 0.4f;
constexpr float kSealBoxFrameDelay = 0.2f;

engine::SpriteFrame* frameNamed(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
}
}  // namespace seal_cutscene_detail

// The layer, the scale and the box list are kept as references, so they must outlive this object.
// The later stages read the scale and the list afresh and see changes made while the cutscene
// runs.
SealCutscene::SealCutscene(engine::Node& layer, const float& scale, const std::vector<engine::Node*>& boxes,
                           Hooks hooks)
    : layer_(layer), scale_(scale), boxes_(boxes), hooks_(std::move(hooks)) {}

void SealCutscene::releaseSheets() {
    // One unload per counted load. The count ends at zero, so calling this again does nothing.
    for (; sheetHolds_ > 0; --sheetHolds_) SheetHolds::getInstance()->unload(seal_cutscene_detail::kSealSheet);
}

void SealCutscene::start(Zuzuz* pizza) {
    namespace d = seal_cutscene_detail;
    if (!pizza || boxes_.empty()) {
        // Nothing to seal into: the pizza is boxed as any other.
        hooks_.unlatch();
        // A null pizza also takes this path and reaches the hook as it is.
        hooks_.boxPizza(pizza, 0.1f);
        return;
    }
    SheetHolds::getInstance()->load(d::kSealSheet);
    ++sheetHolds_;

    engine::Node* box = boxes_.back();
    // Removing the pizza from its parent drops the parent's reference; this one keeps the pizza
    // alive until the box takes it.
    engine::RefPtr<Zuzuz> held(pizza);
    if (pizza->getParent() != box) {
        engine::Node* parent = pizza->getParent();
        // Going through world space keeps the pizza where it was on screen when its parent
        // changes. Without a parent its position is taken as a world position already.
        const engine::Vec2 world = parent ? parent->convertToWorldSpace(pizza->getPosition()) : pizza->getPosition();
        pizza->removeFromParentAndCleanup(false);
        pizza->setPosition(box->convertToNodeSpace(world));
        // Cancels the kitchen's scale, which the box brings with it: at scale 0.5 a pizza scaled
        // 0.6 becomes 1.2 here and still shows as 0.6.
        pizza->setScale(pizza->getScale() / scale_);
        box->addChild(pizza, d::kSealedZuzuzZ);
    }

    engine::Sprite* fire = engine::Sprite::createWithSpriteFrame(d::frameNamed("CutsceneSeal/endfire_1"));
    fire->setName("sealFire");
    const engine::Size boxSize = box->getContentSize();
    fire->setPosition(0.5f * boxSize.width, 0.5f * boxSize.height);
    fire->setOpacity(0);
    box->addChild(fire, d::kFireZ);
    // The zero-length fade makes the fire appear at once after 1.5 seconds instead of growing in.
    fire->runAction(
        engine::Sequence::create(engine::DelayTime::create(d::kFireShowsAfter), engine::FadeIn::create(0.0f), nullptr));

    engine::RefPtr<engine::Sprite> heldFire(fire);
    pizza->showCutFeedback([this, held, heldFire] { explode(held.get(), heldFire.get()); });
    AudioManager::getInstance()->playEffect("Audio/SealDoughCutscene");
}

void SealCutscene::explode(Zuzuz* pizza, engine::Sprite* fire) {
    namespace d = seal_cutscene_detail;
    engine::Node* box = boxes_.empty() ? nullptr : boxes_.back();
    engine::Vec2 at = box ? box->getPosition() : hooks_.boxStackTop();
    // A box 200 high at scale 0.5 puts the explosion 0.525 * 200 * 0.5 = 52.5 below the box's
    // position.
    if (box) at.y -= d::kExplosionDrop * box->getContentSize().height * scale_;

    engine::Sprite* explosion = engine::Sprite::createWithSpriteFrame(d::frameNamed("CutsceneSeal/explode1"));
    explosion->setName("sealExplosion");
    explosion->setPosition(at);
    layer_.addChild(explosion, d::kExplosionZ);
    // The cutscene outlives the explosion sprite and may outlive a kitchen that closes meanwhile: it keeps
    // what its callback needs.
    engine::RefPtr<engine::Node> keep(&layer_);
    SealCutscene* self = this;
    engine::RefPtr<Zuzuz> held(pizza);
    engine::RefPtr<engine::Sprite> heldFire(fire);
    // The second frame comes after 0.4 seconds and the cutscene after 0.8; the explosion removes
    // itself right after that.
    explosion->runAction(engine::Sequence::create(
        engine::DelayTime::create(d::kExplosionFrameSeconds), engine::CallFunc::create([explosion] {
            explosion->setSpriteFrame(seal_cutscene_detail::frameNamed("CutsceneSeal/explode2"));
        }),
        engine::DelayTime::create(d::kExplosionFrameSeconds), engine::CallFunc::create([self, keep, held, heldFire] {
            const std::function<void()> done = [self, keep, held, heldFire] {
                self->finish(held.get(), heldFire.get());
            };
            engine::Node* cutscene = screen_links::call(&screen_links::Slots::sealCutscene, done);
            engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            // Without a cutscene node or a running scene nothing would ever call done, so the last
            // stage runs directly and the kitchen is still unlatched.
            if (cutscene && scene) scene->addChild(cutscene, seal_cutscene_detail::kCutsceneZ);
            else self->finish(held.get(), heldFire.get());
        }),
        engine::RemoveSelf::create(), nullptr));
}

void SealCutscene::finish(Zuzuz* pizza, engine::Sprite* fire) {
    namespace d = seal_cutscene_detail;
    hooks_.boxPizza(pizza, d::kSealBoxFrameDelay);
    // The sheet goes back through the layer, not the fire: the fire leaves with its box when the order is done.
    const float burnSeconds = 4 * d::kFireFrameSeconds + d::kFireFadeSeconds;
    // The burn lasts 4 * 0.2 + 0.4 = 1.2 seconds, and the layer's timer below waits just as long
    // before it returns the sheet. The timer runs even without a fire.
    if (fire) {
        // The delayed appearance set up in start() may still be pending; it is dropped and the
        // fire made visible directly.
        fire->stopAllActions();
        fire->setOpacity(255);
        std::vector<engine::SpriteFrame*> frames;
        for (int i = 1; i <= 4; ++i) frames.push_back(d::frameNamed("CutsceneSeal/endfire_" + std::to_string(i)));
        fire->runAction(engine::Sequence::create(
            engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, d::kFireFrameSeconds)),
            engine::FadeOut::create(d::kFireFadeSeconds), nullptr));
    }
    layer_.runAction(engine::Sequence::create(engine::DelayTime::create(burnSeconds), engine::CallFunc::create([this] {
                                                  // releaseSheets() may already have given this load
                                                  // back; a second unload would take away a hold that
                                                  // is not ours.
                                                  if (sheetHolds_ <= 0) return;
                                                  --sheetHolds_;
                                                  SheetHolds::getInstance()->unload(seal_cutscene_detail::kSealSheet);
                                              }),
                                              nullptr));
    // The kitchen is free again while the fire still burns, so another cutscene can load the sheet
    // before this one returns it. That is why the loads are counted.
    hooks_.unlatch();
}
