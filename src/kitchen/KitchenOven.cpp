// The kitchen's oven: a conveyor that carries each pizza from the entry to the exit at a constant speed,
// baking it as it passes the middle, and holds the pizzas back while the exit is occupied; the booster's
// countdown and end; the belt and golden-oven animations; the stove sparks, the Halloween oven's gauges and
// the pan of the view toward the oven while a pizza is carried there.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "game/GameManager.h"
#include "kitchen/KitchenLayer.h"
#include "kitchen/Zuzuz.h"
#include "kitchen/ZuzuzSpot.h"
#include "ui/AdvButton.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/PriceFactor.h"
#include "game/orders/OrderPrices.h"
#include "game/upgrades/ShopEquipment.h"

namespace kitchen_oven_detail {
// Oven stations of a pizza: entering, past the middle, waiting at the exit.
constexpr int kEntering = 3, kPastMiddle = 4, kAtExit = 5;
// The count must stay below 10, since showStoveSpark builds each frame name by adding a single
// digit after "_0".
constexpr int kSparkFrames = 5;
constexpr float kSparkFrameSeconds = 0.1f;
// A spark comes back 4 to 8 seconds after the last one ended.
constexpr float kSparkPauseMin = 4.0f;
constexpr uint32_t kSparkPauseSpread = 5;
constexpr float kPanSeconds = 0.5f;

std::string boosterFolder(const KitchenOptions& options) {
    return options.has(KitchenOptions::VintageOven) ? "Vintage_Booster/" : "booster/";
}

// The format must hold exactly one int conversion; "speedtimer_%02d" with 7 gives "speedtimer_07".
// Text beyond 63 characters is cut off.
std::string twoDigits(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}
}  // namespace kitchen_oven_detail

void KitchenLayer::setOvenSpeed(float speed) { parts_.oven.timing.setSpeed(speed); }

// The speed is the belt length over the bake time, so a length of 600 and a bake time of 12 give
// 50 units per second. The fast branch returns before the condition factor is looked up, so wear
// does not slow a fast oven.
void KitchenLayer::applyOvenTiming() {
    GameManager* manager = GameManager::getInstance();
    if (options.has(KitchenOptions::FastOven)) {
        setOvenSpeed(parts_.oven.length() /
                     OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
                         .ovenBakeTime(true));
        return;
    }
    applyEverydayOvenTiming();
}

// The factor multiplies the speed, not the time: 0.5 makes a pizza take twice as long. updateOven
// also calls this when a boost ends, which is why it does not look at the FastOven bit.
void KitchenLayer::applyEverydayOvenTiming() {
    GameManager* manager = GameManager::getInstance();
    const float length = parts_.oven.length();
    const float factor =
        ShopEquipment(*CSVManager::getInstance(), *PlayerProfile::getInstance())
            .ovenSpeedFactor(manager->getDay(), false, options.has(KitchenOptions::IgnoreOvenCondition));
    setOvenSpeed(
        length /
        OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value()).ovenBakeTime(false) *
        factor);
}

// The end of a boost is handled first, because the pizzas' speed is read further down and must
// already be the everyday one in that same call. The step time is tested twice: a stopped belt
// skips its own animation and later the pizzas, while the golden lights go on blinking.
void KitchenLayer::updateOven(float dt) {
    namespace d = kitchen_oven_detail;
    // 1. The booster's countdown, and its end.
    if (parts_.oven.timing.advance(dt)) {
        // A finished boost leaves every oven at the everyday speed of its day and condition, even one that
        // was built with the fixed fast timing.
        applyEverydayOvenTiming();
        const bool ignoreCondition = options.has(KitchenOptions::IgnoreOvenCondition);
        GameManager* manager = GameManager::getInstance();
        drawOvenMeter(ignoreCondition ? 100
                                      : ShopEquipment(*CSVManager::getInstance(), *PlayerProfile::getInstance())
                                            .ovenCondition(manager->getDay()));
        if (parts_.oven.speedTimer) parts_.oven.speedTimer->setVisible(false);
        AudioManager::getInstance()->playEffectWithVolume("Audio/powerdown", 1.0f);
        if (parts_.oven.button) parts_.oven.button->setEnabled(true);
    } else if (parts_.oven.speedTimer && parts_.oven.timing.isBoosting()) {
        // The sprite's tag remembers the dial frame on show, so the picture is swapped just when
        // the dial moves on. A negative frame leaves the present picture in place.
        const int k = parts_.oven.timing.getDialFrame();
        if (k >= 0 && k != parts_.oven.speedTimer->getTag()) {
            parts_.oven.speedTimer->setSpriteFrame(d::boosterFolder(options) + d::twoDigits("speedtimer_%02d", k));
            parts_.oven.speedTimer->setTag(k);
        }
    }

    // 2. The belt advances one bar spacing per period and jumps back; its end bars fade across.
    if (parts_.oven.timing.getStepTime() > 0) {
        const float phase = parts_.oven.timing.getBeltPhase(parts_.kitchenScale);
        if (parts_.oven.belt) parts_.oven.belt->setPositionX(phase * parts_.oven.timing.getBarSpacing());
        // The phase has to stay within 0 to 1, or the narrowing to eight bits would wrap. A phase
        // of 0.25 gives 63 for the left bar and 191 for the right one.
        const float f = phase * 255.0f;
        if (parts_.oven.beltEndLeft) parts_.oven.beltEndLeft->setOpacity(uint8_t(int(f)));
        if (parts_.oven.beltEndRight) parts_.oven.beltEndRight->setOpacity(uint8_t(int(255.0f - f)));
    }

    // 3. The golden oven's lights change every half second.
    if (parts_.oven.goldBlinkLeft && parts_.oven.goldBlinkRight) {
        const bool phase = parts_.oven.timing.isGoldenBlinkOn();
        // The last phase shown is stored, so the two frames are looked up at a change and not on
        // each call.
        if (phase != parts_.oven.goldBlinkPhase) {
            parts_.oven.goldBlinkPhase = phase;
            const char* frame = phase ? "01" : "02";
            parts_.oven.goldBlinkLeft->setSpriteFrame(std::string("oven_golden/goldoven_blink") + frame + "_left");
            parts_.oven.goldBlinkRight->setSpriteFrame(std::string("oven_golden/goldoven_blink") + frame + "_right");
        }
    }

    // 4. The pizzas, oldest first; a held pizza is neither moved nor baked.
    if (parts_.oven.queue.empty() || parts_.oven.timing.getStepTime() <= 0) return;
    // The numbers 3, 4 and 5 are the same stations as kEntering, kPastMiddle and kAtExit.
    const engine::Vec2 entry = getStationPosition(3, nullptr);
    const engine::Vec2 middle = getStationPosition(4, nullptr);
    const engine::Vec2 exit = getStationPosition(5, nullptr);
    const float length = entry.distance(exit);
    const float speed = parts_.oven.timing.getSpeed();
    // A copy, so a hook that changes the queue cannot disturb this walk.
    const std::vector<Zuzuz*> queue(parts_.oven.queue.begin(), parts_.oven.queue.end());
    for (Zuzuz* pizza : queue) {
        if (!pizza || pizza == heldNode) continue;
        // The step is taken first and undone below for a pizza that has to wait, so the position
        // is final only after the station checks.
        pizza->setPositionX(pizza->getPositionX() + dt * speed);
        if (pizza->stage != d::kAtExit) {
            // Baking runs from the moment the leading edge reaches the midpoint of the belt until
            // the trailing edge leaves it. With a length of 600 and a scaled radius of 50, a
            // distance of 250 gives 0, 300 gives 0.5 and 350 gives 1. Values outside 0 to 1 are
            // passed on as they are, and a zero radius is skipped because it would divide by zero.
            const float r = pizza->getScale() * pizza->radius;
            const float distance = pizza->getPosition().distance(entry);
            if (r > 0) pizza->setBakeProgress((distance - (length / 2 - r)) / (2 * r));
        }
        // The front is read from the live queue for each pizza, not from the copy, so one that
        // reached the exit earlier in this walk already blocks those behind it. A pizza lifted
        // from the exit goes on blocking it for as long as it is the front of the queue.
        Zuzuz* front = parts_.oven.queue.empty() ? nullptr : parts_.oven.queue.front();
        const bool exitTaken = front && front->stage == d::kAtExit;
        // The order of these checks matters. A pizza that has just crossed the middle changes
        // stage first, so an occupied exit can pull it back to the middle at once and the arrival
        // test below then fails for it.
        if (pizza->stage == d::kEntering && pizza->getPositionX() > middle.x) pizza->setStage(d::kPastMiddle);
        if (pizza->stage == d::kAtExit) pizza->setPosition(exit);
        if (pizza->stage == d::kPastMiddle && exitTaken) pizza->setPosition(middle);
        // With two pizzas in the queue the second may still travel to the middle. From three on,
        // one at the exit and one at the middle leave the next to wait at the entry.
        if (pizza->stage == d::kEntering && exitTaken && parts_.oven.queue.size() > 2) pizza->setPosition(entry);
        // The stage change makes this branch run once per arrival, so the bell rings once. The
        // pizza may overshoot the exit by part of a step; the next call puts it exactly there.
        if (pizza->stage == d::kPastMiddle && pizza->getPositionX() > exit.x) {
            pizza->setStage(d::kAtExit);
            updateGuidedHint();
            AudioManager::getInstance()->playEffect("Audio/Stove Ding");
        }
    }
}

void KitchenLayer::followHeldZuzuz() {
    // The held node can be something other than a pizza, or null; the cast yields null in both
    // cases and nothing happens.
    auto* held = dynamic_cast<Zuzuz*>(heldNode);
    if (!held) return;
    if (checkPanToOven(-scroll_.speed, held->getPosition())) scroll_.speed = 0;
    // While the layer moves under a still finger, the touch point is converted anew on each call,
    // which keeps the pizza at the same offset from the finger.
    if ((scroll_.panToOvenRunning || scroll_.speed != 0) && held->getParent())
        held->setPosition(held->getParent()->convertToNodeSpace(lastTouchLocation) - grabOffset);
}

// Each spark schedules its successor: its own action ends by calling this method, which removes
// the old sprite and makes a new one. If the first frame cannot be made, nothing is scheduled and
// the chain stops.
void KitchenLayer::showStoveSpark() {
    namespace d = kitchen_oven_detail;
    if (parts_.oven.spark) {
        parts_.oven.spark->removeFromParent();
        parts_.oven.spark = nullptr;
    }
    const int n = 1 + randomInt(3);
    const std::string base = "Bolts/Bolt" + std::to_string(n) + "_0";
    engine::Sprite* spark = engine::Sprite::createWithSpriteFrameName(base + "1");
    if (!spark) return;
    parts_.oven.spark = spark;
    addChild(spark, 3);
    spark->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    // Odd corners lie on the far side in x, corners 2 and 3 on the far side in y, so 3 is far in
    // both. The anchor at the middle of the left edge puts the start of the spark on the corner,
    // and a half turn makes one from the far side run back across the zone.
    const int corner = randomInt(4);
    const engine::Rect& zone = parts_.oven.frontRect;
    spark->setPosition(zone.origin.x + (corner % 2 == 1 ? zone.size.width : 0.0f),
                       zone.origin.y + (corner >= 2 ? zone.size.height : 0.0f));
    if (randomInt(2) == 1) spark->setRotation(corner >= 2 ? 90.0f : -90.0f);
    else if (corner % 2 == 1) spark->setRotation(180.0f);
    spark->setFlippedY(randomInt(2) == 1);
    spark->setFlippedX(randomInt(2) == 1);

    std::vector<engine::SpriteFrame*> frames;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (int i = 1; i <= d::kSparkFrames; ++i)
        frames.push_back(cache->getSpriteFrameForSprite(base + std::to_string(i)));
    const float pause = d::kSparkPauseMin + float(randomInt(d::kSparkPauseSpread));
    // Five frames of 0.1 seconds and a pause of 4 to 8 seconds put 4.5 to 8.5 seconds between the
    // starts of two sparks.
    spark->runAction(engine::Sequence::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, d::kSparkFrameSeconds)),
        engine::DelayTime::create(pause), engine::CallFunc::create([this] { showStoveSpark(); }), nullptr));
    // A closed kitchen still sparks, but silently. The sound follows the bolt picked above: bolt 2
    // plays "Audio/Stove Spark M".
    if (kitchenOpen) {
        static const char* const kSizes[] = {"S", "M", "L"};
        AudioManager::getInstance()->playEffect(std::string("Audio/Stove Spark ") + kSizes[n - 1]);
    }
}

void KitchenLayer::addHalloweenOvenGauges() {
    if (!parts_.oven.body) return;
    const std::string prefix = parts_.oven.skin + "/";
    const engine::Size body = parts_.oven.body->getContentSize();
    if (engine::Sprite* glass = engine::Sprite::createWithSpriteFrameName(prefix + "halloween_oven_glass")) {
        // Order 2 keeps the glass over the needles, which are added later without an order of
        // their own.
        glass->setAnchorPoint(engine::Vec2::ZERO);
        parts_.oven.body->addChild(glass, 2);
    }
    engine::Sprite* first = engine::Sprite::createWithSpriteFrameName(prefix + "halloween_oven_arrow");
    engine::Sprite* second = engine::Sprite::createWithSpriteFrameName(prefix + "halloween_oven_arrow");
    if (!first || !second) return;
    // The two fractions add up to 1, so the needles sit mirrored about the middle of the body.
    first->setPosition(0.3459f * body.width, 0.204f * body.height);
    second->setPosition(0.6541f * body.width, 0.204f * body.height);
    parts_.oven.body->addChild(first);
    parts_.oven.body->addChild(second);
    // The first needle trembles five times, drops, then jumps up, forever.
    std::vector<engine::FiniteTimeAction*> steps;
    // One round lasts 1.9 seconds: ten turns of 0.15 and two of 0.2.
    for (int i = 0; i < 5; ++i) {
        steps.push_back(engine::RotateTo::create(0.15f, 42.0f));
        steps.push_back(engine::RotateTo::create(0.15f, 35.0f));
    }
    steps.push_back(engine::RotateTo::create(0.2f, -25.0f));
    steps.push_back(engine::RotateTo::create(0.2f, 70.0f));
    first->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
    swingOvenNeedle(second);
}

// The needle swings to a random angle from -90 to just under 90, then calls this again for the
// next one. Dividing by 360 keeps the pace at one full turn per second, so going from -90 to 0
// takes 0.25 seconds.
void KitchenLayer::swingOvenNeedle(engine::Node* needle) {
    if (!needle) return;
    const float target = float(randomInt(1000)) * 0.18f - 90.0f;
    const float duration = std::fabs(needle->getRotation() - target) / 360.0f;
    needle->runAction(engine::Sequence::create(engine::RotateTo::create(duration, target),
                                               engine::CallFunc::create([this, needle] { swingOvenNeedle(needle); }),
                                               nullptr));
}

// Detects the step in which the held pizza passes the right edge of the last spot. With the edge
// at 500 and a negated speed of 20, x = 510 starts the pan because 490 was still inside, while x =
// 530 does not. The pan sets the scroll speed to zero, so the last condition keeps a second one
// from starting until scrolling resumes.
bool KitchenLayer::checkPanToOven(float negatedSpeed, engine::Vec2 heldPosition) {
    if (parts_.zuzuzSpots.empty() || !getParent()) return false;
    // The right edge of the last spot, in layer space.
    const engine::Rect lastSpot = getSpotRect(parts_.zuzuzSpots.back());
    const float edge = lastSpot.getMaxX();
    if (!(heldPosition.x > edge && heldPosition.x - negatedSpeed < edge && negatedSpeed > 0)) return false;
    // The flag must be set before the call: without an oven body panToOven runs the callback at
    // once, and setting it afterwards would leave it on for good.
    scroll_.panToOvenRunning = true;
    engine::Node* parent = getParent();
    const engine::Vec2 q = parent->convertToNodeSpace(convertToWorldSpace(heldPosition));
    panToOven(q.x - parent->getContentSize().width * 0.5f, [this] { scroll_.panToOvenRunning = false; });
    return true;
}

// Slides the layer so that the chosen oven point ends up x away from the middle of the parent. The
// callback may be empty; it runs at once when there is nothing to pan to, otherwise after the
// slide.
void KitchenLayer::panToOven(float x, std::function<void()> done) {
    namespace d = kitchen_oven_detail;
    scroll_.speed = 0;
    engine::Node* parent = getParent();
    if (!parts_.oven.body || !parent) {
        if (done) done();
        return;
    }
    // A sixth of the way along the oven body's bottom edge is what comes to the window's middle.
    const engine::Vec2 o = parent->convertToNodeSpace(
        parts_.oven.body->convertToWorldSpace(engine::Vec2(parts_.oven.body->getContentSize().width / 6, 0)));
    // With a parent 1000 wide, x = 200 and the oven point at 1500, the shift is -800 and the point
    // lands at 700. checkPanToOven passes the pizza's own offset from the middle, so the oven
    // arrives where the pizza is held.
    const float shift = parent->getContentSize().width * 0.5f + x - o.x;
    runAction(engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveBy::create(d::kPanSeconds, engine::Vec2(shift, 0))),
        engine::CallFunc::create([done] {
            if (done) done();
        }),
        nullptr));
}
