// The delivery car that crosses the title's street from the second visit on: built once with its wheels, body
// and driver's shirt turning through three frames, sent across the picture from right to left in 4 or 5
// seconds in a new tint each time, and sent again 10 to 19 seconds after it has left.
#include "core/GeneralUtils.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "title/IntroLayer.h"

namespace intro_car_detail {
constexpr float kFrameSeconds = 0.2f;
// The car's frames are drawn to the size of the street behind the shop's window, which lies farther off than the
// title's; on the title it shows at this scale so that it stands lower than the shop's door, on the road.
constexpr float kCarScale = 0.95f;
constexpr int kCarZ = 1;
// The first pass comes 7 to 11 seconds after the title is built; later ones 10 to 19 seconds after the last.
constexpr int kFirstPassDelay = 7, kFirstPassSpread = 5;
constexpr int kNextPassDelay = 10, kNextPassSpread = 10;
// A pass takes 4 or 5 seconds.
constexpr int kPassSeconds = 4, kPassSpread = 2;
constexpr float kRoadHeight = 0.14f;
// Each channel of a pass's tint: 167 to 185, so the car is never quite the same twice.
constexpr int kTintBase = 167, kTintSpread = 19;
constexpr const char* kCarName = "streetCar";

// The three frames of one layer of the car, turning forever.
engine::Action* turning(const std::string& layer) {
    std::vector<engine::SpriteFrame*> frames;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (int i = 1; i <= 3; ++i) frames.push_back(cache->getSpriteFrameForSprite(layer + std::to_string(i)));
    return engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, kFrameSeconds)));
}
}  // namespace intro_car_detail

IntroLayer::StreetExtra IntroLayer::streetExtraFor(bool firstPlay, const std::string& backdropSuffix,
                                                   bool plushOffered) {
    // The street shows on the plain, Halloween and winter pictures; the garden and the first play have none.
    if (firstPlay) return StreetExtra::None;
    if (!(backdropSuffix.empty() || backdropSuffix == "_dracula" || backdropSuffix == "_winter"))
        return StreetExtra::None;
    return plushOffered ? StreetExtra::Plush : StreetExtra::Car;
}

engine::Node* IntroLayer::getBackdropPicture() const {
    engine::Node* backdrop = getChildByName("backdrop");
    return backdrop ? backdrop->getChildByName("backdropPicture") : nullptr;
}

void IntroLayer::buildStreetCar() {
    namespace d = intro_car_detail;
    engine::Node* picture = getBackdropPicture();
    if (streetCar_ || !picture) return;
    engine::Sprite* car = engine::Sprite::createWithSpriteFrameName("Car_Base_1");
    car->setName(d::kCarName);
    car->runAction(d::turning("Car_Base_"));
    for (const char* layer : {"Car_Body_", "Car_Shirt_"}) {
        engine::Sprite* part = engine::Sprite::createWithSpriteFrameName(std::string(layer) + "1");
        part->setAnchorPoint(engine::Vec2::ZERO);
        part->runAction(d::turning(layer));
        car->addChild(part);
    }
    car->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    car->setScale(d::kCarScale);
    const engine::Size size = car->getContentSize();
    car->setPosition(-size.width * d::kCarScale, -size.height * d::kCarScale);
    car->setVisible(true);
    picture->addChild(car, d::kCarZ);
    streetCar_ = car;
    runAction(
        engine::Sequence::create(engine::DelayTime::create(float(d::kFirstPassDelay + randomInt(d::kFirstPassSpread))),
                                 engine::CallFunc::create([this] { startStreetCarPass(); }), nullptr));
}

void IntroLayer::startStreetCarPass() {
    namespace d = intro_car_detail;
    engine::Node* picture = getBackdropPicture();
    if (!streetCar_ || !picture) return;
    carSpeed_ = carSpan_ / float(d::kPassSeconds + randomInt(d::kPassSpread));
    const engine::Size area = picture->getContentSize();
    streetCar_->setPosition(area.width + streetCar_->getBoundingBox().size.width, d::kRoadHeight * area.height);
    streetCar_->setFlippedX(true);
    streetCar_->setVisible(true);
    for (engine::Node* child : streetCar_->getChildren()) {
        auto* part = dynamic_cast<engine::Sprite*>(child);
        if (!part) continue;
        part->setColor(engine::Color3B(uint8_t(d::kTintBase + randomInt(d::kTintSpread)),
                                       uint8_t(d::kTintBase + randomInt(d::kTintSpread)),
                                       uint8_t(d::kTintBase + randomInt(d::kTintSpread))));
        part->setFlippedX(true);
    }
    carDriving_ = true;
}

void IntroLayer::moveStreetCar(float dt) {
    namespace d = intro_car_detail;
    if (!streetCar_ || !streetCar_->isVisible() || !carDriving_) return;
    streetCar_->setPositionX(streetCar_->getPositionX() - dt * carSpeed_);
    engine::Node* picture = streetCar_->getParent();
    const float rightEdge = picture->convertToWorldSpace(engine::Vec2(streetCar_->getBoundingBox().getMaxX(), 0)).x;
    if (rightEdge >= 0) return;
    // Off the street on the left: out of sight until the next pass.
    streetCar_->setVisible(false);
    carDriving_ = false;
    engine::Action* next =
        engine::Sequence::create(engine::DelayTime::create(float(d::kNextPassDelay + randomInt(d::kNextPassSpread))),
                                 engine::CallFunc::create([this] { startStreetCarPass(); }), nullptr);
    runAction(next);
}
