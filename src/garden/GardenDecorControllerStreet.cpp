// The garden picture's street and sky: a car (now and then the shop's own powered pizza car) passing behind
// the garden, and the rain with its splashes on rainy days.
#include <algorithm>
#include <vector>

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "decor/DecorItemFrames.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/GameManager.h"
#include "garden/GardenDecorController.h"

namespace garden_street_detail {

constexpr float kCarFrameDelay = 0.2f;
constexpr int kStreetZ = 3;
// The first car comes after 7 to 11 s; a pass takes 5 to 9 s.
constexpr float kFirstWait = 7.0f;
constexpr float kPassSeconds = 5.0f;
constexpr int kSpread = 5;
// Six passes in a hundred are the powered pizza car, once chapter 4 has reached the street.
constexpr int kPoweredChance = 6;
constexpr uint32_t kPoweredFromProgress = 20;
// poweredCarMayCome refuses exactly these progress values, so from 20 on the car may pass at 20,
// 22 to 24, 26 to 31, 33 to 46 and from 48 up.
constexpr uint32_t kPoweredAwayAt[] = {21, 25, 32, 47};
// The lanes: the far one (driving left, smaller) and the near one (driving right).
constexpr float kFarLane = 0.733f;
constexpr float kNearLane = 0.708f;
constexpr float kFarScale = 0.9f;
// The rain.
const engine::Color3B kRainyTint(204, 214, 224);
constexpr int kRainZ = 100;
// One drop per tick asks for about 50 a second. As each falls for kDropFall, roughly 30 are in the
// air at once, so a change to either number changes how many sprites are alive.
constexpr float kDropEvery = 0.02f;
constexpr uint8_t kDropOpacity = 192;
constexpr float kDropFall = 0.6f;
constexpr float kSplashDelay = 0.1f;

// Collects the frames base1 to base3, leaving out those that are missing. With none left it
// returns null, which callers must check; a single frame gives a still picture, and more give an
// endless loop.
engine::Sprite* animatedPart(const std::string& base) {
    std::vector<engine::SpriteFrame*> named;
    for (int n = 1; n <= 3; ++n)
        if (engine::SpriteFrame* frame = decor_item::frameNamed(base + std::to_string(n))) named.push_back(frame);
    if (named.empty()) return nullptr;
    engine::Sprite* part = engine::Sprite::createWithSpriteFrame(named.front());
    if (named.size() > 1) part->runAction(engine::RepeatForever::create(decor_item::playFrames(named, kCarFrameDelay)));
    return part;
}

bool poweredCarMayCome() {
    const uint32_t progress = PlayerProfile::getInstance()->getChapter4Progress();
    if (progress < kPoweredFromProgress) return false;
    return std::none_of(std::begin(kPoweredAwayAt), std::end(kPoweredAwayAt),
                        [progress](uint32_t away) { return away == progress; });
}

// A light grey level from 167 to 185. Each channel is drawn separately, so the paint gets a slight
// hue while staying pale.
uint8_t paintChannel() { return static_cast<uint8_t>(167 + randomInt(19)); }

}  // namespace garden_street_detail

namespace gsd = garden_street_detail;

void GardenDecorController::buildStreetCar() {
    if (!ground_) return;
    const float top = ground_->getContentSize().height;
    streetCar_ = gsd::animatedPart("Car_Base_");
    if (streetCar_) {
        // The body and shirt are children of the base picture, so they move, scale and hide with
        // it. Their names are what drive() later uses to find and repaint them.
        for (const char* layer : {"Car_Body_", "Car_Shirt_"}) {
            if (engine::Sprite* part = gsd::animatedPart(layer)) {
                // With the corner anchor and the default position, the layer's bottom left corner
                // meets that of the base.
                part->setAnchorPoint(engine::Vec2::ZERO);
                part->setName(layer);
                streetCar_->addChild(part);
            }
        }
        // Anchored at the bottom middle, so the lane heights set in drive() are where the car's
        // lower edge runs.
        streetCar_->setAnchorPoint(engine::Vec2(0.5f, 0));
        streetCar_->setPosition(0, top);
        streetCar_->setVisible(false);
        ground_->addChild(streetCar_.get(), gsd::kStreetZ);
    }
    poweredCar_ = gsd::animatedPart("Powered_Zuzuz_Car_");
    if (poweredCar_) {
        poweredCar_->setAnchorPoint(engine::Vec2(0.5f, 0));
        poweredCar_->setPosition(0, top);
        poweredCar_->setVisible(false);
        ground_->addChild(poweredCar_.get(), gsd::kStreetZ);
    }
    scheduleDrive();
}

// The same 7 to 11 s wait comes before the first car and between later ones. The timer fires once;
// the end of a pass calls this again, so the next wait starts only after the car has gone.
void GardenDecorController::scheduleDrive() {
    scheduleOnce([this](float) { drive(); }, gsd::kFirstWait + float(randomInt(gsd::kSpread)), "garden-car");
}

void GardenDecorController::drive() {
    // The chance is drawn last, and only if the powered car has a picture and the chapter progress
    // allows it; otherwise the ordinary car drives.
    const bool powered = poweredCar_ && gsd::poweredCarMayCome() && randomInt(100) < gsd::kPoweredChance;
    engine::Sprite* car = powered ? poweredCar_.get() : streetCar_.get();
    if (!car || !ground_) return;
    // Only the ordinary car is repainted, afresh before each pass; the powered one keeps the
    // colours of its pictures.
    if (!powered) {
        for (const char* layer : {"Car_Body_", "Car_Shirt_"})
            if (engine::Node* part = car->getChildByName(layer))
                part->setColor(engine::Color3B(gsd::paintChannel(), gsd::paintChannel(), gsd::paintChannel()));
    }
    const engine::Size ground = ground_->getContentSize();
    const float width = car->getContentSize().width;
    const bool fromRight = randomInt(2) == 0;
    const float seconds = gsd::kPassSeconds + float(randomInt(gsd::kSpread));
    engine::Vec2 from, to;
    // Both directions start and end outside the ground and cover the same distance, its width plus
    // three car widths. With a ground 1000 wide and a car of 200, the far lane runs from 1200 to
    // -400 and the near one from -200 to 1400.
    if (fromRight) {
        from = engine::Vec2(ground.width + width, gsd::kFarLane * ground.height);
        to = engine::Vec2(-2 * width, from.y);
        car->setScale(gsd::kFarScale);
    } else {
        from = engine::Vec2(-width, gsd::kNearLane * ground.height);
        to = engine::Vec2(ground.width + 2 * width, from.y);
        car->setScale(1.0f);
    }
    // The pictures face left; a car driving right is mirrored.
    car->setFlippedX(!fromRight);
    // The layers are mirrored along with the base, so that the body and shirt face the same way as
    // the car beneath.
    for (const auto& part : car->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(part)) sprite->setFlippedX(!fromRight);
    car->setPosition(from);
    car->setVisible(true);
    // Ends a pass still under way on this car, so two moves can't pull at it. The frame loop does
    // not carry this tag and keeps running.
    car->stopActionByTag(1);
    engine::Action* pass = engine::Sequence::create(engine::MoveTo::create(seconds, to), engine::Hide::create(),
                                                    engine::CallFunc::create([this] { scheduleDrive(); }), nullptr);
    pass->setTag(1);
    car->runAction(pass);
}

void GardenDecorController::startRain() {
    // An existing rain node means the rain has already started, so a second call adds neither
    // another node nor another timer.
    if (rainNode_ || !ground_) return;
    if (flowerbed_) flowerbed_->setColor(gsd::kRainyTint);
    ground_->setColor(gsd::kRainyTint);
    // Only the decorations present at this moment are tinted; one added later keeps its own
    // colour.
    for (const auto& node : decorNodes_) node->setColor(gsd::kRainyTint);
    const engine::Size size = getContentSize();
    // The rain falls over the garden, from the street down.
    rainNode_ = engine::Node::create();
    rainNode_->setAnchorPoint(engine::Vec2::ZERO);
    rainNode_->setContentSize(engine::Size(size.width, 0.7f * size.height));
    rainNode_->setPosition(0, 0.3f * size.height);
    addChild(rainNode_.get(), gsd::kRainZ);
    // The timer belongs to the rain node rather than to the controller, so the drops depend on
    // that node for both their parent and their clock.
    rainNode_->schedule([this](float) { dropRain(); }, gsd::kDropEvery, "garden-rain");
}

void GardenDecorController::dropRain() {
    engine::SpriteFrame* dropFrame = decor_item::frameNamed("GardenMain/rain");
    if (!dropFrame || !rainNode_) return;
    const engine::Size area = rainNode_->getContentSize();
    // Depth goes from 0 (near) to 0.9 (far) in tenths and sets both size and landing height. At
    // 0.5 a drop has scale 0.8 and its top edge stops a fifth of the way up the area.
    const float depth = float(randomInt(10)) / 10;
    const float scale = (1 - depth) * 0.4f + 0.6f;
    engine::Sprite* drop = engine::Sprite::createWithSpriteFrame(dropFrame);
    drop->setAnchorPoint(engine::Vec2(0.5f, 1));
    drop->setOpacity(gsd::kDropOpacity);
    drop->setScale(scale);
    const float x = float(randomInt(100)) / 100 * area.width;
    // Anchored at its top edge and raised by its own scaled height, the drop starts just above the
    // rain area.
    drop->setPosition(x, area.height + drop->getContentSize().height * scale);
    const float fall = area.height - depth * 0.4f * area.height;
    engine::Node* rain = rainNode_.get();
    // The order matters: the splash copies the drop's position and scale, so it has to be made
    // before RemoveSelf takes the drop away. The fall time is fixed, so near drops, which fall
    // further, also move faster.
    drop->runAction(engine::Sequence::create(
        engine::MoveBy::create(gsd::kDropFall, engine::Vec2(0, -fall - drop->getContentSize().height * scale)),
        engine::CallFunc::create([rain, drop, scale] {
            std::vector<engine::SpriteFrame*> frames;
            for (int n = 1; n <= 4; ++n)
                if (engine::SpriteFrame* frame =
                        decor_item::frameNamed("GardenMain/Rain_animation_" + std::to_string(n)))
                    frames.push_back(frame);
            if (!frames.empty()) {
                engine::Sprite* splash = engine::Sprite::createWithSpriteFrame(frames.front());
                splash->setOpacity(gsd::kDropOpacity);
                splash->setScale(scale);
                splash->setPosition(drop->getPosition());
                // The splash removes itself after its frames; without that, finished splashes
                // would pile up under the rain node.
                splash->runAction(engine::Sequence::create(decor_item::playFrames(frames, gsd::kSplashDelay),
                                                           engine::RemoveSelf::create(), nullptr));
                rain->addChild(splash);
            }
        }),
        engine::RemoveSelf::create(), nullptr));
    rain->addChild(drop);
}
