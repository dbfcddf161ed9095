#pragma once
// The sprite set the kitchen draws each topping with for the run: the topping's code, or the topping-skin
// decoration the player chose for it (and the castle night's own skins). Shared by the kitchen, the counter
// and the night scenes, rebuilt by the data loading and the scenes that change the look.
#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Singleton.h"

class GameManager;
class PlayerProfile;

class ToppingSkins : public engine::Singleton<ToppingSkins> {
public:
    // Skin names of toppings 3 to 29: their code, or the chosen topping-skin decoration.
    void load(const GameManager& catalogue, PlayerProfile& profile);
    // The same, with the castle night's own skins for onions, mushrooms and eggplant.
    void loadCastle(const GameManager& catalogue, PlayerProfile& profile);
    void set(int32_t id, const std::string& name);
    // "" for a topping without a skin (which then has an empty entry).
    std::string get(int32_t id);
    const std::map<int32_t, std::string>& all() const { return skins_; }

private:
    friend class engine::Singleton<ToppingSkins>;
    ToppingSkins() = default;
    void applyOverride(const GameManager& catalogue, int32_t toppingId, int itemNumber);

    std::map<int32_t, std::string> skins_;  // topping id -> sprite set
};
