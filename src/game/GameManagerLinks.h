#pragma once
// The game-state manager's calls into neighbours that do not offer the operation yet: profile keys whose
// typed accessor is still to come, the decoration catalogue's loader and lookups, the achievement
// variables, the seasonal calendar, the story chapter and the screen's DPI. Each function is the one place
// such a call lives, so when the neighbour grows the operation only its body here changes.
#include <cstdint>
#include <string>
#include <vector>

#include "core/ConditionTerm.h"

namespace gm_links {

// ---- player profile keys (read and written through the profile's generic accessors for now) ----
bool isUnlockAll();
uint32_t getChapter2Progress();
void setChapter2Progress(uint32_t progress);
uint32_t getChapter3Progress();
void setChapter3Progress(uint32_t progress);
bool isChapter4GardenGarlicTutorialDone();
void setLastToppingBought(int32_t toppingId);
void setLastToppingBoughtDay(int32_t day);
// Stores the topping's code in sauce slot 1 or 2, when the catalogue knows the topping.
void setSauceSlot(int slot, int32_t toppingId);
bool hasSummer23ReceivedAvocado();
// The chosen skin item of a topping (0: its own look); the key is built from the topping's code.
int32_t getItemSkinId(int32_t toppingId);
// "HAS_HARVESTED_GARLIC" and its siblings, written by the garden.
bool hasHarvested(const std::string& flagKey);

// ---- neighbours ----
// The decoration catalogue's categories and items.
void loadDecorCatalogue();
// The skin text of a "TOPPING_SKIN" decoration; empty when the catalogue has no such item.
std::string getToppingSkinText(int itemNumber);
// The sprite sheet of a dialogue-bubble decoration; empty when none.
std::string getDialogueBubbleSheet(int bubbleId);
// Whether a condition list of a table holds now (an empty list holds).
bool areDecorConditionsMet(const std::vector<ConditionTerm>& terms);
// Sets an achievement variable (persistent: also in the saved profile).
void setAchievementStat(const std::string& variable, int32_t value, bool persistent);
// The "SUMMER_23" calendar switch.
bool isSummer23Active();
// The story chapter the player is in (1 to 5).
int getCurrentChapter();
// Dots per inch of the screen the game runs on.
float getScreenDpi();

}  // namespace gm_links
