#pragma once
// The bed close-up's rules, kept apart from its nodes so they can be checked without a scene: what a tap on the
// bed means, what planting, fertilising, the shovel and a pulled weed do to a slot, what a harvest adds to the
// stock and to the Green Thumb counter, what finishing a plant with gems costs, which pictures a slot shows,
// and the hints of the garden lessons. GardenBedLayer and GardenPlantStatusPopup call these; tests/garden_bed
// checks them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/GardenPlant.h"
#include "engine/base/Color.h"

namespace garden_bed {

// A slot's plant states.
constexpr int32_t kPlanted = 0;
constexpr int32_t kGrowing = 1;
constexpr int32_t kUnhealthy = 2;
constexpr int32_t kWithered = 3;
constexpr int32_t kGrown = 4;
constexpr int32_t kHealthy = 5;
constexpr int32_t kNoSeed = -1;

inline bool isPlanted(const GardenPlant& slot) { return slot.seedType != kNoSeed; }
// A slot with no plant: a copy of the plant table's first row without its seed.
GardenPlant emptiedSlot(const GardenPlant& firstRow);

// ---- a tap on the bed ---------------------------------------------------------------------------------------

// Everything the close-up knows when a tap lands.
struct TouchContext {
    int tutorialStep = 0;
    bool slotHit = false;       // the tap is on one of the six slots
    GardenPlant slot;           // that slot, read afresh from the profile
    bool stonePiece = false;    // a chapter-5 stone piece lies in it
    bool slotBusy = false;      // its harvest picture is still playing
    bool boostRunning = false;  // its plant is running to full growth
    int selectedSeed = -1;
    bool shovelMode = false;
    bool fertilizerMode = false;
};

enum class TouchAction {
    Swallow,       // a lesson waits on the popup: the tap is taken and nothing happens
    Miss,          // between slots: shovel off, seed dropped, popup hidden, the tap passes on
    Nothing,       // taken, nothing happens (a busy slot, a stone piece under a seed, a plant still boosting)
    Plant,         // plant the selected seed, water it
    CollectStone,  // the shovel lifts the stone piece
    StoneHint,     // the stone piece says what it is
    EmptyText,     // "The bed is empty."
    Harvest,
    Shovel,
    Tend,  // pull a weed under the tap, or open/close the plant's bubble
};

struct TouchDecision {
    TouchAction action = TouchAction::Nothing;
    bool dropSeedFirst = false;   // a seed was chosen but the slot is taken: the choice goes
    bool fertilizeFirst = false;  // the fertiliser bag is open: use it before tending
};
TouchDecision decideTouch(const TouchContext& context);

// The lesson steps that move on after a planting, after a harvest, and while the popup's lesson runs.
bool advancesAfterPlanting(int step);
bool advancesAfterHarvest(int step);

// ---- planting, fertiliser, shovel, weeds ------------------------------------------------------------------

// A growth shortcut by the rain gadget.
constexpr int32_t kRainHeadStart = 600;

struct Planting {
    bool planted = false;
    GardenPlant plant;           // the new slot when planted
    int32_t seedsLeft = 0;       // the stored count afterwards (never below 0)
    bool dropSelection = false;  // the bag ran out, or was empty already
};
// `row` is a fresh copy of the seed's table row; `refined` whether the soil upgrade serves it.
Planting plantSeed(const GardenPlant& row, int32_t storedCount, bool refined, bool rainActive);

// Fertiliser works on a growing plant that still has time to go, and only while there is some.
bool canFertilize(int32_t fertilizerCount, const GardenPlant& slot);
// A healthy plant, or one in the shovel lessons, goes at once; any other plant asks first.
bool shovelAsksFirst(const GardenPlant& slot, int tutorialStep);
int32_t weedsAfterPull(int32_t weedCount);

// ---- harvest --------------------------------------------------------------------------------------------

constexpr int32_t kSauceStockCap = 6000;
constexpr int32_t kCropStockCap = 960;
constexpr int32_t kGreenThumbHarvests = 48;

int32_t stockCap(int32_t toppingId);
int32_t harvestYield(const GardenPlant& slot);
// The crop's topping id by its code; none for a code the topping table does not know.
std::optional<int32_t> cropTopping(const std::string& cropCode, const std::map<std::string, int32_t>& codes);

struct HarvestInput {
    int32_t stock = 0;
    int32_t yield = 0;
    int32_t toppingId = 0;
    bool greenThumbOwned = false;
    int32_t greenThumb = 0;
    int32_t fertilizer = 0;
};
struct HarvestOutcome {
    int32_t stock = 0;
    bool capped = false;  // some of the crop did not fit
    int32_t greenThumb = 0;
    int32_t fertilizer = 0;
    bool greenThumbPaid = false;  // a fertiliser came with this harvest
};
HarvestOutcome harvest(const HarvestInput& input);

// What a harvest of a crop marks in the profile: a flag set, or a counter raised by one.
struct HarvestMark {
    const char* key = nullptr;
    bool counter = false;
};
std::optional<HarvestMark> harvestMark(int32_t toppingId);

// ---- finishing with gems -----------------------------------------------------------------------------------

// One gem per whole hour left plus one; nothing in the free lesson.
int32_t skipGems(int32_t growthTimer, bool free);
// Whether a skip has anything to finish: a plant still growing with time left. A plant that ripened in the
// same frame, or a slot emptied meanwhile, costs nothing.
bool skipApplies(const GardenPlant& slot);

// ---- pictures -----------------------------------------------------------------------------------------------

constexpr int kSteps = 12;
constexpr int kBoostMarker = 3000;
constexpr int kHarvestMarker = 53;
constexpr int kHealthySoilTag = 48;
constexpr int kUnhealthySoilTag = 49;
constexpr int kNormalSoilTag = 50;

// 0 for a fresh planting, 12 when the timer has run out.
int growthProgress(const GardenPlant& slot);
// "<name>/<name>_0<stage>[_0<sub>]", a withered plant "..._0<stage>_withered".
std::string growthFrame(const GardenPlant& slot, int progress);
std::string fallbackFrame(const std::string& name);
// The digits of (alive, growth stage, progress).
int pictureKey(bool alive, int32_t growthStage, int progress);
// The key the one-second refresh expects: a withered plant counts as progress 0.
int expectedKey(const GardenPlant& slot);
// The key a drawing gives: the progress the plant has reached.
int drawnKey(const GardenPlant& slot);

struct SoilLook {
    std::string framePrefix;  // followed by the variant 0-2
    int tag = 0;
};
SoilLook soilFor(const GardenPlant& slot);
// The anchor height of a plant picture: the onion and the garlic stand lower.
float plantAnchorY(int32_t seedType);
// Whether the weeds on screen must be drawn again.
bool weedsNeedRedraw(int shownWeeds, const GardenPlant& slot);
// The pictures a run to full growth shows from progress k: at most two of the pictures still to come up to
// stage 4's last one, then the full crop twice.
std::vector<std::string> boostFrames(const std::string& name, int progress);

// ---- the garden lessons ------------------------------------------------------------------------------------

enum class HintTarget { Slot, SlotWithPlant, SeedButton, Shovel, Back, PopupTimer, PopupSkip, WholeScreen };
struct LessonHint {
    const char* slotName = "";  // the tutorial listener operation
    HintTarget target = HintTarget::Slot;
    int seedType = -1;         // for a seed-button target
    const char* text = "";     // English text, or a misc-line key; empty for no banner
    const char* comment = "";  // translator comment; empty when `text` is a misc-line key
    int tapStep = 0;           // a timer hint: the step a late tap moves on from
};
// The hint of a listener operation, by its name.
const LessonHint* lessonHint(const std::string& slotName);
const std::vector<LessonHint>& lessonHints();

// ---- the time of day ------------------------------------------------------------------------------------------

// The glow over the garden pictures at time of day t (0 to 1): strongest near 0.306, night blue outside
// ~0.21-0.40.
engine::Color3B daylightGlow(float timeOfDay);

}  // namespace garden_bed
