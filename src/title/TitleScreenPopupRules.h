#pragma once
// The title popups' rules that need no scene: which rows the start-up queue shows, which notices it adds, what
// an action button says and does, how an offer's price text, timer and contents are worked out, and which
// preview a set of decorations gets. TitleScreenPopupHandler and TitleScreenPopup call these with the facts
// they read from the profile, the tables and the clock, so each rule is tested on its own.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/DecorItemInfo.h"
#include "core/TitlePopupInfo.h"

namespace title_popups {

// ---- the start-up queue ----------------------------------------------------------------------------------

// What the queue needs to know about the player to pick rows.
struct QueueFacts {
    int32_t day = 0;
    // Set while the title's first build of the run makes the queue: rows marked skipInQueue stay out.
    bool startUp = true;
    // How often a row's popup was shown (the id followed by "_popup_title_seen").
    std::function<int32_t(const std::string& id)> seenCount;
    std::function<bool(const std::vector<ConditionTerm>& terms)> conditionsMet;
};

// The most title popups one run shows.
constexpr size_t kMostQueuedRows = 3;
// Title popups and the merchandise notice wait for the player's third day.
constexpr int32_t kFirstPopupDay = 3;

// The rows the queue shows, lowest order first; rows of equal order keep the tables' order.
std::vector<TitlePopupInfo> pickQueuedRows(std::vector<TitlePopupInfo> rows, const QueueFacts& facts);

enum class ConnectionNotice { None, Offline, Online };
// The offline notice once while there is no session, then the online notice once a session is back; only for
// players with an account id.
ConnectionNotice connectionNoticeDue(bool hasSession, const std::string& accountId, bool offlineNoticeSeen);

// The merchandise campaign the two counters count for.
inline constexpr const char* kMerchCampaign = "Shirts_KeyChains_Stickers";
constexpr int32_t kMerchMostShows = 4;
constexpr int64_t kMerchPause = 86400;
struct MerchFacts {
    std::string countryCode;
    int32_t age = 0;
    int32_t day = 0;
    bool switchedOn = false;
};
bool merchEligible(const MerchFacts& facts);
// Whether the notice is due now: a day (86400 s, counted strictly) since it was last shown, fewer than four shows.
bool merchNoticeDue(uint32_t now, uint32_t lastSeen, int32_t timesSeen);

// ---- the update gift ---------------------------------------------------------------------------------------

// The booster's 30 minutes.
constexpr int64_t kUpdateBoosterSeconds = 1800;
// The most of a running booster carried over.
constexpr int64_t kUpdateBoosterCarryLimit = 86400;
// "extra_tip_ended_time" after claiming: now plus what is left of a running booster (at most a day) plus 30 min.
uint32_t extraTipEndAfterClaim(uint32_t now, uint32_t currentEnd);

// ---- action buttons ----------------------------------------------------------------------------------------

// What the action button does after the popup closed.
enum class ActionEffect {
    None,
    NightShop,      // the night scene as a shop on `shopTab`
    ToppingSkins,   // the topping-look chooser
    QuestPopup,     // "CHECK_TITLE_QUEST_POPUP"
    PassPopup,      // "SHOW_ZUZUZ_PASS_POPUP"
    TurnOnHaptics,  // haptics tried and switched on
};
enum class CaptionKind { Okay, EnterShop, Activate, Buy };
struct ActionPlan {
    CaptionKind caption = CaptionKind::Okay;
    ActionEffect effect = ActionEffect::None;
    std::string shopTab;
    std::string productId;
    bool hidesCloseButton = false;
    bool finishesGenericEvent = false;  // written as the popup is built
};
// The plan of a row's action name (compared whole and case-sensitively; unknown names give a plain Okay). A
// "make_purchase" row names its product as its first item; without items it sells nothing.
ActionPlan planAction(const TitlePopupInfo& row);

// ---- store offers ------------------------------------------------------------------------------------------

// The price text as the game's fonts can draw it: the rouble sign becomes "P", everything else stays.
std::string sanitizePriceText(const std::string& text);

// Where a price report goes on an offer.
enum class PriceSlot { None, Caption, StrikePrice, Price };
// The slots a report of `productId` fills on the popup of `rowId` whose own product is `ownProduct`; the caption
// first, then the struck-through full price or the offer price (which also hide the caption).
std::vector<PriceSlot> priceSlotsFor(const std::string& rowId, const std::string& ownProduct,
                                     const std::string& productId);
// The products an offer asks the store about: its own product and the reference price of the special rows.
std::vector<std::string> productsToPrice(const std::string& rowId, const std::string& ownProduct);
// Whether a purchase update of `productId` belongs to this popup.
bool isOwnPurchase(const std::string& rowId, const std::string& ownProduct, const std::string& productId);

enum class CountdownForm { Timer, Days };
struct OfferEnd {
    int64_t end = 0;
    CountdownForm form = CountdownForm::Timer;
};
// The end of an offer timer: "STARTER_BUNDLE_TIME" 48 h after the starter bundle's start, "CH5_AUTOBUDDY_TIME"
// 24 h after the helper bundle's, any other name the next occurrence of the date the remote configuration holds
// under it.
OfferEnd offerEnd(const std::string& timerName);
// Seconds left until `end`, never below zero: a countdown at its end shows 0.
int64_t secondsLeft(int64_t end, int64_t now);

// One line of a store bundle's contents list.
struct BundleEntry {
    float iconScale = 1.0f;
    std::string name;
    std::string background;
    std::string icon;
    std::string spriteSheet;
    bool owned = false;
    int32_t amount = 0;
    DecorItemInfo item;
};
// The lines of a bundle's rewards, in order; a reward naming no upgrade or decoration gives no line.
struct BundleContents {
    std::vector<BundleEntry> entries;
    int32_t ownedCount = 0;
    int32_t decorationCount = 0;
    bool tableItemOffered = false;
    bool tableSetOffered = false;
};
BundleContents bundleContents(const std::vector<std::pair<std::string, int32_t>>& rewards);
// How many rows of the list show at once: 2.75 when more than three lines (the cut row says there is more).
float visibleListRows(size_t entries);

// ---- previews ----------------------------------------------------------------------------------------------

enum class PreviewKind { None = 0, Shop = 1, Garden = 2 };
// Shop decorations preview the shop, garden items the garden; both, or neither, no preview.
PreviewKind previewKindOf(const std::vector<DecorItemInfo>& items);

// What a shop preview puts up: the listed items sorted into their surfaces, with the defaults where the list has
// none (shop item 136 as the door frame, wall 0, floor 0, pizza box 0).
struct ShopPreviewParts {
    std::vector<DecorItemInfo> decorations;
    DecorItemInfo wall, floor, box;
    std::string tabletSkin;
    bool boxShown = false;
};
ShopPreviewParts shopPreviewParts(const std::vector<DecorItemInfo>& items);

// The garden's six default slots, in order; default item i + 1 fills slot i.
inline constexpr const char* kGardenSlots[6] = {"G_FLOOR", "G_CARPET", "G_BRICK", "G_BUSH", "G_FENCE", "G_TREE"};
// The given garden items and the default item of every slot none of them covers (a slot without a default item
// in the table adds nothing).
std::vector<DecorItemInfo> gardenPreviewItems(const std::vector<DecorItemInfo>& items);

// The number of owned items among them (the "check_decor_owned" description).
int32_t ownedCount(const std::vector<DecorItemInfo>& items);

}  // namespace title_popups
