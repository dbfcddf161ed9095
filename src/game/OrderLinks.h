#pragma once
// What the order rules of the game-state manager ask of the folders above the game rules: the quests' order
// reader and category resolution, the visit scheduler's "may this character come now", the dialogue store and
// the analytics line (named conditions go through gm_links::areConditionsMet). The game rules never include
// those folders; the app connects these hooks once at start-up (app/OrderRulesWiring.h, called by
// connectLayers), and every test program does the same. A hook left empty gives the safe answer written beside
// it, and logs once.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/ZuzuzOrder.h"

namespace order_links {

// Category word -> the toppings it stands for now.
using CategoryMap = std::map<std::string, std::vector<int32_t>>;

// One answer of a generated dialogue line: its kind code (38: no button) and the line or "do:" action it
// leads to.
struct LineOption {
    int kind = 38;
    std::string target;
};

struct Hooks {
    // The orders an order text states (category words kept). Empty: no orders.
    std::function<std::vector<ZuzuzOrder>(const std::string& text)> parseOrders;
    // The category map of the toppings that may be ordered now. Empty: an empty map.
    std::function<CategoryMap()> buildCategoryMap;
    // The orders with their category words resolved; an empty list when a category cannot be served. Empty
    // hook: the orders as given.
    std::function<std::vector<ZuzuzOrder>(const std::vector<ZuzuzOrder>& orders, const CategoryMap& categories)>
        resolveOrders;
    // Whether the character may come to the counter now. Empty: everyone may.
    std::function<bool(const std::string& characterId)> characterMayCome;
    // The text of a stored dialogue line. Empty: "".
    std::function<std::string(const std::string& lineId)> dialogueLineText;
    // Stores a made-up line with two answers and returns its new id. Empty: "".
    std::function<std::string(const LineOption& first, const LineOption& second, const std::string& text)>
        addGeneratedLine;
    // Sends one diagnostic line to the analytics server. Empty: only logged.
    std::function<void(const std::string& text)> sendDiagnostic;
};

// Replaces every hook at once.
void setHooks(Hooks hooks);

std::vector<ZuzuzOrder> parseOrders(const std::string& text);
CategoryMap buildCategoryMap();
std::vector<ZuzuzOrder> resolveOrders(const std::vector<ZuzuzOrder>& orders, const CategoryMap& categories);
bool characterMayCome(const std::string& characterId);
std::string dialogueLineText(const std::string& lineId);
std::string addGeneratedLine(const LineOption& first, const LineOption& second, const std::string& text);
void sendDiagnostic(const std::string& text);

}  // namespace order_links
