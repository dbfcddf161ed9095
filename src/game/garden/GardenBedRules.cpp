/*
 * Decides what taps, seeds, harvests and timers in a garden bed lead to, and which pictures, soil
 * and hints go with them, without drawing or saving anything itself. State comes in as plain
 * values or a GardenPlant, and the answer goes back for the caller to carry out. A tap goes
 * through decideTouch; plantSeed sets the timer and the full growth time that growthProgress later
 * compares, and the frame and key functions turn that progress into picture names and numbers.
 */
#include "game/garden/GardenBedRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace garden_bed {

namespace {

bool stepIn(int step, std::initializer_list<int> steps) {
    return std::find(steps.begin(), steps.end(), step) != steps.end();
}

std::string stageFrame(const std::string& name, int stage, int sub) {
    char suffix[32];
    // The zeros are literal, so stage and sub are meant to be single digits: name "x" with 2 and 1
    // gives "x/x_02_01", while sub 0 gives "x/x_02".
    if (sub > 0) std::snprintf(suffix, sizeof suffix, "_0%d_0%d", stage, sub);
    else std::snprintf(suffix, sizeof suffix, "_0%d", stage);
    return name + "/" + name + suffix;
}

}  // namespace

// Everything but the seed type keeps the first row's values, so kNoSeed is what marks the slot as
// empty.
GardenPlant emptiedSlot(const GardenPlant& firstRow) {
    GardenPlant slot = firstRow;
    slot.seedType = kNoSeed;
    return slot;
}

// The order of the tests is the rule, since the first one that fits returns. The two "First" flags
// ask for an extra step ahead of the chosen action.
TouchDecision decideTouch(const TouchContext& c) {
    TouchDecision d;
    // The popup lessons wait for the popup's own buttons; the bed must not close it under the hand.
    if (stepIn(c.tutorialStep, {39, 40, 74, 75, 77})) {
        d.action = TouchAction::Swallow;
        return d;
    }
    if (!c.slotHit) {
        d.action = TouchAction::Miss;
        return d;
    }
    const bool planted = isPlanted(c.slot);
    if (c.selectedSeed != -1) {
        if (!planted) {
            d.action = (c.stonePiece || c.slotBusy) ? TouchAction::Nothing : TouchAction::Plant;
            return d;
        }
        // A seed held over an occupied slot does not settle the tap: the tests below still choose
        // the action, so a grown plant gets the seed dropped and is then harvested.
        d.dropSeedFirst = true;
    }
    // This comes before the planted test so that a stone on an empty slot gets its hint or is
    // collected, not the text for an empty slot.
    if (c.stonePiece) {
        d.action = c.shovelMode ? TouchAction::CollectStone : TouchAction::StoneHint;
        return d;
    }
    if (!planted) {
        d.action = TouchAction::EmptyText;
        return d;
    }
    // Tested ahead of the shovel, so a grown plant is harvested even in shovel mode. While a boost
    // runs the tap does nothing.
    if (c.slot.plantState == kGrown) {
        d.action = c.boostRunning ? TouchAction::Nothing : TouchAction::Harvest;
        return d;
    }
    if (c.shovelMode) {
        d.action = TouchAction::Shovel;
        return d;
    }
    d.fertilizeFirst = c.fertilizerMode;
    d.action = TouchAction::Tend;
    return d;
}

// This list, the harvest list below and the steps that decideTouch swallows have no number in
// common; a new step should go into just one of them. Runs such as 60 to 62 let several plantings
// move on one step each.
bool advancesAfterPlanting(int step) { return stepIn(step, {37, 48, 60, 61, 62, 72}); }
bool advancesAfterHarvest(int step) { return stepIn(step, {30, 41, 49, 50, 56, 57, 58, 76, 26}); }

// The row serves as the template for the new plant and is not changed. The caller has to store
// both the returned plant and the seeds left.
Planting plantSeed(const GardenPlant& row, int32_t storedCount, bool refined, bool rainActive) {
    Planting result;
    if (storedCount <= 0) {
        // An empty bag plants nothing; the choice goes so the next tap reads as a tap on the bed.
        result.seedsLeft = std::max<int32_t>(0, storedCount);
        result.dropSelection = true;
        return result;
    }
    GardenPlant plant = row;
    int32_t growth = row.growthTime;
    if (refined) {
        plant.refined = true;
        growth = row.refinedGrowthTime;
        // The refined growth time is held in growth and the refined weed interval goes straight
        // into the plant's timer, so both must be set from the row before the plant is returned.
        plant.weedTimer = row.refinedWeedInterval;
    }
    plant.growthTimer = growth;
    plant.maxGrowth = growth;
    // Just the timer is shortened and maxGrowth stays whole, so growthProgress shows the rain's
    // head start as growth already made. The floor of 0 covers crops that grow faster than the
    // head start.
    if (rainActive) plant.growthTimer = std::max<int32_t>(0, plant.growthTimer - kRainHeadStart);
    plant.plantState = kPlanted;
    plant.growthStage = 1;
    result.planted = true;
    result.plant = plant;
    result.seedsLeft = storedCount - 1;
    // Planting the last seed drops the selection too, so the next tap does not try to plant from
    // an empty bag.
    result.dropSelection = result.seedsLeft <= 0;
    return result;
}

bool canFertilize(int32_t fertilizerCount, const GardenPlant& slot) {
    // Growth must be under way: a slot in kPlanted, or one whose timer has run down to 0, is
    // refused even with fertilizer in stock.
    return fertilizerCount > 0 && isPlanted(slot) && slot.plantState == kGrowing && slot.growthTimer != 0;
}

bool shovelAsksFirst(const GardenPlant& slot, int tutorialStep) {
    // The question is skipped for a plant in kHealthy and at tutorial steps 32 and 70; in other
    // cases it is asked.
    return !(slot.plantState == kHealthy || tutorialStep == 32 || tutorialStep == 70);
}

int32_t weedsAfterPull(int32_t weedCount) { return std::max<int32_t>(0, weedCount - 1); }

int32_t stockCap(int32_t toppingId) { return (toppingId == 0 || toppingId == 1) ? kSauceStockCap : kCropStockCap; }

int32_t harvestYield(const GardenPlant& slot) { return slot.refined ? slot.refinedHarvestYield : slot.harvestYield; }

std::optional<int32_t> cropTopping(const std::string& cropCode, const std::map<std::string, int32_t>& codes) {
    // An unknown code gives no value instead of 0, because 0 is a topping id in its own right, as
    // stockCap shows.
    const auto found = codes.find(cropCode);
    if (found == codes.end()) return std::nullopt;
    return found->second;
}

HarvestOutcome harvest(const HarvestInput& in) {
    HarvestOutcome out;
    const int32_t cap = stockCap(in.toppingId);
    // Negative inputs count as 0, and the sum is made in 64 bits so it cannot overflow before it
    // meets the cap. With 5 places left, a yield of 5 fills the stock without setting capped,
    // while 8 sets it and loses 3.
    const int64_t stock = int64_t(std::max<int32_t>(0, in.stock)) + std::max<int32_t>(0, in.yield);
    out.capped = stock > cap;
    out.stock = out.capped ? cap : static_cast<int32_t>(stock);
    out.greenThumb = in.greenThumb;
    out.fertilizer = in.fertilizer;
    if (in.greenThumbOwned) {
        out.greenThumb = std::max<int32_t>(0, in.greenThumb) + 1;
        if (out.greenThumb >= kGreenThumbHarvests) {
            // Subtracting instead of resetting keeps any surplus count for the next reward. One
            // harvest pays at most one fertilizer, however high the counter stood.
            out.greenThumb -= kGreenThumbHarvests;
            out.fertilizer += 1;
            out.greenThumbPaid = true;
        }
    }
    return out;
}

// The ids are toppings, not seed types: 18 and 19 are the ones garden_beats hands over after the
// garlic and tomato lessons, and 20 is its kJalapenoTopping.
std::optional<HarvestMark> harvestMark(int32_t toppingId) {
    switch (toppingId) {
    case 18: return HarvestMark{"HAS_HARVESTED_GARLIC", false};
    case 19: return HarvestMark{"HAS_HARVESTED_SLICED_TOMATO", false};
    case 20: return HarvestMark{"HAS_HARVESTED_JALAPENO", false};
    case 25: return HarvestMark{"HAS_HARVESTED_AVOCADO", false};
    case 27: return HarvestMark{"CH5_FIGS_HARVEST", true};
    case 28: return HarvestMark{"CH5_ZUCCHINI_HARVEST", true};
    case 29: return HarvestMark{"CH5_ARTICHOKE_HARVEST", true};
    default: return std::nullopt;
    }
}

int32_t skipGems(int32_t growthTimer, bool free) {
    if (free) return 0;
    // The division rounds down and one is added, so a paid skip costs at least one gem: a timer of
    // 3599 costs 1, 3600 costs 2 and 7300 costs 3.
    return std::max<int32_t>(0, growthTimer) / 3600 + 1;
}

bool skipApplies(const GardenPlant& slot) {
    return isPlanted(slot) && slot.plantState != kGrown && slot.growthTimer > 0;
}

int growthProgress(const GardenPlant& slot) {
    // A plant without a growth time counts as complete, which also keeps the division below away
    // from zero.
    if (slot.maxGrowth <= 0) return kSteps;
    const double done = double(slot.maxGrowth) - double(std::max<int32_t>(0, slot.growthTimer));
    // Rounding down means a step shows once it is fully earned: with maxGrowth 1200 and 900 left,
    // a quarter of kSteps is done. The clamp catches a timer larger than maxGrowth, which would
    // come out negative.
    const int k = static_cast<int>(std::floor(done / slot.maxGrowth * kSteps));
    return std::clamp(k, 0, kSteps);
}

std::string growthFrame(const GardenPlant& slot, int progress) {
    // Each stage spans three progress steps: 7 gives stage 3 with sub 1, "_03_01", and 6 gives
    // plain "_03". A withered plant drops the sub part, so 7 becomes "_03_withered".
    const int stage = progress / 3 + 1;
    if (slot.plantState == kWithered) return stageFrame(slot.name, stage, 0) + "_withered";
    return stageFrame(slot.name, stage, progress % 3);
}

std::string fallbackFrame(const std::string& name) { return name + "/" + name + "_00_01"; }

// The three numbers are joined as decimal text and read back: alive, stage 3 and progress 7 make
// 137. For a withered plant the leading 0 disappears, so the same values make 37.
int pictureKey(bool alive, int32_t growthStage, int progress) {
    char digits[48];
    std::snprintf(digits, sizeof digits, "%d%d%d", alive ? 1 : 0, growthStage, progress);
    return std::atoi(digits);
}

int expectedKey(const GardenPlant& slot) {
    const bool alive = slot.plantState != kWithered;
    return pictureKey(alive, slot.growthStage, alive ? growthProgress(slot) : 0);
}

int drawnKey(const GardenPlant& slot) {
    // A withered plant keeps the progress it had; the refresh expects 0, so one that withered part-grown is
    // drawn again each second (its drawing replaces the breathing rather than adding another).
    return pictureKey(slot.plantState != kWithered, slot.growthStage, growthProgress(slot));
}

SoilLook soilFor(const GardenPlant& slot) {
    // A freshly planted seed shares the normal soil with an empty slot. States not named here or
    // in the next test, kGrown among them, get the healthy soil.
    if (!isPlanted(slot) || slot.plantState == kPlanted) return {"Gardenbed/soil_normal", kNormalSoilTag};
    if (slot.plantState == kUnhealthy || slot.plantState == kWithered)
        return {"Gardenbed/soil_unhealthy", kUnhealthySoilTag};
    return {"Gardenbed/soil_healthy", kHealthySoilTag};
}

float plantAnchorY(int32_t seedType) { return (seedType == 2 || seedType == 8) ? 0.1979f : 0.247f; }

bool weedsNeedRedraw(int shownWeeds, const GardenPlant& slot) {
    if (!isPlanted(slot) || slot.plantState == kGrown) return false;
    // The stored count is floored at 0 like the number it is compared with; otherwise a negative
    // count would ask for a redraw without end.
    return shownWeeds != std::max<int32_t>(0, slot.weedCount);
}

// Picks up to four pictures for a sped-up growth: the next one, one from the middle of the rest,
// then the full plant twice. From progress 4, steps 5 to 11 remain, so it returns "_02_02",
// "_03_02", "_05" and "_05". From progress 10 there is just one step left and the list has three
// entries; from 11 on it has the two full ones.
std::vector<std::string> boostFrames(const std::string& name, int progress) {
    // The pictures after the current one, up to stage 4's last (progress 11).
    constexpr int kLastBeforeFull = 11;
    std::vector<std::string> following;
    for (int k = std::max(0, progress) + 1; k <= kLastBeforeFull; ++k)
        following.push_back(stageFrame(name, k / 3 + 1, k % 3));
    std::vector<std::string> chosen;
    const size_t n = following.size();
    if (n >= 1) chosen.push_back(following.front());
    if (n >= 2) {
        const size_t at = static_cast<size_t>(std::floor(std::max(1.0, n * 0.5)));
        chosen.push_back(following[std::min(at, n - 1)]);
    }
    const std::string full = stageFrame(name, 5, 0);
    chosen.push_back(full);
    chosen.push_back(full);
    return chosen;
}

const std::vector<LessonHint>& lessonHints() {
    using T = HintTarget;
    // Rows for a seed button carry a seed number and the others -1. The last number is set on the
    // two popup timer rows, 39 and 74, and both are steps at which decideTouch swallows taps.
    static const std::vector<LessonHint> kHints = {
        {"showGarlicChapterHint2", T::Slot, -1, "garden_tutorial_chapter4_garlic_02", "", 0},
        {"showRemovePlantHint", T::Shovel, -1, "Let's dig up and discard one garlic plant to make some room.",
         "Garden Tutorial to remove a plant.", 0},
        {"showBedSlotHint", T::Slot, -1, "", "", 0},
        {"showGarlicSeedHint", T::SeedButton, 8, "Now we need to get some garlic seeds.",
         "Garden Tutorial to get garlic seed.", 0},
        {"showPlantGarlicHint", T::SeedButton, 8, "Great, now we can plant fresh garlic!",
         "Garden Tutorial to plant garlic.", 0},
        {"showGarlicInfoHint", T::Slot, -1, "You can tap on the garlic to see how it's doing.",
         "Garden Tutorial to tap garden bed for more info.", 0},
        {"showPlantTimerHint", T::PopupTimer, -1,
         "Here shows how long it will take for garlic to be ready for harvest. Be patient!",
         "Garden Tutorial explaining the plant timer.", 39},
        {"showSpeedUpHint", T::PopupSkip, -1,
         "Oh, and Zuzuz Gems can be used to skip the waiting time. Here, the first skip is on me!",
         "Garden Tutorial to speed up plant growth.", 0},
        {"showHarvestGarlicHint", T::SlotWithPlant, -1, "Good job! You can now harvest what you grew!",
         "Garden Tutorial to harvest garlic.", 0},
        {"showHarvestPlantHint", T::SlotWithPlant, -1,
         "Looks like this one is ready, too. Let's harvest it before we go back inside!",
         "Garden Tutorial to harvest a plant.", 0},
        {"showBedBackHint", T::Back, -1, "", "", 0},
        {"showTomatoSeedHint", T::SeedButton, 1, "Let\u2019s grab some tomato seeds.",
         "Garden Tutorial to plant tomato.", 0},
        {"showPlantTomatoHint", T::Slot, -1, "And plant it here in this open spot.",
         "Garden Tutorial to plant a tomato.", 0},
        {"showHarvestTomatoHint", T::Slot, -1,
         "Awesome! Look, these ones are ready to harvest. Pick them before we go back inside!",
         "Garden Tutorial to harvest tomatoes.", 0},
        {"showClearForJalapenoHint", T::Slot, -1, "Harvest these plants to create space for our jalapenos.",
         "Garden Tutorial to harvest plants for making room for jalapeno.", 0},
        {"showJalapenoSeedHint", T::SeedButton, 9, "Gather those jalapeno seeds I prepared for you.",
         "Garden Tutorial to plant jalapeno.", 0},
        {"showPlantJalapenoHint", T::Slot, -1,
         "Let\u2019s plant them all so that they\u2019ll all be done at the same time!",
         "Garden Tutorial to plant jalapenos.", 0},
        {"showSummerGardenHint2", T::Shovel, -1, "summer22_garden_tutorial2", "", 0},
        {"showSummerGardenHint3", T::SeedButton, 10, "summer22_garden_tutorial3", "", 0},
        {"showSummerGardenHint4", T::Slot, -1, "summer22_garden_tutorial4", "", 0},
        {"showSummerGardenHint5", T::PopupTimer, -1, "summer22_garden_tutorial5", "", 74},
        {"showSummerGardenHint6", T::PopupSkip, -1, "summer22_garden_tutorial6", "", 0},
        {"showSummerGardenHint7", T::SlotWithPlant, -1, "summer22_garden_tutorial7", "", 0},
        {"showSummerGardenHint8", T::WholeScreen, -1, "summer22_garden_tutorial8", "", 0},
    };
    return kHints;
}

// The first row with the name wins, and an unknown name gives null, which callers must test. The
// pointer leads into the static table, so it stays valid and must not be freed.
const LessonHint* lessonHint(const std::string& slotName) {
    for (const LessonHint& hint : lessonHints())
        if (slotName == hint.slotName) return &hint;
    return nullptr;
}

engine::Color3B daylightGlow(float timeOfDay) {
    // The sun sets a little after the first third of the garden's day: a warm glow that fades to night blue.
    const float fromPeak = (1.0f - timeOfDay) * 9.0f - 6.25f;
    // The parabola peaks at 0.8 near timeOfDay 0.31 and reaches 0 about 0.1 to either side; the
    // floor keeps the rest of the day at the dark colour.
    const float glow = std::max(0.0f, 0.8f - fromPeak * fromPeak);
    const auto channel = [glow](float dark, float light) {
        // At the peak the channels come to 177, 56 and 47, and without glow to 0, 0 and 20. As
        // glow stays between 0 and 0.8, the values fit a byte.
        return static_cast<uint8_t>(static_cast<int>(dark + (light - dark) * glow));
    };
    return engine::Color3B(channel(0, 222), channel(0, 71), channel(20, 54));
}

}  // namespace garden_bed
