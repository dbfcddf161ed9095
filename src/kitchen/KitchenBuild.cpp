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
#include "kitchen/KitchenLayer.h"
#include "kitchen/ToppingContainer.h"
#include "kitchen/ZuzuzSpot.h"
#include "kitchen/ZuzuzWarmer.h"
#include "ui/AdvButton.h"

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
    if (!doughContainer) return engine::Vec2::ZERO;
    const engine::Vec2 origin = doughContainer->getPosition();
    const engine::Size size = doughContainer->getContentSize();
    const float s = kitchenScale;
    const float p = tall ? 0.2f : 0.358f;
    const float q = tall ? 0.314f : 0.202f;
    const float x = origin.x + (index % 2 == 1 ? 1.0f : -1.0f) * 0.209f * size.width * s;
    const float y = origin.y + (q - 0.14f * compactOffset) * size.height - p * size.height * float(index / 2) * s;
    return engine::Vec2(x, y);
}

void KitchenLayer::buildKitchen() {
    GameManager* manager = GameManager::getInstance();
    PlayerProfile* profile = PlayerProfile::getInstance();
    const float s = kitchenScale;
    const float c = compactOffset;
    const bool bigCounter = manager->isUpgradeActive("BigCounter");
    const bool firstDay = manager->getDay() == 1;

    // 1. The trash can's left half; its width sets the gap between the stations.
    engine::Sprite* trashLeft = frameSprite(std::string(kTrashCanFrame) + "_left");
    const engine::Size trashSize = trashLeft ? trashLeft->getContentSize() : engine::Size(100, 200);
    const float gap = 0.15f * trashSize.width;
    float leftEdge = 0.75f * trashSize.width + 0.5f * trashSize.width;
    if (trashLeft) {
        trashLeft->setScale(s);
        trashLeft->setPosition(0.75f * trashSize.width, 0.5f * trashSize.height);
        trashLeft->setVisible(!options.has(KitchenOptions::NoTrashCan));
        addChild(trashLeft);
        trashLeft->retain();
        trashCanParts.push_back(trashLeft);
        leftEdge = trashLeft->getPositionX() + 0.5f * trashSize.width;
    }

    // 2-3. How many containers stand in the topping rows (sauces and, when stacked, cheese stand apart).
    auto excluded = [&](int t) {
        return (options.has(KitchenOptions::NoEggplant) && t == kEggplant) ||
               (options.has(KitchenOptions::NoToppingsFrom14) && t >= 14) ||
               (options.has(KitchenOptions::OnlyGivenToppings) && !toppingFilter.count(t));
    };
    auto offeredToday = [&](int t) {
        if (options.has(KitchenOptions::UnlockedToppings)) return manager->isToppingOwned(t);
        return manager->isToppingAvailable(t) || isStoryUnlockedTopping(t);
    };
    int rowCount = 0;
    for (int t = 0; t <= kLastRealTopping; ++t) {
        const bool sauce = isSauceGroup(t);
        if (toppingFilter.count(t) && !options.has(KitchenOptions::UnlockedToppings)) {
            if (!sauce && !(stackedCounter && t == kCheese)) ++rowCount;
            continue;
        }
        if (excluded(t) || sauce || (stackedCounter && t == kCheese)) continue;
        if (offeredToday(t)) ++rowCount;
    }
    if (firstDay) ++rowCount;  // the locked pepperoni container

    // 4. Extra pizza spots and grid columns.
    int extraSpots = 0;
    if (rowCount > 2) {
        extraSpots = stackedCounter ? (rowCount - 1) / 6 : (rowCount - 2) / 2;
        extraSpots = bigCounter ? 2 : std::min(extraSpots, 1);
    }
    const int spotColumns = 2 * extraSpots + 3;
    const int rest = stackedCounter ? rowCount - 3 * spotColumns + 3 : rowCount - spotColumns + 1;
    const int columns = spotColumns + int(std::ceil(float(std::max(rest, 0)) * s / 3.0f));
    const int rows = stackedCounter ? 5 : 3;
    tableGrid.assign(size_t(columns), std::vector<engine::Node*>(size_t(rows), nullptr));
    engine::SpriteFrame* tableFrame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("kitchen_table_frame");
    const engine::Size frameSize = tableFrame ? tableFrame->getOriginalSize() : engine::Size(800, 480);
    const float tableH = frameSize.height;
    kitchenSize = engine::Size(frameSize.width * s + 0.295f * tableH * s * float(columns - 5), tableH);

    // 5. The prep table and its lower extension (both nine-slice, stretched to the table's width).
    auto makeTable = [](const std::string& name) -> engine::ui::Scale9Sprite* {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (!frame) return engine::ui::Scale9Sprite::create();
        const engine::Size size = frame->getOriginalSize();
        // Borders of a third of the width and an eighth of the height on every side.
        const engine::Rect insets(size.width / 3, size.height / 8, size.width / 3, size.height * 0.75f);
        return engine::ui::Scale9Sprite::createWithSpriteFrame(frame, insets);
    };
    prepTable = makeTable("sprites/preptable_default");
    prepTable->setPreferredSize(kitchenSize);
    prepTable->setAnchorPoint(engine::Vec2(0, 0));
    prepTable->setPosition(leftEdge + gap, 0);
    addChild(prepTable);
    prepTableOrigin = prepTable->getPosition();
    prepTableExtend = makeTable("sprites/preptable_default_extend");
    prepTableExtend->setPreferredSize(engine::Size(kitchenSize.width, prepTableExtend->getContentSize().height));
    prepTableExtend->setAnchorPoint(engine::Vec2(0, 1));
    prepTableExtend->setPosition(prepTable->getPosition() + engine::Vec2(0, 1));
    addChild(prepTableExtend);
    prepTableRect = engine::Rect(prepTable->getPosition(), prepTable->getContentSize());
    const float tableHeight = prepTable->getContentSize().height;

    // 6. Pizza spots: each takes two columns in the lower rows.
    for (int k = 0; k <= extraSpots; ++k) {
        ZuzuzSpot* spot = ZuzuzSpot::create();
        if (!spot) continue;
        spot->setScale(s);
        spot->setName("zuzuzSpot_" + std::to_string(k));
        spot->setPosition(s * (0.705f * tableHeight + 0.591f * float(k) * tableHeight),
                          s * (0.1f * c + 0.422f) * tableHeight);
        prepTable->addChild(spot);
        spot->retain();
        zuzuzSpots.push_back(spot);
        for (int column : {2 * k + 1, 2 * k + 2}) {
            if (column >= columns) continue;
            for (int row = rows - 2; row < rows; ++row) tableGrid[size_t(column)][size_t(row)] = spot;
        }
    }

    // 7. Which toppings get a container, sauces apart.
    std::vector<int> sauces;
    std::vector<int> toppings;
    for (int t = 0; t <= kLastRealTopping; ++t) {
        bool gets = toppingFilter.count(t) > 0;
        if (!gets) {
            const bool barred = (options.has(KitchenOptions::NoEggplant) && t == kEggplant) ||
                                (options.has(KitchenOptions::NoToppingsFrom14) && t >= 14) ||
                                (options.has(KitchenOptions::NoToppingsFrom18) && t >= 18) ||
                                options.has(KitchenOptions::OnlyGivenToppings);
            gets = !barred && offeredToday(t);
        }
        if (!gets) continue;
        if (isSauceGroup(t) || (stackedCounter && t == kCheese)) sauces.push_back(t);
        else toppings.push_back(t);
    }
    int sauceNumber = 0;
    for (int t : sauces) {
        if (isSauceGroup(t)) GameManager::getInstance()->setSauceSlot(++sauceNumber, t);
    }
    if (firstDay && std::find(toppings.begin(), toppings.end(), kPepperoni) == toppings.end())
        toppings.push_back(kPepperoni);
    std::sort(sauces.begin(), sauces.end());
    if (stackedCounter) std::reverse(sauces.begin(), sauces.end());
    std::sort(toppings.begin(), toppings.end());

    const bool savePositions = !options.has(KitchenOptions::OnlyGivenToppings);
    auto storePosition = [&](int t, int position) {
        if (!savePositions) return;
        const std::string key = manager->getToppingById(t).keyName;
        if (!key.empty() && profile->getToppingOrder(key) != position) profile->setToppingOrder(key, position);
    };
    const std::string containerFrame =
        options.has(KitchenOptions::HalloweenContainers) ? kHalloweenContainerFrame : kContainerFrame;
    // The topping choice's handler replaces this once the build is done (wireKitchenControls).
    const ToppingContainer::ActionCallback onContainerAction = [](ToppingContainer*,
                                                                  ToppingContainer::ContainerAction) {};

    // 8. Sauce containers in the first column.
    const size_t sauceLimit = stackedCounter ? 3 : 2;
    int sauceContainers = 0;
    for (size_t i = 0; i < sauces.size() && i < sauceLimit; ++i) {
        const int t = sauces[i];
        const bool bar = !options.has(KitchenOptions::NoStockBars) && t != kCheese;
        ToppingContainer* container = ToppingContainer::create(t, bar, containerFrame, onContainerAction);
        if (!container) continue;
        container->setName("container_" + manager->getToppingById(t).code);
        container->setAnchorPoint(engine::Vec2(1, 0));
        container->setPosition(0.696f * tableH * s - 0.295f * tableH * s,
                               (0.645f * c + 0.713f - (0.02f * c + 0.26f) * float(i)) * tableHeight * s);
        container->setScale(s);
        prepTable->addChild(container);
        toppingContainers.push_back(container);
        containerByTopping[t] = container;
        if (int(i) < rows) tableGrid[0][i] = container;
        container->setGridPosition(0, int(i));
        storePosition(t, int(i) + 1);
        ++sauceContainers;
    }

    // 9. Topping containers fill the free cells, column by column from the top.
    const int scene = delegate->getExtraOption();
    for (size_t k = 0; k < toppings.size(); ++k) {
        const int t = toppings[k];
        const ToppingInfo info = manager->getToppingById(t);
        const bool bar = info.stockLimited && !options.has(KitchenOptions::NoStockBars);
        ToppingContainer* container = ToppingContainer::create(t, bar, containerFrame, onContainerAction);
        if (!container) continue;
        container->setName("container_" + manager->getToppingById(t).code);
        container->setAnchorPoint(engine::Vec2(1, 0));
        if (manager->getToppingPriceMultiplier(t) > 1.0f) container->setColor(engine::Color3B(255, 240, 240));
        container->setScale(s);
        prepTable->addChild(container);
        int cellColumn = -1;
        int cellRow = 0;
        for (int a = 1; a < int(tableGrid.size()) && cellColumn < 0; ++a) {
            for (int b = 0; b < rows; ++b) {
                if (tableGrid[size_t(a)][size_t(b)] == nullptr) {
                    cellColumn = a;
                    cellRow = b;
                    break;
                }
            }
        }
        if (cellColumn < 0) {  // more containers than the table was sized for: add a column
            tableGrid.emplace_back(size_t(rows), nullptr);
            cellColumn = int(tableGrid.size()) - 1;
        }
        tableGrid[size_t(cellColumn)][size_t(cellRow)] = container;
        container->setPosition(getCellPosition(cellColumn, cellRow));
        container->setGridPosition(cellColumn, cellRow);
        toppingContainers.push_back(container);
        containerByTopping[t] = container;
        storePosition(t, int(k));
        const bool hiddenStoryTopping =
            (t == kJalapeno && profile->getChapter4Progress() == 26 && scene == 0) ||
            (t == kZucchini && profile->getStoryProgress("Ch5_Revovure") == "act2_revovure_conv4" && scene == 0);
        if (hiddenStoryTopping) container->hideContents();
        if (t == kPepperoni && firstDay) container->showLockOverlay();
    }

    // 10. The dough container and its balls.
    const bool doubleSauceColumn = sauceContainers == 2 && !stackedCounter;
    wheatDoughAvailable = manager->isToppingAvailable(kWheatDough) || toppingFilter.count(kWheatDough) > 0;
    twoSauceDoughContainer =
        !stackedCounter && manager->isToppingAvailable(kTomatoSauce) &&
        (manager->isToppingAvailable(kPesto) || toppingFilter.count(kPesto) || toppingFilter.count(kSpicySauce));
    doughContainer = frameSprite(twoSauceDoughContainer ? "sprites/doughcontainer" : "sprites/doughcontainer_basic");
    if (!doughContainer) doughContainer = engine::Sprite::create();
    doughContainer->setScale(s);
    doughContainer->setPosition(0.212f * tableHeight * s,
                                (0.1f * c + (doubleSauceColumn ? 0.3f : 0.422f)) * tableHeight * s);
    doughContainer->setVisible(!options.has(KitchenOptions::NoDough));
    prepTable->addChild(doughContainer);
    if (rows > 2) {
        tableGrid[0][2] = doughContainer;
        if (!doubleSauceColumn) tableGrid[0][1] = doughContainer;
    }
    doughCapacity = options.has(KitchenOptions::NoDough) ? 0 : (doubleSauceColumn ? 4 : 8);
    const bool tall = !doubleSauceColumn;
    for (int i = 0; i < doughCapacity; ++i) {
        engine::Sprite* ball = makeDoughBall(i, wheatDoughAvailable, tall);
        if (!ball) continue;
        ball->retain();
        ball->setName("doughBall_" + std::to_string(i));
        doughBalls.push_back(ball);
        const engine::Vec2 home = prepTableOrigin + getDoughHomeOffset(i, tall);
        doughHomes.push_back(home);
        ball->setPosition(home);
        addChild(ball, 2);
        ++doughCount;
    }

    // 11. The oven.
    const std::string ovenPrefix = ovenSkin + "/";
    const bool vintage = ovenSkin == "oven_vintage";
    const bool freezer = ovenSkin == "oven_freezer";
    const std::string boosterPrefix = vintage ? "Vintage_Booster/" : "booster/";
    ovenBody = frameSprite(ovenPrefix + "oven_body");
    if (!ovenBody) ovenBody = engine::Sprite::create();
    ovenBody->setScale(s);
    ovenBody->setAnchorPoint(engine::Vec2(0, 0));
    const float prepRight = prepTable->getPositionX() + prepTable->getBoundingBox().size.width;
    ovenBody->setPosition(prepRight + gap, c * 0.25f * ovenBody->getContentSize().height);
    addChild(ovenBody, 3);
    ovenBodyExtend = frameSprite(ovenPrefix + "oven_body_extend");
    if (ovenBodyExtend) {
        ovenBodyExtend->setScale(s);
        ovenBodyExtend->setAnchorPoint(engine::Vec2(0, 1));
        ovenBodyExtend->setPosition(ovenBody->getPosition() + engine::Vec2(0, 1));
        addChild(ovenBodyExtend, 3);
    }
    const engine::Size body = ovenBody->getContentSize();
    ovenHealthMeter = frameSprite(ovenPrefix + "oven_health_meter");
    if (ovenHealthMeter) {
        ovenHealthMeter->setPosition(0.499f * body.width, 0.4424f * body.height);
        ovenBody->addChild(ovenHealthMeter);
    }
    const float heartY = (vintage ? 0.823f : 0.843f) * body.height;
    std::vector<engine::Sprite*> hearts;
    for (float heartX : {0.384f, 0.614f}) {
        engine::Sprite* heart = frameSprite(ovenPrefix + "oven_heart");
        if (!heart) continue;
        heart->setPosition(heartX * body.width, heartY);
        ovenBody->addChild(heart);
        hearts.push_back(heart);
    }
    // The oven meter's bars are drawn once the build is done (wireKitchenControls).
    if (!options.has(KitchenOptions::NoBooster)) {
        engine::Sprite* timer = frameSprite(boosterPrefix + "speedtimer_14");
        if (timer) {
            timer->setPosition(0.5f * body.width, 0.1832f * body.height);
            ovenBody->addChild(timer);
            const engine::Size dial = timer->getContentSize();
            ovenSpeedTimer = frameSprite(boosterPrefix + "speedtimer_00");
            if (ovenSpeedTimer) {
                ovenSpeedTimer->setTag(0);
                ovenSpeedTimer->setVisible(false);
                ovenSpeedTimer->setPosition(0.5f * dial.width, 0.5f * dial.height);
                timer->addChild(ovenSpeedTimer);
            }
            if (engine::Sprite* mark = frameSprite(boosterPrefix + "oven_mark")) {
                mark->setPosition(0.5f * dial.width, dial.height);
                timer->addChild(mark);
            }
            ovenButton = AdvButton::create(boosterPrefix + "oven_button", boosterPrefix + "oven_button_pressed",
                                           boosterPrefix + "oven_button_pressed");
            if (ovenButton) {
                ovenButton->setClickSound("Audio/Button Back");
                // Opens the booster offer (wired by wireKitchenControls).
                ovenButton->setPosition(engine::Vec2(0.5f * dial.width, 0.5f * dial.height));
                timer->addChild(ovenButton);
            }
        }
    }
    auto ovenFloorPart = [&](const std::string& name, bool mirrored) {
        engine::Sprite* part = frameSprite(ovenPrefix + name);
        if (!part) part = engine::Sprite::create();
        part->setFlippedX(mirrored);
        part->setScale(s);
        part->setAnchorPoint(engine::Vec2(0, 0));
        part->setPosition(ovenBody->getPosition());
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
    ovenEntryRect = engine::Rect(fx + 0.022f * wf, fy + 0.195f * hf, 0.267f * wf, 0.617f * hf);
    ovenExitRect = engine::Rect(fx + 0.709f * wf, fy + 0.195f * hf, 0.267f * wf, 0.617f * hf);
    ovenFrontRect = engine::Rect(fx + 0.333f * wf, fy + 0.243f * hf, 0.331f * wf, 0.561f * hf);
    ovenFloorRect = engine::Rect(fx + 0.294f * wf, 0, 0.408f * wf, 0.875f * hf);

    const float margin = 0.032f * wf / s;
    const float beltY = 0.213f * hf / s;
    const int barCount = freezer ? 25 : 50;
    beltBarSpacing = (wf / s - 2 * margin) / float(barCount - 1);
    ovenBeltEndLeft = frameSprite(ovenPrefix + "oven_belt_bar_skinny");
    if (ovenBeltEndLeft) {
        ovenBeltEndLeft->setAnchorPoint(engine::Vec2(1, 0));
        ovenBeltEndLeft->setPosition(margin, beltY);
        floor->addChild(ovenBeltEndLeft);
    }
    ovenBeltEndRight = frameSprite(ovenPrefix + "oven_belt_bar_skinny");
    if (ovenBeltEndRight) {
        ovenBeltEndRight->setAnchorPoint(engine::Vec2(1, 0));
        ovenBeltEndRight->setFlippedX(true);
        ovenBeltEndRight->setPosition(beltBarSpacing * float(barCount) + margin - 0.3f * beltBarSpacing, beltY);
        floor->addChild(ovenBeltEndRight);
    }
    ovenBelt = engine::Node::create();
    ovenBelt->setName("ovenBelt");
    ovenBelt->setPosition(margin, beltY);
    floor->addChild(ovenBelt);
    for (int i = 1; i <= barCount; ++i) {
        engine::Sprite* bar = frameSprite(ovenPrefix + "oven_belt_bar");
        if (!bar) break;
        bar->setAnchorPoint(engine::Vec2(0.5f, 0));
        bar->setPosition(beltBarSpacing * float(i), 0);
        ovenBelt->addChild(bar);
    }
    const float bakeSeconds = options.has(KitchenOptions::FastOven)
                                  ? manager->getOvenBakeTime(true)
                                  : manager->getOvenBakeTime(false) /
                                        manager->getOvenSpeedFactor(manager->getDay(), false,
                                                                    options.has(KitchenOptions::IgnoreOvenCondition));
    const float ovenLength = getStationPosition(3, nullptr).distance(getStationPosition(5, nullptr));
    if (ovenLength > 0 && bakeSeconds > 0) beltStepTime = beltBarSpacing / (ovenLength / bakeSeconds);

    if (ovenSkin == "oven_golden") {
        goldOvenBlinkLeft = frameSprite("goldoven_blink01_left");
        goldOvenBlinkRight = frameSprite("goldoven_blink01_right");
        if (goldOvenBlinkLeft) {
            goldOvenBlinkLeft->setPosition(0.344f * body.width, 0.16f * body.height);
            ovenBody->addChild(goldOvenBlinkLeft);
        }
        if (goldOvenBlinkRight) {
            goldOvenBlinkRight->setPosition(0.66f * body.width, 0.16f * body.height);
            ovenBody->addChild(goldOvenBlinkRight);
        }
    }
    // The vintage oven's gauges are added once the build is done (wireKitchenControls).
    if (freezer) {
        const engine::Vec2 medallionAt(0.502f * body.width, 0.468f * body.height);
        if (engine::Sprite* medallion = frameSprite("ice_medallion")) {
            medallion->setPosition(medallionAt);
            ovenBody->addChild(medallion);
            medallion->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.2f, 15.0f)));
        }
        if (engine::Sprite* snow = frameSprite(ovenPrefix + "oven_snow1")) {
            snow->setPosition(medallionAt);
            ovenBody->addChild(snow, -1);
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
        if (ovenHealthMeter) ovenHealthMeter->setVisible(false);
        if (ovenBeltEndLeft) ovenBeltEndLeft->setVisible(false);
        if (ovenBeltEndRight) ovenBeltEndRight->setVisible(false);
        auto* stencil = engine::DrawNode::create();
        stencil->drawSolidRect(engine::Vec2::ZERO,
                               engine::Vec2(0.977f * floor->getContentSize().width, floor->getContentSize().height),
                               engine::Color4F(1, 1, 1, 1));
        auto* clip = engine::ClippingNode::create(stencil);
        floor->addChild(clip);
        ovenBelt->retain();
        ovenBelt->removeFromParent();
        clip->addChild(ovenBelt);
        ovenBelt->release();
    }

    // 12. Cutting and boxing tables, the cutter and its resting places.
    cuttingTable = engine::Sprite::create("cuttingtable_default.ccz");
    if (!cuttingTable) cuttingTable = engine::Sprite::create();
    cuttingTable->setName("cuttingTable");
    cuttingTable->setScale(s);
    cuttingTable->setAnchorPoint(engine::Vec2(0, 0));
    cuttingTable->setPosition(fx + wf + 2 * gap, ovenBody->getPositionY());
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
    cutter = frameSprite(kCutterFrame);
    if (!cutter) cutter = engine::Sprite::create();
    cutter->setName("cutter");
    cutter->setScale(s);
    cutter->setAnchorPoint(engine::Vec2(1, 1));
    cutter->setPosition(cx + 0.53f * wc, cy + 1.02f * hc);
    addChild(cutter, 1);
    // The resting places move the cutter (wired by wireKitchenControls).
    cutterSpotLeft = AdvButton::create("ui/cutter_spot", "ui/cutter_spot", "ui/cutter_spot");
    if (cutterSpotLeft) {
        cutterSpotLeft->setScale(s);
        cutterSpotLeft->setAnchorPoint(engine::Vec2(0, 1));
        cutterSpotLeft->setPosition(engine::Vec2(cx + 0.006f * wc, cy + 1.02f * hc));
        addChild(cutterSpotLeft, 1);
    }
    cutterSpotRight = AdvButton::create("ui/cutter_spot", "ui/cutter_spot", "ui/cutter_spot");
    if (cutterSpotRight) {
        cutterSpotRight->setScale(s);
        cutterSpotRight->setAnchorPoint(engine::Vec2(1, 1));
        cutterSpotRight->setPosition(engine::Vec2(cx + 0.53f * wc, cy + 1.02f * hc));
        cutterSpotRight->setVisible(false);
        addChild(cutterSpotRight, 1);
    }
    const bool autoCutter =
        (manager->isUpgradeActive("AutoCutter") && !options.has(KitchenOptions::NoAutoCutter)) || autoCutterForced;
    auto hideCutter = [&] {
        cutter->setVisible(false);
        if (cutterSpotLeft) cutterSpotLeft->setVisible(false);
        if (cutterSpotRight) cutterSpotRight->setVisible(false);
    };
    if (autoCutter) hideCutter();
    cuttingRect = engine::Rect(cx + 0.004f * wc, cy + 0.176f * hc, 0.536f * wc, 0.83f * hc);
    boxingRect = engine::Rect(cx + 0.56f * wc, cy + 0.247f * hc, 0.409f * wc, 0.601f * hc);
    cutterBlade = frameSprite(std::string(kCutterFrame) + "_laser");
    if (!cutterBlade) cutterBlade = engine::Sprite::create();
    cutterBlade->setScale(s);
    cutterBlade->setPosition(cuttingRect.getMidX(), cuttingRect.getMidY());
    cutterBlade->setVisible(false);
    addChild(cutterBlade, 4);
    // A left-handed player's cutter moves to the left resting place in wireKitchenControls.
    if (options.has(KitchenOptions::KehShop)) {
        // The chapter-5 shop's decoration; its laser cutter joins with that shop.
        if (engine::Sprite* panel = frameSprite("KehShopSprites/decor_panel")) {
            panel->setScale(s);
            panel->setPosition(doughContainer->getPosition());
            prepTable->addChild(panel);
        }
        if (engine::Sprite* decorTable = frameSprite("KehShopSprites/decor_table")) {
            decorTable->setAnchorPoint(engine::Vec2(0.5f, 1));
            decorTable->setScale(s);
            decorTable->setVisible(false);
            decorTable->setPosition(cx + 0.35f * cuttingTable->getContentSize().width * s,
                                    getContentSize().height / manager->getCounterScale());
            addChild(decorTable);
        }
        hideCutter();
        if (engine::SpriteFrame* laser =
                engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("cutter_laser_laser"))
            cutterBlade->setSpriteFrame(laser);
    }

    // 13. The warmer, when owned.
    float rightEdge = cx + s * cuttingTable->getContentSize().width;
    if (manager->isUpgradeActive("ZuzuzWarmer") && !options.has(KitchenOptions::NoWarmer)) {
        warmer = ZuzuzWarmer::create();
        if (warmer) {
            warmer->setScale(s);
            warmer->setAnchorPoint(engine::Vec2(0, 0));
            warmer->setPosition(rightEdge, cy);
            addChild(warmer, 1);
            // Its own touch listener (open its inventory) is added by wireKitchenControls.
        }
    }

    // 14. The trash can's right half, after the warmer or the cutting table.
    engine::Sprite* trashRight = frameSprite(std::string(kTrashCanFrame) + "_right");
    float contentRight = rightEdge + gap;
    if (trashRight) {
        const float ownWidth = trashRight->getContentSize().width;
        trashRight->setVisible(!options.has(KitchenOptions::NoTrashCan));
        trashRight->setScale(s);
        const float x = warmer
                            ? 0.75f * ownWidth * s + warmer->getPositionX() + s * warmer->getContentSize().width + gap
                            : 0.5f * ownWidth + rightEdge + gap;
        trashRight->setPosition(x, 0.5f * trashSize.height);
        addChild(trashRight);
        trashRight->retain();
        trashCanParts.push_back(trashRight);
        // 15. The layer reaches to the end of the trash can.
        const engine::Rect box = trashRight->getBoundingBox();
        contentRight = box.getMaxX() + gap;
    } else if (warmer) {
        contentRight = warmer->getBoundingBox().getMaxX() + gap;
    }
    setContentSize(engine::Size(contentRight, getContentSize().height));

    // 16. The equipped looks.
    refreshFloor();
    applyContainerSkin();
    applyDoughContainerSkin();
    applyCutterSkin();
    applyTrashCanSkin();
    applyPrepTableSkin();
    applyZuzuzBoardSkin();
    applyCuttingTableSkin();
    applyBoxingTableSkin();

    // 17. Sounds the kitchen plays at once when they are asked for.
    AudioManager::getInstance()->preloadEffects({"Audio/Stove Ding", "Audio/Zuzuz Box Close"});
}
