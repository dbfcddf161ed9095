/*
 * Turns facts about the player, the popup tables and the store into decisions for the title
 * popups, without drawing anything or keeping state between calls. The three product functions
 * share one small offer table, looked up by row id, so a product that productsToPrice asks about
 * also has a slot in priceSlotsFor when its price comes back. Most rules depend on their arguments
 * alone. offerEnd, bundleContents, shopPreviewParts and gardenPreviewItems also read the profile,
 * configuration, CSV or decor singletons, so those must be ready before the call.
 */
#include "title/TitleScreenPopupRules.h"

#include <algorithm>

#include "core/CalendarDates.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/GameManager.h"
#include "game/decor/DecorManager.h"
#include "core/CSVManager.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace title_popups {

namespace rules_detail {
// Both windows are in seconds and are added to a start time stored in the profile: 172800 / 3600 =
// 48 hours, 86400 / 3600 = 24 hours.
constexpr int64_t kStarterBundleWindow = 172800;
constexpr int64_t kAutobuddyBundleWindow = 86400;
constexpr const char* kStarterRow = "starter_bundle";
constexpr const char* kAutobuddyRow = "chapter5_autobuddy_bundle";
constexpr const char* kGardenCategory = "5_GARDEN_ITEM";
constexpr const char* kSkinCategory = "9_TOPPING_SKIN";
constexpr int32_t kDefaultDoorFrame = 136;

// The row's offer product and its full-price reference.
struct SpecialOffer {
    // Matched against the whole row id. The two product ids below must match the store's ids
    // exactly, because price reports and purchase updates are compared with them as strings.
    const char* row;
    const char* product;
    const char* reference;
};
// Adding a row here is enough for pricing, struck-through prices and purchase matching. The Buy
// caption is separate and is tied to the starter row in planAction.
constexpr SpecialOffer kSpecialOffers[] = {{kStarterRow, "starterpack", "starterpack20"},
                                           {kAutobuddyRow, "chapter5autobuddybundle", "120pizzagems"}};

// The pointer leads into the constant table, so it stays valid and nobody frees it. Ordinary rows
// give null, which callers must test before reading the offer.
const SpecialOffer* specialOfferOf(const std::string& rowId) {
    for (const SpecialOffer& offer : kSpecialOffers)
        if (rowId == offer.row) return &offer;
    return nullptr;
}
}  // namespace rules_detail

// Takes the rows by value because it sorts them and moves the chosen ones out. Each row must pass
// every test below, and an empty result is normal, for instance on days 1 and 2.
std::vector<TitlePopupInfo> pickQueuedRows(std::vector<TitlePopupInfo> rows, const QueueFacts& facts) {
    // Equal orders keep the tables' order, so the same data always shows the same popups.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TitlePopupInfo& a, const TitlePopupInfo& b) { return a.order < b.order; });
    std::vector<TitlePopupInfo> picked;
    for (TitlePopupInfo& row : rows) {
        // A limit of -1 means unlimited. Otherwise the count must be below the limit: with
        // maxShows 2, counts 0 and 1 pass and 2 is dropped. Without a seenCount function a limited
        // row is dropped, since its count can't be known.
        if (row.maxShows != -1 && !(facts.seenCount && facts.seenCount(row.id) < row.maxShows)) continue;
        // Unlike the show count, a missing conditionsMet function lets the row through.
        if (facts.conditionsMet && !facts.conditionsMet(row.conditions)) continue;
        if (facts.day < kFirstPopupDay || !row.enabled) continue;
        if (row.skipInQueue && facts.startUp) continue;
        // The row is moved only after the last test, so nothing reads it once it has been emptied.
        picked.push_back(std::move(row));
        // Checked after adding, so skipped rows don't use up a place: if the first of five rows
        // fails a test, the next three that pass are still shown.
        if (picked.size() == kMostQueuedRows) break;
    }
    return picked;
}

// Remembers nothing itself: with a session and offlineNoticeSeen still true it answers Online on
// each call, so the caller has to keep that flag up to date. A player who never saw the offline
// notice gets no online notice either.
ConnectionNotice connectionNoticeDue(bool hasSession, const std::string& accountId, bool offlineNoticeSeen) {
    if (accountId.empty()) return ConnectionNotice::None;
    if (!hasSession && !offlineNoticeSeen) return ConnectionNotice::Offline;
    if (hasSession && offlineNoticeSeen) return ConnectionNotice::Online;
    return ConnectionNotice::None;
}

// All four facts must hold. The country code is compared exactly, so "us" in lower case does not
// match, while age 17 and day 3 are already enough.
bool merchEligible(const MerchFacts& facts) {
    return facts.countryCode == "US" && facts.age >= 17 && facts.day >= kFirstPopupDay && facts.switchedOn;
}

bool merchNoticeDue(uint32_t now, uint32_t lastSeen, int32_t timesSeen) {
    // Widened to 64 bits so that adding the pause can't wrap a 32-bit time. With lastSeen 1000,
    // the notice is not due at 87400 but is at 87401, provided it was shown at most three times.
    return int64_t(now) > int64_t(lastSeen) + kMerchPause && timesSeen < kMerchMostShows;
}

// With now 1000 and a booster ending at 1600, the 600 seconds left are kept and the new end is
// 1000 + 600 + 1800 = 3400. An expired booster, or an end of 0, gives 1000 + 1800 = 2800.
uint32_t extraTipEndAfterClaim(uint32_t now, uint32_t currentEnd) {
    int64_t end = now;
    // The subtraction runs only when the end lies ahead, so the remainder is positive. An end
    // 100000 seconds away carries over just 86400.
    if (now < currentEnd) end += std::min<int64_t>(int64_t(currentEnd) - now, kUpdateBoosterCarryLimit);
    return uint32_t(end + kUpdateBoosterSeconds);
}

// Looks the action up in a table, then adds what the table can't express: products, the close
// button, the event flag and the starter caption. An unknown action keeps the ActionPlan defaults.
ActionPlan planAction(const TitlePopupInfo& row) {
    struct Known {
        const char* name;
        CaptionKind caption;
        ActionEffect effect;
        const char* tab;
    };
    // Names must be unique, because the search stops at the first match. The tab is left empty for
    // effects other than NightShop.
    static const Known kActions[] = {
        {"none", CaptionKind::Okay, ActionEffect::None, ""},
        {"decor_shop", CaptionKind::EnterShop, ActionEffect::NightShop, "COUNTERS"},
        {"winter_shop", CaptionKind::EnterShop, ActionEffect::ToppingSkins, ""},
        {"halloween_shop", CaptionKind::EnterShop, ActionEffect::NightShop, "HALLOWEEN"},
        {"mother_shop", CaptionKind::EnterShop, ActionEffect::NightShop, "MOTHERS_DAY"},
        {"children_shop", CaptionKind::EnterShop, ActionEffect::NightShop, "CHILDRENS_DAY"},
        {"goto_ea", CaptionKind::Okay, ActionEffect::NightShop, "EARLY_ACCESS"},
        {"dlc_page", CaptionKind::Okay, ActionEffect::NightShop, "DLCS"},
        {"autumn_shop", CaptionKind::EnterShop, ActionEffect::NightShop, "AUTUMN"},
        {"talk_bubble_shop", CaptionKind::EnterShop, ActionEffect::NightShop, "SKINS_DIALOGUE"},
        {"wooden_shop", CaptionKind::EnterShop, ActionEffect::NightShop, "WOODEN"},
        {"golden_shop", CaptionKind::EnterShop, ActionEffect::NightShop, "GOLDEN"},
        {"wiggly_ears_iap", CaptionKind::Okay, ActionEffect::None, ""},
        {"make_purchase", CaptionKind::Okay, ActionEffect::None, ""},
        {"check_quest_popup", CaptionKind::Okay, ActionEffect::QuestPopup, ""},
        {"finish_generic_event", CaptionKind::Okay, ActionEffect::None, ""},
        {"turn_on_haptic", CaptionKind::Activate, ActionEffect::TurnOnHaptics, ""},
        {"valentine_shop", CaptionKind::EnterShop, ActionEffect::NightShop, "VALENTINES"},
        {"carnival_shop", CaptionKind::EnterShop, ActionEffect::NightShop, "CARNIVAL"},
        {"zuzuz_pass", CaptionKind::Okay, ActionEffect::PassPopup, ""},
        {"zuzuz_pass_iap_shop", CaptionKind::Okay, ActionEffect::None, ""},
        {"stpatrick_shop", CaptionKind::EnterShop, ActionEffect::NightShop, "ST_PATRICKS"},
        {"easter_shop", CaptionKind::EnterShop, ActionEffect::NightShop, "EASTER"},
        {"earth_shop", CaptionKind::EnterShop, ActionEffect::NightShop, "EARTH_DAY"},
        {"earth_garden", CaptionKind::EnterShop, ActionEffect::NightShop, "EARTH_DAY_GARDEN"},
    };
    ActionPlan plan;
    for (const Known& known : kActions) {
        // row.action is a std::string, so this compares the text and not the pointers.
        if (row.action != known.name) continue;
        plan.caption = known.caption;
        plan.effect = known.effect;
        plan.shopTab = known.tab;
        break;
    }
    if (row.action == "wiggly_ears_iap") plan.productId = "wigglyears";
    // Without an item the row names no product: a plain Okay that only closes.
    if (row.action == "make_purchase" && !row.items.empty()) plan.productId = row.items.front();
    // Both actions lose the close button, but only finish_generic_event also sets the flag below.
    if (row.action == "check_quest_popup" || row.action == "finish_generic_event") plan.hidesCloseButton = true;
    plan.finishesGenericEvent = row.action == "finish_generic_event";
    // Comes last and goes by the row id, so the starter bundle says Buy whatever caption its
    // action gave it.
    if (row.id == rules_detail::kStarterRow) plan.caption = CaptionKind::Buy;
    return plan;
}

// Works on UTF-8 bytes. A full three-byte match becomes one letter and other bytes are copied
// singly, so other multi-byte characters survive: "100 ₽" becomes "100 P". The result is never
// longer than the input, so the reserve is enough.
std::string sanitizePriceText(const std::string& text) {
    static const std::string kRouble = "\xE2\x82\xBD";  // U+20BD
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        // compare shortens the range at the end of the text, so a sign cut off after one or two
        // bytes simply doesn't match and is copied as it is.
        if (text.compare(i, kRouble.size(), kRouble) == 0) {
            out += 'P';
            i += kRouble.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::vector<PriceSlot> priceSlotsFor(const std::string& rowId, const std::string& ownProduct,
                                     const std::string& productId) {
    std::vector<PriceSlot> slots;
    // Without this, an empty report would match a popup that has no product of its own and fill
    // its caption.
    if (productId.empty()) return slots;
    // One report can fill two slots: on the starter row with "starterpack" as its own product, a
    // report for "starterpack" gives Caption, then Price. "starterpack20" gives StrikePrice alone.
    if (productId == ownProduct) slots.push_back(PriceSlot::Caption);
    if (const rules_detail::SpecialOffer* offer = rules_detail::specialOfferOf(rowId)) {
        if (productId == offer->reference) slots.push_back(PriceSlot::StrikePrice);
        if (productId == offer->product) slots.push_back(PriceSlot::Price);
    }
    return slots;
}

std::vector<std::string> productsToPrice(const std::string& rowId, const std::string& ownProduct) {
    std::vector<std::string> products;
    auto add = [&products](const std::string& id) {
        // Drops empty and repeated ids, so a special row whose own product equals its offer
        // product asks for it once: {"starterpack", "starterpack20"}.
        if (!id.empty() && std::find(products.begin(), products.end(), id) == products.end()) products.push_back(id);
    };
    add(ownProduct);
    if (const rules_detail::SpecialOffer* offer = rules_detail::specialOfferOf(rowId)) {
        add(offer->reference);
        add(offer->product);
    }
    return products;
}

// The reference product is left out on purpose: it only supplies the struck-through price, so
// buying "120pizzagems" does not count as buying the helper bundle.
bool isOwnPurchase(const std::string& rowId, const std::string& ownProduct, const std::string& productId) {
    if (productId.empty()) return false;
    if (productId == ownProduct) return true;
    const rules_detail::SpecialOffer* offer = rules_detail::specialOfferOf(rowId);
    return offer && productId == offer->product;
}

// The two named timers run from a start time in the profile and count down as a clock. The
// remaining names are used as a remote configuration key and count in days.
OfferEnd offerEnd(const std::string& timerName) {
    const PlayerProfile* profile = PlayerProfile::getInstance();
    if (timerName == "STARTER_BUNDLE_TIME")
        return {int64_t(profile->getStarterBundleTime()) + rules_detail::kStarterBundleWindow, CountdownForm::Timer};
    if (timerName == "CH5_AUTOBUDDY_TIME")
        return {int64_t(profile->getCh5AutobuddyBundleTime()) + rules_detail::kAutobuddyBundleWindow,
                CountdownForm::Timer};
    return {getNextOccurrenceTime(getRemoteConfigString(timerName)), CountdownForm::Days};
}

int64_t secondsLeft(int64_t end, int64_t now) { return end > now ? end - now : 0; }

// Builds one line per reward and the totals beside them. The number in a reward depends on its
// kind: an amount for FUNDS and GEMS, an upgrade id for UPGRADE, and an item number within the
// subtype for the rest.
BundleContents bundleContents(const std::vector<std::pair<std::string, int32_t>>& rewards) {
    static const char* const kGreen = "BundleTemplate/bundle_bg_green";
    static const char* const kPurple = "BundleTemplate/bundle_bg_purple";
    BundleContents contents;
    for (const auto& [kind, amount] : rewards) {
        BundleEntry entry;
        if (kind == "FUNDS" || kind == "GEMS") {
            const bool funds = kind == "FUNDS";
            entry.background = kGreen;
            entry.icon = funds ? "BundleTemplate/money_icon" : "BundleTemplate/gem_icon";
            entry.name = funds ? I18N::translate("Zuzuz Funds", "IAP Store item category")
                               : I18N::translate("Zuzuz Gems",
                                                 "in-game 2nd currency, can be used for, for example, purchasing "
                                                 "some decors.");
            // Funds are divided by 100 as whole numbers, so 2500 shows as 25 and 2550 also as 25.
            // Gems are shown unchanged.
            entry.amount = funds ? amount / 100 : amount;
        } else if (kind == "UPGRADE") {
            const UpgradeInfo upgrade =
                PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).byId(amount);
            // A reward naming no upgrade shows nothing rather than an empty line.
            if (upgrade.name.empty()) continue;
            entry.iconScale = 0.5f;
            entry.background = kPurple;
            entry.icon = "icons/" + upgrade.picture;
            entry.name = I18N::translateNoComment(upgrade.firstText);
            entry.spriteSheet = "Night Sprites";
            entry.owned = PlayerProfile::getInstance()->hasUpgrade(upgrade.name);
            contents.ownedCount += entry.owned ? 1 : 0;
        } else {
            DecorItemInfo item = DecorManager::getInstance()->getItemOfSubtype(kind, amount);
            // An empty category marks a decoration that wasn't found. Skipping here leaves the
            // counts untouched as well, so they agree with the lines listed.
            if (item.category.empty()) continue;
            entry.iconScale = 0.5f;
            entry.background = kPurple;
            entry.icon = "icons/" + item.spriteName;
            entry.name = I18N::translateNoComment(item.label);
            entry.spriteSheet = item.spriteSheets;
            entry.owned = item.owned;
            contents.ownedCount += entry.owned ? 1 : 0;
            contents.decorationCount += 1;
            if (item.subType == "T_ITEM") contents.tableItemOffered = true;
            if (item.isTableSet()) contents.tableSetOffered = true;
            // Moved last, because the lines above still read the item.
            entry.item = std::move(item);
        }
        contents.entries.push_back(std::move(entry));
    }
    return contents;
}

float visibleListRows(size_t entries) { return entries > 3 ? 2.75f : 3.0f; }

// Topping skins and kitchen equipment don't influence the choice: a garden item with a skin still
// previews the garden, while a garden item with a counter gives None.
PreviewKind previewKindOf(const std::vector<DecorItemInfo>& items) {
    bool garden = false, shop = false;
    for (const DecorItemInfo& item : items) {
        if (item.category == rules_detail::kGardenCategory) garden = true;
        else if (item.category != rules_detail::kSkinCategory && !item.isKitchenEquipment()) shop = true;
    }
    if (shop && !garden) return PreviewKind::Shop;
    if (garden && !shop) return PreviewKind::Garden;
    return PreviewKind::None;
}

ShopPreviewParts shopPreviewParts(const std::vector<DecorItemInfo>& items) {
    ShopPreviewParts parts;
    bool doorFrame = false, wall = false, floor = false;
    for (const DecorItemInfo& item : items) {
        // Tested by subtype before the categories, so a tablet only supplies its skin. When a list
        // holds two tablets, walls, floors or boxes, the later one wins.
        if (item.subType == "MYPAD") {
            parts.tabletSkin = item.spriteSheets;
        } else if (item.category == "3_KITCHEN_PIZZABOX") {
            parts.box = item;
            parts.boxShown = true;
        } else if (item.category == "1_SHOP_WALL") {
            parts.wall = item;
            wall = true;
        } else if (item.category == "2_SHOP_FLOOR") {
            parts.floor = item;
            floor = true;
        } else if (item.subType == "DOORFRAME") {
            doorFrame = true;
        } else {
            parts.decorations.push_back(item);
        }
    }
    DecorManager* decor = DecorManager::getInstance();
    if (!doorFrame) parts.decorations.push_back(decor->getShopItem(rules_detail::kDefaultDoorFrame));
    if (!floor) parts.floor = decor->getFloorItem(0);
    if (!wall) parts.wall = decor->getWallItem(0);
    // boxShown stays false here, so a caller can tell a default box from one that the list offers.
    if (!parts.boxShown) parts.box = decor->getZuzuzBoxItem(0);
    return parts;
}

std::vector<DecorItemInfo> gardenPreviewItems(const std::vector<DecorItemInfo>& items) {
    std::vector<DecorItemInfo> shown = items;
    for (int slot = 0; slot < 6; ++slot) {
        // Checks the given items and not the growing list, so a default already added can't keep
        // out the default of another slot.
        const bool covered = std::any_of(items.begin(), items.end(), [slot](const DecorItemInfo& item) {
            return DecorManager::doSlotsConflict(kGardenSlots[slot], item.slot);
        });
        if (covered) continue;
        // A slot the table gives no default item stays empty rather than showing a picture of nothing.
        DecorItemInfo fallback =
            DecorManager::getInstance()->getItemInCategory(rules_detail::kGardenCategory, slot + 1);
        if (!fallback.spriteName.empty()) shown.push_back(std::move(fallback));
    }
    return shown;
}

int32_t ownedCount(const std::vector<DecorItemInfo>& items) {
    return int32_t(std::count_if(items.begin(), items.end(), [](const DecorItemInfo& item) { return item.owned; }));
}

}  // namespace title_popups
