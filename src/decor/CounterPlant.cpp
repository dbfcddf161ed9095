/*
 * Runs the eggplant pot on the counter: it restores the plant from the player's profile, and a tap
 * revives, harvests or waters it. The init method works out the stage and withering from the
 * stored days, then builds pictures, icons and the tap test. A tap changes the fields and the
 * profile at once, while the play methods animate the change afterwards on two overlaid plant
 * sprites. Tutorial steps can lock watering and harvesting, and share one stored callback that
 * runs when the awaited action is done.
 */
#include "decor/CounterPlant.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "core/PlayerProfile.h"
#include "decor/DecorEffects.h"
#include "decor/DecorItemFrames.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/SheetHolds.h"
#include "game/ToppingStock.h"
#include "game/quests/QuestManager.h"
#include "ui/AdvLabel.h"

namespace counter_plant_detail {

constexpr const char* kPrefix = "Counter Plant Pot Sprites/eggplant_";
constexpr const char* kAux = "Counter Plant Aux Sprites/";
constexpr float kFade = 0.25f;
constexpr float kStep = 1.0f;
// A fade of 0.25 seconds and a hold of 0.75 make one full step of 1 second, the beat on which
// playGrowth keeps its two sprites together.
constexpr float kHold = kStep - kFade;
// Where the water icon floats over the plant, as shares of the plant picture's height, stages 0 to 4.
constexpr float kWaterIconHeights[] = {-0.05f, 0.05f, 0.15f, 0.22f, 0.3f};

// A sprite of the frame; an empty sprite when the frame is missing, so a missing picture only looks empty.
engine::Sprite* spriteOf(const std::string& frame) {
    engine::SpriteFrame* found = decor_item::frameNamed(frame);
    return found ? engine::Sprite::createWithSpriteFrame(found) : engine::Sprite::create();
}

// A missing frame leaves the sprite with the picture it already has.
void showFrame(engine::Sprite* sprite, const std::string& frame) {
    if (engine::SpriteFrame* found = decor_item::frameNamed(frame)) sprite->setSpriteFrame(found);
}

// The slow breathing of an icon that asks for a tap.
engine::Action* pulse() {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseSineOut::create(engine::ScaleTo::create(0.5f, 0.9f)),
                                 engine::EaseSineIn::create(engine::ScaleTo::create(0.5f, 1.0f)),
                                 engine::EaseSineOut::create(engine::ScaleTo::create(0.5f, 1.1f)),
                                 engine::EaseSineIn::create(engine::ScaleTo::create(0.5f, 1.0f))));
}

// The fade and the pulse run side by side. Stopping the old actions first matters, because a
// pending fadeOutAndHide would otherwise hide the icon again shortly after it is shown.
void fadeInThenPulse(engine::Sprite* icon) {
    icon->stopAllActions();
    icon->setVisible(true);
    icon->setOpacity(0);
    icon->runAction(engine::FadeIn::create(kFade));
    icon->runAction(pulse());
}

// The closing step also ends any other action on the sprite, such as an endless pulse, and hides
// it. Hiding counts for more than looks, since hits ignores an invisible icon.
void fadeOutAndHide(engine::Sprite* sprite) {
    sprite->runAction(engine::Sequence::create(engine::FadeOut::create(kFade), engine::CallFunc::create([sprite] {
                                                   sprite->stopAllActions();
                                                   sprite->setVisible(false);
                                               })));
}

void postTabletUpdate() { engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("UPDATE_TABLET"); }

// Watering (or reviving) the pot counts for the daily quest of watering the eggplant.
void countWatering() { QuestManager::getInstance()->addProgress(questTypeFromName("WATER_EGGPLANT"), 1); }

}  // namespace counter_plant_detail

namespace cpd = counter_plant_detail;

CounterPlant* CounterPlant::create(const std::string& potSpriteName, const DecorItemInfo& record, bool lookOnly) {
    return engine::autoreleaseIfInit(new CounterPlant(),
                                     [&](CounterPlant* pot) { return pot->initPot(potSpriteName, record, lookOnly); });
}

// The flag is set once both sheets are loaded, so a pot whose node init failed gives back nothing
// it did not take.
CounterPlant::~CounterPlant() {
    if (!sheetsHeld_) return;
    SheetHolds::getInstance()->unload(kPotSheet);
    SheetHolds::getInstance()->unload(kAuxSheet);
}

// Stage 3 gives "Counter Plant Pot Sprites/eggplant_03", with "_withered" added for a withered
// plant. The fixed leading zero suits one-digit stages.
std::string CounterPlant::plantFrameName(int stage, bool withered) {
    return std::string(cpd::kPrefix) + "0" + std::to_string(stage) + (withered ? "_withered" : "");
}

bool CounterPlant::initPot(const std::string& potSpriteName, const DecorItemInfo& record, bool lookOnly) {
    if (!engine::Node::init()) return false;
    GameManager* game = GameManager::getInstance();
    SheetHolds::getInstance()->load(kPotSheet);
    SheetHolds::getInstance()->load(kAuxSheet);
    sheetsHeld_ = true;
    const std::string potFrame = "sprites/" + potSpriteName;
    engine::SpriteFrame* potPicture = decor_item::frameNamed(potFrame);
    if (!potPicture) return false;  // the destructor lets the sheets go
    lookOnly_ = lookOnly;
    const engine::Size potSize = potPicture->getOriginalSize();
    // The transparent tap area covers half the pot's width and 0.55 of its height, centred
    // sideways and moved down a little. For a pot picture of 200 by 100 it is 100 by 55, with its
    // lower left corner at (-50, -35.7).
    touchArea_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), 0.5f * potSize.width, 0.55f * potSize.height);
    touchArea_->setPosition(engine::Vec2(-0.25f * potSize.width, -0.275f * potSize.height - 0.082f * potSize.height));
    addChild(touchArea_);
    record_ = record;

    PlayerProfile* profile = PlayerProfile::getInstance();
    // A damaged stage reads as ripe, never past it (read unsigned, so a huge one is no negative stage either).
    stage_ = int(std::min<uint32_t>(profile->getPlantState(kPlantName), uint32_t(kRipeStage)));
    const int lastWatered = int(profile->getPlantLastWateredDay(kPlantName));
    const int today = game->getDay();
    withered_ = profile->isPlantWithered(kPlantName);
    // One full day without water withers a growing plant: watered on day 7 it is still fine on day
    // 8 and withers on day 9. An empty pot and a ripe plant are exempt. A look-only pot shows the
    // withering but does not store it.
    if (lastWatered + 1 < today && stage_ >= 1 && stage_ <= 4) {
        withered_ = true;
        if (!lookOnly_) profile->setPlantWithered(kPlantName, true);
    }
    previousStage_ = stage_;

    glow_ = cpd::spriteOf(std::string(kPotSheet) + "/glow");
    glow_->setVisible(false);
    addChild(glow_);
    readyIcon_ = cpd::spriteOf(std::string(cpd::kAux) + "icon_ready");
    readyIcon_->setPositionY(0.3f * glow_->getContentSize().height);
    readyIcon_->setVisible(false);
    addChild(readyIcon_, 2);

    pot_ = engine::Sprite::createWithSpriteFrame(potPicture);
    pot_->setAnchorPoint(engine::Vec2(0.5f, 0));
    pot_->setPositionY(-0.5f * pot_->getContentSize().height);
    decor_item::cascade(pot_);
    addChild(pot_);

    front_ = cpd::spriteOf(plantFrameName(0, false));
    back_ = cpd::spriteOf(plantFrameName(0, false));
    addChild(front_);
    addChild(back_);
    pieces_.resize(5);
    // The order of adding is the drawing order, so piece 1 ends up in front and piece 4 behind,
    // while the list stays indexed by piece number. The pieces remain transparent until a harvest.
    for (int number : {4, 3, 0, 2, 1}) {
        pieces_[size_t(number)] = cpd::spriteOf(std::string(cpd::kPrefix) + "full_0" + std::to_string(number));
        pieces_[size_t(number)]->setOpacity(0);
        addChild(pieces_[size_t(number)]);
    }
    updatePlantFrame();

    waterIcon_ = cpd::spriteOf(std::string(cpd::kAux) + "icon_water");
    waterIcon_->setPositionY(0.3f * front_->getContentSize().height);
    waterIcon_->setVisible(false);
    addChild(waterIcon_, 2);
    // The icon asks for water when the plant is not ripe and has had none today. A withered plant
    // gets it too, as watering is what revives it.
    if (lastWatered >= today || stage_ == kRipeStage) hideWaterIcon();
    else showWaterIcon();

    const engine::Size plant = front_->getContentSize();
    stream_ = cpd::spriteOf(std::string(cpd::kAux) + "water_stream_01");
    stream_->setPosition(engine::Vec2(0.07f * plant.width, 0));
    stream_->setVisible(false);
    addChild(stream_, 2);
    streamFrames_ = decor_item::numberedRange(std::string(cpd::kAux) + "water_stream_", 1, 3);
    can_ = cpd::spriteOf(std::string(cpd::kAux) + "watering_can");
    can_->setAnchorPoint(engine::Vec2(0, 0));
    can_->setPosition(engine::Vec2(0.29f * plant.width, 0.1f * plant.height));
    can_->setVisible(false);
    addChild(can_, 2);

    // These two pots have an animation of their own. It is a child of the pot picture, so it moves
    // and fades along with the pot.
    if (potSpriteName == "pot_terracotta" || potSpriteName == "pot_bubbly_cauldron") {
        const std::vector<engine::SpriteFrame*> frames =
            decor_item::numberedRange(potFrame + "_anim", 1, record_.frameCount, true);
        if (!frames.empty()) {
            engine::Sprite* steam = engine::Sprite::createWithSpriteFrame(frames.front());
            steam->setAnchorPoint(engine::Vec2(0, 0));
            pot_->addChild(steam);
            steam->runAction(engine::RepeatForever::create(decor_item::playFrames(frames, record_.frameDelay)));
        }
    }

    // The first time the plant stands ripe-to-be, the counter's tutorial shows the player how to water it.
    if (stage_ == 4 && !withered_ && !profile->isPlantTutorialSeen(kPlantName) && lastWatered < today) {
        // The flag is stored as soon as the lock is set, so a later build of the pot does not lock
        // itself for the tutorial again. Here enableWateringStep and enableHarvestStep lift the
        // two locks.
        if (!lookOnly_) profile->setPlantTutorialSeen(kPlantName, true);
        wateringAllowed_ = false;
        harvestingAllowed_ = false;
        // The icon may have begun its fade-in a few lines above, so its actions are stopped before
        // it is hidden; enableWateringStep brings it back.
        waterIcon_->stopAllActions();
        waterIcon_->setVisible(false);
    }
    if (stage_ == kRipeStage) showReadyIcon();

    decor_item::cascade(this);
    setVisible(profile->isPlantReceived(kPlantName));

    decor_item::listenForTouches(touchArea_, true, [this](engine::Touch* touch) {
        const engine::Vec2 at = touch->getLocation();
        if (!hits(touchArea_, at) && !hits(waterIcon_, at) && !hits(readyIcon_, at)) return false;
        onTap();
        return true;
    });
    return true;
}

// The tap area counts without a visibility check, the icons only while they are visible. The point
// is converted to the target's own space, so the test follows an icon's pulsing scale.
bool CounterPlant::hits(engine::Node* target, const engine::Vec2& worldPoint) const {
    if (!target || (target != touchArea_ && !target->isVisible())) return false;
    const engine::Size size = target->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(target->convertToNodeSpace(worldPoint));
}

void CounterPlant::updatePlantFrame() { cpd::showFrame(front_, plantFrameName(stage_, withered_)); }

void CounterPlant::placeWaterIcon() {
    // The height table has entries for stages 0 to 4, so this check keeps a ripe stage from
    // reading past its end.
    if (stage_ < 0 || stage_ >= kRipeStage) return;
    waterIcon_->setPositionY(cpd::kWaterIconHeights[stage_] * front_->getContentSize().height);
}

void CounterPlant::showWaterIcon() {
    placeWaterIcon();
    cpd::fadeInThenPulse(waterIcon_);
}

void CounterPlant::hideWaterIcon() {
    waterIcon_->stopAllActions();
    cpd::fadeOutAndHide(waterIcon_);
}

// The glow rises and falls in a cycle of 2 seconds behind the pot, independent of the icon's
// pulse.
void CounterPlant::showReadyIcon() {
    cpd::fadeInThenPulse(readyIcon_);
    glow_->stopAllActions();
    glow_->setVisible(true);
    glow_->setOpacity(0);
    glow_->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeIn::create(1.0f), engine::FadeOut::create(1.0f))));
}

// Watering and harvest steps share one callback slot, so enabling a step replaces whatever
// callback was waiting.
void CounterPlant::enableWateringStep(std::function<void()> callback) {
    wateringAllowed_ = true;
    waterPending_ = true;
    callback_ = std::move(callback);
    showWaterIcon();
}

void CounterPlant::enableHarvestStep(std::function<void()> callback) {
    harvestingAllowed_ = true;
    harvestPending_ = true;
    callback_ = std::move(callback);
    showReadyIcon();
}

// Besides hiding the icon at once, without a fade, this locks watering until enableWateringStep is
// called.
void CounterPlant::hideStatusIcon() {
    wateringAllowed_ = false;
    waterIcon_->stopAllActions();
    waterIcon_->setVisible(false);
}

// The pending marks for watering and harvest stay as they are; just the callback and the done mark
// are reset.
void CounterPlant::clearTutorialCallback() {
    callback_ = nullptr;
    stepDone_ = false;
}

CounterPlant::PendingSteps CounterPlant::getPendingSteps() const {
    return PendingSteps{waterPending_, harvestPending_, stepDone_, callback_};
}

// A step marked done has had its tap but may still have been waiting for its animation, so its
// callback runs right away and the player is not asked again. Steps that are still open are
// enabled on this pot with the same callback.
void CounterPlant::takeOverSteps(const PendingSteps& steps) {
    if (steps.done) {
        clearTutorialCallback();
        if (steps.callback) steps.callback();
        return;
    }
    if (steps.watering) enableWateringStep(steps.callback);
    if (steps.harvest) enableHarvestStep(steps.callback);
}

void CounterPlant::runStoredCallback() {
    // The callback is moved out and the slot emptied before the call, so a callback that enables
    // the next step can store a new one without it being wiped afterwards.
    std::function<void()> callback = std::move(callback_);
    callback_ = nullptr;
    if (callback) callback();
}

void CounterPlant::onTap() {
    // The delayed sequences below run on the pot node itself, so this check refuses taps until
    // they end: 1.2 seconds after a revival and 4.4 after a watering. The harvest animates child
    // sprites and does not block the pot in this way.
    if (lookOnly_ || !isVisible() || getNumberOfRunningActions() > 0) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    const int today = GameManager::getInstance()->getDay();
    const int lastWatered = int(profile->getPlantLastWateredDay(kPlantName));
    // Withering is handled before the stage, so reviving uses up the day's watering and leaves the
    // stage unchanged; the plant can grow again from the next day. The tutorial's watering lock is
    // not consulted here.
    if (withered_) {
        if (lastWatered >= today) return;
        profile->setPlantLastWateredDay(kPlantName, uint32_t(today));
        withered_ = false;
        playWatering();
        hideWaterIcon();
        cpd::countWatering();
        cpd::postTabletUpdate();
        runAction(engine::Sequence::create(engine::DelayTime::create(1.2f),
                                           engine::CallFunc::create([this] { playRevival(); })));
    } else if (stage_ > 4) {
        if (!harvestingAllowed_) return;
        // The step counts as done from the tap on, so getPendingSteps reports it even before the
        // callback has run.
        if (harvestPending_) stepDone_ = true;
        // The last watered day is left alone, so a plant that was watered to ripeness and picked
        // on the same day takes no more water until the next.
        stage_ = 0;
        previousStage_ = 0;
        playHarvest();
        ToppingStock::getInstance()->setAmount(
            *PlayerProfile::getInstance(), kEggplantTopping,
            ToppingStock::amount(*PlayerProfile::getInstance(), kEggplantTopping) + kHarvest);
        profile->setCanUnlockTopping("EGGPLANT", true);
        profile->setPlantHarvestCount(kPlantName, profile->getPlantHarvestCount(kPlantName) + 1);
        if (harvestPending_ && callback_) {
            harvestPending_ = false;
            runStoredCallback();
        }
    } else {
        if (!wateringAllowed_ || lastWatered >= today) return;
        profile->setPlantLastWateredDay(kPlantName, uint32_t(today));
        if (waterPending_) stepDone_ = true;
        // Both stages are kept because playGrowth, 1.2 seconds later, needs the old one for the
        // in-between pictures and the new one for the final picture.
        previousStage_ = stage_;
        ++stage_;
        playWatering();
        hideWaterIcon();
        cpd::countWatering();
        cpd::postTabletUpdate();
        // The growth starts after 1.2 seconds, once the watering has had its time, and takes 2.25
        // seconds. The 3.2 second wait outlasts it by 0.95, so the callback or the ready icon
        // comes after the new picture has settled.
        runAction(engine::Sequence::create(engine::DelayTime::create(1.2f),
                                           engine::CallFunc::create([this] { playGrowth(); }),
                                           engine::DelayTime::create(3.2f), engine::CallFunc::create([this] {
                                               // With a tutorial step pending the callback takes
                                               // the place of the ready icon, which then appears
                                               // through enableHarvestStep.
                                               if (waterPending_) {
                                                   waterPending_ = false;
                                                   runStoredCallback();
                                               } else if (stage_ == kRipeStage) {
                                                   showReadyIcon();
                                               }
                                           })));
    }
    // The new state is saved at the tap and not after the animation, so leaving in mid-animation
    // loses nothing. Taps that returned early above do not reach the save.
    profile->setPlantState(kPlantName, uint32_t(stage_));
    profile->setPlantWithered(kPlantName, withered_);
    profile->save();
}

void CounterPlant::playWatering() {
    AudioManager::getInstance()->playEffect("Audio/plant_water");
    decor_effects::playWateringCan(can_, stream_, streamFrames_);
}

// Fades through four pictures by alternating two sprites. From stage 2 to 3 these are eggplant_02,
// eggplant_02_01, eggplant_02_02 and eggplant_03. The back sprite shows the second from the start,
// the front the third from second 1, and the back the fourth from second 2. At 2.25 seconds the
// front takes over the final picture and the back turns transparent.
void CounterPlant::playGrowth() {
    const std::string before = plantFrameName(previousStage_, false);
    const std::string after = plantFrameName(stage_, false);
    engine::Sprite* front = front_;
    engine::Sprite* back = back_;
    front->runAction(
        engine::Sequence::create(engine::FadeOut::create(cpd::kFade), engine::DelayTime::create(cpd::kHold),
                                 engine::CallFunc::create([front, before] { cpd::showFrame(front, before + "_02"); }),
                                 engine::FadeIn::create(cpd::kFade), engine::DelayTime::create(cpd::kHold),
                                 engine::FadeOut::create(cpd::kFade), engine::CallFunc::create([front, after] {
                                     cpd::showFrame(front, after);
                                     front->setOpacity(255);
                                 })));
    back->setOpacity(0);
    cpd::showFrame(back, before + "_01");
    back->runAction(engine::Sequence::create(
        engine::FadeIn::create(cpd::kFade), engine::DelayTime::create(cpd::kHold), engine::FadeOut::create(cpd::kFade),
        engine::CallFunc::create([back, after] { cpd::showFrame(back, after); }), engine::DelayTime::create(cpd::kHold),
        engine::FadeIn::create(cpd::kFade), engine::CallFunc::create([back] { back->setOpacity(0); })));
}

void CounterPlant::playRevival() {
    const std::string healthy = plantFrameName(stage_, false);
    engine::Sprite* front = front_;
    front->runAction(
        engine::Sequence::create(engine::FadeOut::create(cpd::kFade), engine::CallFunc::create([front, healthy] {
                                     cpd::showFrame(front, healthy);
                                     front->setOpacity(255);
                                 })));
    // The back sprite fades in the healthy picture while the front fades out the withered one.
    // After 0.25 seconds the front shows the healthy picture at full opacity and the back is
    // transparent again.
    cpd::showFrame(back_, healthy);
    back_->setOpacity(0);
    engine::Sprite* back = back_;
    back->runAction(engine::Sequence::create(engine::FadeIn::create(cpd::kFade),
                                             engine::CallFunc::create([back] { back->setOpacity(0); })));
}

void CounterPlant::playHarvest() {
    readyIcon_->stopAllActions();
    cpd::fadeOutAndHide(readyIcon_);
    glow_->stopAllActions();
    cpd::fadeOutAndHide(glow_);
    engine::Sprite* front = front_;
    const std::string empty = plantFrameName(0, false);
    front->runAction(
        engine::Sequence::create(engine::FadeOut::create(cpd::kFade), engine::CallFunc::create([front, empty] {
                                     cpd::showFrame(front, empty);
                                     front->setOpacity(255);
                                 })));
    const float delays[] = {0, 0, 0.2f, 0.4f, 0.5f};  // full_01 .. full_04 rise one after another
    for (size_t i = 0; i < pieces_.size(); ++i) {
        engine::Sprite* piece = pieces_[i];
        piece->stopAllActions();
        piece->setOpacity(255);
        // An earlier harvest leaves a piece moved from its start, so the position is reset here;
        // otherwise the offsets would add up with each harvest.
        piece->setPosition(engine::Vec2(0, 0));
        if (i == 0) {
            piece->runAction(engine::Sequence::create(engine::DelayTime::create(0.4f), engine::FadeOut::create(0.25f)));
            continue;
        }
        // For a piece 100 high the path dips by 10, then climbs 17, 6 and 2, ending 15 above its
        // start. The fade begins 0.4 seconds into the climb and ends with it. The last piece
        // starts at 0.5 and is gone at 1.5 seconds.
        const float h = piece->getContentSize().height;
        piece->runAction(engine::Sequence::create(
            engine::DelayTime::create(delays[i]),
            engine::Spawn::create(
                engine::MoveBy::create(0.3f, engine::Vec2(0, -0.1f * h)),
                engine::Sequence::create(engine::DelayTime::create(0.15f), engine::CallFunc::create([] {
                                             AudioManager::getInstance()->playEffect("Audio/plant_harvest");
                                         }))),
            engine::Spawn::create(
                engine::Sequence::create(engine::MoveBy::create(0.3f, engine::Vec2(0, 0.17f * h)),
                                         engine::MoveBy::create(0.2f, engine::Vec2(0, 0.06f * h)),
                                         engine::MoveBy::create(0.2f, engine::Vec2(0, 0.02f * h))),
                engine::Sequence::create(engine::DelayTime::create(0.4f), engine::FadeOut::create(0.3f)))));
    }
    showHarvestAmount();
}

void CounterPlant::showHarvestAmount() {
    AdvLabel* label = AdvLabel::create(getBitmapFontName(getGameLanguageCode(false), false),
                                       "+" + std::to_string(kHarvest), engine::TextHAlignment::CENTER);
    // Without a label the harvest still counts, as the amount shown here is display only.
    if (!label) return;
    label->setName("harvest_amount");
    label->setColor(engine::Color3B::WHITE);
    label->setOpacity(0);
    label->setScale(0.5f);
    addChild(label, 3);
    const float rise = 1.5f * label->getContentSize().height;
    // The fade parts of 0.08, 0.96 and 0.16 seconds add up to the 1.2 of the rise. With the 0.3
    // second delay the label vanishes at 1.5 seconds, together with the last piece, and then
    // removes itself.
    label->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.3f),
        engine::Spawn::create(engine::EaseCubicActionOut::create(engine::MoveBy::create(1.2f, engine::Vec2(0, rise))),
                              engine::ScaleTo::create(0.16f, 1.0f),
                              engine::Sequence::create(engine::FadeIn::create(0.08f), engine::DelayTime::create(0.96f),
                                                       engine::FadeOut::create(0.16f))),
        engine::RemoveSelf::create()));
}
