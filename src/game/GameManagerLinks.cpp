#include "game/GameManagerLinks.h"

#include "quests/QuestSystem.h"

namespace gm_links {

// The decoration catalogue does not read its tables yet: it stays empty, so no topping has a skin item and
// no bubble a sheet of its own.
void loadDecorCatalogue() {}

std::string getToppingSkinText(int /*itemNumber*/) { return std::string(); }

std::string getDialogueBubbleSheet(int /*bubbleId*/) { return std::string(); }

// What the decoration catalogue answers: the empty list holds, any other list is the quest system's call.
bool areDecorConditionsMet(const std::vector<ConditionTerm>& terms) {
    if (terms.empty()) return true;
    return QuestSystem::getInstance()->checkConditions(terms, {});
}

// The achievement system is not in the game yet; its variables start counting when it is.
void setAchievementStat(const std::string& /*variable*/, int32_t /*value*/, bool /*persistent*/) {}

// The chapter rules are not in the game yet: the story reads as chapter 1.
int getCurrentChapter() { return 1; }

// The engine does not report the display's density; desktop screens are taken at the common 96 dots.
float getScreenDpi() { return 96.0f; }

}  // namespace gm_links
