#include "game/garden/GardenBedRules.h"
#include "garden/GardenPictureRules.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdio>

#include "engine/base/NumberParsing.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"

namespace garden_picture {

namespace {

// Where the slots sit across a bed: the front row a little nearer the bed's front edge than the back row.
constexpr float kBackRowDepth = 0.2f;
constexpr float kFrontRowDepth = 0.6f;
constexpr float kColumnStep = 0.26f;
constexpr float kFirstColumn = 0.24f;
// Neighbouring plants lean apart a little so their leaves do not line up.
constexpr float kSlotJitter = 0.005f;
// The pan leaves tall screens alone: there the whole garden nearly fits already.
constexpr float kTallScreenRatio = 0.75f;
// Key fields: each wide enough for the value it holds, so no two states can meet.
constexpr int kStepField = 16;    // steps 0-12
constexpr int kStageField = 100;  // growth stages left, clamped to 0-99
constexpr int kAliveField = 2;    // withered or not

// Odd slots lean left, even ones right.
float jitter(int slot) { return slot % 2 ? -kSlotJitter : kSlotJitter; }

}  // namespace

GardenPlant emptySlot() {
    GardenPlant slot;
    slot.seedType = -1;
    return slot;
}

const std::array<BedOutline, 4>& bedOutlines() {
    using engine::Vec2;
    static const std::array<BedOutline, 4> outlines = {{
        {Vec2(0.471f, 0.562f), Vec2(0.281f, 0.562f), Vec2(0.476f, 0.618f), Vec2(0.323f, 0.618f)},
        {Vec2(0.717f, 0.562f), Vec2(0.526f, 0.562f), Vec2(0.674f, 0.618f), Vec2(0.522f, 0.618f)},
        {Vec2(0.453f, 0.409f), Vec2(0.156f, 0.409f), Vec2(0.465f, 0.529f), Vec2(0.25f, 0.529f)},
        {Vec2(0.838f, 0.409f), Vec2(0.544f, 0.409f), Vec2(0.748f, 0.529f), Vec2(0.525f, 0.529f)},
    }};
    return outlines;
}

int progressStep(const GardenPlant& plant) {
    if (plant.plantState == kWithered) return 0;
    // A plant with no growth span has nothing left to grow: it shows its crop.
    if (plant.maxGrowth <= 0) return kProgressSteps;
    const double done = double(plant.maxGrowth) - double(plant.growthTimer);
    const double step = std::floor(kProgressSteps * done / plant.maxGrowth);
    return static_cast<int>(std::clamp(step, 0.0, double(kProgressSteps)));
}

std::string plantFrameName(const GardenPlant& plant) {
    const int step = progressStep(plant);
    const int picture = step / 3 + 1;
    std::string suffix;
    if (plant.plantState == kWithered) suffix = "_withered";
    else if (step % 3 != 0) suffix = "_0" + std::to_string(step % 3);
    char number[16];
    std::snprintf(number, sizeof number, "_0%d", picture);
    return plant.name + "/" + plant.name + number + suffix;
}

int plantPictureKey(const GardenPlant& plant) {
    const int crop = std::clamp(plant.seedType, -1, 1000) + 1;
    const int alive = plant.plantState == kWithered ? 0 : 1;
    const int stage = std::clamp(plant.growthStage, 0, kStageField - 1);
    const int step = progressStep(plant);
    // Starts at 1: 0 is the hidden slot's tag.
    return 1 + step + kStepField * (stage + kStageField * (alive + kAliveField * crop));
}

engine::Vec2 slotPosition(int bed, int slot) {
    const BedOutline& p = bedOutlines()[std::clamp(bed, 0, 3)];
    const int row = slot / 3;
    const int column = slot % 3;
    const float q = row == 1 ? kFrontRowDepth : kBackRowDepth;
    const float left = q * p[1].x + (1 - q) * p[3].x;
    const float y = q * p[1].y + (1 - q) * p[3].y;
    const float width = (1 - q) * p[2].x + q * p[0].x - left;
    const float x = left + width * (kColumnStep * column + kFirstColumn + jitter(slot));
    return engine::Vec2(x, y);
}

SlotLook slotLook(int bed, int slot, int32_t seedType) {
    const bool back = isBackBed(bed);
    const bool firstRow = slot / 3 == 0;
    SlotLook look;
    look.scale = (back ? 0.1f : 0.25f) + 0.05f + (firstRow ? 0.1f : 0.15f);
    look.zOrder = 72 - (firstRow ? 1 : 0) - (back ? 1 : 0);
    // Garlic-like bulbs (seeds 2 and 8) stand lower in the soil.
    look.anchor = engine::Vec2(0.528f, seedType == 8 || seedType == 2 ? 0.1979f : 0.247f);
    return look;
}

engine::Rect tapRectangle(const BedOutline& p) {
    const engine::Vec2 centre((p[0].x + p[1].x + p[2].x + p[3].x) / 4, (p[0].y + p[1].y + p[2].y + p[3].y) / 4);
    const float bottom = p[0].distance(p[1]);
    const float top = p[2].distance(p[3]);
    const float width = (bottom + top) / 2;
    const float height = std::fabs(p[3].y - p[1].y);
    return engine::Rect(centre.x - width / 2, centre.y - height / 2, width, height);
}

engine::Vec2 warningIconSpot(const BedOutline& p) {
    const engine::Vec2 bottom((p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2);
    const engine::Vec2 top((p[2].x + p[3].x) / 2, (p[2].y + p[3].y) / 2);
    return engine::Vec2(bottom.x + (top.x - bottom.x) * 0.65f, bottom.y + (top.y - bottom.y) * 0.65f);
}

Tint daylightTint(float timeOfDay) {
    Tint tint;
    tint.colour = garden_bed::daylightGlow(timeOfDay);
    tint.opacity = static_cast<uint8_t>(std::clamp(static_cast<int>((1 - 2 * timeOfDay) * 100), 0, 255));
    return tint;
}

PanPlan firstVisitPan(float viewWidth, float viewHeight, float innerHeight, bool withFollowUp) {
    PanPlan plan;
    // A picture no taller than the view has nowhere to pan to (and its timings would run backwards).
    if (!(innerHeight > viewHeight) || viewHeight <= 0) return plan;
    plan.pans = true;
    const float ratio = viewHeight / innerHeight;
    plan.duration = 2 * (1 - ratio);
    plan.pause = withFollowUp ? std::floor(plan.duration * 0.5f) : 0;
    if (viewWidth > 0 && viewHeight / viewWidth > kTallScreenRatio) plan.duration = plan.pause = 0;
    const float range = innerHeight - viewHeight;
    plan.firstStop = -range * 0.8f;
    plan.secondStop = -range * 0.5f;
    return plan;
}

float scrollOffset(float viewHeight, float innerHeight, float percent) {
    if (!(innerHeight > viewHeight)) return 0;
    return (innerHeight - viewHeight) * std::clamp(percent, 0.0f, 100.0f) / 100;
}

std::vector<DecorItemInfo> itemsToPlace(const std::vector<DecorItemInfo>& available, const DecorItemInfo* preview) {
    std::vector<DecorItemInfo> placed;
    for (const DecorItemInfo& item : available) {
        if (preview && (item.id == preview->id || DecorManager::doSlotsConflict(item.slot, preview->slot))) continue;
        if (item.inUse) placed.push_back(item);
    }
    if (preview) placed.push_back(*preview);
    return placed;
}

bool placesSleigh(const std::vector<DecorItemInfo>& placed) {
    constexpr int32_t kSleigh = 96;
    return std::any_of(placed.begin(), placed.end(), [](const DecorItemInfo& item) { return item.id == kSleigh; });
}

std::string itemPicture(const DecorItemInfo& item, bool sleighPlaced) {
    constexpr int32_t kGiftBags = 97;
    if (item.id == kGiftBags && sleighPlaced) return "sprites/" + item.spriteName + "_giftbags";
    return "sprites/" + item.spriteName;
}

std::vector<std::string> animationFrames(const std::string& pictureName, int32_t animationType,
                                         const std::function<bool(const std::string&)>& exists) {
    std::vector<std::string> frames;
    // Two digits number the frames; a hundredth frame would be a broken row, not a picture.
    for (int number = 1; number < 100; ++number) {
        char name[12];  // room for any int, so the compiler sees no truncation
        std::snprintf(name, sizeof name, "%02d", number);
        std::string frame = "sprites/" + pictureName + name;
        if (!exists(frame)) break;
        frames.push_back(std::move(frame));
    }
    if (animationType >= 3 && animationType <= 5) {
        const std::vector<std::string> forth = frames;
        frames.insert(frames.end(), forth.rbegin(), forth.rend());
    }
    return frames;
}

std::array<BrickCopy, 6> brickCopies() {
    constexpr engine::Vec2 kSpots[3] = {{0.0118f, 0.38533f}, {0.1154f, 0.48f}, {0.2162f, 0.56587f}};
    constexpr float kScales[3] = {1.0f, 0.85f, 0.7f};
    std::array<BrickCopy, 6> copies;
    for (int k = 0; k < 3; ++k) {
        // The even copy stands on the right, mirrored; the odd one on the left.
        copies[2 * k] = {engine::Vec2(1 - kSpots[k].x, kSpots[k].y), kScales[k], true};
        copies[2 * k + 1] = {kSpots[k], kScales[k], false};
    }
    return copies;
}

namespace {

bool readNumber(const std::string& text, int32_t low, int32_t high, int32_t& out) {
    int32_t value = 0;
    if (!engine::parseIntegerStrict(text, value) || value < low || value > high) return false;
    out = value;
    return true;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

}  // namespace

GardenLayout parseLayout(const std::string& layout, const std::function<bool(int32_t)>& isGardenItem) {
    GardenLayout garden;
    const std::string text = layout.substr(0, std::min(layout.size(), kMaxLayoutLength));
    for (const std::string& piece : split(text, ';')) {
        if (piece.empty()) continue;
        if (piece[0] == 'g') {
            int32_t id = 0;
            if (readNumber(piece.substr(1), 0, INT32_MAX, id) && isGardenItem && isGardenItem(id))
                garden.decorations.push_back(id);
            continue;
        }
        const std::vector<std::string> parts = split(piece, ':');
        if (parts.size() != 6 || parts[0] != "bed") continue;
        LayoutPlant plant;
        int32_t bed = 0, slot = 0;
        if (!readNumber(parts[1], 0, 3, bed) || !readNumber(parts[2], 0, 5, slot) ||
            !readNumber(parts[3], -1, 13, plant.seedType) || !readNumber(parts[4], 0, 5, plant.plantState) ||
            !readNumber(parts[5], INT32_MIN, INT32_MAX, plant.growthStage))
            continue;
        // Only the picture reads the stage, and it has a handful of them.
        plant.growthStage = std::clamp(plant.growthStage, 0, 99);
        plant.bed = bed;
        plant.slot = slot;
        garden.plants.push_back(plant);
    }
    return garden;
}

}  // namespace garden_picture
