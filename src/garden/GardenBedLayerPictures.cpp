// The bed close-up's slot pictures: the plant that follows its growth, the soil that tells its health, the
// weeds, the ready and water icons, the crop tag, and the animations of watering, fertiliser, the run to full
// growth, the harvest and its reward.
#include <algorithm>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "game/GameManager.h"
#include "game/garden/GardenBedRules.h"
#include "game/GardenGadgets.h"
#include "garden/GardenBedLayer.h"
#include "ui/AdvLabel.h"

namespace garden_bed_pictures_detail {

// Used inside bedNode_, where the soil lies at 1, so the tool and its drops are drawn over the
// ground. kRewardZ orders children of background_ instead.
constexpr int kEffectZ = 45;
constexpr int kRewardZ = 100;
// Tag of the breathing loop on a plant picture, so a new drawing replaces it instead of adding another.
constexpr int kBreathingTag = 7301;
constexpr float kSoilFade = 2.0f;
constexpr float kIconFade = 0.6f;
// Where weeds grow, as fractions of the slot from its middle.
const engine::Vec2 kWeedSpots[] = {{-0.3f, 0.3f}, {0.3f, 0.3f}, {-0.3f, -0.3f}, {-0.3f, 0}, {0.3f, 0}};

// Callers test the result for null to fall back to another frame or to keep the one already shown.
engine::SpriteFrame* frameNamed(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

}  // namespace garden_bed_pictures_detail

namespace gbp = garden_bed_pictures_detail;

// This getter and the three after it answer null for a slot outside the bed, so callers can pass
// an unchecked number and test the result.
engine::Node* GardenBedLayer::getPlantNode(int slot) const {
    return slot >= 0 && slot < GardenBeds::kSlotsPerBed ? plantNodes_[slot].get() : nullptr;
}
engine::Node* GardenBedLayer::getWeedNode(int slot) const {
    return slot >= 0 && slot < GardenBeds::kSlotsPerBed ? weedNodes_[slot].get() : nullptr;
}
engine::Sprite* GardenBedLayer::getPlantSprite(int slot) const {
    return slot >= 0 && slot < GardenBeds::kSlotsPerBed ? plantSprites_[slot].get() : nullptr;
}
engine::Sprite* GardenBedLayer::getSoilSprite(int slot) const {
    return slot >= 0 && slot < GardenBeds::kSlotsPerBed ? soilSprites_[slot].get() : nullptr;
}
// Unlike the getters above, the key accessors do not check the slot; it must already be a valid
// index.
int GardenBedLayer::pictureKeyOf(int slot) const { return pictureKeys_[static_cast<size_t>(slot)]; }
void GardenBedLayer::setPictureKey(int slot, int key) { pictureKeys_[static_cast<size_t>(slot)] = key; }

// Counts each running action on the picture, so the number means breathing only at rest; during a
// harvest or boost it counts those actions instead. A slot without a picture gives 0.
int GardenBedLayer::breathingLoops(int slot) const {
    // At rest the breathing (or its pending start) is all that runs on a plant picture.
    engine::Sprite* picture = getPlantSprite(slot);
    return picture ? static_cast<int>(picture->getNumberOfRunningActions()) : 0;
}

// The index changes first because the closing callbacks of the boost and harvest compare it with
// the bed they began in, and so leave the new bed's pictures alone. Soil is set at once here, as a
// slow fade would show the former bed's ground under the new plants.
void GardenBedLayer::showBed(int bed) {
    bedIndex_ = bed;
    clearEffects();
    for (int slot = 0; slot < GardenBeds::kSlotsPerBed; ++slot) {
        // Clearing comes before drawing because updatePlantSprite returns early on an empty slot
        // and would leave the former bed's plant in view.
        clearSlotView(slot);
        const GardenPlant& plant = slotRecord(slot);
        updatePlantSprite(plant, slot);
        updateSoil(slot, true);
        const bool planted = garden_bed::isPlanted(plant);
        showPlantTag(slot, planted);
        if (planted) updatePlantTag(slot);
    }
    refreshSlots();
}

// The plant sprite is hidden and kept for the next drawing, while weeds are removed outright,
// which makes updateWeeds count from zero for the new bed.
void GardenBedLayer::clearSlotView(int slot) {
    if (plantSprites_[slot]) plantSprites_[slot]->setVisible(false);
    weedNodes_[slot]->removeAllChildren();
    showReadyIcon(slot, false);
    showWaterIcon(slot, false);
    showPlantTag(slot, false);
}

// Draws the plant for its present growth, creating the sprite on first use and reusing it later.
// An empty slot is left untouched, so hiding the picture is the caller's work.
void GardenBedLayer::updatePlantSprite(const GardenPlant& plant, int slot) {
    if (!garden_bed::isPlanted(plant)) return;
    const int progress = garden_bed::growthProgress(plant);
    std::string frame = garden_bed::growthFrame(plant, progress);
    // A withered plant may have no frame for its progress and then takes the one for progress 0.
    // If that is absent too, or the plant is not withered, the fallback for its name is used.
    if (!gbp::frameNamed(frame) && plant.plantState == garden_bed::kWithered) frame = garden_bed::growthFrame(plant, 0);
    if (!gbp::frameNamed(frame)) frame = garden_bed::fallbackFrame(plant.name);
    const engine::Vec2 anchor(0.528f, garden_bed::plantAnchorY(plant.seedType));
    engine::Sprite* picture = plantSprites_[slot].get();
    // A sprite is made once per slot and stored. On later drawings only the frame is swapped, and
    // if even the fallback frame is absent the old picture stays.
    if (!picture) {
        picture = engine::Sprite::createWithSpriteFrameName(frame);
        if (!picture) return;
        picture->setName("plant");
        plantSprites_[slot] = picture;
        plantNodes_[slot]->addChild(picture, slot < 3 ? 1 : 2);
    } else if (engine::SpriteFrame* f = gbp::frameNamed(frame)) {
        picture->setSpriteFrame(f);
    }
    picture->setAnchorPoint(anchor);
    picture->setVisible(true);
    // The watering, boost and harvest animations fade this same sprite to nothing, so each new
    // drawing has to restore it.
    picture->setOpacity(255);
    // Puts the picture's lower edge about 0.3 slot heights below the middle, whatever the anchor.
    // With anchor 0.25, picture height 200 and slot height 100, y is 50 - 80 + 50 = 20, and the
    // edge lies at 20 - 50 = -30. The cast drops the fraction, so the anchor offset is a whole
    // number.
    picture->setPosition(0, static_cast<float>(static_cast<int>(anchor.y * picture->getContentSize().height)) -
                                0.8f * slotSize_.height + 0.5f * slotSize_.height);
    // The key records what has been drawn; refreshSlots compares it with the expected key to
    // decide whether a new drawing is due.
    setPictureKey(slot, garden_bed::drawnKey(plant));
    picture->setLocalZOrder(slot < 3 ? 1 : 2);
    startPlantIdle(picture);
}

// Starts the loop after a random wait of 0 to 0.99 seconds, so the plants of a bed do not breathe
// in step. The wait and the loop share one tag, so a single stop catches whichever is there.
void GardenBedLayer::startPlantIdle(engine::Sprite* picture) {
    if (!picture) return;
    // One breathing loop per picture: a new drawing replaces the one running (or still waiting to start).
    picture->stopAllActionsByTag(gbp::kBreathingTag);
    // The old loop may have been stopped in the middle of a breath, which would leave the picture
    // stretched.
    picture->setScale(1.0f);
    auto* start = engine::Sequence::create(
        engine::DelayTime::create(randomInt(100) / 100.0f), engine::CallFunc::create([picture] {
            const engine::Size size = picture->getContentSize();
            // Scales the width change so that it equals the height change in size. A picture 100
            // wide and 200 high gives 0.04, so width moves by 4 while height moves by 2 percent of
            // 200, also 4. A zero width gives 0 and avoids the division.
            const float b = size.width > 0 ? (size.height / size.width) * 0.04f * 0.5f : 0.0f;
            auto* breathe = engine::RepeatForever::create(engine::Sequence::create(
                engine::EaseInOut::create(engine::ScaleTo::create(2.0f, 1 - b, 1.02f), 2.0f),
                engine::EaseInOut::create(engine::ScaleTo::create(2.0f, 1 + b, 0.98f), 2.0f), nullptr));
            breathe->setTag(gbp::kBreathingTag);
            picture->runAction(breathe);
        }),
        nullptr);
    start->setTag(gbp::kBreathingTag);
    picture->runAction(start);
}

// Brings the pictures in line with the records and can be called repeatedly, as the soil, plant
// and weeds are redrawn only when they differ. Two marker keys hold it off while an animation owns
// the picture.
void GardenBedLayer::refreshSlots() {
    for (int slot = 0; slot < GardenBeds::kSlotsPerBed; ++slot) {
        updateSoil(slot, false);
        const GardenPlant& plant = slotRecord(slot);
        engine::Sprite* picture = plantSprites_[slot].get();
        if (!garden_bed::isPlanted(plant)) {
            // With the harvest marker set, the picture of an emptied slot is still fading out.
            // Hiding it here would cut that short; the harvest's own closing step hides it and
            // resets the key.
            if (picture && pictureKeyOf(slot) != garden_bed::kHarvestMarker) {
                picture->setVisible(false);
                setPictureKey(slot, 0);
            }
        } else {
            const int key = pictureKeyOf(slot);
            // The boost marker matches no need for a redraw: playBoostAnimation is changing the
            // frames itself and draws the final plant when it ends.
            if (!picture || (key != garden_bed::expectedKey(plant) && key != garden_bed::kBoostMarker))
                updatePlantSprite(plant, slot);
        }
        updateWeeds(slot);
        // During a boost the record may already say grown, so the icon waits until the marker is
        // gone and the picture has caught up.
        showReadyIcon(slot, plant.plantState == garden_bed::kGrown && garden_bed::isPlanted(plant) &&
                                pictureKeyOf(slot) != garden_bed::kBoostMarker);
        showWaterIcon(slot, garden_bed::isPlanted(plant) && plant.plantState == garden_bed::kPlanted);
    }
}

// With immediate set, the present sprite gets its new frame at once; otherwise a second sprite
// fades in over the old one, and only if the look has changed.
void GardenBedLayer::updateSoil(int slot, bool immediate) {
    const garden_bed::SoilLook look = garden_bed::soilFor(slotRecord(slot));
    // One of three variants is picked at random. The comparison below uses the look's tag and not
    // the frame, so a different variant alone starts no fade.
    const std::string frame = look.framePrefix + std::to_string(randomInt(3));
    engine::Sprite* soil = soilSprites_[slot].get();
    if (immediate) {
        if (soil) {
            if (engine::SpriteFrame* f = gbp::frameNamed(frame)) soil->setSpriteFrame(f);
            // The size is set after the frame so the soil fills the slot whatever the frame's own
            // size.
            soil->setContentSize(slotSize_);
            soil->setLocalZOrder(1);
            soil->setTag(look.tag);
        }
        soilTags_[slot] = look.tag;
        return;
    }
    if (soilTags_[slot] == look.tag) return;
    // Stored before the sprite is made, so later refreshes do not start the same fade again while
    // this one is running.
    soilTags_[slot] = look.tag;
    engine::Sprite* fresh = engine::Sprite::createWithSpriteFrameName(frame);
    if (!fresh) return;
    fresh->setContentSize(slotSize_);
    fresh->setTag(look.tag);
    fresh->setOpacity(0);
    if (soil) {
        fresh->setPosition(soil->getPosition());
        // The old soil stays fully opaque until the new one has faded in, so no bare ground shows
        // through, and then removes itself.
        soil->runAction(
            engine::Sequence::create(engine::DelayTime::create(gbp::kSoilFade), engine::RemoveSelf::create(), nullptr));
    } else {
        fresh->setPosition(plantNodes_[slot]->getPosition());
    }
    fresh->runAction(engine::FadeIn::create(gbp::kSoilFade));
    bedNode_->addChild(fresh, 1);
    // From here the slot tracks the new soil only; the old one is left to its own removal.
    soilSprites_[slot] = fresh;
}

// Weeds get random spots and pictures, so they are redrawn only when the rules ask for it;
// otherwise they would jump about at each refresh.
void GardenBedLayer::updateWeeds(int slot) {
    const GardenPlant& plant = slotRecord(slot);
    engine::Node* weeds = weedNodes_[slot].get();
    int shown = 0;
    for (engine::Node* weed : weeds->getChildren())
        if (weed->getTag() == kWeedTag) ++shown;
    if (!garden_bed::weedsNeedRedraw(shown, plant)) return;
    // Walks a copy of the children, because removeFromParent changes the list being read. Children
    // without the weed tag stay.
    for (engine::Node* weed : std::vector<engine::Node*>(weeds->getChildren().begin(), weeds->getChildren().end()))
        if (weed->getTag() == kWeedTag) weed->removeFromParent();
    std::vector<engine::Vec2> spots(std::begin(gbp::kWeedSpots), std::end(gbp::kWeedSpots));
    // Limits the count to the five spots: a weedCount of 7 draws 5 and a negative one draws none.
    const int count = std::min<int>(std::max(0, plant.weedCount), static_cast<int>(spots.size()));
    for (int i = 0; i < count; ++i) {
        const size_t pick = static_cast<size_t>(randomInt(static_cast<uint32_t>(spots.size())));
        const engine::Vec2 spot = spots[pick];
        // A used spot leaves the list, so two weeds cannot share one, and the count limit above
        // keeps the list from running empty before a pick.
        spots.erase(spots.begin() + static_cast<long>(pick));
        engine::Sprite* weed =
            engine::Sprite::createWithSpriteFrameName("Gardenbed/weed" + std::to_string(1 + randomInt(10)));
        if (!weed) continue;
        // The anchor at the lower edge makes the weed stand on its spot and not centre on it.
        weed->setAnchorPoint(engine::Vec2(0.5f, 0));
        weed->setTag(kWeedTag);
        weed->setPosition(spot.x * slotSize_.width, spot.y * slotSize_.height);
        weeds->addChild(weed);
    }
}

// Safe to call on each refresh, since it acts only on a change. The tag marks the fade-out alone,
// so finding it means the icon is visible but on its way out.
void GardenBedLayer::showReadyIcon(int slot, bool show) {
    engine::Node* icon = plantNodes_[slot]->getChildByTag(kReadyIconTag);
    if (!icon) return;
    constexpr int kFadeTag = 7302;
    if (show && (!icon->isVisible() || icon->getActionByTag(kFadeTag))) {
        // An icon caught while fading out keeps its present opacity, so it does not blink; a
        // hidden one starts from zero.
        if (icon->getActionByTag(kFadeTag)) icon->stopActionByTag(kFadeTag);
        else icon->setOpacity(0);
        icon->setVisible(true);
        engine::Action* fade = engine::FadeIn::create(gbp::kIconFade);
        // An icon already at full opacity needs no fade.
        if (icon->getOpacity() == 255) return;
        icon->runAction(fade);
    } else if (!show && icon->isVisible() && !icon->getActionByTag(kFadeTag)) {
        // The icon counts as visible until the final hide, so without the tag each refresh in
        // those 0.6 seconds would start another fade.
        engine::Action* fade =
            engine::Sequence::create(engine::FadeOut::create(gbp::kIconFade), engine::Hide::create(), nullptr);
        fade->setTag(kFadeTag);
        icon->runAction(fade);
    }
}

void GardenBedLayer::showWaterIcon(int slot, bool show) {
    if (engine::Node* icon = plantNodes_[slot]->getChildByTag(kWaterIconTag)) icon->setVisible(show);
}

void GardenBedLayer::showPlantTag(int slot, bool show) {
    if (engine::Node* tag = plantNodes_[slot]->getChildByTag(kPlantTagTag)) tag->setVisible(show);
}

// The crop picture carries the same tag as the tag node that holds it, so the lookup runs twice,
// one level apart. If the crop has no frame, the former picture stays.
void GardenBedLayer::updatePlantTag(int slot) {
    engine::Node* tag = plantNodes_[slot]->getChildByTag(kPlantTagTag);
    auto* icon = tag ? dynamic_cast<engine::Sprite*>(tag->getChildByTag(kPlantTagTag)) : nullptr;
    if (!icon) return;
    if (engine::SpriteFrame* f = gbp::frameNamed("Toppings/" + slotRecord(slot).cropCode)) icon->setSpriteFrame(f);
}

// Actions are stopped before removal so that no pending step of playToolAnimation runs later on a
// node that has been taken away.
void GardenBedLayer::clearEffects() {
    for (const auto& node : effectNodes_) {
        node->stopAllActions();
        node->removeFromParent();
    }
    effectNodes_.clear();
}

// ---- animations -----------------------------------------------------------------------------------------------

void GardenBedLayer::playToolAnimation(int slot, const std::string& tool,
                                       const std::vector<engine::SpriteFrame*>& frames, float frameTime,
                                       const engine::Vec2& offset, float wait) {
    // Shared by watering and fertiliser. The tool fades in and tilts, the drops play for the given
    // wait, then the drops fade while the tool swings back and goes. With a wait of 2 seconds the
    // drops start at 0.2, begin to fade at 2.7 and are gone at 3.2, and the tool is gone at 3.5.
    if (frames.empty()) return;
    engine::Sprite* drops = engine::Sprite::createWithSpriteFrame(frames.front());
    engine::Sprite* bag = engine::Sprite::createWithSpriteFrameName(tool);
    if (!drops || !bag) return;
    drops->setAnchorPoint(engine::Vec2(0.5f, 0));
    drops->setVisible(false);
    drops->setPosition(plantNodes_[slot]->getPosition() - engine::Vec2(0, 0.2f * slotSize_.height));
    bedNode_->addChild(drops, gbp::kEffectZ);
    const engine::Size dropSize = drops->getContentSize() * drops->getScale();
    // The offset counts in drop sizes: (0.65, 1.15) with drops of 100 by 80 puts the tool 65 to
    // the right and 92 up from the foot of the drops.
    bag->setPosition(drops->getPosition() + engine::Vec2(offset.x * dropSize.width, offset.y * dropSize.height));
    bag->setOpacity(0);
    bag->setRotation(-70);
    bedNode_->addChild(bag, gbp::kEffectZ);
    // Holding both nodes lets showBed cut the animation short through clearEffects.
    effectNodes_.push_back(drops);
    effectNodes_.push_back(bag);
    // Takes a finished node off the held list. It is called before removeFromParent, while the
    // parent still keeps the node alive; otherwise the list would go on holding finished nodes.
    auto forget = [this](engine::Node* node) {
        effectNodes_.erase(
            std::remove_if(effectNodes_.begin(), effectNodes_.end(),
                           [node](const engine::RefPtr<engine::Node>& held) { return held.get() == node; }),
            effectNodes_.end());
    };
    bag->runAction(engine::Sequence::create(
        engine::FadeIn::create(0.2f), engine::CallFunc::create([drops, frames, frameTime] {
            drops->setVisible(true);
            drops->setOpacity(0);
            // Made when the drops start: an animation made earlier would not outlive the frame it was made in.
            engine::Animation* animation = engine::Animation::createWithSpriteFrames(frames, frameTime);
            drops->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
            drops->runAction(engine::FadeIn::create(0.5f));
        }),
        engine::RotateBy::create(0.5f, -10), engine::DelayTime::create(wait), engine::CallFunc::create([drops, forget] {
            // The drops fade in their own sequence, so the tool can swing back at the same time.
            drops->runAction(engine::Sequence::create(engine::FadeOut::create(0.5f),
                                                      engine::CallFunc::create([drops, forget] {
                                                          forget(drops);
                                                          drops->removeFromParent();
                                                      }),
                                                      nullptr));
        }),
        engine::RotateBy::create(0.5f, 30), engine::RotateBy::create(0.1f, -5), engine::FadeOut::create(0.2f),
        engine::CallFunc::create([bag, forget] {
            forget(bag);
            bag->removeFromParent();
        }),
        nullptr));
}

// Plays the tool, then grows the seedling through its first stages by letting two sprites take
// turns: one fades in with the next frame as the other fades out.
void GardenBedLayer::playWateringAnimation(int slot) {
    const bool rain =
        GardenGadgets(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("mountain_rain");
    playToolAnimation(slot, std::string("Gardenbed/") + (rain ? "mountain_rain_bottle" : "watering_can"),
                      wateringFrames_, 0.066f, engine::Vec2(0.65f, 1.15f), 2.0f);
    engine::Sprite* picture = plantSprites_[slot].get();
    if (!picture) return;
    const std::string name = slotRecord(slot).name;
    // Builds names from the plant's name twice over, so garlic at stage 00_01 becomes
    // garlic/garlic_00_01.
    auto frameOf = [name](const char* stage) { return gbp::frameNamed(name + "/" + name + "_" + stage); };
    engine::SpriteFrame* seedling = frameOf("00");
    engine::Sprite* second = seedling ? engine::Sprite::createWithSpriteFrame(seedling) : nullptr;
    // Without a seedling frame just the tool is shown, and the plant picture has not been touched
    // yet.
    if (!second) return;
    picture->stopAllActions();
    picture->setOpacity(0);
    second->setAnchorPoint(picture->getAnchorPoint());
    second->setPosition(picture->getPosition());
    picture->getParent()->addChild(second, picture->getLocalZOrder());
    auto crossFade = [](engine::Sprite* in, engine::Sprite* out, engine::SpriteFrame* frame) {
        // An absent frame leaves the sprite's last one in place, but the fades still run, so the
        // turns stay in order.
        if (frame) in->setSpriteFrame(frame);
        in->runAction(engine::FadeIn::create(0.25f));
        out->runAction(engine::FadeOut::create(0.25f));
    };
    engine::SpriteFrame* f1 = frameOf("00_01");
    engine::SpriteFrame* f2 = frameOf("00_02");
    engine::SpriteFrame* f3 = frameOf("01");
    second->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.75f), engine::CallFunc::create([=] { crossFade(picture, second, f1); }),
        engine::DelayTime::create(1.0f), engine::CallFunc::create([=] { crossFade(second, picture, f2); }),
        engine::DelayTime::create(1.0f), engine::CallFunc::create([=] { crossFade(picture, second, f3); }),
        engine::DelayTime::create(0.25f), engine::CallFunc::create([this, picture] { startPlantIdle(picture); }),
        engine::RemoveSelf::create(), nullptr));
}

// Only the tool and its drops are animated; the plant picture keeps its frame and its breathing.
void GardenBedLayer::playFertilizerAnimation(int slot) {
    playToolAnimation(slot, "Gardenbed/fertilizer", fertilizerFrames_, 0.08f, engine::Vec2(0.6f, 0.9f), 1.0f);
}

// Runs the plant through its remaining growth frames with the same two-sprite exchange as
// watering, then reloads the garden and draws the real result.
void GardenBedLayer::playBoostAnimation(const GardenPlant& plant, engine::Sprite* picture, int slot) {
    if (!picture) return;
    picture->stopAllActions();
    picture->setOpacity(0);
    // The marker keeps refreshSlots from redrawing the plant or showing the ready icon until the
    // closing step below.
    setPictureKey(slot, garden_bed::kBoostMarker);
    const std::vector<std::string> frames = garden_bed::boostFrames(plant.name, garden_bed::growthProgress(plant));
    engine::Sprite* second =
        picture->getSpriteFrame() ? engine::Sprite::createWithSpriteFrame(picture->getSpriteFrame()) : nullptr;
    if (!second) return;
    second->setAnchorPoint(picture->getAnchorPoint());
    second->setPosition(picture->getPosition());
    picture->getParent()->addChild(second, picture->getLocalZOrder());
    std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(0.75f)};
    for (size_t i = 0; i < frames.size(); ++i) {
        engine::SpriteFrame* frame = gbp::frameNamed(frames[i]);
        engine::Sprite* in = i % 2 == 0 ? picture : second;
        engine::Sprite* out = i % 2 == 0 ? second : picture;
        steps.push_back(engine::CallFunc::create([in, out, frame] {
            if (frame) in->setSpriteFrame(frame);
            in->runAction(engine::FadeIn::create(0.25f));
            out->runAction(engine::FadeOut::create(0.25f));
        }));
        // A quarter second for the fade and three quarters to look at the stage. Four frames take
        // 0.75 + 4 = 4.75 seconds with the first wait.
        steps.push_back(engine::DelayTime::create(0.25f + 0.75f));
    }
    const int bed = bedIndex_;
    steps.push_back(engine::CallFunc::create([this, bed, slot] {
        // If another bed is on view by now, this slot number belongs to that bed and its picture
        // must not be overwritten.
        if (bed != bedIndex_) return;
        // The records are read again first, so the drawing below uses the stored growth. Then the
        // marker is cleared, or refreshSlots would still hold back the ready icon.
        beds_ = PlayerProfile::getInstance()->loadCounterGarden();
        setPictureKey(slot, 0);
        updatePlantSprite(slotRecord(slot), slot);
        refreshSlots();
    }));
    steps.push_back(engine::RemoveSelf::create());
    second->runAction(engine::Sequence::create(steps));
}

// Marks the slot busy, plays one of two harvests depending on reservedA, then fades the plant out
// and frees the slot.
void GardenBedLayer::playHarvestAnimation(int slot) {
    slotBusy_[slot] = true;
    engine::Sprite* picture = plantSprites_[slot].get();
    const GardenPlant plant = slotRecord(slot);
    const std::string full = plant.name + "/" + plant.name + "_full_00";
    float wait = 0.5f;
    if (picture) {
        // Without pieces, a copy of the full crop appears 0.3 picture heights up, waits half a
        // second, bounces down onto the plant and fades, all in 1.7 seconds.
        if (plant.reservedA <= 0) {
            if (engine::Sprite* crop = engine::Sprite::createWithSpriteFrameName(full)) {
                crop->setAnchorPoint(picture->getAnchorPoint());
                const engine::Vec2 rest = picture->getPosition();
                crop->setPosition(rest + engine::Vec2(0, 0.3f * picture->getContentSize().height));
                crop->setOpacity(0);
                crop->runAction(engine::Spawn::create(
                    engine::FadeIn::create(1.0f),
                    engine::Sequence::create(engine::DelayTime::create(0.5f),
                                             engine::EaseBounceOut::create(engine::MoveTo::create(1.0f, rest)),
                                             engine::FadeOut::create(0.2f), engine::RemoveSelf::create(), nullptr),
                    nullptr));
                picture->getParent()->addChild(crop, picture->getLocalZOrder() + 1);
            }
            AudioManager::getInstance()->playEffect("Audio/plant_harvest");
        } else {
            // Long enough for the pieces: the last starts before 0.6 seconds and each lives for 1,
            // so all are gone when the plant begins to fade.
            wait = 1.6f;
            if (engine::SpriteFrame* f = gbp::frameNamed(full)) picture->setSpriteFrame(f);
            const float h = picture->getContentSize().height;
            // Nine is the limit because the frame name has a fixed 0 before the number, so a tenth
            // piece would ask for _full_010.
            const int pieces = std::min(plant.reservedA, 9);
            for (int i = 1; i <= pieces; ++i) {
                engine::Sprite* piece = engine::Sprite::createWithSpriteFrameName(plant.name + "/" + plant.name +
                                                                                  "_full_0" + std::to_string(i));
                // A piece without a frame is skipped; the others keep their starting times, which
                // depend on their own number.
                if (!piece) continue;
                piece->setAnchorPoint(picture->getAnchorPoint());
                piece->setPosition(picture->getPosition());
                piece->setVisible(false);
                // The starts are spread over 0.6 seconds, so three pieces begin at 0, 0.2 and 0.4.
                // Each dips by a tenth of the height, then rises by a quarter of it in ever slower
                // moves while fading.
                piece->runAction(engine::Sequence::create(
                    engine::DelayTime::create((i - 1) * 0.6f / pieces), engine::Show::create(),
                    engine::MoveBy::create(0.3f, engine::Vec2(0, -0.1f * h)),
                    engine::Spawn::create(
                        engine::Sequence::create(engine::MoveBy::create(0.3f, engine::Vec2(0, 0.17f * h)),
                                                 engine::MoveBy::create(0.2f, engine::Vec2(0, 0.06f * h)),
                                                 engine::MoveBy::create(0.2f, engine::Vec2(0, 0.02f * h)), nullptr),
                        engine::Sequence::create(engine::DelayTime::create(0.4f), engine::FadeOut::create(0.3f),
                                                 nullptr),
                        nullptr),
                    engine::RemoveSelf::create(), nullptr));
                picture->getParent()->addChild(piece, picture->getLocalZOrder() + 1);
            }
        }
        // Must come before the closing fade is started below, or it would stop that too. It also
        // ends the breathing.
        picture->stopAllActions();
        // Tells refreshSlots to leave the picture alone although the record may already be empty.
        setPictureKey(slot, garden_bed::kHarvestMarker);
    }
    const int bed = bedIndex_;
    // After a change of bed it returns at once, because the picture and key under this slot number
    // then serve the other bed.
    auto done = [this, slot, bed, picture] {
        if (bed != bedIndex_) return;
        if (picture) picture->setVisible(false);
        setPictureKey(slot, 0);
        slotBusy_[slot] = false;
    };
    // Without a picture there is nothing to fade, so the slot is released at once and does not
    // stay busy.
    if (picture)
        picture->runAction(engine::Sequence::create(engine::DelayTime::create(wait), engine::FadeOut::create(0.5f),
                                                    engine::CallFunc::create(done), nullptr));
    else done();
}

// Floats a badge with the yield up from the plant, and a second one for the green thumb. The start
// is taken in world space from the middle of the picture, or from the slot if it has no picture,
// and then converted for background_.
void GardenBedLayer::showHarvestReward(int slot, const std::string& plantName, int32_t yield, bool greenThumb) {
    engine::Sprite* picture = plantSprites_[slot].get();
    const engine::Vec2 centre = picture
                                    ? picture->convertToWorldSpace(engine::Vec2(picture->getContentSize().width / 2,
                                                                                picture->getContentSize().height / 2))
                                    : slotOnScreen(slot);
    auto group = [&](const std::string& frame, const std::string& icon, int32_t amount, float delay) {
        engine::Node* node = engine::Node::create();
        node->setName("harvestReward");
        // Lets one fade on the parent node carry the frame, the icon and the label together.
        node->setCascadeOpacityEnabled(true);
        engine::Sprite* back = engine::Sprite::createWithSpriteFrameName(frame);
        float width = 0;
        if (back) {
            node->addChild(back);
            width = back->getContentSize().width;
            if (!icon.empty())
                if (engine::Sprite* inner = engine::Sprite::createWithSpriteFrameName(icon)) {
                    inner->setPosition(back->getContentSize().width / 2, back->getContentSize().height / 2);
                    back->addChild(inner);
                }
        }
        AdvLabel* label = AdvLabel::create(getBitmapFontName(getGameLanguageCode(false), false),
                                           "+" + std::to_string(amount), engine::TextHAlignment::LEFT);
        // Stands in for the label's height when none could be made, so the badge still rises, by
        // up to 1.5 * 30 = 45.
        float labelHeight = 30;
        if (label) {
            label->setAnchorPoint(engine::Vec2(0, 0.5f));
            // The frame is centred on the node, so its right edge is at half its width; 0.6 puts
            // the text just past it, at 60 for a frame 100 wide.
            label->setPosition(0.6f * width, 0);
            labelHeight = label->getContentSize().height;
            node->addChild(label);
        }
        node->setPosition(background_->convertToNodeSpace(centre));
        node->setScale(0.5f);
        node->setOpacity(0);
        // A delayed badge stays hidden until its turn, when the show step below reveals it.
        node->setVisible(delay <= 0);
        // The fades last 0.08 + 0.96 + 0.16 = 1.2 seconds and then remove the node, so the 2
        // second rise is cut off before its end.
        node->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::Show::create(),
            engine::Spawn::create(
                engine::ScaleTo::create(0.16f, 1.0f),
                engine::EaseCubicActionOut::create(engine::MoveBy::create(2.0f, engine::Vec2(0, 1.5f * labelHeight))),
                engine::Sequence::create(engine::FadeIn::create(0.08f), engine::DelayTime::create(0.96f),
                                         engine::FadeOut::create(0.16f), engine::RemoveSelf::create(), nullptr),
                nullptr),
            nullptr));
        background_->addChild(node, gbp::kRewardZ);
    };
    group("Gardenbed/harvest_icon_frame", "Gardenbed/harvest_icon_" + plantName, yield, 0);
    // Starts 0.75 seconds after the first badge from the same point, by which time that one has
    // moved up.
    if (greenThumb) group("Gardenbed/green_thumb", "", 1, 0.75f);
}
