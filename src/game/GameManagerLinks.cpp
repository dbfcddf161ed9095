#include "game/GameManagerLinks.h"

#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "quests/QuestSystem.h"

namespace gm_links {

// Key texts as the profile file stores them.
namespace keys {
constexpr const char* kUnlockAll = "unlock_all";
constexpr const char* kChapter2Progress = "chapter_2_progress";
constexpr const char* kChapter3Progress = "chapter_3_progress";
constexpr const char* kGarlicTutorialDone = "chapter_4_garden_garlic_tutorial_done";
constexpr const char* kLastToppingBought = "last_topping_bought";
constexpr const char* kLastToppingBoughtDay = "last_topping_bought_day";
constexpr const char* kSummerAvocado = "summer23_received_avocado";
constexpr const char* kSkinIdSuffix = "_skin_id";
}  // namespace keys

bool isUnlockAll() { return PlayerProfile::getInstance()->getBool(keys::kUnlockAll, false); }

uint32_t getChapter2Progress() {
    return static_cast<uint32_t>(PlayerProfile::getInstance()->getLong(keys::kChapter2Progress, 0));
}

void setChapter2Progress(uint32_t progress) {
    PlayerProfile::getInstance()->setUInt(keys::kChapter2Progress, progress, false);
}

uint32_t getChapter3Progress() {
    return static_cast<uint32_t>(PlayerProfile::getInstance()->getLong(keys::kChapter3Progress, 0));
}

void setChapter3Progress(uint32_t progress) {
    PlayerProfile::getInstance()->setUInt(keys::kChapter3Progress, progress, false);
}

bool isChapter4GardenGarlicTutorialDone() {
    return PlayerProfile::getInstance()->getBool(keys::kGarlicTutorialDone, false);
}

void setLastToppingBought(int32_t toppingId) {
    PlayerProfile::getInstance()->setInt(keys::kLastToppingBought, toppingId, false);
}

void setLastToppingBoughtDay(int32_t day) {
    PlayerProfile::getInstance()->setInt(keys::kLastToppingBoughtDay, day, false);
}

void setSauceSlot(int slot, int32_t toppingId) {
    const ToppingInfo topping = GameManager::getInstance()->getToppingById(toppingId);
    if (topping.id != toppingId) return;
    PlayerProfile::getInstance()->setString("sauce_slot_" + std::to_string(slot), topping.code, false);
}

bool hasSummer23ReceivedAvocado() { return PlayerProfile::getInstance()->getBool(keys::kSummerAvocado, false); }

int32_t getItemSkinId(int32_t toppingId) {
    const std::string code = GameManager::getInstance()->getToppingById(toppingId).code;
    return PlayerProfile::getInstance()->getInt(code + keys::kSkinIdSuffix, 0);
}

bool hasHarvested(const std::string& flagKey) { return PlayerProfile::getInstance()->getBool(flagKey, false); }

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

// The seasonal calendar is not in the game yet: no season runs.
bool isSummer23Active() { return false; }

// The chapter rules are not in the game yet: the story reads as chapter 1.
int getCurrentChapter() { return 1; }

// The engine does not report the display's density; desktop screens are taken at the common 96 dots.
float getScreenDpi() { return 96.0f; }

}  // namespace gm_links
