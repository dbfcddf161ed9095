// Life behind the shop window: the twinkling star-struck wall, two bears strolling on the street, cars
// driving past now and then, and the shop's mascot walking and dancing before the window.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "decor/DecorItemFrames.h"
#include "decor/ShopInteriorController.h"
#include "engine/base/Color.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Sprite.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"

namespace shop_street_detail {

// The wall's twinkles all start within this many seconds.
constexpr float kShineSpread = 1.6f;
// The bears' two turning points on the street, as shares of the street picture.
constexpr float kBearLeftX = 0.4f, kBearRightX = 0.633f, kBearY = 0.729f;
constexpr int kBearFrames = 6;
// Both bears walk on the same pictures; the second wears a darker coat so the two read as two bears.
constexpr engine::Color3B kSecondBearCoat(150, 112, 96);
constexpr int kStreetCarZ = 4;
constexpr float kCarFrameDelay = 0.2f;
// Marks the drive alone, so it can be stopped without halting the loop of pictures on the same
// sprite.
constexpr int kCarMoveTag = 7401;
// The two lanes, as shares of the street's height: the far one, driven leftwards at 0.9 scale, and the near.
constexpr float kFarLane = 0.713f, kNearLane = 0.691f;
constexpr const char* kStreetCarKey = "street_car";
// The mascot walks between these shares of the street's width, on seven spots, 0.125 s per picture.
constexpr float kMascotLeft = 0.291f, kMascotRight = 0.708f;
// The mascot starts a little above its walking height, so its first walk also slopes down: from
// 663 to 650 on a street 1000 high.
constexpr float kMascotStartY = 0.663f, kMascotWalkY = 0.65f;
constexpr float kMascotFrameDelay = 0.125f;
// Seconds the mascot takes to cross its whole walk.
constexpr float kMascotCrossing = 8.0f;
constexpr int kMascotTag = 101;
constexpr int kMascotZ = 7;

// Pads to two digits, so 7 gives "07".
std::string twoDigits(const std::string& base, int number) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", number);
    return base + digits;
}

// The frames base + "1".. base + last, skipping none: the list stops at the first missing one.
std::vector<engine::SpriteFrame*> plainNumbered(const std::string& base, int last) {
    std::vector<engine::SpriteFrame*> frames;
    for (int n = 1; n <= last; ++n) {
        engine::SpriteFrame* frame = decor_item::frameNamed(base + std::to_string(n));
        // With pictures 1, 2 and 4 present the list holds two. A missing first picture gives an
        // empty list, which callers take to mean there is no such set.
        if (!frame) break;
        frames.push_back(frame);
    }
    return frames;
}

// Null when there is nothing to play, so callers check that the list has frames before running the
// result.
engine::Action* loopFrames(const std::vector<engine::SpriteFrame*>& frames, float delay) {
    engine::ActionInterval* play = decor_item::playFrames(frames, delay);
    return play ? engine::RepeatForever::create(play) : nullptr;
}

// Holds a bare pointer, so the action should run on that same sprite and end with it.
engine::CallFunc* flipTo(engine::Sprite* sprite, bool flipped) {
    return engine::CallFunc::create([sprite, flipped] { sprite->setFlippedX(flipped); });
}

// Shuffles with the shared generator, so a seeded run draws the same twinkle order.
void shuffle(std::vector<int32_t>& order) {
    // Walks down from the end, swapping each place with one at or before it. This relies on
    // randomInt(i) staying below i; seven entries take six swaps.
    for (size_t i = order.size(); i > 1; --i) std::swap(order[i - 1], order[size_t(randomInt(uint32_t(i)))]);
}

}  // namespace shop_street_detail

namespace ssd = shop_street_detail;

// ---- the star-struck wall -------------------------------------------------------------------------------------------

void ShopInteriorController::addStarStruckShine() {
    // The sheet has to be loaded before addWallShine looks up its pictures.
    SheetHolds::getInstance()->load("2300_SHOP_CHILDREN");
    _decorFactory.rememberSheet(_wallLeft, "2300_SHOP_CHILDREN");
    std::vector<int32_t> order{1, 2, 3, 4, 5, 6, 7};
    for (engine::Sprite* half : {_wallLeft, _wallRight}) decor_item::cascade(half);
    ssd::shuffle(order);
    addWallShine(_wallLeft, false, order);
    // Shuffled again so the right half gets an order of its own instead of mirroring the left
    // one's timing.
    ssd::shuffle(order);
    addWallShine(_wallRight, true, order);
}

// Lays one sprite per entry over the wall half, all at its corner, and starts them one after
// another. With seven entries the starts are 1.6 / 7, or about 0.23 s, apart. A missing picture is
// skipped but its place in the timing stays empty.
void ShopInteriorController::addWallShine(engine::Sprite* wall, bool mirrored, const std::vector<int32_t>& order) {
    if (!wall || order.empty()) return;
    const float n = float(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        engine::SpriteFrame* frame = decor_item::frameNamed(ssd::twoDigits("sprites/wall_star_struck", order[i]));
        if (!frame) continue;
        engine::Sprite* shine = engine::Sprite::createWithSpriteFrame(frame);
        shine->setName("wall_shine");
        shine->setAnchorPoint(engine::Vec2::ZERO);
        shine->setPosition(engine::Vec2::ZERO);
        shine->setFlippedX(mirrored);
        wall->addChild(shine);
        // Until its turn the twinkle shows fully; then it fades in and out for good.
        shine->scheduleOnce(
            [shine](float) {
                // One round lasts 0.5 + 0.2 + 0.5 + 0.4 = 1.6 s, the same as kShineSpread, so the
                // staggered starts stay evenly spread over the round.
                shine->setOpacity(0);
                shine->runAction(engine::RepeatForever::create(
                    engine::Sequence::create(engine::FadeIn::create(0.5f), engine::DelayTime::create(0.2f),
                                             engine::FadeOut::create(0.5f), engine::DelayTime::create(0.4f), nullptr)));
            },
            float(i) * ssd::kShineSpread / n,
            std::string("wall_") + (mirrored ? "1" : "0") + "_shine" + std::to_string(i));
    }
}

// ---- the bears ---------------------------------------------------------------------------------------------------

void ShopInteriorController::addWalkingBears() {
    // The bears are children of the street picture and placed by shares of it, so without a
    // background there is nowhere to put them.
    if (!_background) return;
    const std::vector<engine::SpriteFrame*> frames = ssd::plainNumbered("bear_0", ssd::kBearFrames);
    if (frames.empty()) return;
    const engine::Size street = _background->getContentSize();
    const engine::Vec2 a(ssd::kBearLeftX * street.width, ssd::kBearY * street.height);
    const engine::Vec2 b(ssd::kBearRightX * street.width, ssd::kBearY * street.height);
    // (start, other end, seconds per crossing, starts mirrored, coat)
    const struct {
        engine::Vec2 from, to;
        float crossing;
        // Not mirrored means facing right: the first bear sets off from the left point that way,
        // and the second comes from the right mirrored.
        bool mirrored;
        engine::Color3B coat;
    } bears[] = {{a, b, 3.5f, false, engine::Color3B::WHITE}, {b, a, 4.25f, true, ssd::kSecondBearCoat}};
    for (const auto& walk : bears) {
        engine::Sprite* bear = engine::Sprite::createWithSpriteFrame(frames.front());
        bear->setName("street_bear");
        bear->setAnchorPoint(engine::Vec2(0.5f, 0));
        bear->setPosition(walk.from);
        bear->setFlippedX(walk.mirrored);
        bear->setColor(walk.coat);
        _background->addChild(bear, 0);
        // Nine steps of six pictures per crossing.
        bear->runAction(ssd::loopFrames(frames, walk.crossing * 2 / float(6 * 9)));
        // Turns at each end, and the second turn restores the starting direction, so every round
        // begins as the first did.
        bear->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::MoveTo::create(walk.crossing, walk.to), ssd::flipTo(bear, !walk.mirrored),
            engine::MoveTo::create(walk.crossing, walk.from), ssd::flipTo(bear, walk.mirrored), nullptr)));
    }
}

// ---- passing cars ------------------------------------------------------------------------------------------------

void ShopInteriorController::startStreetTraffic() {
    // Builds the cars once and then leaves them to driveStreetCar; a second call does nothing
    // while the car exists. The base pictures are required, while the body and shirt layers and
    // the powered car are optional.
    if (!_background || _streetCar) return;
    const engine::Size street = _background->getContentSize();
    const std::vector<engine::SpriteFrame*> base = ssd::plainNumbered("Car_Base_", 3);
    if (base.empty()) return;
    _streetCar = engine::Sprite::createWithSpriteFrame(base.front());
    _streetCar->setName("street_car");
    _streetCar->runAction(ssd::loopFrames(base, ssd::kCarFrameDelay));
    // The layers sit on the base's corner and are started together with the same delay, which
    // keeps their pictures in step with it.
    for (const char* layer : {"Car_Body_", "Car_Shirt_"}) {
        const std::vector<engine::SpriteFrame*> frames = ssd::plainNumbered(layer, 3);
        if (frames.empty()) continue;
        engine::Sprite* part = engine::Sprite::createWithSpriteFrame(frames.front());
        part->setAnchorPoint(engine::Vec2::ZERO);
        part->runAction(ssd::loopFrames(frames, ssd::kCarFrameDelay));
        _streetCar->addChild(part);
    }
    _streetCar->setCascadeColorEnabled(true);
    _streetCar->setAnchorPoint(engine::Vec2(0.5f, 0));
    // Waits above the top edge of the street until its first drive: the anchor is at the bottom,
    // so the whole picture lies beyond the edge.
    _streetCar->setPosition(0, street.height);
    _background->addChild(_streetCar, ssd::kStreetCarZ);

    const std::vector<engine::SpriteFrame*> powered = ssd::plainNumbered("Powered_Zuzuz_Car_", 3);
    if (!powered.empty()) {
        _streetZuzuzCar = engine::Sprite::createWithSpriteFrame(powered.front());
        _streetZuzuzCar->setName("street_powered_car");
        _streetZuzuzCar->runAction(ssd::loopFrames(powered, ssd::kCarFrameDelay));
        _streetZuzuzCar->setAnchorPoint(engine::Vec2(0.5f, 0));
        _streetZuzuzCar->setPosition(0, street.height);
        _background->addChild(_streetZuzuzCar, ssd::kStreetCarZ);
    }
    // The first car comes after 7 to 11 s.
    scheduleOnce([this](float) { driveStreetCar(); }, 7.0f + float(randomInt(5)), ssd::kStreetCarKey);
}

// Depends only on its arguments. With draws from 0 to 99, six in a hundred pass: progress 24 with
// draw 5 drives, draw 6 does not, and progress 25 does not whatever the draw.
bool ShopInteriorController::poweredCarDrives(int chapter4Progress, int draw) {
    // The car is busy in the story on these steps of chapter 4.
    const bool busy =
        chapter4Progress == 21 || chapter4Progress == 25 || chapter4Progress == 32 || chapter4Progress == 47;
    return draw <= 5 && chapter4Progress >= 20 && !busy;
}

// Sends one vehicle across and then schedules itself again, so a single start keeps the traffic
// going.
void ShopInteriorController::driveStreetCar() {
    // Returns before scheduling, so the chain ends once the car is gone.
    if (!_streetCar) return;
    engine::Sprite* driver = _streetCar;
    const int draw = randomInt(100);
    if (_streetZuzuzCar && poweredCarDrives(int(PlayerProfile::getInstance()->getChapter4Progress()), draw))
        driver = _streetZuzuzCar;
    // A delivery vehicle parked in the near lane sends every car to the far one.
    const bool far = randomInt(2) == 1 || _duvireVehicle;
    const float W = getContentSize().width;
    const float laneHeight = driver->getParent() ? driver->getParent()->getContentSize().height : 0;
    // Stops only an earlier drive; the wheels' picture loop goes on.
    driver->stopActionByTag(ssd::kCarMoveTag);
    driver->setFlippedX(far);
    driver->setScale(far ? 0.9f : 1.0f);
    // Read after the scale is set, so it is the width as shown in the chosen lane.
    const float width = driver->getBoundingBox().size.width;
    // A drive takes 5 to 9 s and the next one is at least 15 s away, so a vehicle has left before
    // another sets off.
    const float seconds = 5.0f + float(randomInt(5));
    engine::Action* move = nullptr;
    if (far) {
        // Starts and ends a full width outside the view. With a view 1000 wide and a car 200 wide,
        // the far lane runs from 1200 to -200, and the near lane from -200 to 1200.
        driver->setPosition(W + width, ssd::kFarLane * laneHeight);
        move = engine::MoveBy::create(seconds, engine::Vec2(-W - 2 * width, 0));
    } else {
        driver->setPosition(-width, ssd::kNearLane * laneHeight);
        move = engine::MoveBy::create(seconds, engine::Vec2(W + 2 * width, 0));
    }
    move->setTag(ssd::kCarMoveTag);
    driver->runAction(move);
    // The powered car keeps its own colours. On the ordinary car only the layers are painted, not
    // the base sprite beneath them.
    if (driver == _streetCar) {
        // Every car that passes is painted anew, in soft greys.
        for (engine::Node* child : _streetCar->getChildren()) {
            auto* part = dynamic_cast<engine::Sprite*>(child);
            if (!part) continue;
            // Each channel is drawn by itself from 167 to 185, which leaves a faint tint in the
            // grey.
            part->setColor(engine::Color3B(uint8_t(167 + randomInt(19)), uint8_t(167 + randomInt(19)),
                                           uint8_t(167 + randomInt(19))));
            // The layers are separate sprites, so each is turned along with the base.
            part->setFlippedX(far);
        }
    }
    // The next drive comes 15 to 29 s after this one starts.
    scheduleOnce([this](float) { driveStreetCar(); }, 15.0f + float(randomInt(15)), ssd::kStreetCarKey);
}

// ---- the mascot --------------------------------------------------------------------------------------------------

void ShopInteriorController::addMascot(const std::string& name) {
    // Does nothing while a mascot is shown, so a change of mascot has to go through removeMascot
    // first.
    if (_mascot || name.empty() || !_background) return;
    // The mascot holds its own sheet for as long as it is shown.
    SheetHolds* holds = SheetHolds::getInstance();
    holds->load(name);
    engine::SpriteFrame* first = decor_item::frameNamed(name + "/walk01");
    // Without a first walking picture there is nothing to show, and the hold just taken is given
    // back.
    if (!first) {
        holds->unload(name);
        return;
    }
    // Remembers which sheet to give back in removeMascot, while _mascotName serves as the prefix
    // for picture names.
    _mascotSheet = name;
    _mascotName = name;
    const engine::Size street = _background->getContentSize();
    _mascot = engine::Sprite::createWithSpriteFrame(first);
    _mascot->setName("mascot");
    _mascot->setAnchorPoint(engine::Vec2(0.5f, 0));
    decor_item::cascade(_mascot);
    _mascot->setPosition(ssd::kMascotRight * street.width, ssd::kMascotStartY * street.height);
    _mascot->setTag(ssd::kMascotTag);
    // Placed by shares of the street but added to the view itself, so it does not hang under the
    // background and gets the background's tint separately.
    addChild(_mascot, ssd::kMascotZ);
    tintWithBackgroundTint(_mascot);
    if (name == "MascotEarth") {
        if (engine::SpriteFrame* cloudFrame = decor_item::frameNamed(name + "/clouds")) {
            engine::Sprite* clouds = engine::Sprite::createWithSpriteFrame(cloudFrame);
            clouds->setName("clouds");
            clouds->setAnchorPoint(engine::Vec2::ZERO);
            _mascot->addChild(clouds);
            // The clouds drift 2% of their height above and below their place, 1.2 s for each
            // quarter, so a full round takes 4.8 s.
            const float bob = 0.02f * clouds->getContentSize().height;
            clouds->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::EaseSineOut::create(engine::MoveTo::create(1.2f, engine::Vec2(0, bob))),
                engine::EaseSineIn::create(engine::MoveTo::create(1.2f, engine::Vec2::ZERO)),
                engine::EaseSineOut::create(engine::MoveTo::create(1.2f, engine::Vec2(0, -bob))),
                engine::EaseSineIn::create(engine::MoveTo::create(1.2f, engine::Vec2::ZERO)), nullptr)));
        }
    }
    walkMascot();
}

// Keeps the pace even whatever the distance. On a street 1000 wide the full walk of 417 takes 8 s
// and half of it takes 4. A street without width gives 0 instead of a division by zero.
float ShopInteriorController::mascotWalkSeconds(float fromX, float toX, float streetWidth) {
    const float span = (ssd::kMascotRight - ssd::kMascotLeft) * streetWidth;
    return span > 0 ? std::fabs(fromX - toX) * ssd::kMascotCrossing / span : 0.0f;
}

// Picks a walk or one of two dances at random, plays it and calls itself again at the end, for as
// long as there is a mascot and pictures to play.
void ShopInteriorController::walkMascot() {
    if (!_mascot || !_background) return;
    const engine::Size street = _background->getContentSize();
    struct Step {
        const char* prefix;
        int count;
    };
    // The prefixes end in 0 because the numbers are added without padding, which works for counts
    // below ten.
    static constexpr Step kSteps[] = {{"walk0", 8}, {"dance_A0", 6}, {"dance_B0", 6}};
    int kind = randomInt(3);
    std::vector<engine::SpriteFrame*> frames =
        ssd::plainNumbered(_mascotName + "/" + kSteps[kind].prefix, kSteps[kind].count);
    // A mascot without its dances walks instead.
    if (frames.empty()) {
        // The kind has to change along with the pictures, or the mascot would walk on the spot in
        // the dance branch.
        kind = 0;
        frames = ssd::plainNumbered(_mascotName + "/walk0", kSteps[0].count);
    }
    // The walking pictures loop without end, so they must be stopped before the next act. The
    // clouds run their bobbing on their own sprite and carry on.
    _mascot->stopAllActions();
    engine::ActionInterval* animation = decor_item::playFrames(frames, ssd::kMascotFrameDelay);
    if (!animation) return;
    if (kind != 0) {
        // Three to seven rounds; with six pictures at 0.125 s each, a dance lasts 2.25 to 5.25 s.
        _mascot->runAction(engine::Sequence::create(engine::Repeat::create(animation, unsigned(3 + randomInt(5))),
                                                    engine::CallFunc::create([this] { walkMascot(); }), nullptr));
    } else {
        const float span = (ssd::kMascotRight - ssd::kMascotLeft) * street.width;
        // The draw of 0 to 6 gives seven evenly spaced spots including both ends: on a street 1000
        // wide they lie 69.5 apart, from 291 to 708.
        const engine::Vec2 target(ssd::kMascotLeft * street.width + float(randomInt(7)) * span / 6,
                                  ssd::kMascotWalkY * street.height);
        const float fromX = _mascot->getPositionX();
        // The pictures face left, so a walk to the right is mirrored. Drawing the spot it already
        // stands on gives a walk of no length, and a new act is picked at once.
        _mascot->setFlippedX(target.x > fromX);
        _mascot->runAction(engine::RepeatForever::create(animation));
        // The move runs beside the endless picture loop, and its last step is what leads to the
        // next act.
        _mascot->runAction(
            engine::Sequence::create(engine::MoveTo::create(mascotWalkSeconds(fromX, target.x, street.width), target),
                                     engine::CallFunc::create([this] { walkMascot(); }), nullptr));
    }
    // Turning the mascot does not turn its child sprite, so the clouds are matched once the
    // direction is settled.
    if (engine::Node* clouds = _mascot->getChildByName("clouds"))
        if (auto* cloudSprite = dynamic_cast<engine::Sprite*>(clouds)) cloudSprite->setFlippedX(_mascot->isFlippedX());
}

// The sprite goes before its sheet is released, as it shows pictures from that sheet. The holder
// is looked up without counting on it to exist.
void ShopInteriorController::removeMascot() {
    if (_mascot) _mascot->removeFromParent();
    _mascot = nullptr;
    if (!_mascotSheet.empty())
        if (SheetHolds* holds = SheetHolds::getExistingInstance()) holds->unload(_mascotSheet);
    // An empty name marks the hold as given back, so a second call does not release it twice.
    _mascotSheet.clear();
}

// Removal comes first because addMascot refuses while one is shown. With no current mascot the
// window simply stays empty.
void ShopInteriorController::reloadMascot(engine::EventCustom* /*event*/) {
    removeMascot();
    _mascotName = DecorManager::getInstance()->getCurrentMascotName();
    if (!_mascotName.empty()) addMascot(_mascotName);
}
