/*
 * Listens for touches through one listener and answers each touch with a short sprite animation on
 * the running scene. The listener and the dispatcher it was added to are stored together, so
 * detach can undo exactly what attach did.
 */
#include "ui/TouchEffectManager.h"

#include <cstdio>
#include <vector>

#include "core/RemoteConfig.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Director.h"

TouchEffectManager::~TouchEffectManager() { detach(); }

void TouchEffectManager::attach(engine::Node* node) {
    if (!node) return;
    // Keeps to one listener however often popups attach; a null node returns earlier and leaves
    // the present one in place.
    detach();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [](engine::Touch* touch, engine::Event*) {
        // The instance is looked up at touch time instead of being captured, so the listener never
        // holds a pointer to a destroyed manager.
        if (TouchEffectManager* manager = getExistingInstance()) manager->showRipple(touch->getLocation());
        return true;
    };
    dispatcher_ = node->getEventDispatcher();
    if (!dispatcher_) return;
    dispatcher_->addEventListenerWithFixedPriority(listener, -1);
    listener_ = listener;
}

void TouchEffectManager::detach() {
    if (!listener_) return;
    if (dispatcher_) dispatcher_->removeEventListener(listener_.get());
    listener_ = nullptr;
    dispatcher_ = nullptr;
}

void TouchEffectManager::showRipple(const engine::Vec2& location) {
    using namespace engine;
    if (getPlatformName() != "google") return;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    // A new touch replaces the previous ripple, so quick taps don't pile up sprites.
    if (ripple_) ripple_->removeFromParent();
    ripple_ = Sprite::createWithSpriteFrameName("ui/touch_animation_1");
    ripple_->setPosition(location);
    scene->addChild(ripple_.get(), 1000);
    std::vector<SpriteFrame*> frames;
    for (int i = 1; i <= 6; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "ui/touch_animation_%d", i);
        frames.push_back(SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name));
    }
    // Six frames at 0.1 seconds each play for 0.6 seconds.
    ripple_->runAction(Animate::create(Animation::createWithSpriteFrames(frames, 0.1f)));
}
