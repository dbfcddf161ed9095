#pragma once
// The garden picture's arithmetic, kept apart from its nodes so it can be checked without a scene: which
// growth picture a plant shows and the key that says when it must be redrawn, where each of a bed's six
// slots stands, the tap area and warning-icon spot of a bed, the time-of-day tint, the first-visit camera
// pan, the decorations a preview puts in place, and the reading of another player's garden layout string.
// GardenDecorController and CounterGardenLayer call these; tests/garden checks them.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/DecorItemInfo.h"
#include "core/GardenPlant.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace garden_picture {

// The plant states the picture tells apart (the garden rules' numbering).
constexpr int32_t kWithered = 3;
// How many growth steps a plant's pictures cover, from a fresh sprout (0) to the full crop (12).
constexpr int kProgressSteps = 12;

// A slot with no plant.
GardenPlant emptySlot();

// One bed's outline in units of the flowerbed picture (x right, y up): P0 bottom right, P1 bottom left,
// P2 top right, P3 top left.
using BedOutline = std::array<engine::Vec2, 4>;
// Beds 0 and 1 are the back row, 2 and 3 the front row.
const std::array<BedOutline, 4>& bedOutlines();
inline bool isBackBed(int bed) { return bed < 2; }

// The growth step 0-12 a plant's picture shows; a withered plant, or one with no growth span, shows step 0
// and 12 respectively.
int progressStep(const GardenPlant& plant);
// The sprite frame of a planted slot, "<name>/<name>_0<picture>[_0<sub>|_withered]".
std::string plantFrameName(const GardenPlant& plant);
// A key that differs whenever the slot's picture must change: crop, withered or not, growth stage and step
// each get a field of their own, so no two states share a key (a replanted slot never keeps the old crop).
// Never 0, which marks a hidden slot.
int plantPictureKey(const GardenPlant& plant);

// Where a plant of `slot` (0-5) stands in `bed`, in units of the flowerbed picture.
engine::Vec2 slotPosition(int bed, int slot);
// How a plant of the slot is drawn: its scale, drawing order and anchor.
struct SlotLook {
    float scale = 1;
    int zOrder = 0;
    engine::Vec2 anchor;
};
SlotLook slotLook(int bed, int slot, int32_t seedType);

// A bed's tap area from its outline already converted into the scene: centred on the mean of the four
// points, as wide as the mean of the top and bottom edges, as high as the rise between the left-hand points.
engine::Rect tapRectangle(const BedOutline& sceneOutline);
// The warning icon's spot: 65 % of the way from the middle of the bottom edge to the middle of the top edge.
engine::Vec2 warningIconSpot(const BedOutline& outline);

// The night tint over the garden at time of day t (0 dawn ... 1 night menu): colour and opacity 0-255.
struct Tint {
    engine::Color3B colour;
    uint8_t opacity = 0;
};
Tint daylightTint(float timeOfDay);

// The first-visit camera pan over an inner container of `innerHeight` in a view of `viewWidth` x
// `viewHeight`: none when the picture does not overflow the view; instant on tall screens.
struct PanPlan {
    bool pans = false;     // there is something to scroll over
    float duration = 0;    // T
    float pause = 0;       // P
    float firstStop = 0;   // inner container y after the first move
    float secondStop = 0;  // and after the second
};
PanPlan firstVisitPan(float viewWidth, float viewHeight, float innerHeight, bool withFollowUp);
// How far the picture is scrolled up at `percent` (0-100) of its vertical range; 0 when it fits the view.
float scrollOffset(float viewHeight, float innerHeight, float percent);

// The garden items placed, in order: the switched-on ones, without those a previewed item displaces, then
// the previewed item itself (`preview` null for none).
std::vector<DecorItemInfo> itemsToPlace(const std::vector<DecorItemInfo>& available, const DecorItemInfo* preview);
// The sleigh (96) stands among the placed items.
bool placesSleigh(const std::vector<DecorItemInfo>& placed);
// The picture of a garden item: the gift-bag look of the bag pile (97) while the sleigh (96) stands beside it.
std::string itemPicture(const DecorItemInfo& item, bool sleighPlaced);
// The frames of an animated item, "sprites/<name>01", 02 ... up to the first one `exists` does not know;
// animation types 3 to 5 then run back again (a back-and-forth loop).
std::vector<std::string> animationFrames(const std::string& pictureName, int32_t animationType,
                                         const std::function<bool(const std::string&)>& exists);
// The brick border's six copies: position as a fraction of the garden picture, scale, mirrored or not.
struct BrickCopy {
    engine::Vec2 position;
    float scale = 1;
    bool mirrored = false;
};
std::array<BrickCopy, 6> brickCopies();

// Another player's garden read from its layout string: the decorations by id and the plants by bed and slot.
// Pieces out of range, of the wrong shape or naming no garden item are skipped.
struct LayoutPlant {
    int bed = 0;
    int slot = 0;
    int32_t seedType = -1;
    int32_t plantState = 0;
    int32_t growthStage = 0;
};
struct GardenLayout {
    std::vector<int32_t> decorations;
    std::vector<LayoutPlant> plants;
};
// The longest layout string read; a longer one is cut there (a whole garden fits in a few hundred bytes).
constexpr size_t kMaxLayoutLength = 16384;
GardenLayout parseLayout(const std::string& layout, const std::function<bool(int32_t)>& isGardenItem);

}  // namespace garden_picture
