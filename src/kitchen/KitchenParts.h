#pragma once
// The kitchen's furniture as the build leaves it: the measures it was laid out with, the prep table with its
// spots, containers and dough, the oven, the cutting and boxing tables with the cutter, the warmer and the trash
// can. KitchenLayer owns one; its helpers (the build, the skins) are handed it instead of the whole layer.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "kitchen/KitchenGrid.h"
#include "kitchen/OvenTiming.h"

namespace engine {
class Node;
class Sprite;
namespace ui {
class Scale9Sprite;
}
}  // namespace engine

class AdvButton;
class LaserCutter;
class ToppingContainer;
class Zuzuz;
class ZuzuzSpot;
class ZuzuzWarmer;

struct KitchenParts {
    // The oven's pictures and its clock.
    struct Oven {
        engine::Sprite* body = nullptr;
        engine::Sprite* bodyExtend = nullptr;
        engine::Node* belt = nullptr;
        engine::Sprite* beltEndLeft = nullptr;
        engine::Sprite* beltEndRight = nullptr;
        engine::Sprite* healthMeter = nullptr;
        engine::Sprite* speedTimer = nullptr;  // the booster's dial; its tag is the frame shown
        AdvButton* button = nullptr;           // opens the booster offer
        engine::Sprite* goldBlinkLeft = nullptr;
        engine::Sprite* goldBlinkRight = nullptr;
        bool goldBlinkPhase = false;
        engine::Sprite* spark = nullptr;
        engine::Rect entryRect;
        engine::Rect exitRect;
        engine::Rect frontRect;
        engine::Rect floorRect;
        // The pizzas on the belt, oldest (nearest the exit) first.
        std::deque<Zuzuz*> queue;
        OvenTiming timing;
        std::string skin;  // the oven's sheet and frame folder

        // Distance from the oven entry to the oven exit.
        float length() const {
            const engine::Vec2 entry(entryRect.getMidX(), entryRect.getMidY());
            return entry.distance(engine::Vec2(exitRect.getMidX(), exitRect.getMidY()));
        }
    };

    // The dough container and its balls.
    struct Dough {
        engine::Sprite* container = nullptr;
        std::vector<engine::Sprite*> balls;  // retained
        std::vector<engine::Vec2> homes;
        int count = 0;
        int inFlight = 0;
        int capacity = 0;
        bool wheatAvailable = false;
        bool twoSauceContainer = false;
    };

    // The layout's measures: the stacked counter packs the prep table smaller.
    float kitchenScale = 1.0f;
    float compactOffset = 0.0f;
    bool stackedCounter = false;

    Oven oven;
    Dough dough;
    KitchenGrid grid;  // cells of the prep table: containers, the dough container, pizza spots

    // The table and its spots.
    engine::ui::Scale9Sprite* prepTable = nullptr;
    engine::ui::Scale9Sprite* prepTableExtend = nullptr;
    engine::Rect prepTableRect;
    engine::Vec2 prepTableOrigin;
    engine::Size kitchenSize;                          // the table frame's size, the prep table's preferred size
    std::vector<ZuzuzSpot*> zuzuzSpots;                // retained, left to right
    std::vector<ToppingContainer*> toppingContainers;  // creation order
    std::map<int, ToppingContainer*> containerByTopping;
    std::vector<engine::Sprite*> trashCanParts;  // retained, the two halves
    engine::Node* floorNode = nullptr;

    // The cutting and boxing tables.
    engine::Sprite* cuttingTable = nullptr;
    engine::Sprite* cuttingTableExtend = nullptr;
    engine::Sprite* boxingTable = nullptr;
    engine::Sprite* cutter = nullptr;       // the cutter at rest
    engine::Sprite* cutterBlade = nullptr;  // the cutter in use
    AdvButton* cutterSpotLeft = nullptr;
    AdvButton* cutterSpotRight = nullptr;
    LaserCutter* laserCutter = nullptr;  // chapter-5 shop only
    engine::Rect cuttingRect;
    engine::Rect boxingRect;

    // The warmer: null with option bit 0 or without the upgrade.
    ZuzuzWarmer* warmer = nullptr;
};
