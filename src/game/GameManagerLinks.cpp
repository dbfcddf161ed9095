#include "game/GameManagerLinks.h"

#include <utility>

#include "game/GameManager.h"

namespace gm_links {

// Every achievement variable the rules set comes through here ("toppings_unlocked" when a topping is
// unlocked, "total_upgrades_unlocked" when an upgrade is bought); nothing counts them yet.
// stand-in: the achievement system's setStat; that system must wire this call when it is built.
void setAchievementStat(const std::string& /*variable*/, int32_t /*value*/, bool /*persistent*/) {}

// "days_in_game" grows by one on every counted login day; nothing counts it yet.
// stand-in: the achievement system's addStat; that system must wire this call when it is built.
void addAchievementStat(const std::string& /*variable*/, int32_t /*amount*/) {}

int getCurrentChapter() { return GameManager::getInstance()->getCurrentChapter(); }

// The engine does not report the display's density; desktop screens are taken at the common 96 dots.
// stand-in: the display's density from the engine's view once it reports one.
float getScreenDpi() { return 96.0f; }

// ---- the folders above ----

namespace gamemanagerlinks_detail {

// Made on first use, so hooks set before any other static is built are never overwritten by its constructor.
NeighbourHooks& hooks() {
    static NeighbourHooks instance;
    return instance;
}

}  // namespace gamemanagerlinks_detail

void setNeighbourHooks(NeighbourHooks hooks) { gamemanagerlinks_detail::hooks() = std::move(hooks); }

bool areConditionsMet(const std::vector<ConditionTerm>& terms) {
    const NeighbourHooks& hooks = gamemanagerlinks_detail::hooks();
    if (!hooks.conditionsHold) return terms.empty();
    return hooks.conditionsHold(terms);
}

void loadVisits(const std::string& table) {
    if (const NeighbourHooks& hooks = gamemanagerlinks_detail::hooks(); hooks.loadVisits) hooks.loadVisits(table);
}

void loadStories(const std::string& table) {
    if (const NeighbourHooks& hooks = gamemanagerlinks_detail::hooks(); hooks.loadStories) hooks.loadStories(table);
}

void loadReviews(const std::string& table) {
    if (const NeighbourHooks& hooks = gamemanagerlinks_detail::hooks(); hooks.loadReviews) hooks.loadReviews(table);
}

void loadLocalFriends() {
    if (const NeighbourHooks& hooks = gamemanagerlinks_detail::hooks(); hooks.loadLocalFriends)
        hooks.loadLocalFriends();
}

bool canBulkBuyTruffle() {
    const NeighbourHooks& hooks = gamemanagerlinks_detail::hooks();
    return hooks.canBulkBuyTruffle && hooks.canBulkBuyTruffle();
}

// ---- the decoration catalogue, above the game rules: it answers through the hooks ----

void loadDecorCatalogue() {
    if (const NeighbourHooks& hooks = gamemanagerlinks_detail::hooks(); hooks.loadDecorCatalogue)
        hooks.loadDecorCatalogue();
}

std::string getToppingSkinText(int itemNumber) {
    const NeighbourHooks& hooks = gamemanagerlinks_detail::hooks();
    return hooks.toppingSkinText ? hooks.toppingSkinText(itemNumber) : std::string();
}

std::string getDialogueBubbleSheet(int bubbleId) {
    const NeighbourHooks& hooks = gamemanagerlinks_detail::hooks();
    return hooks.dialogueBubbleSheet ? hooks.dialogueBubbleSheet(bubbleId) : std::string();
}

// What the decoration catalogue answers: the empty list holds, any other list is the quest system's call.
bool areDecorConditionsMet(const std::vector<ConditionTerm>& terms) {
    if (terms.empty()) return true;
    return areConditionsMet(terms);
}

bool isCandleSetPlaced() {
    const NeighbourHooks& hooks = gamemanagerlinks_detail::hooks();
    return hooks.candleSetPlaced && hooks.candleSetPlaced();
}

}  // namespace gm_links
