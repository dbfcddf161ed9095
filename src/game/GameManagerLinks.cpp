#include "game/GameManagerLinks.h"

#include <utility>

namespace gm_links {

// The decoration catalogue does not read its tables yet: it stays empty, so no topping has a skin item and
// no bubble a sheet of its own.
void loadDecorCatalogue() {}

std::string getToppingSkinText(int /*itemNumber*/) { return std::string(); }

std::string getDialogueBubbleSheet(int /*bubbleId*/) { return std::string(); }

// What the decoration catalogue answers: the empty list holds, any other list is the quest system's call.
bool areDecorConditionsMet(const std::vector<ConditionTerm>& terms) {
    if (terms.empty()) return true;
    return areConditionsMet(terms);
}

// The achievement system is not in the game yet; its variables start counting when it is.
void setAchievementStat(const std::string& /*variable*/, int32_t /*value*/, bool /*persistent*/) {}

// The chapter rules are not in the game yet: the story reads as chapter 1.
int getCurrentChapter() { return 1; }

// The engine does not report the display's density; desktop screens are taken at the common 96 dots.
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

}  // namespace gm_links
