// The two event venues of the shop view: the Halloween castle and the summer food truck. Each draws a fixed
// place instead of the saved shop (its own background, fire and water, its own counter) and keeps the counter
// boxes, the customer line and the tip-jar effects of the shop. Neither has floor or wall pictures, door
// frame, hydrant, evening shade, delivery box or listeners.
#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <vector>

#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "decor/CounterQuestTablet.h"
#include "decor/ShavedIceMachine.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/base/LookSeeds.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "game/SheetHolds.h"
#include "game/seasons/SeasonCalendar.h"

namespace shop_venues_detail {

// The view keeps the proportions of the venue pictures: 1024 wide by 768 high.
constexpr float kViewAspect = 768.0f / 1024.0f;
// The counter is a child of the view, not of the background, so this value orders it against the
// background at 0 and the food truck's flags at 10. It draws over both.
constexpr int kVenueCounterZ = 101;
constexpr int kVenueBoxZ = 3;
constexpr float kFrameSeconds = 0.1f;

// One candle of the castle: where its flame and its glow sit on the background, and its size.
struct Candle {
    float fx, fy, kx, ky, scale;
};
// The shares are those addLoop takes: x from the left edge and y up from the bottom edge, both
// marking the top-left corner. Each glow lies 0.0084 of the width left of its flame and a little
// higher. For the first candle 0.4218 becomes 0.4134 and 0.7029 becomes 0.7165. A candle that is
// moved needs both pairs changed.
constexpr std::array<Candle, 11> kCandles = {{
    {0.4218f, 0.7029f, 0.4134f, 0.7165f, 0.9f},
    {0.4422f, 0.7229f, 0.4338f, 0.7365f, 0.8f},
    {0.4714f, 0.7365f, 0.4630f, 0.7501f, 0.8f},
    {0.4860f, 0.7435f, 0.4776f, 0.7571f, 0.9f},
    {0.5168f, 0.7595f, 0.5084f, 0.7731f, 1.0f},
    {0.5296f, 0.7309f, 0.5212f, 0.7437f, 0.7f},
    {0.5552f, 0.7387f, 0.5468f, 0.7525f, 0.8f},
    {0.5800f, 0.7240f, 0.5716f, 0.7376f, 1.0f},
    {0.7200f, 0.7699f, 0.7116f, 0.7835f, 1.0f},
    {0.7458f, 0.8093f, 0.7374f, 0.8229f, 1.0f},
    {0.7678f, 0.7797f, 0.7594f, 0.7933f, 1.0f},
}};
// Out of 255, so a glow adds only about 16 percent of its picture over the background.
constexpr uint8_t kGlowOpacity = 40;
constexpr int kPumpkins = 12;
const engine::Color3B kPumpkinTint(251, 247, 190);
// A night's status digit that lights its pumpkin: played or won.
constexpr int32_t kNightPlayed = 2;
constexpr int32_t kNightWon = 3;
constexpr float kCeilingDelay = 1.0f, kCeilingFade = 0.5f;
constexpr int kWaveFrames = 19;
constexpr float kWaveFrameSeconds = 0.2f, kWaveRest = 5.0f;
constexpr int kTruckFlameFrames = 8;

// Looks each name up in the shared frame cache and keeps the order given, because that order is
// the playing order. The sheets holding the frames must be loaded before the call. The result has
// one entry per name, and lookups are not filtered.
std::vector<engine::SpriteFrame*> framesOf(const std::vector<std::string>& names) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    std::vector<engine::SpriteFrame*> frames;
    for (const std::string& name : names) frames.push_back(cache->getSpriteFrameForSprite(name));
    return frames;
}

// Numbers start at 1 and are not padded, and the stem must bring its own separator: "flame" with 5
// gives flame1 to flame5, while "Food Truck/wave " with its trailing space gives "Food Truck/wave
// 1" and so on.
std::vector<std::string> numberedNames(const std::string& stem, int count) {
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i) names.push_back(stem + std::to_string(i));
    return names;
}

// One pass lasts the number of names times perFrame, so the ten fireplace frames at 0.1 seconds
// repeat every second.
engine::Action* loopForever(const std::vector<std::string>& names, float perFrame) {
    return engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(framesOf(names), perFrame)));
}

// A looping sprite placed by its top-left corner at a share of the background's size.
engine::Sprite* addLoop(engine::Sprite* background, const std::vector<std::string>& names, float x, float y,
                        float scale, int z) {
    // The first name supplies both the starting picture and the size used for placing, so the list
    // must not be empty. A missing picture returns null, and callers test for that before naming
    // or fading the sprite.
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(names.front());
    if (!sprite) return nullptr;
    const engine::Size bg = background->getContentSize();
    const engine::Size own = sprite->getContentSize();
    sprite->setScale(scale);
    // The position is that of the sprite's centre, hence the half sizes: right from the left edge
    // and down from the top edge. The size is the unscaled one, so scaling leaves the centre where
    // it is. A sprite 10 wide at scale 0.8 keeps its centre and ends 1 short on either side.
    sprite->setPosition(x * bg.width + own.width * 0.5f, y * bg.height - own.height * 0.5f);
    background->addChild(sprite, z);
    sprite->runAction(loopForever(names, kFrameSeconds));
    return sprite;
}

}  // namespace shop_venues_detail

using namespace shop_venues_detail;

// Construction and setup are separate steps: a view whose setup fails is deleted here and the
// caller gets null. A finished view is autoreleased, so the caller has to add it to a parent or
// retain it to keep it.
ShopInteriorController* ShopInteriorController::createCastle(uint8_t boxColourCode, const std::string& boxSheet,
                                                             const std::vector<DecorItemInfo>& items) {
    auto* view = new ShopInteriorController();
    if (!view->initCastle(boxColourCode, boxSheet, items)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

// Follows the same ownership rule as createCastle, but takes no decor items because initFoodTruck
// places its own fixed set.
ShopInteriorController* ShopInteriorController::createFoodTruck(uint8_t boxColourCode, const std::string& boxSheet) {
    auto* view = new ShopInteriorController();
    if (!view->initFoodTruck(boxColourCode, boxSheet)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

// Shared first step of both venues. It creates the background by frame name, so the venue's sheet
// must be loaded before it, and it fixes the view's size, which later placing relies on. It fails
// only when the background picture cannot be made.
bool ShopInteriorController::buildVenueBase(const std::string& background) {
    // Opacity and colour are passed down here and on the background and counter, so fading or
    // tinting the view reaches the sprites nested in them.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    _background = engine::Sprite::createWithSpriteFrameName(background);
    if (!_background) return false;
    _background->setAnchorPoint(engine::Vec2(0, 1));
    _background->setCascadeOpacityEnabled(true);
    _background->setCascadeColorEnabled(true);
    _background->setTag(kBackgroundTag);
    addChild(_background, 0);
    const float w = _background->getContentSize().width;
    // Only the width comes from the picture. A background 1024 wide gives a view 768 high even if
    // the picture itself is taller. Since the picture hangs from the view's top edge, any extra
    // height runs out below the bottom.
    setContentSize(engine::Size(w, w * kViewAspect));
    setAnchorPoint(engine::Vec2(0, 1));
    _background->setPosition(0, getContentSize().height);
    _mypadCaseAtBuild = PlayerProfile::getInstance()->getCurrentMyPadCase(false);
    return true;
}

// Setup goes from back to front: sheets, background, candles and pumpkins, then the counter and
// what stands on it. A missing background or counter makes it fail, while a missing light, candle,
// pumpkin, chalice or tablet is left out and the rest goes on.
bool ShopInteriorController::initCastle(uint8_t boxColourCode, const std::string& boxSheet,
                                        const std::vector<DecorItemInfo>& items) {
    if (!engine::Node::init()) return false;
    SheetHolds* holds = SheetHolds::getInstance();
    _venueKind = kCastleVenue;
    _boxColourCode = boxColourCode;
    _interiorSheet = "Dracula Castle Sprites";
    _boxSheet = boxSheet;
    // Loading comes before buildVenueBase because sprites are created by frame name from there on.
    holds->load(_interiorSheet);
    holds->load(_boxSheet);
    holds->load("Flame Sprites");
    _winterActive = SeasonCalendar(*RemoteConfig::getInstance()).isWinter22Active();
    if (_winterActive) holds->load("Winter");
    if (!buildVenueBase("castle_bg")) return false;
    const engine::Size bg = _background->getContentSize();

    if (engine::Sprite* lights = engine::Sprite::createWithSpriteFrameName("ceiling_lights")) {
        lights->setName("ceiling_lights");
        lights->setAnchorPoint(engine::Vec2(0, 1));
        lights->setPosition(0, bg.height);
        // The lights start invisible, wait one second and then fade in over half a second, so they
        // are fully lit 1.5 seconds after the action starts.
        lights->setOpacity(0);
        _background->addChild(lights, 1);
        lights->runAction(engine::Sequence::create(engine::DelayTime::create(kCeilingDelay),
                                                   engine::FadeIn::create(kCeilingFade), nullptr));
    }

    // Every candle flickers in its own shuffled order.
    const std::vector<std::string> flames = numberedNames("flame", 5);
    const std::vector<std::string> glows = numberedNames("flicker", 5);
    for (size_t i = 0; i < kCandles.size(); ++i) {
        const Candle& candle = kCandles[i];
        // These are copies, so each candle shuffles from the ordered lists and leaves them intact
        // for the next one.
        std::vector<std::string> flameOrder = flames, glowOrder = glows;
        // Flame and glow each take a fresh seed, which makes 22 draws for the eleven candles. The
        // first name after the shuffle is also the picture addLoop creates the sprite with.
        std::shuffle(flameOrder.begin(), flameOrder.end(), std::mt19937(engine::look_seeds::next()));
        std::shuffle(glowOrder.begin(), glowOrder.end(), std::mt19937(engine::look_seeds::next()));
        // Flames sit at 2 and glows at 1, so a glow never covers a flame, not even a neighbour's.
        if (engine::Sprite* flame = addLoop(_background, flameOrder, candle.fx, candle.fy, candle.scale, 2))
            flame->setName("candle_flame_" + std::to_string(i));
        if (engine::Sprite* glow = addLoop(_background, glowOrder, candle.kx, candle.ky, candle.scale, 1))
            glow->setOpacity(kGlowOpacity);
    }
    if (engine::Sprite* fire = addLoop(_background, numberedNames("fireplace", 10), 0.4782f, 0.5784f, 1.0f, 1))
        fire->setName("fireplace");

    // A pumpkin for every night played or won.
    const std::vector<int32_t> nights = PlayerProfile::getInstance()->getHalloween23NightStatus();
    // Pumpkin names count from 1 while the status list counts from 0, so pumpkin06 reads entry 5.
    // If the profile's list is shorter than that, the state counts as 0 and the pumpkin stays
    // dark.
    for (int n = 1; n <= kPumpkins; ++n) {
        char name[24];  // room for any int, as the compiler checks
        std::snprintf(name, sizeof name, "pumpkin%02d", n);
        engine::Sprite* pumpkin = engine::Sprite::createWithSpriteFrameName(name);
        // A skipped pumpkin leaves no gap in _castlePumpkins, so an index there need not equal the
        // night minus one. The name set on the sprite identifies the night reliably.
        if (!pumpkin) continue;
        pumpkin->setName(name);
        pumpkin->setAnchorPoint(engine::Vec2(0, 1));
        // All the pumpkins get the same position, the background's top-left corner. Where each one
        // appears is therefore decided by its own picture, not by a table here.
        pumpkin->setPosition(0, bg.height);
        pumpkin->setColor(kPumpkinTint);
        const int32_t state = size_t(n - 1) < nights.size() ? nights[size_t(n - 1)] : 0;
        // An unlit pumpkin is both transparent and invisible, and it is still added and listed.
        // Showing it later takes both steps, making it visible and raising its opacity.
        if (state != kNightPlayed && state != kNightWon) {
            pumpkin->setOpacity(0);
            pumpkin->setVisible(false);
        }
        _background->addChild(pumpkin, 3);
        _castlePumpkins.push_back(pumpkin);
    }

    // Without a counter there is nothing to carry the boxes, chalice and tablet, so setup fails
    // and createCastle deletes the half-built view.
    _counter = engine::Sprite::createWithSpriteFrameName("dracula_counter");
    if (!_counter) return false;
    _counter->setName("dracula_counter");
    _counter->setCascadeOpacityEnabled(true);
    _counter->setCascadeColorEnabled(true);
    _counter->setAnchorPoint(engine::Vec2::ZERO);
    addChild(_counter, kVenueCounterZ);
    liftCounterForWideWindow(true);
    const engine::Size counter = _counter->getContentSize();

    if (engine::Sprite* chalice = engine::Sprite::createWithSpriteFrameName("dracula_chalice")) {
        chalice->setName("dracula_chalice");
        chalice->setAnchorPoint(engine::Vec2(0.5f, 0));
        // Anchored at the middle of its foot, so the scale of 0.95 shrinks the chalice towards the
        // spot it stands on and does not lift it off the counter.
        chalice->setPosition(0.171f * counter.width, 0.462f * counter.height);
        chalice->setScale(0.95f);
        _counter->addChild(chalice, 3);
        // The chalice takes the tip jar's role in the castle. If its picture is missing, _tipJar
        // is not set here.
        _tipJar = chalice;
    }
    // Both spots are shares of the counter's size, so they follow the picture: on a counter 1000
    // wide the first lies at x 313 and the second at 273. They are filled in before
    // placeCounterBoxes is called.
    _counterBoxSpot = engine::Vec2(0.313f * counter.width, 0.511f * counter.height);
    _counterBoxSlideSpot = engine::Vec2(0.273f * counter.width, 0.194f * counter.height);
    placeCounterBoxes(kVenueBoxZ);
    for (const DecorItemInfo& item : items) createDecorNode(item, true);

    // The tablet is a child of the counter at the same level as the chalice. It is added later, so
    // it draws on top where the two overlap.
    _mypadDevice = CounterQuestTablet::create(this, true, "Bat Case");
    if (_mypadDevice) {
        _mypadDevice->setPosition(0.74f * counter.width, 0.78f * counter.height);
        _counter->addChild(_mypadDevice, 3);
        _mypadDevice->setTappable(true);
    }
    return true;
}

// Follows the castle's order, with sheets before the background and the counter before its
// contents. Again only a missing background or counter is fatal.
bool ShopInteriorController::initFoodTruck(uint8_t boxColourCode, const std::string& boxSheet) {
    if (!engine::Node::init()) return false;
    SheetHolds* holds = SheetHolds::getInstance();
    _venueKind = kFoodTruckVenue;
    _boxColourCode = boxColourCode;
    _interiorSheet = "Food Truck";
    _boxSheet = boxSheet;
    holds->load(_interiorSheet);
    holds->load(_boxSheet);
    holds->load("Flame Sprites");
    if (!buildVenueBase("Food Truck/beach_background")) return false;
    const engine::Size bg = _background->getContentSize();

    if (engine::Sprite* wave = engine::Sprite::createWithSpriteFrameName("Food Truck/wave 1")) {
        wave->setName("waves");
        wave->setPosition(0.5f * bg.width, 0.5f * bg.height);
        _background->addChild(wave, 1);
        // The 19 frames at 0.2 seconds take 3.8 seconds and the rest adds 5, so a wave rolls in
        // every 8.8 seconds.
        wave->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::Animate::create(engine::Animation::createWithSpriteFrames(
                                         framesOf(numberedNames("Food Truck/wave ", kWaveFrames)), kWaveFrameSeconds)),
                                     engine::DelayTime::create(kWaveRest), nullptr)));
    }
    if (engine::Sprite* fire = engine::Sprite::createWithSpriteFrameName("Food Truck/flames 1")) {
        fire->setName("beach_fire");
        fire->setPosition(0.807f * bg.width, 0.559f * bg.height);
        _background->addChild(fire, 1);
        // Eight frames at 0.1 seconds make a loop of 0.8 seconds. The fire is placed by its centre
        // here, unlike the castle's loops, which go through addLoop.
        fire->runAction(loopForever(numberedNames("Food Truck/flames ", kTruckFlameFrames), kFrameSeconds));
    }
    if (engine::Sprite* flags = engine::Sprite::createWithSpriteFrameName("Food Truck/flags")) {
        flags->setAnchorPoint(engine::Vec2(0.5f, 1));
        // The flags hang from the top of the view and belong to the view, not the background. At
        // 10 they draw over the whole beach but stay behind the counter.
        flags->setPosition(0.5f * bg.width, getContentSize().height);
        addChild(flags, 10);
    }

    _counter = engine::Sprite::createWithSpriteFrameName("Food Truck/food_truck_counter");
    if (!_counter) return false;
    _counter->setName("food_truck_counter");
    _counter->setCascadeOpacityEnabled(true);
    _counter->setCascadeColorEnabled(true);
    _counter->setAnchorPoint(engine::Vec2::ZERO);
    addChild(_counter, kVenueCounterZ);
    liftCounterForWideWindow(true);
    const engine::Size counter = _counter->getContentSize();
    if (engine::Sprite* frames = engine::Sprite::createWithSpriteFrameName("Food Truck/side_frames")) {
        frames->setAnchorPoint(engine::Vec2::ZERO);
        // Anchored at the bottom left and placed at the counter's full height, so the side frames
        // rise from its upper edge instead of covering its front.
        frames->setPosition(0, counter.height);
        _counter->addChild(frames);
    }
    _counterBoxSpot = engine::Vec2(0.325f * counter.width, 0.496f * counter.height);
    _counterBoxSlideSpot = engine::Vec2(0.29f * counter.width, 0.179f * counter.height);
    placeCounterBoxes(kVenueBoxZ);
    if (engine::Sprite* register_ = engine::Sprite::createWithSpriteFrameName("sprites/register_modern")) {
        register_->setName("register_modern");
        register_->setAnchorPoint(engine::Vec2(0, 0.5f));
        // The anchor is halfway up the left edge, so half the register's height puts its foot on
        // the counter's bottom edge. A register 200 high sits at y 100 and spans 0 to 200.
        register_->setPosition(0, register_->getContentSize().height * 0.5f);
        _counter->addChild(register_);
    }
    _shavedIceMachine = ShavedIceMachine::create();
    if (_shavedIceMachine) {
        const engine::Size machine = _shavedIceMachine->getContentSize();
        // Measured back from the counter's right end by 1.1 machine widths: with a counter 1000
        // wide and a machine 200 wide, x is 780.
        _shavedIceMachine->setPosition(counter.width - 1.1f * machine.width, 0.35f * machine.height);
        _counter->addChild(_shavedIceMachine, 2);
    }
    return true;
}
