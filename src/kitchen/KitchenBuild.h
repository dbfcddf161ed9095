#pragma once
// The kitchen's layout, left to right: trash can, prep table with pizza spots, sauce and topping containers
// and the dough container, oven, cutting table with cutter and boxing table, pizza warmer, the trash can's
// other half. The build fills the kitchen's parts, adds their pictures to the layer and sizes the layer to them;
// everything wears the default looks until the skins are applied.
#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/orders/ContainerToppings.h"
#include "kitchen/KitchenOptions.h"
#include "kitchen/KitchenParts.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class KitchenBuild {
public:
    // `sceneOption` is the hosting scene's extra option (0 in the shop's own kitchen).
    KitchenBuild(engine::Node& layer, KitchenParts& parts, const KitchenOptions& options, const std::set<int>& toppings,
                 int sceneOption, bool autoCutterForced);

    void run();

private:
    // The build's measures shared by its parts.
    struct Plan {
        float gap = 0.0f;          // the room between two stations
        float leftEdge = 0.0f;     // where the left trash-can half ends
        float trashHeight = 0.0f;  // the trash can's height: both halves stand on it
        float frameHeight = 0.0f;  // the table frame's height
        float tableHeight = 0.0f;  // the prep table's height
        int columns = 0;           // the grid's columns as planned
        int rows = 0;              // the grid's rows
        int extraSpots = 0;        // pizza spots beyond the first
        int sauceContainers = 0;
        float ovenRight = 0.0f;    // the right edge of the oven's floor
        float ovenBottom = 0.0f;   // where the oven and the cutting table stand
        float tablesRight = 0.0f;  // the right edge of the cutting and boxing tables
        float tablesBottom = 0.0f;
    };
    // What the container rules are handed: the kitchen's options, and each real topping as today sees it.
    container_toppings::Setup setupFor() const;
    std::vector<container_toppings::Topping> toppingsOfTheDay() const;
    Plan buildTrashCanLeft();
    void planTable(Plan& plan);
    void buildPrepTable(Plan& plan);
    void buildSpots(const Plan& plan);
    void buildSauceContainers(const std::vector<int>& sauces, Plan& plan);
    void buildToppingContainers(const std::vector<int>& toppings);
    void buildDough(const Plan& plan);
    void buildOven(Plan& plan);
    void buildOvenBooster(const engine::Size& body);
    engine::Sprite* buildOvenFloor(Plan& plan);
    void buildOvenBelt(engine::Sprite* floor, bool freezer);
    void buildGoldenOvenLights(const engine::Size& body);
    void buildFreezerOven(const engine::Size& body, engine::Sprite* floor, const std::vector<engine::Sprite*>& hearts);
    void buildCuttingTables(Plan& plan);
    void buildCutter();
    void hideRestingCutter();
    void buildShopDecor();
    void buildWarmerAndTrashCanRight(const Plan& plan);
    engine::Sprite* makeDoughBall(int index, bool wheat, bool tall);
    engine::Vec2 getDoughHomeOffset(int index, bool tall) const;
    // Grid cell position (a container's anchor, in the prep table's space).
    engine::Vec2 getCellPosition(int column, int row) const;

    engine::Node& layer_;
    KitchenParts& parts_;
    const KitchenOptions options_;
    const std::set<int>& toppings_;
    const int sceneOption_;
    const bool autoCutterForced_;
};
