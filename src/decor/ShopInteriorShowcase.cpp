#include "decor/ShopInteriorShowcase.h"

#include <cstdio>
#include <iterator>
#include <string>

#include "characters/Character.h"
#include "core/PlayerProfile.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "game/decor/DecorManager.h"

namespace shop_showcase_detail {

// The figures that take turns in the line.
constexpr int kFigureCount = 12;
constexpr int kLineLength = 3;
// The line does not wear one face: each newcomer comes in the next of these moods.
constexpr int kWaitingMoods[] = {Character::Happy, Character::Normal, Character::Concerned, Character::Normal};
// Each served customer tips 25.00 (amounts in hundredths); the jar is full at 3000.00 of tips, as at the counter.
constexpr int kTip = 2500;
constexpr float kFullJar = 3000.0f * 100.0f;

}  // namespace shop_showcase_detail

using namespace shop_showcase_detail;

engine::Scene* ShopInteriorShowcase::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (ShopInteriorShowcase* layer = create()) scene->addChild(layer);
    return scene;
}

ShopInteriorShowcase* ShopInteriorShowcase::create() { return engine::createAndInit<ShopInteriorShowcase>(); }

ShopInteriorController* ShopInteriorShowcase::addShopAcrossWindow(engine::Node* layer) {
    ShopInteriorController* shop = ShopInteriorController::create(ShopInteriorController::boxColourCodeFromProfile(), 0,
                                                                  ShopInteriorController::configFromProfile());
    if (!shop) return nullptr;
    // The view's top-left corner at the window's, its width across the window (the counter rises on its own
    // for a wide window).
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float width = shop->getContentSize().width;
    if (width > 0) shop->setScale(window.width / width);
    shop->setPosition(0, window.height);
    layer->addChild(shop);
    return shop;
}

bool ShopInteriorShowcase::init() {
    if (!engine::Layer::init()) return false;
    // A profile that has not started a game yet owns no shop: it gets what a new game starts with (tip jar,
    // register, open sign ...). A played profile owns these already and keeps its own choices.
    DecorManager::getInstance()->resetShopSkinsToDefault();
    shop_ = addShopAcrossWindow(this);
    if (!shop_) return false;

    for (int i = 0; i < kLineLength; ++i) addCustomer(true);
    shop_->startRain();
    scheduleUpdate();
    return true;
}

void ShopInteriorShowcase::addCustomer(bool entrance) {
    char appearance[8];
    std::snprintf(appearance, sizeof appearance, "f%03d", arrivals_ % kFigureCount + 1);
    const int mood = kWaitingMoods[arrivals_ % int(std::size(kWaitingMoods))];
    ++arrivals_;
    CustomerVisit visit;
    visit.appearance = appearance;
    visit.characterName = appearance;
    visit.isStoryVisit = false;
    Character* customer = Character::createWithVisit(visit, nullptr, 1.0f);
    if (!customer) return;
    customer->setMood(mood, true);
    shop_->placeQueuedCustomer(customer, false, false, 0);
    if (entrance) customer->playEnterAnimation([customer] { customer->startIdleAnimation(); }, 0.2f, 0.75f);
}

void ShopInteriorShowcase::serveFrontCustomer() {
    Character* front = shop_->getCurrentCustomer();
    if (!front) {
        addCustomer(true);
        return;
    }
    // The pizza comes back boxed, the tip goes into the jar, the boxes fade, and the customer leaves.
    shop_->showCounterBox(1, "", true);
    ShopInteriorController* shop = shop_;
    front->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::CallFunc::create([this, shop] {
                                                  tips_ += kTip;
                                                  shop->playTipJarAmount(kTip);
                                                  shop->setTipJarLevel(tips_ * 100.0f / kFullJar);
                                                  shop->fadeOutCounterBoxes();
                                              }),
                                              engine::DelayTime::create(1.0f),
                                              engine::CallFunc::create([this, shop, front] {
                                                  front->playExitAnimation(
                                                      [this, shop] {
                                                          shop->dismissFrontCustomer();
                                                          shop->advanceQueue();
                                                          addCustomer(true);
                                                      },
                                                      0.75f);
                                              })));
}

void ShopInteriorShowcase::update(float dt) {
    dayClock_ += dt;
    if (dayClock_ > kDaySeconds) dayClock_ = 0;  // a new day: the room is bright again
    shop_->setDaylight(1.0f - dayClock_ / kDaySeconds);
    serveClock_ += dt;
    if (serveClock_ >= kServeSeconds) {
        serveClock_ = 0;
        serveFrontCustomer();
    }
}
