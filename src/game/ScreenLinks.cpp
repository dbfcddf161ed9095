/*
 * Holds the one shared set of screen slots and tells which of them are empty. wire replaces the
 * set, slots gives read access to it, and the call template in the header looks up its slot there
 * on each call. When that slot is empty, the template calls reportUnwired, which logs the names
 * collected by unwiredSlots. Wiring therefore has to come before the first call that needs a
 * screen.
 */
#include "game/ScreenLinks.h"

#include <type_traits>
#include <utility>

#include "engine/base/Log.h"

namespace screen_links {

namespace screenlinks_detail {

// Made on first use, so slots wired before any other static is built are never overwritten by its constructor.
Slots& stored() {
    static Slots instance;
    return instance;
}

}  // namespace screenlinks_detail

// The reference stays bound to the same object, so a caller that keeps it sees the slots of a
// later wire call too.
const Slots& slots() { return screenlinks_detail::stored(); }

// To change a single slot, copy slots(), alter the copy and pass that; a slot left empty in the
// argument loses its earlier wiring.
void wire(Slots wired) { screenlinks_detail::stored() = std::move(wired); }

std::vector<std::string> unwiredSlots() {
    const Slots& s = slots();
    // Type each name exactly as its member and keep the struct's order: the check below compares
    // sizes only, not names or order.
    const std::pair<const char*, bool> listed[] = {
        {"counterScene", bool(s.counterScene)},
        {"newsScene", bool(s.newsScene)},
        {"titleScene", bool(s.titleScene)},
        {"zenCounterScene", bool(s.zenCounterScene)},
        {"proposalPhoto", bool(s.proposalPhoto)},
        {"fadeTransition", bool(s.fadeTransition)},
        {"gotItemScene", bool(s.gotItemScene)},
        {"gotNoteScene", bool(s.gotNoteScene)},
        {"gotStonePieceScene", bool(s.gotStonePieceScene)},
        {"chapter5VisitScene", bool(s.chapter5VisitScene)},
        {"sealCutscene", bool(s.sealCutscene)},
        {"arenaFlyCutscene", bool(s.arenaFlyCutscene)},
        {"doughTheftScene", bool(s.doughTheftScene)},
        {"floatingText", bool(s.floatingText)},
        {"achievementNotice", bool(s.achievementNotice)},
        {"deliveryDue", bool(s.deliveryDue)},
        {"deliveryReminder", bool(s.deliveryReminder)},
        {"nightShopScene", bool(s.nightShopScene)},
        {"settingsPopup", bool(s.settingsPopup)},
        {"characterCollection", bool(s.characterCollection)},
        {"storyEventInfo", bool(s.storyEventInfo)},
        {"toppingSkinsScene", bool(s.toppingSkinsScene)},
        {"makeSocialHubScene", bool(s.makeSocialHubScene)},
        {"makeCollectionAppScene", bool(s.makeCollectionAppScene)},
        {"makePassSceneFromTablet", bool(s.makePassSceneFromTablet)},
        {"reviewPizzaPicture", bool(s.reviewPizzaPicture)},
        {"deliveryStarted", bool(s.deliveryStarted)},
        {"recipeBookScene", bool(s.recipeBookScene)},
        {"loginPopup", bool(s.loginPopup)},
        {"dataConsentPopup", bool(s.dataConsentPopup)},
        {"gotDecorPopup", bool(s.gotDecorPopup)},
        {"makeCastleNightScene", bool(s.makeCastleNightScene)},
        {"makeFoodTruckScene", bool(s.makeFoodTruckScene)},
        {"makeHalloweenMapScene", bool(s.makeHalloweenMapScene)},
        {"makeEasterGardenVisitScene", bool(s.makeEasterGardenVisitScene)},
        {"makeFriendGardenPicture", bool(s.makeFriendGardenPicture)},
        {"syncConflictScene", bool(s.syncConflictScene)},
        {"makeTimeAttackSession", bool(s.makeTimeAttackSession)},
        {"grantReward", bool(s.grantReward)},
        {"riderIdBoardScene", bool(s.riderIdBoardScene)},
        {"figContestBoardScene", bool(s.figContestBoardScene)},
        {"pictureWallScene", bool(s.pictureWallScene)},
        {"promoAdChooser", bool(s.promoAdChooser)},
        {"paloozaWinScene", bool(s.paloozaWinScene)},
        {"peppertitiFailPopup", bool(s.peppertitiFailPopup)},
    };
    // Every slot is a std::function of the same size: a slot added to the struct but not to this list stops
    // the build here, so no slot can escape the wiring test.
    static_assert(sizeof(Slots) == std::extent_v<decltype(listed)> * sizeof(std::function<void()>),
                  "list every slot of screen_links::Slots here");
    std::vector<std::string> names;
    for (const auto& [name, wired] : listed)
        if (!wired) names.emplace_back(name);
    return names;
}

void reportUnwired() {
    std::string names;
    // The separator is chosen before the name is added, so the first name gets none: "newsScene,
    // titleScene".
    for (const std::string& name : unwiredSlots()) names += (names.empty() ? "" : ", ") + name;
    // The key is the same for every slot, so only the first report is logged. That is why it lists
    // all empty slots and not just the one that was called.
    engine::logOnce("screen-links-unwired", "Screen links not wired (nothing is shown): %s", names.c_str());
}

}  // namespace screen_links
