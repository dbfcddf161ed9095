#pragma once
// Equipment skins: every piece of kitchen equipment can wear a look bought in the shop. The kitchen applies
// each once after its build; afterwards the night menu's equip action posts an event per kind and the kitchen
// re-applies that look while it lives. An item that names its own sprite sheet keeps exactly one copy of it held
// per equipment node; the floor and the pizza boards hold theirs apart.
#include <map>
#include <string>
#include <vector>

#include "kitchen/KitchenOptions.h"
#include "kitchen/KitchenParts.h"

namespace engine {
class Node;
}

class Zuzuz;

class KitchenSkins {
public:
    // `pizzas` are the kitchen's pizzas, whose boards follow the equipped board.
    KitchenSkins(engine::Node& layer, KitchenParts& parts, const KitchenOptions& options,
                 const std::vector<Zuzuz*>& pizzas);
    KitchenSkins(const KitchenSkins&) = delete;
    KitchenSkins& operator=(const KitchenSkins&) = delete;
    ~KitchenSkins() { releaseSheets(); }

    void applyCutter();
    void applyContainers();
    void applyDoughContainer();
    void applyPrepTable();
    void applyZuzuzBoard();
    void applyCuttingTable();
    void applyBoxingTable();
    void applyTrashCan();
    // Every equipped skin but the floor's, in the order the build puts them on.
    void applyEquipment();
    // The equipped floor under the kitchen.
    void refreshFloor();
    // Lays this floor under the kitchen instead of the shop's (a visited kitchen has its own).
    void applyFloor(const std::string& floorName);
    // The frame of the board a new pizza lies on.
    std::string zuzuzBoardSpriteName() const;
    // Gives back every sheet the skins hold (the kitchen's destructor runs it; a second run does nothing).
    void releaseSheets();

private:
    std::string doughContainerSpriteName() const;
    void addGoldenSparkle(engine::Node* node);
    // Loads the item's extra sheet for the node, unloading the one it held before.
    void swapEquipmentSheet(engine::Node* node, const std::string& extraSheet);

    engine::Node& layer_;
    KitchenParts& parts_;
    const KitchenOptions& options_;
    const std::vector<Zuzuz*>& pizzas_;
    std::map<engine::Node*, std::string> equipmentSheets_;  // item sheets loaded for equipment skins
    std::string zuzuzBoardSheet_;
    std::string floorSheet_;
};
