#pragma once
// The game-state manager's calls into neighbours that do not offer the operation yet: the decoration
// catalogue's loader and lookups, the achievement variables and the screen's DPI (and the story chapter, which
// the manager's day rules answer, for core's table registry). Each
// function is the one place such a call lives, so when the neighbour grows the operation only its body
// here changes. The calls into the folders above the game rules (quests, dialogue, reviews, friends, the
// pizza pass) live here too, behind hooks. Each body that waits for its neighbour is marked
// "stand-in" with what replaces it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ConditionTerm.h"

namespace gm_links {

// ---- neighbours ----
// The decoration catalogue's categories and items.
void loadDecorCatalogue();
// The skin text of a "TOPPING_SKIN" decoration; empty when the catalogue has no such item.
std::string getToppingSkinText(int itemNumber);
// The sprite sheet of a dialogue-bubble decoration; empty when none.
std::string getDialogueBubbleSheet(int bubbleId);
// Whether a condition list of a table holds now (an empty list holds).
bool areDecorConditionsMet(const std::vector<ConditionTerm>& terms);
// Whether the shop shows the complete candle set (the Halloween music plays then).
bool isCandleSetPlaced();
// Sets an achievement variable (persistent: also in the saved profile).
void setAchievementStat(const std::string& variable, int32_t value, bool persistent);
// Adds to an achievement variable.
void addAchievementStat(const std::string& variable, int32_t amount);
// The story chapter the player is in (1 to 5): GameManager::getCurrentChapter.
int getCurrentChapter();
// Dots per inch of the screen the game runs on.
float getScreenDpi();

// ---- the folders above ----
// The game rules lie below the quests, characters, social and events folders and never include them; what the
// manager asks of them comes through these hooks, filled in once at start-up by the app's wiring
// (app/LayerWiring.h). A hook left empty gives the safe answer written beside it.
struct NeighbourHooks {
    // Whether every term of a condition list holds now. Empty: only the empty list holds.
    std::function<bool(const std::vector<ConditionTerm>& terms)> conditionsHold;
    // The table loads of start-up and of a change of language: the visit table, this language's stories and
    // reviews, and the local friends. Empty: nothing is read.
    std::function<void(const std::string& table)> loadVisits;
    std::function<void(const std::string& table)> loadStories;
    std::function<void(const std::string& table)> loadReviews;
    std::function<void()> loadLocalFriends;
    // Whether the pizza pass lets the player buy the truffle by the batch. Empty: false.
    std::function<bool()> canBulkBuyTruffle;
    // The decoration catalogue: its load (start-up and reload), a topping skin item's sprite set, a dialogue
    // bubble's sheet, and whether the complete candle set is up in the shop. Empty: nothing is loaded, no
    // skin or sheet (""), no candle set.
    std::function<void()> loadDecorCatalogue;
    std::function<std::string(int itemNumber)> toppingSkinText;
    std::function<std::string(int bubbleId)> dialogueBubbleSheet;
    std::function<bool()> candleSetPlaced;
};
// Replaces every hook at once.
void setNeighbourHooks(NeighbourHooks hooks);

// The calls the manager makes, each with its hook's safe answer when the hook is empty.
bool areConditionsMet(const std::vector<ConditionTerm>& terms);
void loadVisits(const std::string& table);
void loadStories(const std::string& table);
void loadReviews(const std::string& table);
void loadLocalFriends();
bool canBulkBuyTruffle();

}  // namespace gm_links
