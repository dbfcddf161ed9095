/*
 * Builds a scene around the shop view and swaps its decorations on a timer. createScene wraps the
 * layer made by create; init puts the gift box on the counter, notes the current music and listens
 * for BGM_CHECK. From then on update counts the seconds and calls nextTurn, which steps through
 * both lists with the one counter turn_.
 */
#include "decor/DecorItemsShowcase.h"

#include "core/AudioManager.h"
#include "engine/actions/Actions.h"
#include "decor/CounterDeliveryBox.h"
#include "decor/ShopInteriorController.h"
#include "decor/ShopInteriorShowcase.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/decor/DecorManager.h"

// The antique register, the fan and the roly-poly share the counter slot; the lifeguard teddy and the
// kangaroo's home the right floor side.
const std::vector<int> DecorItemsShowcase::kCounterTurns = {513, 51, 431};
const std::vector<int> DecorItemsShowcase::kFloorTurns = {512, 469};

engine::Scene* DecorItemsShowcase::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (DecorItemsShowcase* layer = create()) scene->addChild(layer);
    return scene;
}

DecorItemsShowcase* DecorItemsShowcase::create() { return engine::createAndInit<DecorItemsShowcase>(); }

bool DecorItemsShowcase::init() {
    if (!engine::Layer::init()) return false;
    shop_ = ShopInteriorShowcase::addShopAcrossWindow(this);
    if (!shop_) return false;

    giftBox_ = CounterDeliveryBox::create();
    if (engine::Sprite* counter = shop_->getCounter(); giftBox_ && counter) {
        const engine::Size cs = counter->getContentSize();
        giftBox_->setPosition(engine::Vec2(0.108f * cs.width, 0.694f * cs.height));
        counter->addChild(giftBox_, 3);
        showGiftBox();
    }

    // Read before the listener exists, as followMusic falls back to this name when the shop
    // reports no track of its own.
    shopMusic_ = AudioManager::getInstance()->getCurrentMusicName();
    musicListener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "BGM_CHECK", [this](engine::EventCustom*) { followMusic(); });
    scheduleUpdate();
    return true;
}

DecorItemsShowcase::~DecorItemsShowcase() {
    // The listener's lambda captures this, so it must not stay registered after the layer is gone.
    if (musicListener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(musicListener_);
}

void DecorItemsShowcase::showGiftBox() {
    giftBox_->show(true, true, [this] {
        // Opened: it fades away and comes back with the next turn.
        giftBox_->runAction(engine::FadeOut::create(0.75f));
    });
}

void DecorItemsShowcase::followMusic() {
    const std::string track = shop_->getPlayingMusicTrack();
    const std::string wanted = track.empty() ? shopMusic_ : track;
    AudioManager* audio = AudioManager::getInstance();
    // With neither a track nor a shop music name the music stops; a wanted track that already
    // plays is left running instead of being started afresh.
    if (wanted.empty()) audio->stopMusic();
    else if (wanted != audio->getCurrentMusicName()) audio->playMusic(wanted);
}

void DecorItemsShowcase::nextTurn() {
    // Counted up before use, so the first turn shows index 1 of both lists (51 and 469); with
    // lists of three and two, the same pair returns after six turns.
    ++turn_;
    DecorManager* decor = DecorManager::getInstance();
    shop_->createDecorNode(decor->getShopItem(kCounterTurns[turn_ % kCounterTurns.size()]), true);
    shop_->createDecorNode(decor->getShopItem(kFloorTurns[turn_ % kFloorTurns.size()]), true);
    // Once the new pieces stand, the hand points at the gift box again (an opened box comes back first).
    scheduleOnce(
        [this](float) {
            if (!giftBox_) return;
            if (!giftBox_->isArmed()) showGiftBox();
            else
                giftBox_->showPointingHand(
                    engine::Vec2(giftBox_->getContentSize().width / 2, giftBox_->getContentSize().height / 2));
        },
        kHandAfterTurn, "gift_box_hand");
}

void DecorItemsShowcase::update(float dt) {
    turnClock_ += dt;
    if (turnClock_ < kTurnSeconds) return;
    // The overshoot is dropped: a frame that brings the clock to 6.4 gives one turn and the next
    // count starts from 0.
    turnClock_ = 0;
    nextTurn();
}
