/*
 * Builds the kitchen scene on one layer, working from left to right, and records every station it
 * makes in the shared parts_ structure. A Plan passes from step to step: each station leaves its
 * right edge, gap or height there, and the next one is placed from it, so the calls in run()
 * cannot be reordered freely. Sauces, pizza spots, toppings and dough also share parts_.grid,
 * where each marks the cells it takes. The scale, compact offset, stacked-counter flag and oven
 * skin are read from parts_ but not set here, so they must be filled in before run().
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "core/ToppingInfo.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/GameManager.h"
#include "game/art/CounterScale.h"
#include "decor/LaserCutter.h"
#include "kitchen/KitchenBuild.h"
#include "kitchen/ToppingContainer.h"
#include "kitchen/Zuzuz.h"
#include "kitchen/ZuzuzSpot.h"
#include "kitchen/ZuzuzWarmer.h"
#include "ui/AdvButton.h"
#include "core/CSVManager.h"
#include "game/PriceFactor.h"
#include "game/orders/OrderPrices.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "game/upgrades/ShopEquipment.h"
#include "game/orders/ContainerToppings.h"

namespace {

// Topping ids as GameManager and PlayerToppings number them. They are compared directly with the
// ids in the chosen lists, so a renumbering there has to be repeated here.
constexpr int kTomatoSauce = 0;
constexpr int kPesto = 1;
constexpr int kCheese = 2;
constexpr int kPepperoni = 3;
constexpr int kJalapeno = 20;
constexpr int kSpicySauce = 21;
constexpr int kZucchini = 28;
constexpr int kWheatDough = 32;

// Default equipment frames; the equipped skins replace them at the end of the build.
constexpr const char* kTrashCanFrame = "sprites/trashcan_default";
constexpr const char* kCutterFrame = "sprites/cutter_default";
constexpr const char* kContainerFrame = "sprites/container_default";
constexpr const char* kHalloweenContainerFrame = "halloween_tray";

// The result can be null, and callers either skip the part or put an empty sprite in its place.
// The empty sprite is used where later code reads the part's size or position without a check.
engine::Sprite* frameSprite(const std::string& name) { return engine::Sprite::createWithSpriteFrameName(name); }

bool isSauceGroup(int toppingId) {
    return GameManager::getInstance()->getToppingGroup(toppingId) == ToppingInfo::kSauceGroup;
}

// The containers' picture, and the order the player arranged them in (kept only when the kitchen shows the
// player's own toppings).
std::string containerFrameFor(const KitchenOptions& options) {
    return options.has(KitchenOptions::HalloweenContainers) ? kHalloweenContainerFrame : kContainerFrame;
}

// Writes to the profile only when the stored position differs, so rebuilding an unchanged kitchen
// causes no profile writes. A topping with an empty key name has nothing to be stored under and is
// skipped.
void storeToppingPosition(const KitchenOptions& options, int toppingId, int position) {
    if (options.has(KitchenOptions::OnlyGivenToppings)) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    const std::string key = GameManager::getInstance()->getToppingById(toppingId).keyName;
    if (!key.empty() && profile->getToppingOrder(key) != position) profile->setToppingOrder(key, position);
}

// The topping choice's handler replaces this once the build is done (wireKitchenControls).
void noContainerAction(ToppingContainer*, ToppingContainer::ContainerAction) {}

}  // namespace

// Gives the bottom right corner of a cell in prep table coordinates, since the containers are
// anchored at (1, 0). Row 0 is the top row and y falls as the row grows. With a height of 500,
// scale 1 and no compact offset, column 2, row 1 gives x = 147.5 + 348 = 495.5 and y = 356.5 -
// 139.5 = 217. Column 0 gives x = 200.5, the same x that buildSauceContainers works out for
// itself.
engine::Vec2 KitchenBuild::getCellPosition(int column, int row) const {
    const float s = parts_.kitchenScale;
    const float h = parts_.kitchenSize.height;
    return engine::Vec2(0.295f * h * s * float(column - 1) + 0.696f * h * s,
                        (0.1f * parts_.compactOffset + 0.713f) * h - 0.279f * h * s * float(row));
}

// Chooses the picture, flip and tag of one ball from its index alone, so the same index looks the
// same on each build. The looks and flips vary the pile: index 3, for example, uses look 2
// flipped, while index 1 uses look 1 unflipped. The caller gets null when the frame is missing.
engine::Sprite* KitchenBuild::makeDoughBall(int index, bool wheat, bool tall) {
    // Wheat balls take the lower half of the pile. In the tall layout the threshold is 2 * 1 + 2 =
    // 4, so balls 4 to 7 are wheat; in the short one it is 2, so balls 2 and 3 are.
    const bool wheatBall = wheat && index >= 2 * int(tall) + 2;
    const int look = (index == 0 || index == 3 || index == 4 || index == 7) ? 2 : 1;
    char name[64];
    std::snprintf(name, sizeof(name), "doughball%s_%02d", wheatBall ? "_wheat" : "", look);
    engine::Sprite* ball = frameSprite(name);
    if (!ball) return nullptr;
    // The tag is what tells a wheat ball (1) from a plain one (0) after it is made.
    ball->setTag(wheatBall ? 1 : 0);
    if (index == 2 || index == 3 || index == 6 || index == 7) ball->setFlippedX(true);
    ball->setScale(parts_.kitchenScale);
    return ball;
}

// Lays the balls out in two columns, even indexes left and odd ones right, with a new row for
// every two. The result is in prep table coordinates, so buildDough adds the table's origin before
// placing a ball on the layer. In a tall container 500 high at scale 1 with no compact offset,
// ball 5 is in the right column, row 2, at 157 - 200 = 43 below the container's position.
engine::Vec2 KitchenBuild::getDoughHomeOffset(int index, bool tall) const {
    if (!parts_.dough.container) return engine::Vec2::ZERO;
    const engine::Vec2 origin = parts_.dough.container->getPosition();
    const engine::Size size = parts_.dough.container->getContentSize();
    const float s = parts_.kitchenScale;
    // The row step (p) and the height of the first row (q), as fractions of the container's
    // height. The tall layout has four rows and needs the smaller step; the short one has two.
    const float p = tall ? 0.2f : 0.358f;
    const float q = tall ? 0.314f : 0.202f;
    const float x = origin.x + (index % 2 == 1 ? 1.0f : -1.0f) * 0.209f * size.width * s;
    const float y =
        origin.y + (q - 0.14f * parts_.compactOffset) * size.height - p * size.height * float(index / 2) * s;
    return engine::Vec2(x, y);
}

KitchenBuild::KitchenBuild(engine::Node& layer, KitchenParts& parts, const KitchenOptions& options,
                           const std::set<int>& toppings, int sceneOption, bool autoCutterForced)
    : layer_(layer),
      parts_(parts),
      options_(options),
      toppings_(toppings),
      sceneOption_(sceneOption),
      autoCutterForced_(autoCutterForced) {}

void KitchenBuild::run() {
    // The gap and left edge computed here are the base for the positions of all the stations that
    // follow.
    Plan plan = buildTrashCanLeft();
    // The grid must be sized before spots and containers mark cells in it, and kitchenSize must be
    // known before the prep table is stretched to it.
    planTable(plan);
    buildPrepTable(plan);
    buildSpots(plan);
    const container_toppings::Choice chosen = container_toppings::chooseContainers(toppingsOfTheDay(), setupFor());
    // The sauce slots follow the sauces' ids, lowest first.
    int sauceSlot = 0;
    // The chosen sauces may come in another order, so the loop walks the day's list, which rises
    // by id, and picks out the chosen ones. Slots count from 1: if sauces 1 and 0 were chosen,
    // sauce 0 gets slot 1 and sauce 1 gets slot 2.
    for (const container_toppings::Topping& topping : toppingsOfTheDay()) {
        if (!topping.sauce) continue;
        if (std::find(chosen.sauces.begin(), chosen.sauces.end(), topping.id) == chosen.sauces.end()) continue;
        PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance())
            .setSauceSlot(++sauceSlot, topping.id);
    }
    // Must come before buildDough, which reads the number of sauce containers to decide how much
    // room the dough has.
    buildSauceContainers(chosen.sauces, plan);
    buildToppingContainers(chosen.toppings);
    buildDough(plan);
    buildOven(plan);
    buildCuttingTables(plan);
    buildWarmerAndTrashCanRight(plan);

    // Sounds the kitchen plays at once when they are asked for.
    AudioManager::getInstance()->preloadEffects({"Audio/Stove Ding", "Audio/Zuzuz Box Close"});
}

// Both the container count in planTable and the final choice in run() use this setup. Keeping them
// on the same settings keeps the grid's size in step with the containers that have to fit into it.
container_toppings::Setup KitchenBuild::setupFor() const {
    container_toppings::Setup setup;
    setup.given = toppings_;
    setup.noEggplant = options_.has(KitchenOptions::NoEggplant);
    setup.noToppingsFrom14 = options_.has(KitchenOptions::NoToppingsFrom14);
    setup.noToppingsFrom18 = options_.has(KitchenOptions::NoToppingsFrom18);
    setup.onlyGiven = options_.has(KitchenOptions::OnlyGivenToppings);
    setup.unlockedToppings = options_.has(KitchenOptions::UnlockedToppings);
    setup.stackedCounter = parts_.stackedCounter;
    setup.firstDay = GameManager::getInstance()->getDay() == 1;
    return setup;
}

// Returns an entry for each id from 0 to kLastRealTopping, including toppings not offered today;
// the last field of an entry tells whether it is. The list is in rising id order, and the sauce
// slots in run() depend on that. It is rebuilt from the profile on each call.
std::vector<container_toppings::Topping> KitchenBuild::toppingsOfTheDay() const {
    GameManager* manager = GameManager::getInstance();
    PlayerProfile* profile = PlayerProfile::getInstance();
    const PlayerToppings owned(*manager, *profile);
    const bool ownedOnly = options_.has(KitchenOptions::UnlockedToppings);
    std::vector<container_toppings::Topping> day;
    for (int t = 0; t <= container_toppings::kLastRealTopping; ++t)
        day.push_back({t, isSauceGroup(t), container_toppings::isOfferedToday(t, ownedOnly, owned, *profile)});
    return day;
}

KitchenBuild::Plan KitchenBuild::buildTrashCanLeft() {
    // The trash can's left half; its width sets the gap between the stations.
    Plan plan;
    engine::Sprite* trashLeft = frameSprite(std::string(kTrashCanFrame) + "_left");
    // The fallback size keeps the rest of the layout usable when the picture is missing: a width
    // of 100 gives a gap of 15 and a left edge of 125, so the prep table starts at 140.
    const engine::Size trashSize = trashLeft ? trashLeft->getContentSize() : engine::Size(100, 200);
    plan.gap = 0.15f * trashSize.width;
    plan.trashHeight = trashSize.height;
    plan.leftEdge = 0.75f * trashSize.width + 0.5f * trashSize.width;
    if (trashLeft) {
        trashLeft->setName("trashCanLeft");
        trashLeft->setScale(parts_.kitchenScale);
        trashLeft->setPosition(0.75f * trashSize.width, 0.5f * trashSize.height);
        trashLeft->setVisible(!options_.has(KitchenOptions::NoTrashCan));
        layer_.addChild(trashLeft);
        // The extra reference keeps the sprite alive for as long as trashCanParts points to it,
        // even if the layer lets go of it. The spots and dough balls are held the same way, so
        // whoever clears those lists has to release them.
        trashLeft->retain();
        parts_.trashCanParts.push_back(trashLeft);
        // The sprite is placed by its centre, so half the width is added to reach its right side.
        // The result equals the fallback value set above, 1.25 times the width.
        plan.leftEdge = trashLeft->getPositionX() + 0.5f * trashSize.width;
    }
    return plan;
}

// Sizes the grid from the number of containers, then the table from the grid. Needs only the
// options, the profile and the table's frame; no station has to exist yet.
void KitchenBuild::planTable(Plan& plan) {
    // Extra pizza spots and grid columns.
    const float s = parts_.kitchenScale;
    const int rowCount = container_toppings::countRowContainers(toppingsOfTheDay(), setupFor());
    plan.extraSpots = container_toppings::extraSpots(
        rowCount, parts_.stackedCounter,
        PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("BigCounter"));
    // Column 0 holds sauces and dough, and each pizza spot covers two columns. With one extra spot
    // that is columns 0 to 4, so 2 * 1 + 3 = 5.
    const int spotColumns = 2 * plan.extraSpots + 3;
    // Counts the containers that don't fit above the spots. Those columns have one free row on a
    // plain counter and three on a stacked one, and column 0 is not counted. With five containers,
    // a plain counter and no extra spots, 5 - 3 + 1 = 3 are left over.
    const int rest = parts_.stackedCounter ? rowCount - 3 * spotColumns + 3 : rowCount - spotColumns + 1;
    // The leftover containers go into further columns, reckoned at three to a column. Three left
    // over at scale 1 add one column, making four; a negative rest adds none.
    plan.columns = spotColumns + int(std::ceil(float(std::max(rest, 0)) * s / 3.0f));
    plan.rows = parts_.stackedCounter ? 5 : 3;
    parts_.grid.reset(plan.columns, plan.rows);
    engine::SpriteFrame* tableFrame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("kitchen_table_frame");
    const engine::Size frameSize = tableFrame ? tableFrame->getOriginalSize() : engine::Size(800, 480);
    plan.frameHeight = frameSize.height;
    // The table picture is as wide as five columns need, and each further column adds one column
    // step, the same 0.295 of the height that getCellPosition uses. With the 800 by 480 fallback
    // at scale 1, seven columns give 800 + 2 * 141.6 = 1083.2. The height stays that of the frame,
    // unscaled.
    parts_.kitchenSize =
        engine::Size(frameSize.width * s + 0.295f * plan.frameHeight * s * float(plan.columns - 5), plan.frameHeight);
}

void KitchenBuild::buildPrepTable(Plan& plan) {
    // The prep table and its lower extension (both nine-slice, stretched to the table's width).
    auto makeTable = [](const std::string& name) -> engine::ui::Scale9Sprite* {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        // An empty nine-slice stands in for a missing frame, because the code below and the later
        // stations use the table without checking it.
        if (!frame) return engine::ui::Scale9Sprite::create();
        const engine::Size size = frame->getOriginalSize();
        // Borders of a third of the width and an eighth of the height on every side.
        const engine::Rect insets(size.width / 3, size.height / 8, size.width / 3, size.height * 0.75f);
        return engine::ui::Scale9Sprite::createWithSpriteFrame(frame, insets);
    };
    parts_.prepTable = makeTable("sprites/preptable_default");
    parts_.prepTable->setName("prepTable");
    // The size must be set before prepTableRect and plan.tableHeight are read further down, as
    // both come from the resulting content size.
    parts_.prepTable->setPreferredSize(parts_.kitchenSize);
    parts_.prepTable->setAnchorPoint(engine::Vec2(0, 0));
    parts_.prepTable->setPosition(plan.leftEdge + plan.gap, 0);
    layer_.addChild(parts_.prepTable);
    // Kept apart from the table itself because the dough balls are children of the layer and need
    // this offset added to their table coordinates.
    parts_.prepTableOrigin = parts_.prepTable->getPosition();
    parts_.prepTableExtend = makeTable("sprites/preptable_default_extend");
    parts_.prepTableExtend->setPreferredSize(
        engine::Size(parts_.kitchenSize.width, parts_.prepTableExtend->getContentSize().height));
    parts_.prepTableExtend->setAnchorPoint(engine::Vec2(0, 1));
    // Hung by its top edge one unit above the table's bottom edge, so the two pictures overlap
    // slightly and leave no seam. The oven body and the cutting table join their extensions in the
    // same way.
    parts_.prepTableExtend->setPosition(parts_.prepTable->getPosition() + engine::Vec2(0, 1));
    layer_.addChild(parts_.prepTableExtend);
    parts_.prepTableRect = engine::Rect(parts_.prepTable->getPosition(), parts_.prepTable->getContentSize());
    plan.tableHeight = parts_.prepTable->getContentSize().height;
}

void KitchenBuild::buildSpots(const Plan& plan) {
    // Pizza spots: each takes two columns in the lower rows.
    const float s = parts_.kitchenScale;
    for (int k = 0; k <= plan.extraSpots; ++k) {
        ZuzuzSpot* spot = ZuzuzSpot::create();
        if (!spot) continue;
        spot->setScale(s);
        spot->setName("zuzuzSpot_" + std::to_string(k));
        // The step of 0.591 of the table height is about two column steps of 0.295, which keeps
        // each spot over the two grid columns it claims. On a table 500 high at scale 1, spot 0 is
        // at x = 352.5 and spot 1 at 648.
        spot->setPosition(s * (0.705f * plan.tableHeight + 0.591f * float(k) * plan.tableHeight),
                          s * (0.1f * parts_.compactOffset + 0.422f) * plan.tableHeight);
        parts_.prepTable->addChild(spot);
        spot->retain();
        parts_.zuzuzSpots.push_back(spot);
        // Spot 0 takes columns 1 and 2, spot 1 takes 3 and 4. Marking the last two rows (1 and 2
        // of three, or 3 and 4 of five) keeps topping containers out of those cells, so this has
        // to run before buildToppingContainers.
        for (int column : {2 * k + 1, 2 * k + 2}) {
            if (column >= plan.columns) continue;
            for (int row = plan.rows - 2; row < plan.rows; ++row) parts_.grid.set(column, row, spot);
        }
    }
}

void KitchenBuild::buildSauceContainers(const std::vector<int>& sauces, Plan& plan) {
    // Sauce containers in the first column.
    GameManager* manager = GameManager::getInstance();
    const float s = parts_.kitchenScale;
    const float c = parts_.compactOffset;
    const std::string containerFrame = containerFrameFor(options_);
    // Sauces past this limit get no container, although run() may already have given them a slot
    // in the profile.
    const size_t sauceLimit = parts_.stackedCounter ? 3 : 2;
    for (size_t i = 0; i < sauces.size() && i < sauceLimit; ++i) {
        const int t = sauces[i];
        // Cheese can arrive in the sauce list, but it gets no stock bar. Topping containers decide
        // this by stockLimited instead.
        const bool bar = !options_.has(KitchenOptions::NoStockBars) && t != kCheese;
        ToppingContainer* container = ToppingContainer::create(t, bar, containerFrame, noContainerAction);
        if (!container) continue;
        container->setName("container_" + manager->getToppingById(t).code);
        container->setAnchorPoint(engine::Vec2(1, 0));
        // This is grid column 0, one column step left of column 1. The row comes from the sauce's
        // index in the list, so a container that could not be created leaves its place empty. On a
        // table 500 high at scale 1 with no compact offset, the heights are 356.5, 226.5 and 96.5.
        container->setPosition(0.696f * plan.frameHeight * s - 0.295f * plan.frameHeight * s,
                               (0.645f * c + 0.713f - (0.02f * c + 0.26f) * float(i)) * plan.tableHeight * s);
        container->setScale(s);
        parts_.prepTable->addChild(container);
        parts_.toppingContainers.push_back(container);
        parts_.containerByTopping[t] = container;
        if (int(i) < plan.rows) parts_.grid.set(0, int(i), container);
        container->setGridPosition(0, int(i));
        // Sauce positions are stored from 1, while buildToppingContainers stores its positions
        // from 0.
        storeToppingPosition(options_, t, int(i) + 1);
        // Counts only containers that were really created; buildDough relies on this to tell how
        // much of the column is taken.
        ++plan.sauceContainers;
    }
}

void KitchenBuild::buildToppingContainers(const std::vector<int>& toppings) {
    // Topping containers fill the free cells, column by column from the top.
    GameManager* manager = GameManager::getInstance();
    PlayerProfile* profile = PlayerProfile::getInstance();
    const bool firstDay = manager->getDay() == 1;
    const std::string containerFrame = containerFrameFor(options_);
    const int scene = sceneOption_;
    for (size_t k = 0; k < toppings.size(); ++k) {
        const int t = toppings[k];
        const ToppingInfo info = manager->getToppingById(t);
        // A stock bar needs both a topping with limited stock and a kitchen that shows bars.
        const bool bar = info.stockLimited && !options_.has(KitchenOptions::NoStockBars);
        ToppingContainer* container = ToppingContainer::create(t, bar, containerFrame, noContainerAction);
        if (!container) continue;
        container->setName("container_" + manager->getToppingById(t).code);
        container->setAnchorPoint(engine::Vec2(1, 0));
        // A campaign that raises this topping's price above normal gives its container a faint red
        // tint; a multiplier of exactly 1 leaves it plain.
        if (OrderPrices(*manager, *profile, PriceFactor::getInstance()->value()).campaignMultiplier(t) > 1.0f)
            container->setColor(engine::Color3B(255, 240, 240));
        container->setScale(parts_.kitchenScale);
        parts_.prepTable->addChild(container);
        // The cell must be marked as taken before the next pass of the loop, or the next container
        // would be offered the same one. The cell found also fixes the position and the grid
        // position, so the three agree.
        const auto [cellColumn, cellRow] = parts_.grid.findFreeCell();
        parts_.grid.set(cellColumn, cellRow, container);
        container->setPosition(getCellPosition(cellColumn, cellRow));
        container->setGridPosition(cellColumn, cellRow);
        parts_.toppingContainers.push_back(container);
        parts_.containerByTopping[t] = container;
        storeToppingPosition(options_, t, int(k));
        // At these two story points, and only in scene 0, the topping keeps its container and its
        // cell but its contents are hidden. The layout is therefore the same before and after the
        // story moves on.
        const bool hiddenStoryTopping =
            (t == kJalapeno && profile->getChapter4Progress() == 26 && scene == 0) ||
            (t == kZucchini && profile->getStoryProgress("Ch5_Revovure") == "act2_revovure_conv4" && scene == 0);
        if (hiddenStoryTopping) container->hideContents();
        // On day 1 the pepperoni container is present but shown as locked.
        if (t == kPepperoni && firstDay) container->showLockOverlay();
    }
}

void KitchenBuild::buildDough(const Plan& plan) {
    // The dough container and its balls.
    GameManager* manager = GameManager::getInstance();
    const float s = parts_.kitchenScale;
    // With two sauces on a plain counter the dough keeps only the bottom cell of the first column.
    // In the other cases it gets the taller area, and the position, capacity and row layout below
    // all follow from this flag.
    const bool doubleSauceColumn = plan.sauceContainers == 2 && !parts_.stackedCounter;
    parts_.dough.wheatAvailable = PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(kWheatDough) ||
                                  toppings_.count(kWheatDough) > 0;
    // Chooses only the container's picture here, from the sauces the player has or was given. The
    // room for dough comes from doubleSauceColumn instead, which counts the containers actually
    // built, so the two flags can differ.
    parts_.dough.twoSauceContainer =
        !parts_.stackedCounter && PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(kTomatoSauce) &&
        (PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(kPesto) || toppings_.count(kPesto) ||
         toppings_.count(kSpicySauce));
    parts_.dough.container =
        frameSprite(parts_.dough.twoSauceContainer ? "sprites/doughcontainer" : "sprites/doughcontainer_basic");
    // getDoughHomeOffset and buildShopDecor read this sprite's position, so an empty one takes the
    // place of a missing picture.
    if (!parts_.dough.container) parts_.dough.container = engine::Sprite::create();
    parts_.dough.container->setName("doughContainer");
    parts_.dough.container->setScale(s);
    parts_.dough.container->setPosition(
        0.212f * plan.tableHeight * s,
        (0.1f * parts_.compactOffset + (doubleSauceColumn ? 0.3f : 0.422f)) * plan.tableHeight * s);
    parts_.dough.container->setVisible(!options_.has(KitchenOptions::NoDough));
    parts_.prepTable->addChild(parts_.dough.container);
    if (plan.rows > 2) {
        parts_.grid.set(0, 2, parts_.dough.container);
        // The taller dough area covers two cells of the first column, so row 1 is claimed as well
        // as row 2.
        if (!doubleSauceColumn) parts_.grid.set(0, 1, parts_.dough.container);
    }
    // Two balls to a row: two rows in the short layout make 4, four rows in the tall one make 8.
    // Without dough the loop below does not run, and the container stays in place but hidden.
    parts_.dough.capacity = options_.has(KitchenOptions::NoDough) ? 0 : (doubleSauceColumn ? 4 : 8);
    const bool tall = !doubleSauceColumn;
    for (int i = 0; i < parts_.dough.capacity; ++i) {
        engine::Sprite* ball = makeDoughBall(i, parts_.dough.wheatAvailable, tall);
        if (!ball) continue;
        ball->retain();
        ball->setName("doughBall_" + std::to_string(i));
        parts_.dough.balls.push_back(ball);
        // The balls are children of the layer, not of the table, so the table's origin is added to
        // the offset. This needs buildPrepTable to have run.
        const engine::Vec2 home = parts_.prepTableOrigin + getDoughHomeOffset(i, tall);
        // Balls and homes grow together, so the same index in both lists belongs to the same ball.
        // A ball whose picture is missing is left out of both, and the names then skip a number.
        parts_.dough.homes.push_back(home);
        ball->setPosition(home);
        layer_.addChild(ball, 2);
        ++parts_.dough.count;
    }
}

// Fills parts_.oven and leaves the oven's right edge and bottom in the plan for the cutting
// tables. The skin's name is also the folder its frames are looked up in.
void KitchenBuild::buildOven(Plan& plan) {
    // The oven: its body with the condition meter, the hearts and the booster, the floor with its belt, and the
    // special ovens' decorations.
    const float s = parts_.kitchenScale;
    const std::string ovenPrefix = parts_.oven.skin + "/";
    const bool vintage = parts_.oven.skin == "oven_vintage";
    const bool freezer = parts_.oven.skin == "oven_freezer";
    parts_.oven.body = frameSprite(ovenPrefix + "oven_body");
    if (!parts_.oven.body) parts_.oven.body = engine::Sprite::create();
    parts_.oven.body->setName("ovenBody");
    parts_.oven.body->setScale(s);
    parts_.oven.body->setAnchorPoint(engine::Vec2(0, 0));
    // The bounding box gives the width as it appears on the layer, which is what the oven's
    // position needs.
    const float prepRight = parts_.prepTable->getPositionX() + parts_.prepTable->getBoundingBox().size.width;
    parts_.oven.body->setPosition(prepRight + plan.gap,
                                  parts_.compactOffset * 0.25f * parts_.oven.body->getContentSize().height);
    // The floor parts go on the layer at order 1 and the body at 3, so anything placed at 2 is
    // drawn over the floor but passes under the body.
    layer_.addChild(parts_.oven.body, 3);
    parts_.oven.bodyExtend = frameSprite(ovenPrefix + "oven_body_extend");
    if (parts_.oven.bodyExtend) {
        parts_.oven.bodyExtend->setScale(s);
        parts_.oven.bodyExtend->setAnchorPoint(engine::Vec2(0, 1));
        parts_.oven.bodyExtend->setPosition(parts_.oven.body->getPosition() + engine::Vec2(0, 1));
        layer_.addChild(parts_.oven.bodyExtend, 3);
    }
    // Taken unscaled on purpose: the meter, hearts, booster and lights are children of the body
    // and inherit its scale, so their positions must be in the body's own units.
    const engine::Size body = parts_.oven.body->getContentSize();
    parts_.oven.healthMeter = frameSprite(ovenPrefix + "oven_health_meter");
    if (parts_.oven.healthMeter) {
        parts_.oven.healthMeter->setName("ovenHealthMeter");
        parts_.oven.healthMeter->setPosition(0.499f * body.width, 0.4424f * body.height);
        parts_.oven.body->addChild(parts_.oven.healthMeter);
    }
    const float heartY = (vintage ? 0.823f : 0.843f) * body.height;
    // Collected only so that buildFreezerOven can hide them afterwards.
    std::vector<engine::Sprite*> hearts;
    for (float heartX : {0.384f, 0.614f}) {
        engine::Sprite* heart = frameSprite(ovenPrefix + "oven_heart");
        if (!heart) continue;
        heart->setPosition(heartX * body.width, heartY);
        parts_.oven.body->addChild(heart);
        hearts.push_back(heart);
    }
    // The oven meter's bars are drawn once the build is done (wireKitchenControls).
    if (!options_.has(KitchenOptions::NoBooster)) buildOvenBooster(body);
    // The floor comes first because the belt is attached to it, and the freezer step comes last
    // because it moves the finished belt under a clip and hides parts made before it.
    engine::Sprite* floor = buildOvenFloor(plan);
    buildOvenBelt(floor, freezer);
    if (parts_.oven.skin == "oven_golden") buildGoldenOvenLights(body);
    // The vintage oven's gauges are added once the build is done (wireKitchenControls).
    if (freezer) buildFreezerOven(body, floor, hearts);
}

void KitchenBuild::buildOvenBooster(const engine::Size& body) {
    // The booster's dial with its hand and mark, and the button in its middle that offers a boost.
    const std::string boosterPrefix = parts_.oven.skin == "oven_vintage" ? "Vintage_Booster/" : "booster/";
    engine::Sprite* timer = frameSprite(boosterPrefix + "speedtimer_14");
    // The other booster parts are children of this dial, so without it none of them is made, and
    // this step leaves speedTimer and button untouched.
    if (!timer) return;
    timer->setPosition(0.5f * body.width, 0.1832f * body.height);
    parts_.oven.body->addChild(timer);
    const engine::Size dial = timer->getContentSize();
    parts_.oven.speedTimer = frameSprite(boosterPrefix + "speedtimer_00");
    if (parts_.oven.speedTimer) {
        parts_.oven.speedTimer->setName("ovenSpeedTimer");
        // The timer starts at frame 00, tagged 0 and hidden, so the dial shows no hand until
        // something makes it visible.
        parts_.oven.speedTimer->setTag(0);
        parts_.oven.speedTimer->setVisible(false);
        parts_.oven.speedTimer->setPosition(0.5f * dial.width, 0.5f * dial.height);
        timer->addChild(parts_.oven.speedTimer);
    }
    if (engine::Sprite* mark = frameSprite(boosterPrefix + "oven_mark")) {
        mark->setPosition(0.5f * dial.width, dial.height);
        timer->addChild(mark);
    }
    parts_.oven.button = AdvButton::create(boosterPrefix + "oven_button", boosterPrefix + "oven_button_pressed",
                                           boosterPrefix + "oven_button_pressed");
    if (parts_.oven.button) {
        parts_.oven.button->setName("ovenButton");
        parts_.oven.button->setClickSound("Audio/Button Back");
        // Opens the booster offer (wired by wireKitchenControls).
        parts_.oven.button->setPosition(engine::Vec2(0.5f * dial.width, 0.5f * dial.height));
        timer->addChild(parts_.oven.button);
    }
}

engine::Sprite* KitchenBuild::buildOvenFloor(Plan& plan) {
    // The oven's floor, its stopper and its dark mouth; the places a pizza is let go at and rests on.
    const float s = parts_.kitchenScale;
    const std::string ovenPrefix = parts_.oven.skin + "/";
    // Adds one full-size floor picture at the body's position, mirrored on request. The mirrored
    // halves are added first, so the unmirrored floor lies over them, and it is this last one that
    // carries the mouth and the belt.
    auto ovenFloorPart = [&](const std::string& name, bool mirrored) {
        engine::Sprite* part = frameSprite(ovenPrefix + name);
        if (!part) part = engine::Sprite::create();
        part->setFlippedX(mirrored);
        part->setScale(s);
        part->setAnchorPoint(engine::Vec2(0, 0));
        part->setPosition(parts_.oven.body->getPosition());
        layer_.addChild(part, 1);
        return part;
    };
    ovenFloorPart("oven_bottom", true);
    ovenFloorPart("oven_stopper", true);
    engine::Sprite* floor = ovenFloorPart("oven_bottom", false);
    // This box is in layer units, already scaled. The rectangles below use it as it is, but
    // children of the floor need it divided by the scale. With a floor 1000 wide at scale 0.5, wf
    // is 500 and the mouth is 0.315 * 500 / 0.5 = 315 units wide, which shows as 157.5 on the
    // layer.
    const engine::Rect floorBox = floor->getBoundingBox();
    const float fx = floorBox.origin.x;
    const float fy = floorBox.origin.y;
    const float wf = floorBox.size.width;
    const float hf = floorBox.size.height;
    auto* mouth = engine::LayerColor::create(engine::Color4B(53, 46, 45, 255), 0.315f * wf / s, 0.537f * hf / s);
    mouth->setPosition(0.341f * wf / s, 0.26f * hf / s);
    floor->addChild(mouth);
    // The three zones lie side by side without touching. On a floor 1000 wide starting at 0, entry
    // covers 22 to 289, front 333 to 664 and exit 709 to 976. Entry and exit have the same size
    // and height, so a change to one usually belongs in the other too.
    parts_.oven.entryRect = engine::Rect(fx + 0.022f * wf, fy + 0.195f * hf, 0.267f * wf, 0.617f * hf);
    parts_.oven.exitRect = engine::Rect(fx + 0.709f * wf, fy + 0.195f * hf, 0.267f * wf, 0.617f * hf);
    parts_.oven.frontRect = engine::Rect(fx + 0.333f * wf, fy + 0.243f * hf, 0.331f * wf, 0.561f * hf);
    // Unlike the other zones, this one starts at the bottom of the layer rather than at the
    // floor's own bottom edge.
    parts_.oven.floorRect = engine::Rect(fx + 0.294f * wf, 0, 0.408f * wf, 0.875f * hf);
    plan.ovenRight = fx + wf;
    plan.ovenBottom = parts_.oven.body->getPositionY();
    return floor;
}

void KitchenBuild::buildOvenBelt(engine::Sprite* floor, bool freezer) {
    // The belt: its bars, the two end bars that fade as it moves, and its speed from today's bake time.
    GameManager* manager = GameManager::getInstance();
    const float s = parts_.kitchenScale;
    const std::string ovenPrefix = parts_.oven.skin + "/";
    const engine::Rect floorBox = floor->getBoundingBox();
    const float wf = floorBox.size.width;
    const float hf = floorBox.size.height;
    // From here on the measures are in the floor's own units, because the belt and its end bars
    // are children of the floor.
    const float margin = 0.032f * wf / s;
    const float beltY = 0.213f * hf / s;
    const int barCount = freezer ? 25 : 50;
    // The bars share the width between the margins, with one gap fewer than there are bars. A
    // freezer floor 1000 wide has a margin of 32 and 25 bars, so the spacing is 936 / 24 = 39.
    const float spacing = (wf / s - 2 * margin) / float(barCount - 1);
    // The timing works in the same unscaled units as the bars' positions, so a change to the
    // spacing has to reach both.
    parts_.oven.timing.setBarSpacing(spacing);
    parts_.oven.beltEndLeft = frameSprite(ovenPrefix + "oven_belt_bar_skinny");
    if (parts_.oven.beltEndLeft) {
        parts_.oven.beltEndLeft->setAnchorPoint(engine::Vec2(1, 0));
        parts_.oven.beltEndLeft->setPosition(margin, beltY);
        floor->addChild(parts_.oven.beltEndLeft);
    }
    parts_.oven.beltEndRight = frameSprite(ovenPrefix + "oven_belt_bar_skinny");
    if (parts_.oven.beltEndRight) {
        parts_.oven.beltEndRight->setAnchorPoint(engine::Vec2(1, 0));
        parts_.oven.beltEndRight->setFlippedX(true);
        parts_.oven.beltEndRight->setPosition(spacing * float(barCount) + margin - 0.3f * spacing, beltY);
        floor->addChild(parts_.oven.beltEndRight);
    }
    parts_.oven.belt = engine::Node::create();
    parts_.oven.belt->setName("ovenBelt");
    parts_.oven.belt->setPosition(margin, beltY);
    floor->addChild(parts_.oven.belt);
    // Counting starts at 1, so the first bar stands one spacing in from the belt's origin. In the
    // example above the last one is at 32 + 25 * 39 = 1007, just past a floor of 1000.
    for (int i = 1; i <= barCount; ++i) {
        engine::Sprite* bar = frameSprite(ovenPrefix + "oven_belt_bar");
        // All bars use the same frame, so once it is missing no later one could be made either.
        if (!bar) break;
        bar->setAnchorPoint(engine::Vec2(0.5f, 0));
        bar->setPosition(spacing * float(i), 0);
        parts_.oven.belt->addChild(bar);
    }
    // A fast oven uses its own bake time and ignores the equipment. Otherwise the normal time is
    // divided by the oven's speed factor, so 10 seconds at a factor of 1.25 become 8.
    const float bakeSeconds =
        options_.has(KitchenOptions::FastOven)
            ? OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
                  .ovenBakeTime(true)
            : OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
                      .ovenBakeTime(false) /
                  ShopEquipment(*CSVManager::getInstance(), *PlayerProfile::getInstance())
                      .ovenSpeedFactor(manager->getDay(), false, options_.has(KitchenOptions::IgnoreOvenCondition));
    const float ovenLength = parts_.oven.length();
    // The speed carries a pizza over the oven's length in exactly the bake time. When either value
    // is zero or less, the speed already in the timing is kept, which also avoids dividing by
    // zero.
    if (ovenLength > 0 && bakeSeconds > 0) parts_.oven.timing.setSpeed(ovenLength / bakeSeconds);
}

// The two lights are independent: a missing frame leaves its pointer null and the other light
// still appears. Their frame names do not carry the skin's folder, unlike the other oven parts.
void KitchenBuild::buildGoldenOvenLights(const engine::Size& body) {
    parts_.oven.goldBlinkLeft = frameSprite("goldoven_blink01_left");
    parts_.oven.goldBlinkRight = frameSprite("goldoven_blink01_right");
    if (parts_.oven.goldBlinkLeft) {
        parts_.oven.goldBlinkLeft->setPosition(0.344f * body.width, 0.16f * body.height);
        parts_.oven.body->addChild(parts_.oven.goldBlinkLeft);
    }
    if (parts_.oven.goldBlinkRight) {
        parts_.oven.goldBlinkRight->setPosition(0.66f * body.width, 0.16f * body.height);
        parts_.oven.body->addChild(parts_.oven.goldBlinkRight);
    }
}

void KitchenBuild::buildFreezerOven(const engine::Size& body, engine::Sprite* floor,
                                    const std::vector<engine::Sprite*>& hearts) {
    // The freezer's turning medallion and falling snow replace the meter, the hearts and the end bars; its
    // belt runs under a clip so no bar shows past the floor.
    const std::string ovenPrefix = parts_.oven.skin + "/";
    const engine::Vec2 medallionAt(0.502f * body.width, 0.468f * body.height);
    if (engine::Sprite* medallion = frameSprite("ice_medallion")) {
        medallion->setPosition(medallionAt);
        parts_.oven.body->addChild(medallion);
        // Steps of 15 degrees in 0.2 seconds make 75 degrees a second, a full turn in 4.8 seconds.
        medallion->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.2f, 15.0f)));
    }
    if (engine::Sprite* snow = frameSprite(ovenPrefix + "oven_snow1")) {
        snow->setPosition(medallionAt);
        // The negative order puts the snow behind the medallion and the body's other children,
        // although it is added after them.
        parts_.oven.body->addChild(snow, -1);
        std::vector<engine::SpriteFrame*> frames;
        // Frames that are missing are left out, so the animation runs on those that exist. With
        // all three at 0.2 seconds, one round takes 0.6 seconds.
        for (int i = 1; i <= 3; ++i) {
            if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
                    ovenPrefix + "oven_snow" + std::to_string(i)))
                frames.push_back(frame);
        }
        if (!frames.empty())
            snow->runAction(engine::RepeatForever::create(
                engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, 0.2f))));
    }
    // These parts are hidden, not removed, so the pointers kept in parts_.oven still lead to live
    // sprites.
    for (engine::Sprite* heart : hearts) heart->setVisible(false);
    if (parts_.oven.healthMeter) parts_.oven.healthMeter->setVisible(false);
    if (parts_.oven.beltEndLeft) parts_.oven.beltEndLeft->setVisible(false);
    if (parts_.oven.beltEndRight) parts_.oven.beltEndRight->setVisible(false);
    auto* stencil = engine::DrawNode::create();
    // The stencil is in the floor's own units and stops at 0.977 of its width, which cuts off the
    // bars that reach beyond the belt's right end.
    stencil->drawSolidRect(engine::Vec2::ZERO,
                           engine::Vec2(0.977f * floor->getContentSize().width, floor->getContentSize().height),
                           engine::Color4F(1, 1, 1, 1));
    auto* clip = engine::ClippingNode::create(stencil);
    floor->addChild(clip);
    // Until now only the floor holds the belt, so taking it off would free it. The extra reference
    // carries it over to its new parent and is given back once the clip holds it. The clip sits at
    // the floor's origin, so the belt's position stays correct.
    parts_.oven.belt->retain();
    parts_.oven.belt->removeFromParent();
    clip->addChild(parts_.oven.belt);
    parts_.oven.belt->release();
}

void KitchenBuild::buildCuttingTables(Plan& plan) {
    // The cutting table with the boxing table on its right part, the places a pizza is cut and boxed on, the
    // cutter, and the chapter-5 shop's decoration.
    const float s = parts_.kitchenScale;
    parts_.cuttingTable = engine::Sprite::create("cuttingtable_default.ccz");
    if (!parts_.cuttingTable) parts_.cuttingTable = engine::Sprite::create();
    parts_.cuttingTable->setName("cuttingTable");
    parts_.cuttingTable->setScale(s);
    parts_.cuttingTable->setAnchorPoint(engine::Vec2(0, 0));
    // Placed from the oven's right edge and bottom, so buildOven must have filled both in. Two
    // gaps are left here instead of the usual one.
    parts_.cuttingTable->setPosition(plan.ovenRight + 2 * plan.gap, plan.ovenBottom);
    layer_.addChild(parts_.cuttingTable, 1);
    parts_.boxingTable = engine::Sprite::create("boxingtable_default.ccz");
    if (!parts_.boxingTable) parts_.boxingTable = engine::Sprite::create();
    parts_.boxingTable->setName("boxingTable");
    parts_.boxingTable->setAnchorPoint(engine::Vec2(0, 0));
    // A child of the cutting table, so it takes over that table's scale and position and must not
    // be scaled again.
    parts_.boxingTable->setPosition(engine::Vec2::ZERO);
    parts_.cuttingTable->addChild(parts_.boxingTable);
    parts_.cuttingTableExtend = engine::Sprite::create("cuttingtable_default_extend.ccz");
    if (parts_.cuttingTableExtend) {
        parts_.cuttingTableExtend->setScale(s);
        parts_.cuttingTableExtend->setAnchorPoint(engine::Vec2(0, 1));
        parts_.cuttingTableExtend->setPosition(parts_.cuttingTable->getPosition() + engine::Vec2(0, 1));
        layer_.addChild(parts_.cuttingTableExtend, 1);
    }
    if (engine::Sprite* boxingExtend = frameSprite("cutting_table002_extend")) {
        boxingExtend->setAnchorPoint(engine::Vec2(0, 1));
        boxingExtend->setPosition(parts_.boxingTable->getPosition() + engine::Vec2(0, 1));
        parts_.cuttingTable->addChild(boxingExtend);
    }
    const engine::Rect tableBox = parts_.cuttingTable->getBoundingBox();
    const float cx = tableBox.origin.x;
    const float cy = tableBox.origin.y;
    const float wc = tableBox.size.width;
    const float hc = tableBox.size.height;
    // Both zones are in layer coordinates and leave a narrow strip between them: on a table 1000
    // wide, cutting covers 4 to 540 and boxing 560 to 969.
    parts_.cuttingRect = engine::Rect(cx + 0.004f * wc, cy + 0.176f * hc, 0.536f * wc, 0.83f * hc);
    parts_.boxingRect = engine::Rect(cx + 0.56f * wc, cy + 0.247f * hc, 0.409f * wc, 0.601f * hc);
    // Needs cuttingRect, which sets where the blade is placed.
    buildCutter();
    // A left-handed player's cutter moves to the left resting place in wireKitchenControls.
    if (options_.has(KitchenOptions::KehShop)) buildShopDecor();
    plan.tablesRight = cx + s * parts_.cuttingTable->getContentSize().width;
    plan.tablesBottom = cy;
}

void KitchenBuild::buildCutter() {
    // The cutter, its two resting places (they move it; wired by wireKitchenControls) and the blade shown while
    // it cuts. The automatic cutter leaves no cutter to hold.
    const float s = parts_.kitchenScale;
    const engine::Rect tableBox = parts_.cuttingTable->getBoundingBox();
    const float cx = tableBox.origin.x;
    const float cy = tableBox.origin.y;
    const float wc = tableBox.size.width;
    const float hc = tableBox.size.height;
    parts_.cutter = frameSprite(kCutterFrame);
    if (!parts_.cutter) parts_.cutter = engine::Sprite::create();
    parts_.cutter->setName("cutter");
    parts_.cutter->setScale(s);
    parts_.cutter->setAnchorPoint(engine::Vec2(1, 1));
    // The same point and anchor as the right resting place below. The cutter starts there, which
    // is why the right place starts hidden and the left one visible.
    parts_.cutter->setPosition(cx + 0.53f * wc, cy + 1.02f * hc);
    layer_.addChild(parts_.cutter, 1);
    parts_.cutterSpotLeft = AdvButton::create("ui/cutter_spot", "ui/cutter_spot", "ui/cutter_spot");
    if (parts_.cutterSpotLeft) {
        parts_.cutterSpotLeft->setName("cutterSpotLeft");
        parts_.cutterSpotLeft->setScale(s);
        parts_.cutterSpotLeft->setAnchorPoint(engine::Vec2(0, 1));
        parts_.cutterSpotLeft->setPosition(engine::Vec2(cx + 0.006f * wc, cy + 1.02f * hc));
        layer_.addChild(parts_.cutterSpotLeft, 1);
    }
    parts_.cutterSpotRight = AdvButton::create("ui/cutter_spot", "ui/cutter_spot", "ui/cutter_spot");
    if (parts_.cutterSpotRight) {
        parts_.cutterSpotRight->setName("cutterSpotRight");
        parts_.cutterSpotRight->setScale(s);
        parts_.cutterSpotRight->setAnchorPoint(engine::Vec2(1, 1));
        parts_.cutterSpotRight->setPosition(engine::Vec2(cx + 0.53f * wc, cy + 1.02f * hc));
        parts_.cutterSpotRight->setVisible(false);
        layer_.addChild(parts_.cutterSpotRight, 1);
    }
    // NoAutoCutter only cancels the upgrade the player owns; autoCutterForced_ wins over it.
    const bool autoCutter =
        (PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("AutoCutter") &&
         !options_.has(KitchenOptions::NoAutoCutter)) ||
        autoCutterForced_;
    // Must wait until the cutter and both resting places exist, since it hides all three.
    if (autoCutter) hideRestingCutter();
    parts_.cutterBlade = frameSprite(std::string(kCutterFrame) + "_laser");
    if (!parts_.cutterBlade) parts_.cutterBlade = engine::Sprite::create();
    parts_.cutterBlade->setName("cutterBlade");
    parts_.cutterBlade->setScale(s);
    parts_.cutterBlade->setPosition(parts_.cuttingRect.getMidX(), parts_.cuttingRect.getMidY());
    parts_.cutterBlade->setVisible(false);
    // Order 4 draws the blade above the table and cutter at 1 and the shop's laser cutter at 3.
    layer_.addChild(parts_.cutterBlade, 4);
}

// Shared by the automatic cutter and the shop's laser cutter. The cutter itself is always set by
// buildCutter, with an empty sprite if need be, while a resting place can be null. The blade is
// left alone, as it is still shown while cutting.
void KitchenBuild::hideRestingCutter() {
    parts_.cutter->setVisible(false);
    if (parts_.cutterSpotLeft) parts_.cutterSpotLeft->setVisible(false);
    if (parts_.cutterSpotRight) parts_.cutterSpotRight->setVisible(false);
}

void KitchenBuild::buildShopDecor() {
    // The chapter-5 shop's decoration and its laser cutter.
    const float s = parts_.kitchenScale;
    if (engine::Sprite* panel = frameSprite("KehShopSprites/decor_panel")) {
        panel->setScale(s);
        // Dough container and panel are both children of the prep table, so the position can be
        // taken over unchanged. buildDough must have run before.
        panel->setPosition(parts_.dough.container->getPosition());
        parts_.prepTable->addChild(panel);
    }
    if (engine::Sprite* decorTable = frameSprite("KehShopSprites/decor_table")) {
        decorTable->setAnchorPoint(engine::Vec2(0.5f, 1));
        decorTable->setScale(s);
        decorTable->setVisible(false);
        decorTable->setPosition(
            parts_.cuttingTable->getBoundingBox().origin.x + 0.35f * parts_.cuttingTable->getContentSize().width * s,
            layer_.getContentSize().height / CounterScale::getInstance().scale(*GameManager::getInstance()));
        layer_.addChild(decorTable);
    }
    // The laser cutter works over the cutting table in place of the hand cutter.
    const engine::Size table = parts_.cuttingTable->getContentSize();
    // The laser cutter is a child of the layer, so the table's unscaled size is multiplied by the
    // scale for its area and, below, for its offset. It is given the scale as well.
    parts_.laserCutter = LaserCutter::create(0.413f * table.width * s, 0.601f * table.height * s, s);
    if (parts_.laserCutter) {
        const engine::Vec2 at = parts_.cuttingTable->getPosition();
        parts_.laserCutter->setPosition(at.x + 0.0665f * table.width * s, at.y + 0.281f * table.height * s);
        // The laser cutter passes each cut to this function, which draws it on the pizza over the
        // given time. The pizza pointer is used without a check, so a cut has to come with a
        // pizza.
        parts_.laserCutter->setCutPainter(
            [](Zuzuz* pizza, float degrees, float seconds) { pizza->addTimedCut(degrees, seconds); });
        layer_.addChild(parts_.laserCutter, 3);
    }
    hideRestingCutter();
    // The blade changes to the laser's picture only if that frame is loaded; otherwise it keeps
    // the one buildCutter gave it.
    if (engine::SpriteFrame* laser =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("cutter_laser_laser"))
        parts_.cutterBlade->setSpriteFrame(laser);
}

// Runs last because the layer's width depends on where the final station ends. Either part can be
// missing, and the width then follows whichever still stands furthest right.
void KitchenBuild::buildWarmerAndTrashCanRight(const Plan& plan) {
    // The warmer, when owned, then the trash can's right half; the layer reaches one gap past the last of them.
    const float s = parts_.kitchenScale;
    const float rightEdge = plan.tablesRight;
    if (PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("ZuzuzWarmer") &&
        !options_.has(KitchenOptions::NoWarmer)) {
        parts_.warmer = ZuzuzWarmer::create();
        if (parts_.warmer) {
            parts_.warmer->setName("warmer");
            parts_.warmer->setScale(s);
            parts_.warmer->setAnchorPoint(engine::Vec2(0, 0));
            parts_.warmer->setPosition(rightEdge, plan.tablesBottom);
            layer_.addChild(parts_.warmer, 1);
            // Its own touch listener (open its inventory) is added by wireKitchenControls.
        }
    }
    engine::Sprite* trashRight = frameSprite(std::string(kTrashCanFrame) + "_right");
    // Used when there is neither a trash can nor a warmer: the layer then ends one gap past the
    // cutting table.
    float contentRight = rightEdge + plan.gap;
    if (trashRight) {
        trashRight->setName("trashCanRight");
        const float ownWidth = trashRight->getContentSize().width;
        trashRight->setVisible(!options_.has(KitchenOptions::NoTrashCan));
        trashRight->setScale(s);
        // The sprite is placed by its centre, so part of its own width is added to the edge of
        // what stands before it. Without a warmer, a width of 100, a gap of 15 and tables ending
        // at 2000 give 50 + 2000 + 15 = 2065.
        const float x = parts_.warmer ? 0.75f * ownWidth * s + parts_.warmer->getPositionX() +
                                            s * parts_.warmer->getContentSize().width + plan.gap
                                      : 0.5f * ownWidth + rightEdge + plan.gap;
        // Uses the left half's height from the plan, so both halves stand at the same level even
        // if their pictures differ in height.
        trashRight->setPosition(x, 0.5f * plan.trashHeight);
        layer_.addChild(trashRight);
        trashRight->retain();
        parts_.trashCanParts.push_back(trashRight);
        // Measured after scaling and placing. A hidden trash can still counts here, so NoTrashCan
        // does not make the layer narrower.
        const engine::Rect box = trashRight->getBoundingBox();
        contentRight = box.getMaxX() + plan.gap;
    } else if (parts_.warmer) {
        contentRight = parts_.warmer->getBoundingBox().getMaxX() + plan.gap;
    }
    // Only the width changes; the height the layer came with is kept, and buildShopDecor has
    // already used it.
    layer_.setContentSize(engine::Size(contentRight, layer_.getContentSize().height));
}
