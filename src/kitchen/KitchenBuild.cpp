// The kitchen's layout, left to right: trash can, prep table with pizza spots, sauce and topping containers
// and the dough container, oven, cutting table with cutter and boxing table, pizza warmer, the trash can's
// other half. Everything is first built with the default looks; the equipped skins are applied at the end.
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
#include "kitchen/KitchenLayer.h"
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

namespace {

constexpr int kTomatoSauce = 0;
constexpr int kPesto = 1;
constexpr int kCheese = 2;
constexpr int kPepperoni = 3;
constexpr int kEggplant = 14;
constexpr int kJalapeno = 20;
constexpr int kSpicySauce = 21;
constexpr int kZucchini = 28;
constexpr int kWheatDough = 32;
constexpr int kLastRealTopping = 29;

// Default equipment frames; the equipped skins replace them at the end of the build.
constexpr const char* kTrashCanFrame = "sprites/trashcan_default";
constexpr const char* kCutterFrame = "sprites/cutter_default";
constexpr const char* kContainerFrame = "sprites/container_default";
constexpr const char* kHalloweenContainerFrame = "halloween_tray";

engine::Sprite* frameSprite(const std::string& name) { return engine::Sprite::createWithSpriteFrameName(name); }

bool isSauceGroup(int toppingId) {
    return GameManager::getInstance()->getToppingGroup(toppingId) == ToppingInfo::kSauceGroup;
}

// The containers' picture, and the order the player arranged them in (kept only when the kitchen shows the
// player's own toppings).
std::string containerFrameFor(const KitchenOptions& options) {
    return options.has(KitchenOptions::HalloweenContainers) ? kHalloweenContainerFrame : kContainerFrame;
}

void storeToppingPosition(const KitchenOptions& options, int toppingId, int position) {
    if (options.has(KitchenOptions::OnlyGivenToppings)) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    const std::string key = GameManager::getInstance()->getToppingById(toppingId).keyName;
    if (!key.empty() && profile->getToppingOrder(key) != position) profile->setToppingOrder(key, position);
}

// The topping choice's handler replaces this once the build is done (wireKitchenControls).
void noContainerAction(ToppingContainer*, ToppingContainer::ContainerAction) {}

}  // namespace

bool KitchenLayer::isStoryUnlockedTopping(int toppingId) const {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const uint32_t chapter4 = profile->getChapter4Progress();
    switch (toppingId) {
    case 18: return chapter4 >= 11;
    case 19: return chapter4 >= 21;
    case kJalapeno: return chapter4 >= 26;
    case 27: return profile->getStoryProgress("Ch5") == "act1_octavia_conv3";
    case kZucchini: {
        const std::string step = profile->getStoryProgress("Ch5_Revovure");
        return step == "act2_octavia_conv6" || step == "act2_revovure_conv4";
    }
    case kLastRealTopping: return profile->getStoryProgress("Ch5_Cicero") == "act2_cicero_conv6";
    case kEggplant: return !profile->isPlantWithered("eggplant") && profile->getPlantState("eggplant") >= 4;
    default: return false;
    }
}

engine::Vec2 KitchenLayer::getCellPosition(int column, int row) const {
    const float s = kitchenScale;
    const float h = kitchenSize.height;
    return engine::Vec2(0.295f * h * s * float(column - 1) + 0.696f * h * s,
                        (0.1f * compactOffset + 0.713f) * h - 0.279f * h * s * float(row));
}

engine::Sprite* KitchenLayer::makeDoughBall(int index, bool wheat, bool tall) {
    const bool wheatBall = wheat && index >= 2 * int(tall) + 2;
    const int look = (index == 0 || index == 3 || index == 4 || index == 7) ? 2 : 1;
    char name[64];
    std::snprintf(name, sizeof(name), "doughball%s_%02d", wheatBall ? "_wheat" : "", look);
    engine::Sprite* ball = frameSprite(name);
    if (!ball) return nullptr;
    ball->setTag(wheatBall ? 1 : 0);
    if (index == 2 || index == 3 || index == 6 || index == 7) ball->setFlippedX(true);
    ball->setScale(kitchenScale);
    return ball;
}

engine::Vec2 KitchenLayer::getDoughHomeOffset(int index, bool tall) const {
    if (!dough_.container) return engine::Vec2::ZERO;
    const engine::Vec2 origin = dough_.container->getPosition();
    const engine::Size size = dough_.container->getContentSize();
    const float s = kitchenScale;
    const float p = tall ? 0.2f : 0.358f;
    const float q = tall ? 0.314f : 0.202f;
    const float x = origin.x + (index % 2 == 1 ? 1.0f : -1.0f) * 0.209f * size.width * s;
    const float y = origin.y + (q - 0.14f * compactOffset) * size.height - p * size.height * float(index / 2) * s;
    return engine::Vec2(x, y);
}

void KitchenLayer::buildKitchen() {
    BuildPlan plan = buildTrashCanLeft();
    planTable(plan);
    buildPrepTable(plan);
    buildSpots(plan);
    std::vector<int> sauces;
    std::vector<int> toppings;
    chooseContainerToppings(sauces, toppings);
    buildSauceContainers(sauces, plan);
    buildToppingContainers(toppings);
    buildDough(plan);
    buildOven(plan);
    buildCuttingTables(plan);
    buildWarmerAndTrashCanRight(plan);

    // The equipped looks.
    refreshFloor();
    applyEquipmentSkins();

    // Sounds the kitchen plays at once when they are asked for.
    AudioManager::getInstance()->preloadEffects({"Audio/Stove Ding", "Audio/Zuzuz Box Close"});
}

KitchenLayer::BuildPlan KitchenLayer::buildTrashCanLeft() {
    // The trash can's left half; its width sets the gap between the stations.
    BuildPlan plan;
    engine::Sprite* trashLeft = frameSprite(std::string(kTrashCanFrame) + "_left");
    const engine::Size trashSize = trashLeft ? trashLeft->getContentSize() : engine::Size(100, 200);
    plan.gap = 0.15f * trashSize.width;
    plan.trashHeight = trashSize.height;
    plan.leftEdge = 0.75f * trashSize.width + 0.5f * trashSize.width;
    if (trashLeft) {
        trashLeft->setName("trashCanLeft");
        trashLeft->setScale(kitchenScale);
        trashLeft->setPosition(0.75f * trashSize.width, 0.5f * trashSize.height);
        trashLeft->setVisible(!options.has(KitchenOptions::NoTrashCan));
        addChild(trashLeft);
        trashLeft->retain();
        trashCanParts.push_back(trashLeft);
        plan.leftEdge = trashLeft->getPositionX() + 0.5f * trashSize.width;
    }
    return plan;
}

bool KitchenLayer::isOfferedToday(int toppingId) const {
    GameManager* manager = GameManager::getInstance();
    if (options.has(KitchenOptions::UnlockedToppings))
        return PlayerToppings(*manager, *PlayerProfile::getInstance()).isOwned(toppingId);
    return PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(toppingId) ||
           isStoryUnlockedTopping(toppingId);
}

int KitchenLayer::countRowContainers() const {
    auto excluded = [this](int t) {
        return (options.has(KitchenOptions::NoEggplant) && t == kEggplant) ||
               (options.has(KitchenOptions::NoToppingsFrom14) && t >= 14) ||
               (options.has(KitchenOptions::OnlyGivenToppings) && !toppingFilter.count(t));
    };
    int rowCount = 0;
    for (int t = 0; t <= kLastRealTopping; ++t) {
        const bool sauce = isSauceGroup(t);
        if (toppingFilter.count(t) && !options.has(KitchenOptions::UnlockedToppings)) {
            if (!sauce && !(stackedCounter && t == kCheese)) ++rowCount;
            continue;
        }
        if (excluded(t) || sauce || (stackedCounter && t == kCheese)) continue;
        if (isOfferedToday(t)) ++rowCount;
    }
    if (GameManager::getInstance()->getDay() == 1) ++rowCount;  // the locked pepperoni container
    return rowCount;
}

void KitchenLayer::planTable(BuildPlan& plan) {
    // Extra pizza spots and grid columns.
    const float s = kitchenScale;
    const int rowCount = countRowContainers();
    if (rowCount > 2) {
        plan.extraSpots = stackedCounter ? (rowCount - 1) / 6 : (rowCount - 2) / 2;
        plan.extraSpots =
            PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("BigCounter")
                ? 2
                : std::min(plan.extraSpots, 1);
    }
    const int spotColumns = 2 * plan.extraSpots + 3;
    const int rest = stackedCounter ? rowCount - 3 * spotColumns + 3 : rowCount - spotColumns + 1;
    plan.columns = spotColumns + int(std::ceil(float(std::max(rest, 0)) * s / 3.0f));
    plan.rows = stackedCounter ? 5 : 3;
    grid_.reset(plan.columns, plan.rows);
    engine::SpriteFrame* tableFrame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("kitchen_table_frame");
    const engine::Size frameSize = tableFrame ? tableFrame->getOriginalSize() : engine::Size(800, 480);
    plan.frameHeight = frameSize.height;
    kitchenSize =
        engine::Size(frameSize.width * s + 0.295f * plan.frameHeight * s * float(plan.columns - 5), plan.frameHeight);
}

void KitchenLayer::buildPrepTable(BuildPlan& plan) {
    // The prep table and its lower extension (both nine-slice, stretched to the table's width).
    auto makeTable = [](const std::string& name) -> engine::ui::Scale9Sprite* {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (!frame) return engine::ui::Scale9Sprite::create();
        const engine::Size size = frame->getOriginalSize();
        // Borders of a third of the width and an eighth of the height on every side.
        const engine::Rect insets(size.width / 3, size.height / 8, size.width / 3, size.height * 0.75f);
        return engine::ui::Scale9Sprite::createWithSpriteFrame(frame, insets);
    };
    prepTable = makeTable("sprites/preptable_default");
    prepTable->setName("prepTable");
    prepTable->setPreferredSize(kitchenSize);
    prepTable->setAnchorPoint(engine::Vec2(0, 0));
    prepTable->setPosition(plan.leftEdge + plan.gap, 0);
    addChild(prepTable);
    prepTableOrigin = prepTable->getPosition();
    prepTableExtend = makeTable("sprites/preptable_default_extend");
    prepTableExtend->setPreferredSize(engine::Size(kitchenSize.width, prepTableExtend->getContentSize().height));
    prepTableExtend->setAnchorPoint(engine::Vec2(0, 1));
    prepTableExtend->setPosition(prepTable->getPosition() + engine::Vec2(0, 1));
    addChild(prepTableExtend);
    prepTableRect = engine::Rect(prepTable->getPosition(), prepTable->getContentSize());
    plan.tableHeight = prepTable->getContentSize().height;
}

void KitchenLayer::buildSpots(const BuildPlan& plan) {
    // Pizza spots: each takes two columns in the lower rows.
    const float s = kitchenScale;
    for (int k = 0; k <= plan.extraSpots; ++k) {
        ZuzuzSpot* spot = ZuzuzSpot::create();
        if (!spot) continue;
        spot->setScale(s);
        spot->setName("zuzuzSpot_" + std::to_string(k));
        spot->setPosition(s * (0.705f * plan.tableHeight + 0.591f * float(k) * plan.tableHeight),
                          s * (0.1f * compactOffset + 0.422f) * plan.tableHeight);
        prepTable->addChild(spot);
        spot->retain();
        zuzuzSpots.push_back(spot);
        for (int column : {2 * k + 1, 2 * k + 2}) {
            if (column >= plan.columns) continue;
            for (int row = plan.rows - 2; row < plan.rows; ++row) grid_.set(column, row, spot);
        }
    }
}

void KitchenLayer::chooseContainerToppings(std::vector<int>& sauces, std::vector<int>& toppings) const {
    GameManager* manager = GameManager::getInstance();
    for (int t = 0; t <= kLastRealTopping; ++t) {
        bool gets = toppingFilter.count(t) > 0;
        if (!gets) {
            const bool barred = (options.has(KitchenOptions::NoEggplant) && t == kEggplant) ||
                                (options.has(KitchenOptions::NoToppingsFrom14) && t >= 14) ||
                                (options.has(KitchenOptions::NoToppingsFrom18) && t >= 18) ||
                                options.has(KitchenOptions::OnlyGivenToppings);
            gets = !barred && isOfferedToday(t);
        }
        if (!gets) continue;
        if (isSauceGroup(t) || (stackedCounter && t == kCheese)) sauces.push_back(t);
        else toppings.push_back(t);
    }
    int sauceNumber = 0;
    for (int t : sauces) {
        if (isSauceGroup(t))
            PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).setSauceSlot(++sauceNumber, t);
    }
    if (manager->getDay() == 1 && std::find(toppings.begin(), toppings.end(), kPepperoni) == toppings.end())
        toppings.push_back(kPepperoni);
    std::sort(sauces.begin(), sauces.end());
    if (stackedCounter) std::reverse(sauces.begin(), sauces.end());
    std::sort(toppings.begin(), toppings.end());
}

void KitchenLayer::buildSauceContainers(const std::vector<int>& sauces, BuildPlan& plan) {
    // Sauce containers in the first column.
    GameManager* manager = GameManager::getInstance();
    const float s = kitchenScale;
    const float c = compactOffset;
    const std::string containerFrame = containerFrameFor(options);
    const size_t sauceLimit = stackedCounter ? 3 : 2;
    for (size_t i = 0; i < sauces.size() && i < sauceLimit; ++i) {
        const int t = sauces[i];
        const bool bar = !options.has(KitchenOptions::NoStockBars) && t != kCheese;
        ToppingContainer* container = ToppingContainer::create(t, bar, containerFrame, noContainerAction);
        if (!container) continue;
        container->setName("container_" + manager->getToppingById(t).code);
        container->setAnchorPoint(engine::Vec2(1, 0));
        container->setPosition(0.696f * plan.frameHeight * s - 0.295f * plan.frameHeight * s,
                               (0.645f * c + 0.713f - (0.02f * c + 0.26f) * float(i)) * plan.tableHeight * s);
        container->setScale(s);
        prepTable->addChild(container);
        toppingContainers.push_back(container);
        containerByTopping[t] = container;
        if (int(i) < plan.rows) grid_.set(0, int(i), container);
        container->setGridPosition(0, int(i));
        storeToppingPosition(options, t, int(i) + 1);
        ++plan.sauceContainers;
    }
}

void KitchenLayer::buildToppingContainers(const std::vector<int>& toppings) {
    // Topping containers fill the free cells, column by column from the top.
    GameManager* manager = GameManager::getInstance();
    PlayerProfile* profile = PlayerProfile::getInstance();
    const bool firstDay = manager->getDay() == 1;
    const std::string containerFrame = containerFrameFor(options);
    const int scene = delegate->getExtraOption();
    for (size_t k = 0; k < toppings.size(); ++k) {
        const int t = toppings[k];
        const ToppingInfo info = manager->getToppingById(t);
        const bool bar = info.stockLimited && !options.has(KitchenOptions::NoStockBars);
        ToppingContainer* container = ToppingContainer::create(t, bar, containerFrame, noContainerAction);
        if (!container) continue;
        container->setName("container_" + manager->getToppingById(t).code);
        container->setAnchorPoint(engine::Vec2(1, 0));
        if (OrderPrices(*manager, *profile, PriceFactor::getInstance()->value()).campaignMultiplier(t) > 1.0f)
            container->setColor(engine::Color3B(255, 240, 240));
        container->setScale(kitchenScale);
        prepTable->addChild(container);
        const auto [cellColumn, cellRow] = grid_.findFreeCell();
        grid_.set(cellColumn, cellRow, container);
        container->setPosition(getCellPosition(cellColumn, cellRow));
        container->setGridPosition(cellColumn, cellRow);
        toppingContainers.push_back(container);
        containerByTopping[t] = container;
        storeToppingPosition(options, t, int(k));
        const bool hiddenStoryTopping =
            (t == kJalapeno && profile->getChapter4Progress() == 26 && scene == 0) ||
            (t == kZucchini && profile->getStoryProgress("Ch5_Revovure") == "act2_revovure_conv4" && scene == 0);
        if (hiddenStoryTopping) container->hideContents();
        if (t == kPepperoni && firstDay) container->showLockOverlay();
    }
}

void KitchenLayer::buildDough(const BuildPlan& plan) {
    // The dough container and its balls.
    GameManager* manager = GameManager::getInstance();
    const float s = kitchenScale;
    const bool doubleSauceColumn = plan.sauceContainers == 2 && !stackedCounter;
    dough_.wheatAvailable = PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(kWheatDough) ||
                            toppingFilter.count(kWheatDough) > 0;
    dough_.twoSauceContainer = !stackedCounter &&
                               PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(kTomatoSauce) &&
                               (PlayerToppings(*manager, *PlayerProfile::getInstance()).isAvailable(kPesto) ||
                                toppingFilter.count(kPesto) || toppingFilter.count(kSpicySauce));
    dough_.container =
        frameSprite(dough_.twoSauceContainer ? "sprites/doughcontainer" : "sprites/doughcontainer_basic");
    if (!dough_.container) dough_.container = engine::Sprite::create();
    dough_.container->setName("doughContainer");
    dough_.container->setScale(s);
    dough_.container->setPosition(0.212f * plan.tableHeight * s,
                                  (0.1f * compactOffset + (doubleSauceColumn ? 0.3f : 0.422f)) * plan.tableHeight * s);
    dough_.container->setVisible(!options.has(KitchenOptions::NoDough));
    prepTable->addChild(dough_.container);
    if (plan.rows > 2) {
        grid_.set(0, 2, dough_.container);
        if (!doubleSauceColumn) grid_.set(0, 1, dough_.container);
    }
    dough_.capacity = options.has(KitchenOptions::NoDough) ? 0 : (doubleSauceColumn ? 4 : 8);
    const bool tall = !doubleSauceColumn;
    for (int i = 0; i < dough_.capacity; ++i) {
        engine::Sprite* ball = makeDoughBall(i, dough_.wheatAvailable, tall);
        if (!ball) continue;
        ball->retain();
        ball->setName("doughBall_" + std::to_string(i));
        dough_.balls.push_back(ball);
        const engine::Vec2 home = prepTableOrigin + getDoughHomeOffset(i, tall);
        dough_.homes.push_back(home);
        ball->setPosition(home);
        addChild(ball, 2);
        ++dough_.count;
    }
}

void KitchenLayer::buildOven(BuildPlan& plan) {
    // The oven: its body with the condition meter, the hearts and the booster, the floor with its belt, and the
    // special ovens' decorations.
    const float s = kitchenScale;
    const std::string ovenPrefix = oven_.skin + "/";
    const bool vintage = oven_.skin == "oven_vintage";
    const bool freezer = oven_.skin == "oven_freezer";
    oven_.body = frameSprite(ovenPrefix + "oven_body");
    if (!oven_.body) oven_.body = engine::Sprite::create();
    oven_.body->setName("ovenBody");
    oven_.body->setScale(s);
    oven_.body->setAnchorPoint(engine::Vec2(0, 0));
    const float prepRight = prepTable->getPositionX() + prepTable->getBoundingBox().size.width;
    oven_.body->setPosition(prepRight + plan.gap, compactOffset * 0.25f * oven_.body->getContentSize().height);
    addChild(oven_.body, 3);
    oven_.bodyExtend = frameSprite(ovenPrefix + "oven_body_extend");
    if (oven_.bodyExtend) {
        oven_.bodyExtend->setScale(s);
        oven_.bodyExtend->setAnchorPoint(engine::Vec2(0, 1));
        oven_.bodyExtend->setPosition(oven_.body->getPosition() + engine::Vec2(0, 1));
        addChild(oven_.bodyExtend, 3);
    }
    const engine::Size body = oven_.body->getContentSize();
    oven_.healthMeter = frameSprite(ovenPrefix + "oven_health_meter");
    if (oven_.healthMeter) {
        oven_.healthMeter->setName("ovenHealthMeter");
        oven_.healthMeter->setPosition(0.499f * body.width, 0.4424f * body.height);
        oven_.body->addChild(oven_.healthMeter);
    }
    const float heartY = (vintage ? 0.823f : 0.843f) * body.height;
    std::vector<engine::Sprite*> hearts;
    for (float heartX : {0.384f, 0.614f}) {
        engine::Sprite* heart = frameSprite(ovenPrefix + "oven_heart");
        if (!heart) continue;
        heart->setPosition(heartX * body.width, heartY);
        oven_.body->addChild(heart);
        hearts.push_back(heart);
    }
    // The oven meter's bars are drawn once the build is done (wireKitchenControls).
    if (!options.has(KitchenOptions::NoBooster)) buildOvenBooster(body);
    engine::Sprite* floor = buildOvenFloor(plan);
    buildOvenBelt(floor, freezer);
    if (oven_.skin == "oven_golden") buildGoldenOvenLights(body);
    // The vintage oven's gauges are added once the build is done (wireKitchenControls).
    if (freezer) buildFreezerOven(body, floor, hearts);
}

void KitchenLayer::buildOvenBooster(const engine::Size& body) {
    // The booster's dial with its hand and mark, and the button in its middle that offers a boost.
    const std::string boosterPrefix = oven_.skin == "oven_vintage" ? "Vintage_Booster/" : "booster/";
    engine::Sprite* timer = frameSprite(boosterPrefix + "speedtimer_14");
    if (!timer) return;
    timer->setPosition(0.5f * body.width, 0.1832f * body.height);
    oven_.body->addChild(timer);
    const engine::Size dial = timer->getContentSize();
    oven_.speedTimer = frameSprite(boosterPrefix + "speedtimer_00");
    if (oven_.speedTimer) {
        oven_.speedTimer->setName("ovenSpeedTimer");
        oven_.speedTimer->setTag(0);
        oven_.speedTimer->setVisible(false);
        oven_.speedTimer->setPosition(0.5f * dial.width, 0.5f * dial.height);
        timer->addChild(oven_.speedTimer);
    }
    if (engine::Sprite* mark = frameSprite(boosterPrefix + "oven_mark")) {
        mark->setPosition(0.5f * dial.width, dial.height);
        timer->addChild(mark);
    }
    oven_.button = AdvButton::create(boosterPrefix + "oven_button", boosterPrefix + "oven_button_pressed",
                                     boosterPrefix + "oven_button_pressed");
    if (oven_.button) {
        oven_.button->setName("ovenButton");
        oven_.button->setClickSound("Audio/Button Back");
        // Opens the booster offer (wired by wireKitchenControls).
        oven_.button->setPosition(engine::Vec2(0.5f * dial.width, 0.5f * dial.height));
        timer->addChild(oven_.button);
    }
}

engine::Sprite* KitchenLayer::buildOvenFloor(BuildPlan& plan) {
    // The oven's floor, its stopper and its dark mouth; the places a pizza is let go at and rests on.
    const float s = kitchenScale;
    const std::string ovenPrefix = oven_.skin + "/";
    auto ovenFloorPart = [&](const std::string& name, bool mirrored) {
        engine::Sprite* part = frameSprite(ovenPrefix + name);
        if (!part) part = engine::Sprite::create();
        part->setFlippedX(mirrored);
        part->setScale(s);
        part->setAnchorPoint(engine::Vec2(0, 0));
        part->setPosition(oven_.body->getPosition());
        addChild(part, 1);
        return part;
    };
    ovenFloorPart("oven_bottom", true);
    ovenFloorPart("oven_stopper", true);
    engine::Sprite* floor = ovenFloorPart("oven_bottom", false);
    const engine::Rect floorBox = floor->getBoundingBox();
    const float fx = floorBox.origin.x;
    const float fy = floorBox.origin.y;
    const float wf = floorBox.size.width;
    const float hf = floorBox.size.height;
    auto* mouth = engine::LayerColor::create(engine::Color4B(53, 46, 45, 255), 0.315f * wf / s, 0.537f * hf / s);
    mouth->setPosition(0.341f * wf / s, 0.26f * hf / s);
    floor->addChild(mouth);
    oven_.entryRect = engine::Rect(fx + 0.022f * wf, fy + 0.195f * hf, 0.267f * wf, 0.617f * hf);
    oven_.exitRect = engine::Rect(fx + 0.709f * wf, fy + 0.195f * hf, 0.267f * wf, 0.617f * hf);
    oven_.frontRect = engine::Rect(fx + 0.333f * wf, fy + 0.243f * hf, 0.331f * wf, 0.561f * hf);
    oven_.floorRect = engine::Rect(fx + 0.294f * wf, 0, 0.408f * wf, 0.875f * hf);
    plan.ovenRight = fx + wf;
    plan.ovenBottom = oven_.body->getPositionY();
    return floor;
}

void KitchenLayer::buildOvenBelt(engine::Sprite* floor, bool freezer) {
    // The belt: its bars, the two end bars that fade as it moves, and its speed from today's bake time.
    GameManager* manager = GameManager::getInstance();
    const float s = kitchenScale;
    const std::string ovenPrefix = oven_.skin + "/";
    const engine::Rect floorBox = floor->getBoundingBox();
    const float wf = floorBox.size.width;
    const float hf = floorBox.size.height;
    const float margin = 0.032f * wf / s;
    const float beltY = 0.213f * hf / s;
    const int barCount = freezer ? 25 : 50;
    const float spacing = (wf / s - 2 * margin) / float(barCount - 1);
    oven_.timing.setBarSpacing(spacing);
    oven_.beltEndLeft = frameSprite(ovenPrefix + "oven_belt_bar_skinny");
    if (oven_.beltEndLeft) {
        oven_.beltEndLeft->setAnchorPoint(engine::Vec2(1, 0));
        oven_.beltEndLeft->setPosition(margin, beltY);
        floor->addChild(oven_.beltEndLeft);
    }
    oven_.beltEndRight = frameSprite(ovenPrefix + "oven_belt_bar_skinny");
    if (oven_.beltEndRight) {
        oven_.beltEndRight->setAnchorPoint(engine::Vec2(1, 0));
        oven_.beltEndRight->setFlippedX(true);
        oven_.beltEndRight->setPosition(spacing * float(barCount) + margin - 0.3f * spacing, beltY);
        floor->addChild(oven_.beltEndRight);
    }
    oven_.belt = engine::Node::create();
    oven_.belt->setName("ovenBelt");
    oven_.belt->setPosition(margin, beltY);
    floor->addChild(oven_.belt);
    for (int i = 1; i <= barCount; ++i) {
        engine::Sprite* bar = frameSprite(ovenPrefix + "oven_belt_bar");
        if (!bar) break;
        bar->setAnchorPoint(engine::Vec2(0.5f, 0));
        bar->setPosition(spacing * float(i), 0);
        oven_.belt->addChild(bar);
    }
    const float bakeSeconds =
        options.has(KitchenOptions::FastOven)
            ? OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
                  .ovenBakeTime(true)
            : OrderPrices(*manager, *PlayerProfile::getInstance(), PriceFactor::getInstance()->value())
                      .ovenBakeTime(false) /
                  ShopEquipment(*CSVManager::getInstance(), *PlayerProfile::getInstance())
                      .ovenSpeedFactor(manager->getDay(), false, options.has(KitchenOptions::IgnoreOvenCondition));
    const float ovenLength = getOvenLength();
    if (ovenLength > 0 && bakeSeconds > 0) oven_.timing.setSpeed(ovenLength / bakeSeconds);
}

void KitchenLayer::buildGoldenOvenLights(const engine::Size& body) {
    oven_.goldBlinkLeft = frameSprite("goldoven_blink01_left");
    oven_.goldBlinkRight = frameSprite("goldoven_blink01_right");
    if (oven_.goldBlinkLeft) {
        oven_.goldBlinkLeft->setPosition(0.344f * body.width, 0.16f * body.height);
        oven_.body->addChild(oven_.goldBlinkLeft);
    }
    if (oven_.goldBlinkRight) {
        oven_.goldBlinkRight->setPosition(0.66f * body.width, 0.16f * body.height);
        oven_.body->addChild(oven_.goldBlinkRight);
    }
}

void KitchenLayer::buildFreezerOven(const engine::Size& body, engine::Sprite* floor,
                                    const std::vector<engine::Sprite*>& hearts) {
    // The freezer's turning medallion and falling snow replace the meter, the hearts and the end bars; its
    // belt runs under a clip so no bar shows past the floor.
    const std::string ovenPrefix = oven_.skin + "/";
    const engine::Vec2 medallionAt(0.502f * body.width, 0.468f * body.height);
    if (engine::Sprite* medallion = frameSprite("ice_medallion")) {
        medallion->setPosition(medallionAt);
        oven_.body->addChild(medallion);
        medallion->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.2f, 15.0f)));
    }
    if (engine::Sprite* snow = frameSprite(ovenPrefix + "oven_snow1")) {
        snow->setPosition(medallionAt);
        oven_.body->addChild(snow, -1);
        std::vector<engine::SpriteFrame*> frames;
        for (int i = 1; i <= 3; ++i) {
            if (engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
                    ovenPrefix + "oven_snow" + std::to_string(i)))
                frames.push_back(frame);
        }
        if (!frames.empty())
            snow->runAction(engine::RepeatForever::create(
                engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, 0.2f))));
    }
    for (engine::Sprite* heart : hearts) heart->setVisible(false);
    if (oven_.healthMeter) oven_.healthMeter->setVisible(false);
    if (oven_.beltEndLeft) oven_.beltEndLeft->setVisible(false);
    if (oven_.beltEndRight) oven_.beltEndRight->setVisible(false);
    auto* stencil = engine::DrawNode::create();
    stencil->drawSolidRect(engine::Vec2::ZERO,
                           engine::Vec2(0.977f * floor->getContentSize().width, floor->getContentSize().height),
                           engine::Color4F(1, 1, 1, 1));
    auto* clip = engine::ClippingNode::create(stencil);
    floor->addChild(clip);
    oven_.belt->retain();
    oven_.belt->removeFromParent();
    clip->addChild(oven_.belt);
    oven_.belt->release();
}

void KitchenLayer::buildCuttingTables(BuildPlan& plan) {
    // The cutting table with the boxing table on its right part, the places a pizza is cut and boxed on, the
    // cutter, and the chapter-5 shop's decoration.
    const float s = kitchenScale;
    cuttingTable = engine::Sprite::create("cuttingtable_default.ccz");
    if (!cuttingTable) cuttingTable = engine::Sprite::create();
    cuttingTable->setName("cuttingTable");
    cuttingTable->setScale(s);
    cuttingTable->setAnchorPoint(engine::Vec2(0, 0));
    cuttingTable->setPosition(plan.ovenRight + 2 * plan.gap, plan.ovenBottom);
    addChild(cuttingTable, 1);
    boxingTable = engine::Sprite::create("boxingtable_default.ccz");
    if (!boxingTable) boxingTable = engine::Sprite::create();
    boxingTable->setName("boxingTable");
    boxingTable->setAnchorPoint(engine::Vec2(0, 0));
    boxingTable->setPosition(engine::Vec2::ZERO);
    cuttingTable->addChild(boxingTable);
    cuttingTableExtend = engine::Sprite::create("cuttingtable_default_extend.ccz");
    if (cuttingTableExtend) {
        cuttingTableExtend->setScale(s);
        cuttingTableExtend->setAnchorPoint(engine::Vec2(0, 1));
        cuttingTableExtend->setPosition(cuttingTable->getPosition() + engine::Vec2(0, 1));
        addChild(cuttingTableExtend, 1);
    }
    if (engine::Sprite* boxingExtend = frameSprite("cutting_table002_extend")) {
        boxingExtend->setAnchorPoint(engine::Vec2(0, 1));
        boxingExtend->setPosition(boxingTable->getPosition() + engine::Vec2(0, 1));
        cuttingTable->addChild(boxingExtend);
    }
    const engine::Rect tableBox = cuttingTable->getBoundingBox();
    const float cx = tableBox.origin.x;
    const float cy = tableBox.origin.y;
    const float wc = tableBox.size.width;
    const float hc = tableBox.size.height;
    cuttingRect = engine::Rect(cx + 0.004f * wc, cy + 0.176f * hc, 0.536f * wc, 0.83f * hc);
    boxingRect = engine::Rect(cx + 0.56f * wc, cy + 0.247f * hc, 0.409f * wc, 0.601f * hc);
    buildCutter();
    // A left-handed player's cutter moves to the left resting place in wireKitchenControls.
    if (options.has(KitchenOptions::KehShop)) buildShopDecor();
    plan.tablesRight = cx + s * cuttingTable->getContentSize().width;
    plan.tablesBottom = cy;
}

void KitchenLayer::buildCutter() {
    // The cutter, its two resting places (they move it; wired by wireKitchenControls) and the blade shown while
    // it cuts. The automatic cutter leaves no cutter to hold.
    const float s = kitchenScale;
    const engine::Rect tableBox = cuttingTable->getBoundingBox();
    const float cx = tableBox.origin.x;
    const float cy = tableBox.origin.y;
    const float wc = tableBox.size.width;
    const float hc = tableBox.size.height;
    cutter = frameSprite(kCutterFrame);
    if (!cutter) cutter = engine::Sprite::create();
    cutter->setName("cutter");
    cutter->setScale(s);
    cutter->setAnchorPoint(engine::Vec2(1, 1));
    cutter->setPosition(cx + 0.53f * wc, cy + 1.02f * hc);
    addChild(cutter, 1);
    cutterSpotLeft = AdvButton::create("ui/cutter_spot", "ui/cutter_spot", "ui/cutter_spot");
    if (cutterSpotLeft) {
        cutterSpotLeft->setName("cutterSpotLeft");
        cutterSpotLeft->setScale(s);
        cutterSpotLeft->setAnchorPoint(engine::Vec2(0, 1));
        cutterSpotLeft->setPosition(engine::Vec2(cx + 0.006f * wc, cy + 1.02f * hc));
        addChild(cutterSpotLeft, 1);
    }
    cutterSpotRight = AdvButton::create("ui/cutter_spot", "ui/cutter_spot", "ui/cutter_spot");
    if (cutterSpotRight) {
        cutterSpotRight->setName("cutterSpotRight");
        cutterSpotRight->setScale(s);
        cutterSpotRight->setAnchorPoint(engine::Vec2(1, 1));
        cutterSpotRight->setPosition(engine::Vec2(cx + 0.53f * wc, cy + 1.02f * hc));
        cutterSpotRight->setVisible(false);
        addChild(cutterSpotRight, 1);
    }
    const bool autoCutter =
        (PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("AutoCutter") &&
         !options.has(KitchenOptions::NoAutoCutter)) ||
        autoCutterForced;
    if (autoCutter) hideRestingCutter();
    cutterBlade = frameSprite(std::string(kCutterFrame) + "_laser");
    if (!cutterBlade) cutterBlade = engine::Sprite::create();
    cutterBlade->setName("cutterBlade");
    cutterBlade->setScale(s);
    cutterBlade->setPosition(cuttingRect.getMidX(), cuttingRect.getMidY());
    cutterBlade->setVisible(false);
    addChild(cutterBlade, 4);
}

void KitchenLayer::hideRestingCutter() {
    cutter->setVisible(false);
    if (cutterSpotLeft) cutterSpotLeft->setVisible(false);
    if (cutterSpotRight) cutterSpotRight->setVisible(false);
}

void KitchenLayer::buildShopDecor() {
    // The chapter-5 shop's decoration and its laser cutter.
    const float s = kitchenScale;
    if (engine::Sprite* panel = frameSprite("KehShopSprites/decor_panel")) {
        panel->setScale(s);
        panel->setPosition(dough_.container->getPosition());
        prepTable->addChild(panel);
    }
    if (engine::Sprite* decorTable = frameSprite("KehShopSprites/decor_table")) {
        decorTable->setAnchorPoint(engine::Vec2(0.5f, 1));
        decorTable->setScale(s);
        decorTable->setVisible(false);
        decorTable->setPosition(
            cuttingTable->getBoundingBox().origin.x + 0.35f * cuttingTable->getContentSize().width * s,
            getContentSize().height / CounterScale::getInstance().scale(*GameManager::getInstance()));
        addChild(decorTable);
    }
    // The laser cutter works over the cutting table in place of the hand cutter.
    const engine::Size table = cuttingTable->getContentSize();
    laserCutter = LaserCutter::create(0.413f * table.width * s, 0.601f * table.height * s, s);
    if (laserCutter) {
        const engine::Vec2 at = cuttingTable->getPosition();
        laserCutter->setPosition(at.x + 0.0665f * table.width * s, at.y + 0.281f * table.height * s);
        laserCutter->setCutPainter(
            [](Zuzuz* pizza, float degrees, float seconds) { pizza->addTimedCut(degrees, seconds); });
        addChild(laserCutter, 3);
    }
    hideRestingCutter();
    if (engine::SpriteFrame* laser =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("cutter_laser_laser"))
        cutterBlade->setSpriteFrame(laser);
}

void KitchenLayer::buildWarmerAndTrashCanRight(const BuildPlan& plan) {
    // The warmer, when owned, then the trash can's right half; the layer reaches one gap past the last of them.
    const float s = kitchenScale;
    const float rightEdge = plan.tablesRight;
    if (PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("ZuzuzWarmer") &&
        !options.has(KitchenOptions::NoWarmer)) {
        warmer = ZuzuzWarmer::create();
        if (warmer) {
            warmer->setName("warmer");
            warmer->setScale(s);
            warmer->setAnchorPoint(engine::Vec2(0, 0));
            warmer->setPosition(rightEdge, plan.tablesBottom);
            addChild(warmer, 1);
            // Its own touch listener (open its inventory) is added by wireKitchenControls.
        }
    }
    engine::Sprite* trashRight = frameSprite(std::string(kTrashCanFrame) + "_right");
    float contentRight = rightEdge + plan.gap;
    if (trashRight) {
        trashRight->setName("trashCanRight");
        const float ownWidth = trashRight->getContentSize().width;
        trashRight->setVisible(!options.has(KitchenOptions::NoTrashCan));
        trashRight->setScale(s);
        const float x =
            warmer ? 0.75f * ownWidth * s + warmer->getPositionX() + s * warmer->getContentSize().width + plan.gap
                   : 0.5f * ownWidth + rightEdge + plan.gap;
        trashRight->setPosition(x, 0.5f * plan.trashHeight);
        addChild(trashRight);
        trashRight->retain();
        trashCanParts.push_back(trashRight);
        const engine::Rect box = trashRight->getBoundingBox();
        contentRight = box.getMaxX() + plan.gap;
    } else if (warmer) {
        contentRight = warmer->getBoundingBox().getMaxX() + plan.gap;
    }
    setContentSize(engine::Size(contentRight, getContentSize().height));
}
