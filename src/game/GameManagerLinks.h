#pragma once
// The game-state manager's calls into neighbours that do not offer the operation yet: the decoration
// catalogue's loader and lookups, the achievement variables, the story chapter and the screen's DPI. Each
// function is the one place such a call lives, so when the neighbour grows the operation only its body
// here changes; each such body is marked "stand-in" with what replaces it.
#include <cstdint>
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
// Sets an achievement variable (persistent: also in the saved profile).
void setAchievementStat(const std::string& variable, int32_t value, bool persistent);
// The story chapter the player is in (1 to 5).
int getCurrentChapter();
// Dots per inch of the screen the game runs on.
float getScreenDpi();

}  // namespace gm_links
