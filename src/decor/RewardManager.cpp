/*
 * Maps a reward's kind word to a credit on the profile, an icon, a number or a popup. The kind
 * word is compared with the fixed resource words first, and a word that matches none is taken as a
 * decoration sub-type with the amount as its id. grantCategorizedReward sits on top of grantReward
 * and adds toppings, avatar parts and upgrades, while grantStoryTopping goes through it in turn.
 * Granting changes what the player owns; equipping is a separate step that changes what is in use
 * and tells the interior to reload.
 */
#include "decor/RewardManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/ToppingInfo.h"
#include "game/days/DayRules.h"
#include "game/decor/DecorManager.h"
#include "engine/base/Log.h"
#include "engine/base/SaturatingAdd.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/garden/GardenSeeds.h"
#include "game/ToppingStock.h"
#include "game/money/DayLedger.h"
#include "ui/AdvLabel.h"
#include "decor/GotDecorPopup.h"
#include "decor/ShopInteriorController.h"
#include "ui/InteriorPreviewLayer.h"
#include "ui/RewardInfoPopup.h"
#include "game/money/Wallet.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace reward_manager_detail {

struct IconRow {
    const char* kind;
    const char* frame;
};
// This table also decides what counts as a resource: isResourceKind scans it, so a kind added here
// no longer gets a decoration preview from createRewardInfoPopup. A new kind needs its own branch
// in grantReward too, or it is looked up there as a decoration.
constexpr IconRow kIcons[] = {
    {"FUNDS", "UI_funds"},
    {"GEMS", "UI_gems"},
    {"OVEN_BOOST", "UI_oven_booster"},
    {"TIP_BOOST", "UI_tip_boost"},
    {"FERTILIZER", "UI_fertilizer"},
    {"SEED", "UI_SEED"},
    {"WINTERMINT", "UI_wintermints"},
    {"REFUSE", "UI_refuse_tokens"},
    {"AD_TICKET", "UI_ad_ticket"},
    {"AVOCADO_PERMIT", "UI_avocado_permit"},
    {"AVOCADO_SEEDS", "UI_avocado_seeds"},
};

// The seed types a "SEED" reward may give, in the order they are offered.
constexpr int kRewardSeedTypes[] = {8, 0, 5, 9, 1};
// Kept apart from kRewardSeedTypes, so a random "SEED" reward cannot give this type; only
// "AVOCADO_SEEDS" credits it.
constexpr int kAvocadoSeedType = 10;
// A decorated tip booster's label: 24 hours, in a pale olive, on the lower third of the icon.
const engine::Color3B kTipBoostLabelColor(170, 180, 130);
constexpr float kTipBoostIconScale = 0.8f;
constexpr float kCountedIconScale = 1.23f;

// The kinds whose popup is an information window: title (a misc line key, or a translated text when the
// comment is set) and the misc line of the description.
struct InfoRow {
    const char* kind;
    const char* title;
    const char* titleComment;
    const char* description;
};
// A kind listed here gets a text window; createRewardInfoPopup takes the first row that matches.
// The title is a misc line key unless the comment column is filled, as for "OVEN_BOOST", whose
// title goes through the translator.
constexpr InfoRow kInfoRows[] = {
    {"FUNDS", "funds_name", nullptr, "reward_description_funds"},
    {"GEMS", "gems_name", nullptr, "reward_description_gems"},
    {"OVEN_BOOST", "Oven Booster", "Title for oven booster popup", "reward_description_oven_boost"},
    {"AD_TICKET", "ad_tickets_name", nullptr, "reward_description_ad_ticket"},
    {"AVOCADO_SEEDS", "avocado_seeds", nullptr, "reward_description_avocado"},
    {"AVOCADO_PERMIT", "ao_permit_title", nullptr, "ao_permit_description"},
};

void dispatch(const char* event) { engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event); }

}  // namespace reward_manager_detail

// The map is filled on the first call and reused afterwards, so the returned reference stays good
// as long as the manager lives.
const std::map<std::string, std::string>& RewardManager::iconTable() {
    if (icons_.empty())
        for (const auto& row : reward_manager_detail::kIcons) icons_[row.kind] = row.frame;
    return icons_;
}

// Reads the constant table and not the map, so it works as a static call without the manager
// having been made.
bool RewardManager::isResourceKind(const std::string& kind) {
    for (const auto& row : reward_manager_detail::kIcons)
        if (kind == row.kind) return true;
    return false;
}

// The resource table wins over the category. With the folder "GenericEvent/", "GEMS" gives
// "GenericEvent/UI_gems" whatever the amount, while a kind outside the table with amount 12 ends
// in "-12". For a decoration that number is its id, so each id has its own picture.
std::string RewardManager::getIconPath(int32_t amount, const std::string& kind, const std::string& folder,
                                       const std::string& category) {
    const auto& icons = iconTable();
    auto found = icons.find(kind);
    if (found != icons.end()) return folder + found->second;
    if (category == "TOPPING") return folder + "rewardIcons/TOPPING-" + kind;
    return folder + "rewardIcons/" + kind + "-" + std::to_string(amount);
}

engine::Sprite* RewardManager::createRewardIcon(int32_t amount, bool decorated, const std::string& kind,
                                                const std::string& folder, const std::string& category) {
    namespace d = reward_manager_detail;
    // A null icon is handed back as it is, so callers must be ready for a missing frame.
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(getIconPath(amount, kind, folder, category));
    if (!icon || !decorated) return icon;
    if (kind == "TIP_BOOST") {
        icon->setScale(d::kTipBoostIconScale);
        // The label is laid out in the icon's own content size. An icon 100 wide and 100 high gets
        // font size 50, centred at (50, 30).
        const engine::Size size = icon->getContentSize();
        const std::string text = "24" + CSVManager::getInstance()->getMiscLine("time_hours_short");
        AdvLabel* label =
            AdvLabel::create(getFontName(getGameLanguageCode(false), false), text, engine::TextHAlignment::CENTER);
        if (label) {
            label->setColor(d::kTipBoostLabelColor);
            label->setFontSize(0.5f * size.width);
            // With wrapping off and SHRINK set, a long hour word from the misc table is made
            // smaller to fit the icon's width instead of breaking into a second line.
            label->enableWrap(false);
            label->setOverflow(engine::Label::Overflow::SHRINK);
            label->setDimensions(size.width, 0);
            label->setPosition(0.5f * size.width, 0.3f * size.height);
            icon->addChild(label);
        }
    } else if (kind == "GEMS" || kind == "REFUSE") {
        icon->setScale(d::kCountedIconScale);
    }
    return icon;
}

// Example: "TIP_BOOST" with 86400 gives 1, or 0 with the item flag, because its amount is a
// duration and not a count.
int32_t RewardManager::getDisplayAmount(const std::string& kind, int32_t amount, bool itemFlag) {
    // Integer division drops the part below a whole unit, so 250 shows as 2.
    if (kind == "FUNDS") return amount / 100;
    static const char* const kCounted[] = {"GEMS",   "OVEN_BOOST",    "FERTILIZER", "WINTERMINT",
                                           "REFUSE", "AVOCADO_SEEDS", "AD_TICKET"};
    for (const char* counted : kCounted)
        if (kind == counted) return amount;
    return itemFlag ? 0 : 1;
}

// Most branches only change the profile and fall through to the shared save at the end. The tip
// booster saves and returns on its own, a seed reward may leave early with nothing changed, and a
// decoration is passed on to grantDecoration, which saves for itself.
bool RewardManager::grantReward(const std::string& kind, int32_t amount, bool showPopup) {
    namespace d = reward_manager_detail;
    using engine::saturatingAdd;
    PlayerProfile* profile = PlayerProfile::getInstance();
    GameManager* manager = GameManager::getInstance();
    if (kind == "FUNDS") {
        // Funds go through the day ledger and gems through the wallet, not straight into a profile
        // field as the other counts do.
        DayLedger::getInstance().adjustFunds(amount);
    } else if (kind == "GEMS") {
        Wallet::grantGems(Wallet::Posting::EventPrize, amount);
    } else if (kind == "FERTILIZER") {
        // The counts here are raised with saturatingAdd, so a large reward stops at the type's
        // limit instead of wrapping round.
        profile->setCounterGardenFertilizerCount(saturatingAdd(profile->getCounterGardenFertilizerCount(), amount));
    } else if (kind == "TIP_BOOST") {
        // A booster already running is lengthened; otherwise it runs from now. The end is kept inside the
        // clock's range either way.
        const int64_t from = DayRules(*manager, *PlayerProfile::getInstance()).isExtraTipRunning()
                                 ? int64_t(profile->getExtraTipEndedTime())
                                 : int64_t(getServerTime());
        // The sum is made in 64 bits, so it cannot overflow before the clamp. With a booster
        // ending at 5000 and the clock at 4000, an amount of 3600 ends at 8600; had none been
        // running, it would end at 7600.
        const int64_t end = std::clamp<int64_t>(from + amount, 0, int64_t(std::numeric_limits<uint32_t>::max()));
        profile->setExtraTipEndedTime(uint32_t(end));
        profile->save();
        // Sent after the save, so listeners find the new end time already in the profile.
        d::dispatch("TIP_UPDATE_STATUS");
        return true;
    } else if (kind == "OVEN_BOOST") {
        profile->setOilBoosterCoins(saturatingAdd(profile->getOilBoosterCoins(), amount));
    } else if (kind == "SEED") {
        // Only unlocked types enter the draw, and the whole amount goes to the one type drawn. If
        // only 8 and 5 are unlocked the list is {8, 5}, and a draw of 1 picks type 5.
        std::vector<int> candidates;
        for (int seed : d::kRewardSeedTypes)
            if (GardenSeeds(*CSVManager::getInstance(), *manager, *RemoteConfig::getInstance(),
                            *PlayerProfile::getInstance())
                    .isUnlocked(seed, false))
                candidates.push_back(seed);
        // This check must come before the draw, which would otherwise index an empty list. Nothing
        // has changed yet, so no save is needed.
        if (candidates.empty()) return false;
        const int seed = candidates[size_t(randomInt(uint32_t(candidates.size())))];
        profile->setCounterGardenSeed(saturatingAdd(profile->getCounterGardenSeed(seed), amount), seed);
    } else if (kind == "WINTERMINT") {
        profile->addWinter2022Candies(amount);
        d::dispatch("WINTER22_EVENT_CHECK");
    } else if (kind == "REFUSE") {
        profile->setRefuseTokenAmount(saturatingAdd(profile->getRefuseTokenAmount(), amount));
    } else if (kind == "AVOCADO_SEEDS") {
        profile->setCounterGardenSeed(saturatingAdd(profile->getCounterGardenSeed(d::kAvocadoSeedType), amount),
                                      d::kAvocadoSeedType);
    } else if (kind == "AVOCADO_PERMIT") {
        // The permit ignores the amount: it unlocks the topping and notes the day after the
        // current one, so day 11 stores 12.
        PlayerToppings(*manager, *profile).unlock(ToppingInfo::kAvocado);
        profile->setInt("summer23_avocado_unlock_day", manager->getDay() + 1, false);
    } else if (kind == "AD_TICKET") {
        profile->setAdTickets(saturatingAdd(profile->getAdTickets(), amount));
    } else {
        // No resource word matched, so the kind is tried as a decoration sub-type and the amount
        // as its id.
        return grantDecoration(kind, amount, showPopup);
    }
    profile->save();
    return true;
}

// Looks the item up by sub-type and id, unlocks it in the list its category belongs to, and then
// either leaves the showing to the caller or puts up the gift popup.
bool RewardManager::grantDecoration(const std::string& subType, int32_t id, bool showPopup) {
    const DecorItemInfo item = DecorManager::getInstance()->getItemOfSubtype(subType, id);
    // An empty sub-type in the returned record means that no such item exists; leaving here keeps
    // the profile untouched.
    if (item.subType.empty()) return false;
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Floors, walls, boxes and topping skins each have their own unlock call; every other category
    // is unlocked as a plain decoration.
    if (item.category == "2_SHOP_FLOOR") profile->unlockFloor(item.id, WriteMode::Persistent);
    else if (item.category == "1_SHOP_WALL") profile->unlockWall(item.id, WriteMode::Persistent);
    else if (item.category == "3_KITCHEN_PIZZABOX") profile->unlockZuzuzBox(item.id, WriteMode::Persistent);
    else if (item.category == "9_TOPPING_SKIN") profile->unlockToppingSkin(item.id, WriteMode::Persistent);
    else profile->unlockDecor(item.id, WriteMode::Persistent);
    profile->save();
    // True asks the caller to show the reward. On the popup path the result is false although the
    // item has been unlocked, so false alone does not mean that nothing was credited.
    if (!showPopup) return true;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    GotDecorPopup* popup = GotDecorPopup::create(item, nullptr);
    if (scene && popup) scene->addChild(popup, 1000);
    return false;
}

// Amount changes meaning with the category: a count or id for "DECOR" and "OTHER", a stock change
// or unlock mark for "TOPPING", a part id for "AVATAR", and nothing for "UPGRADE".
bool RewardManager::grantCategorizedReward(const std::string& category, const std::string& kind, int32_t amount) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    GameManager* manager = GameManager::getInstance();
    if (category == "DECOR" || category == "OTHER") {
        // The result is dropped, so this path reports true even when grantReward credited nothing.
        grantReward(kind, amount, false);
    } else if (category == "TOPPING") {
        // Rewards name a topping by its code, while the profile and the stock work with ids, so
        // the code is translated first.
        const std::map<std::string, int32_t> codes = GameManager::getToppingCodeMap();
        auto found = codes.find(kind);
        if (found == codes.end()) {
            // An unknown code would otherwise credit whatever topping the map's default id names.
            engine::log("RewardManager: no topping with the code \"%s\"", kind.c_str());
        } else if (amount < 0) {
            // Any negative amount unlocks and its size does not matter. Zero takes the other
            // branch and leaves the stock count as it is.
            PlayerToppings(*manager, *profile).unlock(found->second);
        } else {
            ToppingStock::getInstance()->setAmount(
                *PlayerProfile::getInstance(), found->second,
                engine::saturatingAdd(ToppingStock::amount(*PlayerProfile::getInstance(), found->second), amount));
        }
    } else if (category == "AVATAR") {
        // The kind says which part list the id belongs to. An unknown word returns before the
        // save, with nothing changed.
        if (kind == "AVATAR") profile->unlockAvatarComponent(amount);
        else if (kind == "COLOR") profile->unlockAvatarColor(amount);
        else if (kind == "HEAD") profile->unlockAvatarHead(amount);
        else if (kind == "BODY") profile->unlockAvatarBody(amount);
        else return false;
    } else if (category == "UPGRADE") {
        // Only the upgrade's name is passed on; the amount plays no part.
        PlayerUpgrades(*CSVManager::getInstance(), *profile).buy(WriteMode::Persistent, kind);
    }
    profile->save();
    return true;
}

// The story mark is set first and stays set even if the topping code turns out to be unknown. The
// save inside grantCategorizedReward follows both changes.
bool RewardManager::grantStoryTopping(const std::string& contentName, const std::string& kind, int32_t amount) {
    PlayerProfile::getInstance()->setStoryContentLocked(contentName, true);
    grantCategorizedReward("TOPPING", kind, amount);
    return true;
}

void RewardManager::equipDecoration(const DecorItemInfo& item) {
    // A record without a type is ignored: nothing changes and no reload is sent.
    if (item.type.empty()) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (item.category == "2_SHOP_FLOOR") {
        profile->setCurrentFloor(uint32_t(item.id), WriteMode::Persistent);
    } else if (item.category == "1_SHOP_WALL") {
        profile->setCurrentWall(uint32_t(item.id), WriteMode::Persistent);
    } else if (item.category == "3_KITCHEN_PIZZABOX") {
        profile->setCurrentZuzuzBox(uint32_t(item.id), WriteMode::Persistent);
    } else if (item.category == "9_TOPPING_SKIN") {
        // For a skin the record's slot holds the code of the topping it dresses, which is looked
        // up to get the id the skin is stored under.
        GameManager* manager = GameManager::getInstance();
        PlayerToppings(*manager, *profile)
            .setItemSkinId(manager->getToppingByCode(item.slot).id, item.id, WriteMode::Persistent);
    } else {
        profile->activateDecor(item.id, WriteMode::Persistent);
    }
    // Sent last, so an interior that rebuilds on this event reads the new choice from the profile.
    reward_manager_detail::dispatch("INTERIOR_RELOAD");
}

// Tries the text windows first, then the decoration preview. The amount is used only by the
// preview, as the decoration's id.
engine::Node* RewardManager::createRewardInfoPopup(const std::string& kind, int32_t amount) {
    namespace d = reward_manager_detail;
    for (const d::InfoRow& row : d::kInfoRows) {
        if (kind != row.kind) continue;
        const CSVManager* tables = CSVManager::getInstance();
        const std::string title =
            row.titleComment ? I18N::translate(row.title, row.titleComment) : tables->getMiscLine(row.title);
        return RewardInfoPopup::create(kind, title, tables->getMiscLine(row.description));
    }
    // Resources without an info row stop here: "TIP_BOOST", "FERTILIZER", "SEED", "WINTERMINT" and
    // "REFUSE". Without this check they would be looked up as decorations.
    if (isResourceKind(kind)) return nullptr;
    return createDecorationPreview(kind, amount);
}

// Builds a whole shop view around the item and wraps it in a preview layer. It returns null when
// the item is unknown or the shop cannot be made, so callers must check before adding it.
engine::Node* RewardManager::createDecorationPreview(const std::string& subType, int32_t id) {
    DecorManager* decor = DecorManager::getInstance();
    const DecorItemInfo item = decor->getItemOfSubtype(subType, id);
    if (item.subType.empty()) {
        engine::log("RewardManager: no decoration %s %d to preview", subType.c_str(), id);
        return nullptr;
    }
    // A default shop with the item in place: the won floor, wall or box replaces the default one, anything
    // else joins the door frame the preview always shows.
    DecorItemInfo floor = decor->getItemInCategory("2_SHOP_FLOOR", 0);
    DecorItemInfo wall = decor->getItemInCategory("1_SHOP_WALL", 0);
    DecorItemInfo box = decor->getItemInCategory("3_KITCHEN_PIZZABOX", 0);
    ShopInteriorConfig config;
    // The door frame goes in first and a won shop item second. A won floor, wall or box leaves the
    // list at this one entry.
    config.items.push_back(decor->getShopItem(136));
    if (item.category == "2_SHOP_FLOOR") floor = item;
    else if (item.category == "1_SHOP_WALL") wall = item;
    else if (item.category == "3_KITCHEN_PIZZABOX") box = item;
    else config.items.push_back(item);
    config.boxSheet = box.spriteName;
    // The suffix is added only to a real name; an empty one stays empty, so the shop is never
    // asked for a texture called just ".ccz".
    config.floorTexture = floor.spriteName.empty() ? std::string() : floor.spriteName + ".ccz";
    config.wallTexture = wall.spriteName.empty() ? std::string() : wall.spriteName + ".ccz";
    config.animated = 1;
    config.withCounterProps = 1;
    config.previewMode = 1;
    config.venueKind = 0;
    ShopInteriorController* shop = ShopInteriorController::create(3, 0, config);
    // This must come before the tablet skin is set, which needs a live controller.
    if (!shop) return nullptr;
    // A tablet case shows on the counter's tablet.
    if (item.subType == "MYPAD") shop->setMypadSkin(item.spriteSheets);
    return InteriorPreviewLayer::create(shop, item.label,
                                        I18N::translate("Okay", "Button label to accept a customer order"), nullptr);
}
