/*
 * Builds a potted flower from stacked sprites, picks its picture by the growth stage kept in the
 * player profile, and turns taps into growth or a hand-over. initVase sets up the pictures and a
 * touch listener that passes hits on to onTap. Below the bloom, onTap writes the new stage and day
 * to the profile, starts the animations and saves; at the bloom it asks the interior controller,
 * found two parents up, to give the flower away. stage_ mirrors the profile's value, and onTap and
 * giveFlower change both together.
 */
#include "core/RemoteConfig.h"
#include "decor/CounterVase.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "decor/DecorEffects.h"
#include "decor/DecorItemFrames.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "game/GameManager.h"
#include "game/SheetHolds.h"
#include "game/events/SeasonStories.h"
#include "game/quests/QuestManager.h"

namespace counter_vase_detail {
constexpr const char* kVaseFolder = "Counter Plant Vase Sprites/";
constexpr const char* kAux = "Counter Plant Aux Sprites/";
// The daily-quest kind that counts waterings.
constexpr int32_t kWateringQuest = 15;
// Icons, water stream and can share this order, above the flower at 1 and the vase at the default
// 0.
constexpr int kIconZ = 2;
// The water icon rises with the flower: its height for stages 0 to 3, as shares of the flower picture.
constexpr float kWaterIconHeights[] = {0.11f, 0.21f, 0.31f, 0.38f};

engine::Sprite* pictureOf(const std::string& name) { return engine::Sprite::createWithSpriteFrameName(name); }
}  // namespace counter_vase_detail

namespace vase_d = counter_vase_detail;

// Even numbers are the resting pictures (2 × stage), odd ones the step between two stages: growing
// to stage 2 goes from "_02" through "_03" to "_04". The zero is fixed text, so the number must
// stay a single digit.
std::string CounterVase::flowerFrame(const std::string& flowerSprite, int frameNumber) {
    return std::string(vase_d::kVaseFolder) + flowerSprite + "_0" + std::to_string(frameNumber);
}

CounterVase* CounterVase::create(int flowerType, const std::string& vaseSpriteName) {
    return engine::autoreleaseIfInit(new CounterVase(),
                                     [&](CounterVase* vase) { return vase->initVase(flowerType, vaseSpriteName); });
}

CounterVase::~CounterVase() {
    // Set only after initVase has taken both sheets, so a vase whose init failed early gives back
    // nothing it never held.
    if (!sheetsHeld_) return;
    if (SheetHolds* holds = SheetHolds::getExistingInstance()) {
        holds->unload(kVaseSheet);
        holds->unload(kAuxSheet);
    }
}

bool CounterVase::initVase(int flowerType, const std::string& vaseSpriteName) {
    if (!engine::Node::init()) return false;
    SheetHolds* holds = SheetHolds::getInstance();
    // The sheets come first: the frame size just below and every picture after it are looked up in
    // the sprite-frame cache.
    holds->load(kVaseSheet);
    holds->load(kAuxSheet);
    sheetsHeld_ = true;

    const std::string vaseFrame = std::string(vase_d::kVaseFolder) + vaseSpriteName;
    const engine::Size frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(vaseFrame)->getOriginalSize();
    // An invisible tap area, centred sideways because the x offset is half its width. For a 100 by
    // 100 frame it spans -36.7 to 36.7 across and -43.2 to 26.8 upwards, so it leans towards the
    // pot.
    touchArea_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 0.734f * frame.width, 0.7f * frame.height);
    touchArea_->setPosition(-0.367f * frame.width, -0.35f * frame.height - 0.082f * frame.height);
    addChild(touchArea_);

    flowerSprite_ = CSVManager::getInstance()->getFlowerItem(getFlowerTypeName(flowerType == 0 ? 1 : flowerType)).text4;
    PlayerProfile* profile = PlayerProfile::getInstance();
    // A damaged stage reads as a bloom, never past it.
    stage_ = std::min(int(profile->getPlantState(kPlantName)), kBloomStage);
    canWater_ = true;

    vase_ = vase_d::pictureOf(vaseFrame);
    vase_->setAnchorPoint(engine::Vec2(0.5f, 0));
    // With the anchor at the bottom centre, lowering by half the height centres the picture on the
    // node's origin: a vase 200 high spans -100 to 100.
    vase_->setPositionY(-0.5f * vase_->getContentSize().height);
    addChild(vase_);
    flower_ = vase_d::pictureOf(flowerFrame(flowerSprite_, 2 * stage_));
    addChild(flower_, 1);
    readyIcon_ = vase_d::pictureOf(std::string(vase_d::kAux) + "icon_ready");
    readyIcon_->setPositionY(0.4f * vase_->getContentSize().height);
    readyIcon_->setVisible(false);
    addChild(readyIcon_, vase_d::kIconZ);
    waterIcon_ = vase_d::pictureOf(std::string(vase_d::kAux) + "icon_water");
    waterIcon_->setVisible(false);
    addChild(waterIcon_, vase_d::kIconZ);
    // Must follow the creation of flower_, whose height places the icon.
    if (stage_ != kBloomStage && watersToday()) showWaterIcon();
    else hideWaterIcon();

    // Stream and can are placed once, by the size of the flower picture shown at building; later
    // growth does not move them.
    const engine::Size flowerSize = flower_->getContentSize();
    streamFrames_ = decor_item::numberedRange(std::string(vase_d::kAux) + "water_stream_", 1, 3);
    stream_ = vase_d::pictureOf(std::string(vase_d::kAux) + "water_stream_01");
    stream_->setPosition(0.07f * flowerSize.width, 0.06f * flowerSize.height);
    stream_->setVisible(false);
    addChild(stream_, vase_d::kIconZ);
    can_ = vase_d::pictureOf(std::string(vase_d::kAux) + "watering_can");
    // The can turns about its anchor, so the lower left corner is the pivot when it tips.
    can_->setAnchorPoint(engine::Vec2(0, 0));
    can_->setPosition(0.29f * flowerSize.width, 0.16f * flowerSize.height);
    can_->setVisible(false);
    addChild(can_, vase_d::kIconZ);

    if (stage_ == kBloomStage &&
        !SeasonStories(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).isMothersDayVaseFrozen()) {
        readyIcon_->setVisible(true);
        // pulse begins with a fade-in, so the icon has to start fully transparent.
        readyIcon_->setOpacity(0);
        pulse(readyIcon_);
    }
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);

    // The icons are tested as well because they can reach beyond the tap area. A hit is swallowed
    // even when onTap then decides to do nothing, so it does not fall through to what lies behind
    // the vase.
    decor_item::listenForTouches(touchArea_, true, [this](engine::Touch* touch) {
        const engine::Vec2 at = touch->getLocation();
        if (!hits(touchArea_, at) && !hits(waterIcon_, at) && !hits(readyIcon_, at)) return false;
        onTap();
        return true;
    });
    // Building the vase only reads the profile: a preview's vase must write nothing.
    return true;
}

// Converting into the target's own space takes its current scale into account, which matters for
// the pulsing icons.
bool CounterVase::hits(engine::Node* target, const engine::Vec2& worldPoint) const {
    if (!target) return false;
    const engine::Size size = target->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(target->convertToNodeSpace(worldPoint));
}

// Strictly earlier than today: watered on day 7, it answers false for the rest of day 7 and true
// from day 8.
bool CounterVase::watersToday() const {
    return int(PlayerProfile::getInstance()->getPlantLastWateredDay(kPlantName)) < GameManager::getInstance()->getDay();
}

// Fades the icon in, then swings its scale between 0.9 and 1.1 in a two-second loop. An endless
// action cannot be a step of a sequence, so a callback starts the loop once the fade is done. The
// icon must be visible already; stopAllActions ends the loop.
void CounterVase::pulse(engine::Sprite* icon) {
    icon->runAction(engine::Sequence::create(engine::FadeIn::create(0.25f), engine::CallFunc::create([icon] {
                                                 icon->runAction(engine::RepeatForever::create(engine::Sequence::create(
                                                     engine::EaseSineOut::create(engine::ScaleTo::create(0.5f, 0.9f)),
                                                     engine::EaseSineIn::create(engine::ScaleTo::create(0.5f, 1.0f)),
                                                     engine::EaseSineOut::create(engine::ScaleTo::create(0.5f, 1.1f)),
                                                     engine::EaseSineIn::create(engine::ScaleTo::create(0.5f, 1.0f)))));
                                             })));
}

void CounterVase::showWaterIcon() {
    // The check keeps the index inside the four heights. At stage 1 a flower picture 200 high puts
    // the icon at 0.21 × 200 = 42.
    if (stage_ >= 0 && stage_ <= kBloomStage)
        waterIcon_->setPositionY(vase_d::kWaterIconHeights[stage_] * flower_->getContentSize().height);
    // Clears an earlier pulse so that two scale loops never run on the icon at once.
    waterIcon_->stopAllActions();
    waterIcon_->setVisible(true);
    waterIcon_->setOpacity(0);
    pulse(waterIcon_);
}

void CounterVase::hideWaterIcon() {
    engine::Sprite* icon = waterIcon_;
    icon->runAction(engine::Sequence::create(engine::FadeOut::create(0.25f), engine::CallFunc::create([icon] {
                                                 // The pulse would otherwise go on without end on the
                                                 // hidden icon.
                                                 icon->stopAllActions();
                                                 icon->setVisible(false);
                                             })));
}

void CounterVase::disableWatering() {
    waterIcon_->stopAllActions();
    waterIcon_->setVisible(false);
    // onTap reads this flag only while the flower is still growing.
    canWater_ = false;
}

void CounterVase::onTap() {
    // Not while hidden, nor while the vase itself moves (dropping in).
    if (!isVisible() || getNumberOfRunningActions() > 0) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    GameManager* game = GameManager::getInstance();
    if (stage_ < kBloomStage) {
        if (!canWater_ || !watersToday()) return;
        // Counts on from the profile's stage, not from stage_, since other views share that value;
        // the cap keeps it at the bloom.
        stage_ = std::min(int(profile->getPlantState(kPlantName)) + 1, kBloomStage);
        profile->setPlantState(kPlantName, uint32_t(stage_));
        // This stamp makes watersToday answer false, which blocks a second watering on the same
        // day.
        profile->setPlantLastWateredDay(kPlantName, uint32_t(game->getDay()));
        QuestManager::getInstance()->addProgress(vase_d::kWateringQuest, 1);
        playWatering();
        playGrowth(stage_);
        hideWaterIcon();
        profile->save();
        return;
    }
    if (SeasonStories(*RemoteConfig::getInstance(), *PlayerProfile::getInstance()).isMothersDayVaseFrozen()) return;
    engine::Node* parent = getParent();
    // Under any other kind of ancestor the tap has no effect. The stage is left alone here; it is
    // giveFlower that resets it.
    if (auto* interior = dynamic_cast<ShopInteriorController*>(parent ? parent->getParent() : nullptr))
        interior->giveFlowerToCustomer();
}

void CounterVase::playWatering() {
    AudioManager::getInstance()->playEffect("Audio/plant_water");
    decor_effects::playWateringCan(can_, stream_, streamFrames_);
}

// Cross-fades in three seconds: the old picture fades out while the in-between one fades in, that
// one stands alone for a second, then it gives way to the grown picture. Needs a stage of at least
// 1, as the old picture is number 2 × stage - 2.
void CounterVase::playGrowth(int stage) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* between = cache->getSpriteFrameByName(flowerFrame(flowerSprite_, 2 * stage - 1));
    engine::SpriteFrame* grown = cache->getSpriteFrameByName(flowerFrame(flowerSprite_, 2 * stage));
    if (!between || !grown || !cache->getSpriteFrameByName(flowerFrame(flowerSprite_, 2 * stage - 2))) {
        // Without the pictures of the step the flower shows its new stage at once.
        flower_->setSpriteFrame(cache->getSpriteFrameForSprite(flowerFrame(flowerSprite_, 2 * stage)));
        return;
    }
    engine::Sprite* middle = engine::Sprite::createWithSpriteFrame(between);
    middle->setPosition(flower_->getPosition());
    middle->setOpacity(0);
    addChild(middle, 1);
    engine::Sprite* flower = flower_;
    // The picture is swapped at the one-second mark, when the flower is fully transparent, so the
    // change is not seen.
    flower->runAction(engine::Sequence::create(
        engine::FadeOut::create(1.0f), engine::CallFunc::create([flower, grown] { flower->setSpriteFrame(grown); }),
        engine::DelayTime::create(1.0f), engine::FadeIn::create(1.0f)));
    middle->runAction(engine::Sequence::create(engine::FadeIn::create(1.0f), engine::DelayTime::create(1.0f),
                                               engine::FadeOut::create(1.0f), engine::RemoveSelf::create()));
}

// Does not look at the stage itself, so callers must call it only for a bloom.
void CounterVase::giveFlower() {
    stage_ = 0;
    for (engine::Sprite* icon : {waterIcon_, readyIcon_}) {
        icon->stopAllActions();
        icon->setVisible(false);
    }
    // Only initVase sets this back to true, so the new flower is grown by a vase built later.
    canWater_ = false;
    engine::Sprite* flower = flower_;
    flower->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f), engine::Hide::create()));

    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setPlantHarvestCount(kPlantName, profile->getPlantHarvestCount(kPlantName) + 1);
    profile->setPlantState(kPlantName, 0);
    const std::vector<FlowerItem> flowers = CSVManager::getInstance()->getFlowerItems();
    // With an empty flower table the profile keeps its current kind.
    if (!flowers.empty()) profile->setFlowerCurrentType(flowers[size_t(randomInt(uint32_t(flowers.size())))].name);
    // Day 0 lies before any later game day, so the new flower can be watered without waiting for
    // tomorrow.
    profile->setPlantLastWateredDay(kPlantName, 0);
    profile->save();
    AudioManager::getInstance()->playEffect("Audio/fanfare banner");
}
