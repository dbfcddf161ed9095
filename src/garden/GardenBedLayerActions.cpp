// The bed close-up's taps and what they do to a slot: planting and watering, fertiliser, weeds, the shovel,
// the plant's bubble, the harvest, finishing a plant with gems and the chapter-5 stone pieces.
#include <algorithm>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/Price.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/seasons/EventTaskTracker.h"
#include "game/garden/GardenBedRules.h"
#include "game/GardenGadgets.h"
#include "game/garden/GardenHarvest.h"
#include "game/garden/GardenSeeds.h"
#include "game/garden/GardenShop.h"
#include "game/ToppingStock.h"
#include "game/net/Analytics.h"
#include "game/quests/QuestManager.h"
#include "garden/GardenBedLayer.h"
#include "garden/GardenPlantStatusPopup.h"
#include "ui/AdvLabel.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/FloatingTextLayer.h"
#include "ui/HUDLayer.h"
#include "game/money/Wallet.h"
#include "game/story/StonePieces.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace garden_bed_actions_detail {

// Z orders 27 and 45 are compared among bedNode_'s children, so a weed's reward picture is drawn
// over the empty-bed text. kConfirmZ counts among the running scene's children instead.
constexpr int kFloatingZ = 27;
constexpr int kEffectZ = 45;
// This id goes to EventTaskTracker, while the two below go to QuestManager; the two sets of
// numbers are separate.
constexpr int32_t kPlantingTask = 12;
constexpr int32_t kPlantQuest = 21;
constexpr int32_t kFertilizeQuest = 22;
constexpr int kConfirmZ = 100;

}  // namespace garden_bed_actions_detail

namespace gba = garden_bed_actions_detail;

// The beds lie one after another in one flat list: with six slots to a bed, slot 3 of bed 2 is
// entry 2 * 6 + 3 = 15. A list that is too short is grown to full size first. The slot must be in
// range, as nothing checks it here. The reference points into beds_, so it must not be used after
// beds_ is loaded again.
GardenPlant& GardenBedLayer::slotRecord(int slot) {
    const size_t at = static_cast<size_t>(bedIndex_ * GardenBeds::kSlotsPerBed + slot);
    if (beds_.slots.size() <= at) beds_.slots.resize(static_cast<size_t>(GardenBeds::kBeds * GardenBeds::kSlotsPerBed));
    return beds_.slots[at];
}

// Tests the point against a slotSize_ rectangle around each plant node, in bedNode_'s own space,
// so the bed's place and scale on screen don't matter. Gives -1 when no slot is hit or the bed
// isn't built yet.
int GardenBedLayer::slotAt(const engine::Vec2& worldPoint) const {
    if (!bedNode_) return -1;
    const engine::Vec2 local = bedNode_->convertToNodeSpace(worldPoint);
    for (int slot = 0; slot < GardenBeds::kSlotsPerBed; ++slot) {
        const engine::Vec2 centre = plantNodes_[slot]->getPosition();
        const engine::Rect area(centre.x - slotSize_.width / 2, centre.y - slotSize_.height / 2, slotSize_.width,
                                slotSize_.height);
        // The lowest slot number wins if the point lies on an edge that two slots share.
        if (area.containsPoint(local)) return slot;
    }
    return -1;
}

// The way back from slotAt: a slot's centre goes from bed space to world space. A bad slot number
// or an unbuilt bed gives the zero point, which callers can't tell from a real position there.
engine::Vec2 GardenBedLayer::slotOnScreen(int slot) const {
    if (slot < 0 || slot >= GardenBeds::kSlotsPerBed || !bedNode_) return engine::Vec2::ZERO;
    return bedNode_->convertToWorldSpace(plantNodes_[slot]->getPosition());
}

// Gathers the state of the touched slot and the chosen tool into a context, lets decideTouch pick
// one action, then carries it out. The result is false for a miss alone; every other outcome
// counts the touch as used.
bool GardenBedLayer::onSlotTouched(engine::Touch* touch) {
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    garden_bed::TouchContext context;
    context.tutorialStep = tutorial->step;
    // Loaded before any slot is looked at, so the decision and the action below both work on the
    // same fresh copy.
    beds_ = PlayerProfile::getInstance()->loadCounterGarden();
    const int slot = slotAt(touch->getLocation());
    context.slotHit = slot >= 0;
    if (slot >= 0) {
        context.slot = slotRecord(slot);
        // With false and no callback this call just feeds the decision; CollectStone repeats it
        // with true and a callback that fades the picture out.
        context.stonePiece =
            StonePieces::getInstance().takeStonePieceAt(*PlayerProfile::getInstance(), bedIndex_, slot, false, nullptr);
        context.slotBusy = slotBusy_[slot];
        // There is no flag of its own for a running boost: the slot's picture key holds
        // kBoostMarker meanwhile.
        context.boostRunning = pictureKeyOf(slot) == garden_bed::kBoostMarker;
    }
    context.selectedSeed = selectedSeed_;
    context.shovelMode = shovelMode_;
    context.fertilizerMode = fertilizerMode_;
    const garden_bed::TouchDecision decision = garden_bed::decideTouch(context);
    // The context has already been filled with the old selection, so dropping the seed here can't
    // change the decision, just what the action finds selected.
    if (decision.dropSeedFirst) deselectSeed();
    using A = garden_bed::TouchAction;
    switch (decision.action) {
    case A::Swallow:
    case A::Nothing: return true;
    case A::Miss:
        toggleShovel(true);
        deselectSeed();
        hideStatusPopup();
        return false;
    // The order matters: waterSlot acts on a plant in the kPlanted state, which plantSelectedSeed
    // has to put there first. If nothing was planted, watering does nothing and the tag stays off.
    case A::Plant:
        hideSeedHints();
        plantSelectedSeed(slot);
        waterSlot(slot);
        if (garden_bed::isPlanted(slotRecord(slot))) {
            showPlantTag(slot, true);
            updatePlantTag(slot);
        }
        if (garden_bed::advancesAfterPlanting(tutorial->step)) tutorial->nextStep();
        hideStatusPopup();
        return true;
    case A::CollectStone:
        StonePieces::getInstance().takeStonePieceAt(
            *PlayerProfile::getInstance(), bedIndex_, slot, true, [this](int32_t column) {
                // The column indexes plantNodes_ directly, so a value outside the bed is dropped
                // before the lookup. The picture is found by the name addStonePicture gave it.
                if (column < 0 || column >= GardenBeds::kSlotsPerBed) return;
                if (engine::Node* piece = plantNodes_[column]->getChildByName(kStonePieceName))
                    piece->runAction(
                        engine::Sequence::create(engine::FadeOut::create(0.4f), engine::RemoveSelf::create(), nullptr));
            });
        return true;
    case A::StoneHint:
        FloatingTextLayer::show(CSVManager::getInstance()->getMiscLine("stone_piece_garden"));
        return true;
    case A::EmptyText:
        showEmptyText(slot);
        hideStatusPopup();
        return true;
    case A::Harvest:
        harvestSlot(slot);
        // Runs after the harvest so that the slot just emptied can take a piece too.
        StonePieces::getInstance().forEachUnplacedStonePiece(*PlayerProfile::getInstance(),
                                                             [this](int32_t piece) { placeStonePiece(piece); });
        if (garden_bed::advancesAfterHarvest(tutorial->step)) tutorial->nextStep();
        return true;
    case A::Shovel:
        hideStatusPopup();
        shovelSlot(slot);
        return true;
    // One tap can do several things in turn: fertilise, then pull a weed, and if no weed was hit,
    // open or close the bubble. After a successful fertilising the growth timer is 0, so
    // showStatusPopup returns without showing anything.
    case A::Tend:
        if (decision.fertilizeFirst) {
            hideStatusPopup();
            fertilizeSlot(slot);
        }
        if (pullWeedAt(slot, touch)) return true;
        AudioManager::getInstance()->playEffect("Audio/Button Forward");
        // A second tap on the same plant closes its bubble; a tap on another plant moves the
        // bubble there.
        if (statusPopup_ && statusPopup_->isVisible() && statusPopupSlot_ == slot) hideStatusPopup();
        else showStatusPopup(slot);
        return true;
    }
    return true;
}

// Takes the seed from the loaded stock and lets plantSeed work out both the new plant and the
// seeds left. A seed type with no stock entry changes nothing. The plant still needs waterSlot
// afterwards to start growing.
void GardenBedLayer::plantSelectedSeed(int slot) {
    auto entry = std::find_if(beds_.seeds.begin(), beds_.seeds.end(),
                              [this](const std::pair<int32_t, int32_t>& seed) { return seed.first == selectedSeed_; });
    if (entry == beds_.seeds.end()) return;
    GameManager* manager = GameManager::getInstance();
    const GardenPlant row = CSVManager::getInstance()->getGardenPlant(selectedSeed_);
    // Refined needs both: the seed unlocked and the upgrade named in its row active.
    const bool refined =
        GardenSeeds(*CSVManager::getInstance(), *manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
            .isUnlocked(selectedSeed_, false) &&
        PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive(row.refineUpgrade);
    const garden_bed::Planting planting = garden_bed::plantSeed(
        row, entry->second, refined,
        GardenGadgets(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("mountain_rain"));
    // The entry is an iterator into beds_.seeds, so this changes the stock that saveCounterGarden
    // writes below. The button is looked up by selectedSeed_, which is why the count is shown
    // before the selection may be dropped.
    entry->second = planting.seedsLeft;
    showSeedCount(findSeedButton(selectedSeed_), planting.seedsLeft);
    if (planting.dropSelection) deselectSeed();
    // Even without a plant the seed count is stored, but the slot, the task and the quest stay
    // untouched.
    if (!planting.planted) {
        PlayerProfile::getInstance()->saveCounterGarden(beds_);
        return;
    }
    slotRecord(slot) = planting.plant;
    updatePlantSprite(planting.plant, slot);
    EventTaskTracker::addProgress(gba::kPlantingTask, 1);
    AudioManager::getInstance()->playEffect("Audio/garden_shoveling");
    PlayerProfile::getInstance()->saveCounterGarden(beds_);
    QuestManager::getInstance()->addProgress(gba::kPlantQuest, 1);
}

// Moves a plant from kPlanted to kGrowing and saves. Any other state returns at once, so a
// repeated call neither plays the animation again nor sets a growing or ripe plant back.
void GardenBedLayer::waterSlot(int slot) {
    GardenPlant& plant = slotRecord(slot);
    if (!garden_bed::isPlanted(plant) || plant.plantState != garden_bed::kPlanted) return;
    AudioManager::getInstance()->playEffect("Audio/garden_watering");
    playWateringAnimation(slot);
    plant.plantState = garden_bed::kGrowing;
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->saveCounterGarden(beds_);
    profile->save();
}

// Finishes the growth by setting the timer to 0 and uses up one fertiliser, so a count of 3
// becomes 2. plantState is not changed here.
void GardenBedLayer::fertilizeSlot(int slot) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    GardenPlant& plant = slotRecord(slot);
    const int32_t count = profile->getCounterGardenFertilizerCount();
    if (!garden_bed::canFertilize(count, plant)) return;
    playFertilizerAnimation(slot);
    // The boost gets the plant before its timer is cleared, as in speedUpSlot; keep this ahead of
    // the growthTimer line.
    playBoostAnimation(plant, plantSprites_[slot].get(), slot);
    AudioManager::getInstance()->playEffect("Audio/garden_fertilizing");
    profile->setCounterGardenFertilizerCount(count - 1);
    refreshFertilizerLabel();
    plant.growthTimer = 0;
    QuestManager::getInstance()->addProgress(gba::kFertilizeQuest, 1);
    // plant refers into beds_, so the single-slot write and the whole-garden write carry the same
    // record.
    profile->setGardenBed(bedIndex_, slot, plant);
    profile->saveCounterGarden(beds_);
    profile->save();
}

// Clears the slot's view, then overwrites its record with an emptied copy of plant row 0. The
// profile's garden is updated either way; saveFile decides whether profile->save() follows.
void GardenBedLayer::emptySlot(int slot, bool saveFile) {
    AudioManager::getInstance()->playEffect("Audio/garden_shoveling");
    clearSlotView(slot);
    slotRecord(slot) = garden_bed::emptiedSlot(CSVManager::getInstance()->getGardenPlant(0));
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->saveCounterGarden(beds_);
    if (saveFile) profile->save();
}

// Empties the slot at once when shovelAsksFirst says no question is needed, and otherwise leaves
// it alone until the player answers Yes. Lesson steps 32 and 70 move on in the direct case alone.
void GardenBedLayer::shovelSlot(int slot) {
    const GardenPlant plant = slotRecord(slot);
    if (!garden_bed::isPlanted(plant)) return;
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    if (!garden_bed::shovelAsksFirst(plant, tutorial->step)) {
        emptySlot(slot, false);
        if (tutorial->step == 32 || tutorial->step == 70) tutorial->nextStep();
        return;
    }
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    if (!popup) return;
    popup->setName("shovelConfirm");
    popup->addText(engine::TextHAlignment::CENTER, "");
    popup->addText(engine::TextHAlignment::CENTER,
                   formatLocalized(I18N::translate("Do you really want to remove %s1 plant?",
                                                   "Confirming shovel plants from a bed. %s1 is plant name."),
                                   GardenSeeds(*CSVManager::getInstance(), *GameManager::getInstance(),
                                               *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
                                       .name(plant.seedType)));
    popup->addText(engine::TextHAlignment::CENTER, "");
    // Copied by value for the Yes button, which runs long after this method has returned.
    const int seedType = plant.seedType;
    popup->addGreenAndRedButtons(
        I18N::translateNoComment("Yes"),
        [this, slot, seedType, popup] {
            // The slot may have changed under the question (a gadget, the clock): only the plant asked about goes.
            beds_ = PlayerProfile::getInstance()->loadCounterGarden();
            // If the question was about seed type 3 and the slot now holds type 5, the plant
            // stays. One that ripened meanwhile stays too, so a late Yes can't cost a harvest. The
            // popup closes in either case.
            if (slotRecord(slot).seedType == seedType && slotRecord(slot).plantState != garden_bed::kGrown) {
                emptySlot(slot, true);
                updateSoil(slot, true);
            }
            popup->close(nullptr, engine::ui::Widget::TouchEventType::ENDED);
        },
        I18N::translateNoComment("No"), [popup] { popup->close(nullptr, engine::ui::Widget::TouchEventType::ENDED); });
    popup->layout();
    // The popup goes into the running scene, not into this layer, so it lies over the whole
    // close-up.
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene())
        scene->addChild(popup, gba::kConfirmZ);
}

// Looks for a weed under the finger, takes it off the plant's count, rolls a reward and animates
// the weed away. True tells the Tend case to stop there, so pulling a weed doesn't also open the
// bubble.
bool GardenBedLayer::pullWeedAt(int slot, engine::Touch* touch) {
    GardenPlant& plant = slotRecord(slot);
    if (!garden_bed::isPlanted(plant)) return false;
    engine::Node* weeds = weedNodes_[slot].get();
    const engine::Vec2 local = weeds->convertToNodeSpace(touch->getLocation());
    engine::Node* hit = nullptr;
    for (engine::Node* weed : weeds->getChildren())
        if (weed->getTag() == kWeedTag && weed->getBoundingBox().containsPoint(local)) {
            hit = weed;
            break;
        }
    if (!hit) return false;
    // Stored before the reward is rolled: a seed reward loads beds_ again, which would lose an
    // unsaved pull and leaves the plant reference unusable from then on.
    plant.weedCount = garden_bed::weedsAfterPull(plant.weedCount);
    // The weed stays on screen for another 0.7 seconds while it animates. Without its tag the
    // search above skips it, so a quick second tap can't count it twice.
    hit->setTag(-1);
    PlayerProfile::getInstance()->setGardenBed(bedIndex_, slot, plant);

    const GardenWeedReward reward = GardenShop(*CSVManager::getInstance(), *GameManager::getInstance(),
                                               *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
                                        .rollWeedReward();
    // An empty kind means the weed gave nothing.
    if (!reward.kind.empty()) {
        if (reward.kind == "gem" && hud_) hud_->refreshGems();
        if (reward.kind == "fund" && hud_) hud_->refreshMoney();
        if (reward.kind == "seed") {
            // The seed counts live in beds_, so they must be loaded again before the buttons can
            // show the new number.
            beds_ = PlayerProfile::getInstance()->loadCounterGarden();
            refreshSeedCounts();
        }
        if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(reward.picture)) {
            picture->setName("weedReward");
            if (reward.kind == "seed") picture->setScale(0.4f);
            // The weed's position is relative to the weed node, but the picture is added to
            // bedNode_, hence the sum. A weed 20 high puts the picture 26 above it.
            picture->setPosition(hit->getPosition() + weeds->getPosition() +
                                 engine::Vec2(0, 1.3f * hit->getContentSize().height));
            picture->setOpacity(0);
            // The 0.4 second wait matches the weed's wobble (0.1 + 0.2 + 0.1), so the reward
            // begins to appear as the weed starts to rise.
            picture->runAction(engine::Sequence::create(engine::DelayTime::create(0.4f), engine::FadeIn::create(1.0f),
                                                        engine::FadeOut::create(1.0f), engine::RemoveSelf::create(),
                                                        nullptr));
            bedNode_->addChild(picture, gba::kEffectZ);
        }
    }
    const float rise = 1.3f * hit->getContentSize().height;
    // The turns add up to zero (-15 + 30 - 15), so the weed is upright again before it rises and
    // fades.
    hit->runAction(engine::Sequence::create(engine::RotateBy::create(0.1f, -15), engine::RotateBy::create(0.2f, 30),
                                            engine::RotateBy::create(0.1f, -15),
                                            engine::Spawn::create(engine::MoveBy::create(0.3f, engine::Vec2(0, rise)),
                                                                  engine::FadeOut::create(0.3f), nullptr),
                                            engine::RemoveSelf::create(), nullptr));
    AchievementSystem::getInstance()->addStat(1, true, "total_weeding");
    return true;
}

// Opens the bubble over a plant that is still growing. A ripe plant or a timer at 0 has nothing to
// wait for and shows none, though the slot is remembered even then.
void GardenBedLayer::showStatusPopup(int slot) {
    statusPopupSlot_ = slot;
    const GardenPlant& plant = slotRecord(slot);
    if (plant.plantState == garden_bed::kGrown || plant.growthTimer == 0 || !statusPopup_) return;
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    // Worked out before nextStep below and copied into the callback, so the later speed-up still
    // uses the lesson's variant after the step has moved on.
    const bool lesson = tutorial->step == 38 || tutorial->step == 73;
    statusPopup_->show(
        bedIndex_, slot, [this, slot, lesson] { speedUpSlot(slot, lesson); }, lesson);
    const engine::Vec2 at = plantNodes_[slot]->getPosition();
    // Shifts the bubble towards the middle of a row of three: slot % 3 of 0, 1 or 2 gives +0.3, 0
    // or -0.3 slot widths, which keeps the outer bubbles inward.
    statusPopup_->setPosition(at + engine::Vec2((1 - slot % 3) * 0.3f * slotSize_.width, 0.6f * slotSize_.height));
    if (lesson) tutorial->nextStep();
}

void GardenBedLayer::hideStatusPopup() {
    if (statusPopup_) statusPopup_->setVisible(false);
    // Forgetting the slot makes the next tap on the same plant open the bubble again.
    statusPopupSlot_ = -1;
}

void GardenBedLayer::showEmptyText(int slot) {
    AdvLabel* label = AdvLabel::create(getBitmapFontName(getGameLanguageCode(false), false),
                                       I18N::translate(kEmptyBedText), engine::TextHAlignment::CENTER);
    if (!label) return;
    label->setName("emptyBedText");
    label->setTag(kFloatingTextTag);
    label->setBMFontSize(0.1f * slotSize_.width);
    label->setPosition(plantNodes_[slot]->getPosition());
    label->runAction(engine::Sequence::create(engine::FadeOut::create(1.5f), engine::RemoveSelf::create(), nullptr));
    bedNode_->addChild(label, gba::kFloatingZ);
}

// Books the harvest first, then shows it, and empties the slot last, so the animation and the
// reward still run while the record holds the plant.
void GardenBedLayer::harvestSlot(int slot) {
    const GardenPlant plant = slotRecord(slot);
    const garden_harvest::Booked booked = garden_harvest::book(plant);
    // A full stock just adds the message; the harvest goes on and the plant is used up all the
    // same.
    if (booked.topping && booked.outcome.capped) FloatingTextLayer::show(I18N::translate(kStockFullText));
    // The meter is refreshed at each harvest while Green Thumb is owned, the fertiliser label just
    // when this harvest paid out.
    if (booked.greenThumbOwned) {
        if (booked.outcome.greenThumbPaid) refreshFertilizerLabel();
        refreshGreenThumbMeter(booked.outcome.greenThumb);
    }
    playHarvestAnimation(slot);
    showHarvestReward(slot, plant.name, booked.yield, booked.outcome.greenThumbPaid);
    slotRecord(slot) = garden_bed::emptiedSlot(CSVManager::getInstance()->getGardenPlant(0));
    showReadyIcon(slot, false);
    showWaterIcon(slot, false);
    showPlantTag(slot, false);
    weedNodes_[slot]->removeAllChildren();
    PlayerProfile::getInstance()->saveCounterGarden(beds_);
}

// Called from the bubble's button, perhaps long after the tap that opened it, so the plant is read
// from the profile and not from beds_. Nothing about the plant changes unless the gems were spent.
void GardenBedLayer::speedUpSlot(int slot, bool tutorialVariant) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    GardenPlant plant = profile->getGardenBed(bedIndex_, slot);
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    // A plant that ripened in this very frame, or a slot emptied meanwhile, has nothing left to finish.
    if (garden_bed::skipApplies(plant)) {
        const int32_t gems = garden_bed::skipGems(plant.growthTimer, tutorialVariant);
        Price price;
        price.push_back({1, gems});
        if (Wallet::spendGems(Wallet::Posting::Purchase, gems)) {
            playBoostAnimation(plant, plantSprites_[slot].get(), slot);
            hideStatusPopup();
            plant.growthTimer = 0;
            profile->setBool("counter_garden_use_speed_up", true, true);
            // The price can be 0, in which case no spending is logged.
            if (gems > 0) Analytics::getInstance()->logCurrencySpent(price);
            getEventDispatcher()->dispatchCustomEvent("GARDEN_HUD_UPDATE_METERS");
            // Everything else in the garden is taken fresh from the profile, then the finished
            // plant is put back in. It is a copy, so the reload can't undo its cleared timer.
            beds_ = profile->loadCounterGarden();
            slotRecord(slot) = plant;
            profile->setGardenBed(bedIndex_, slot, plant);
            profile->save();
        } else {
            FloatingTextLayer::show(I18N::translate(kNoGemsText));
        }
    } else {
        hideStatusPopup();
    }
    // The lesson moves on whether or not the gems were spent, so a plant that ripened by itself
    // can't leave it stuck.
    if (tutorial->step == 40 || tutorial->step == 75) tutorial->nextStep();
}

// Puts the piece into a random unplanted slot of the shown bed. With slots 0, 2 and 3 planted,
// free holds 1, 4 and 5, and a draw of 2 picks slot 5.
void GardenBedLayer::placeStonePiece(int32_t piece) {
    std::vector<int> free;
    for (int slot = 0; slot < GardenBeds::kSlotsPerBed; ++slot)
        if (!garden_bed::isPlanted(slotRecord(slot))) free.push_back(slot);
    // With no free slot the piece stays unplaced and gets another try after the next harvest. This
    // also keeps the draw below from running on an empty list.
    if (free.empty()) return;
    const int slot = free[static_cast<size_t>(randomInt(static_cast<uint32_t>(free.size())))];
    StonePieces::getInstance().placeStonePiece(*PlayerProfile::getInstance(), bedIndex_, slot, piece);
    addStonePicture(slot, true);
}

void GardenBedLayer::addStonePicture(int slot, bool fadeIn) {
    if (slot < 0 || slot >= GardenBeds::kSlotsPerBed) return;
    engine::Sprite* piece = engine::Sprite::createWithSpriteFrameName("Gardenbed/stonepiece");
    if (!piece) return;
    // CollectStone finds the picture by this name to remove it.
    piece->setName(kStonePieceName);
    // A new piece stays invisible for 1.5 seconds and then fades in over 0.5; without fadeIn it is
    // there at once.
    if (fadeIn) {
        piece->setOpacity(0);
        piece->runAction(
            engine::Sequence::create(engine::DelayTime::create(1.5f), engine::FadeIn::create(0.5f), nullptr));
    }
    plantNodes_[slot]->addChild(piece, 3);
}
