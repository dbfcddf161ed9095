#pragma once
// The game's only calls upward: the scenes, notices and listeners that the rules, or a scene folder low in the
// order (tests/layers), need from a folder above them, and the ways into the story scenes, which only app
// includes. A scene folder reaches a folder below it by including it and calling it; the rules lie below every
// scene, so they never include one. Instead they call a slot of this one struct, which the app fills in once
// at start-up (app/ScreenWiring.h) and every test program fills in the same way through its shared set-up.
//
// A new upward call is a new slot here: one member with a one-line comment, its name in unwiredSlots()
// (ScreenLinks.cpp; the build stops when one is missing), its wiring in app/ScreenWiring.cpp. The wiring test
// (tests/layers) fails naming every slot left empty.
//
//     engine::Scene* scene = screen_links::call(&screen_links::Slots::counterScene, robbed, infested);
//
// A call of an empty slot logs once which slots are empty and gives the empty answer (nullptr, nothing shown).
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/NewsEntry.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
struct ZuzuzRecipe;
struct DecorItemInfo;
struct SocialPlayerInfo;

namespace screen_links {

// Makes the next scene when a fade reaches black.
using SceneFactory = std::function<engine::Scene*()>;
// Runs when the player closes a story scene; may be empty.
using CloseCallback = std::function<void()>;

// Scenes come back autoreleased and not yet running; the caller runs, pushes or replaces them.
struct Slots {
    // The counter of a new shop day, after a break-in (robbed) or with pests in the shop (infested).
    std::function<engine::Scene*(bool robbed, bool infested)> counterScene;
    // The morning paper with the day's news items.
    std::function<engine::Scene*(const std::vector<NewsEntry>& items)> newsScene;
    // The title screen.
    std::function<engine::Scene*()> titleScene;
    // The calm counter: a shop day without customers' stories or a clock.
    std::function<engine::Scene*()> zenCounterScene;
    // The event cake's card was tapped in a shop view under `parent`: the day's counter shows the proposal's
    // keepsake photo (true); any other parent does nothing (false).
    std::function<bool(engine::Node* parent)> proposalPhoto;
    // Fades the running scene to black over half the duration, then makes the next one and fades it in.
    std::function<engine::Scene*(const SceneFactory& next, float duration)> fadeTransition;
    // The got-item story scene of a collected item, with its icon frame.
    std::function<engine::Scene*(const std::string& name, const std::string& description, const std::string& icon,
                                 const CloseCallback& onClose)>
        gotItemScene;
    // The got-item story scene of a handwritten note.
    std::function<engine::Scene*(const std::string& name, const std::string& note, const CloseCallback& onClose)>
        gotNoteScene;
    // The got-item story scene of a stone-slab piece (1 to 7).
    std::function<engine::Scene*(int piece, const CloseCallback& onClose)> gotStonePieceScene;
    // A chapter-5 visit to `character`'s place ("keh", "revovure", "cicero"; any other character is received in
    // the arena), for `visitId`; `investigationVisit` lets the player search the place.
    std::function<engine::Scene*(const std::string& character, const std::string& visitId, bool investigationVisit)>
        chapter5VisitScene;
    // The seal pizza's cutscene, a layer for the running scene; `done` runs once when it ends.
    std::function<engine::Node*(const std::function<void()>& done)> sealCutscene;
    // The arena flying off, a layer for the counter; `done` runs once when it ends.
    std::function<engine::Node*(const std::function<void()>& done)> arenaFlyCutscene;
    // The theft of the dough in a scene of its own; `done` runs once when it ends (the screen is black then).
    std::function<engine::Scene*(const std::function<void()>& done)> doughTheftScene;
    // A short notice floating over the running scene.
    std::function<void(const std::string& text)> floatingText;
    // The drop-down notice of an unlocked achievement.
    std::function<void(const std::string& title, const std::string& text)> achievementNotice;
    // The accepted delivery order (its index of the day) falls due: the counter's listeners hear it.
    std::function<void(int orderIndex)> deliveryDue;
    // The accepted delivery order's reminder, an in-game hour before it is due.
    std::function<void(int orderIndex)> deliveryReminder;
    // The night scene as a shop (no receipt, nothing charged) on a tab; `flags` are the night's entry flags.
    std::function<engine::Scene*(int flags, const std::string& tabKey)> nightShopScene;
    // The settings popup over `backdrop` (a picture, may be null), for the caller to add to its scene.
    std::function<engine::Node*(engine::Node* backdrop)> settingsPopup;
    // The collection of the characters met, for the caller to add over its scene; nullptr while there is none.
    std::function<engine::Node*()> characterCollection;
    // The running event's explanation panel, a layer for the running scene.
    std::function<engine::Node*()> storyEventInfo;
    // The topping-look chooser as a scene of its own, for the caller to push; nullptr when no look is sold.
    std::function<engine::Scene*()> toppingSkinsScene;

    // ---- the tablet's reaches into other folders ----
    // The social hub over the tablet, showing its clock; `unlockDay` when the app opens for the first time today.
    std::function<engine::Scene*(const std::string& clockText, bool unlockDay)> makeSocialHubScene;
    // The chapter-5 collection app over the tablet, showing its clock.
    std::function<engine::Scene*(const std::string& clockText)> makeCollectionAppScene;
    // The pizza pass opened from the tablet's quests page, its rewards flying to these meter positions.
    std::function<engine::Scene*(const engine::Vec2& gemMeterPos, const engine::Vec2& fundsMeterPos)>
        makePassSceneFromTablet;
    // A picture of a reviewed pizza drawn from its record, fitting a window of `windowSize`; nullptr when the
    // pizza cannot be drawn.
    std::function<engine::Node*(const ZuzuzRecipe& record, const engine::Size& windowSize)> reviewPizzaPicture;
    // The tablet accepted a delivery order: the counter's delivery listeners hear it.
    std::function<void(int orderId)> deliveryStarted;
    // The recipe book over `backdrop` (a picture of the opener, may be null), built on the frames after it shows;
    // a book that cannot be built pops its scene again.
    std::function<engine::Scene*(engine::Node* backdrop)> recipeBookScene;

    // ---- the popups' reaches into the account and decoration folders ----
    // The login popup, for the caller to add; `completion` runs once however it ends.
    std::function<engine::Node*(const std::function<void()>& completion)> loginPopup;
    // The data-sharing consent popup, for the caller to add; `answer` hears whether the player agreed.
    // nullptr while the game has none to show.
    std::function<engine::Node*(const std::function<void(bool accepted)>& answer)> dataConsentPopup;
    // The popup announcing a decoration just given, for the caller to add; `onClosed` runs when it goes.
    std::function<engine::Node*(const DecorItemInfo& item, const std::function<void()>& onClosed)> gotDecorPopup;
    // ---- the seasonal events ----
    // The castle's counter of Halloween night `night` (0-13, 14 the ending); nullptr while it cannot be played.
    std::function<engine::Scene*(int night)> makeCastleNightScene;
    // The food truck on the beach for summer session `session` (0-based), `stages` the hub's numbers of the
    // session's stages (kept, not read); nullptr when the session has no customers to serve.
    std::function<engine::Scene*(const std::vector<int>& stages, int session)> makeFoodTruckScene;
    // The Halloween night map as a scene of its own; in `preview` nights can only be claimed.
    std::function<engine::Scene*(bool preview)> makeHalloweenMapScene;
    // The Easter garden of the special local friend, visited with the social HUD.
    std::function<engine::Scene*(const SocialPlayerInfo& player)> makeEasterGardenVisitScene;
    // Another player's garden drawn from the layout text of their record, for a visit to place; nullptr when
    // it cannot be drawn.
    std::function<engine::Node*(const std::string& layout)> makeFriendGardenPicture;
    // ---- the account ----
    // The cloud-save chooser as a scene to push; `choose` hears true for the cloud copy, false for this
    // computer's progress, once.
    std::function<engine::Scene*(const std::function<void(bool useCloud)>& choose)> syncConflictScene;

    // ---- the events ----
    // A timed session of row `session` of the time-attack table; `returnToTitle` when it was opened from the
    // title screen (leaving brings the title's music back).
    std::function<engine::Scene*(int session, bool returnToTitle)> makeTimeAttackSession;

    // A prize of a story (a reward kind word or a decoration sub-type, and its amount) granted without its popup;
    // false when the kind is not one the game grants.
    std::function<bool(const std::string& kind, int32_t amount)> grantReward;

    // ---- the chapter extras ----
    // Chapter 3's RiderId board over `backdrop` (a picture, may be null), rivals 1-9 ranked in `rivalOrder`.
    std::function<engine::Scene*(const std::vector<int>& rivalOrder, engine::Node* backdrop)> riderIdBoardScene;
    // Chapter 5's fig-contest board over `backdrop`.
    std::function<engine::Scene*(engine::Node* backdrop)> figContestBoardScene;
    // The night's picture wall of special visitors over `backdrop`.
    std::function<engine::Scene*(engine::Node* backdrop)> pictureWallScene;
    // Chapter 4's ad chooser of `week`, its meters at these points, for the caller to add; `onDone` runs once it
    // is gone. nullptr (`onDone` has then run) when the week offers nothing.
    std::function<engine::Node*(int week, bool closeButton, const engine::Vec2& gemMeterPos,
                                const engine::Vec2& fundsMeterPos, const std::function<void()>& onDone)>
        promoAdChooser;
    // The contest's win popup over `backdrop`; `onClaim` runs once, on Claim.
    std::function<engine::Scene*(engine::Node* backdrop, const std::function<void()>& onClaim)> paloozaWinScene;
    // "Try Again!" after Peppertiti's failed challenge, for the caller to add; `onOkay` runs on Okay.
    std::function<engine::Node*(const std::function<void()>& onOkay)> peppertitiFailPopup;
};

// The slots as wired now.
const Slots& slots();
// Replaces every slot at once: the app's wiring, or a test standing in for the scenes (see
// tests/support/WiredLayers.h, which puts the game's slots back).
void wire(Slots wired);
// The names of the empty slots, in the order of the struct; none once the app's wiring ran.
std::vector<std::string> unwiredSlots();
// Logs, once per program, the names of the empty slots (a call reached one of them).
void reportUnwired();

// Calls the slot with the arguments; an empty slot is reported and answers the empty value of its result.
template <class Slot, class... Args>
auto call(Slot Slots::*slot, Args&&... args) -> typename Slot::result_type {
    using Result = typename Slot::result_type;
    const Slot& wired = slots().*slot;
    if (wired) return wired(std::forward<Args>(args)...);
    reportUnwired();
    if constexpr (!std::is_void_v<Result>) return Result();
}

}  // namespace screen_links
