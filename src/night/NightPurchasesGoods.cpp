// The night shop's goods besides decorations: toppings (unlocked for good, or bought by the batch into a
// stock), upgrades, repairs, gadgets, the garden shop's offers (for funds, gems or a watched advertisement)
// and the Mother's Day flowers. Each handler finds its row from the pressed button; each purchase writes
// the profile and saves it before it returns.
#include <algorithm>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "game/decor/DecorManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "game/achievements/AchievementSystem.h"
#include "game/events/EventSystem.h"
#include "game/GameManager.h"
#include "game/events/FestivalSchedule.h"
#include "game/GardenGadgets.h"
#include "game/garden/GardenShop.h"
#include "game/ToppingStock.h"
#include "game/net/Analytics.h"
#include "game/orders/OrderWords.h"
#include "night/GardenShopRules.h"
#include "night/NightLayer.h"
#include "night/NightShopRow.h"
#include "night/NightMenuRules.h"
#include "night/NightShopRules.h"
#include "quests/TutorialSystem.h"
#include "ui/AdvButton.h"
#include "ui/CustomizedPopupLayer.h"
#include "night/PurchasePreviewLayer.h"
#include "game/seasons/EventTaskTracker.h"
#include "game/money/Wallet.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace {
// The garden shop over the running game's tables and profile.
GardenShop goodsGardenShop() {
    // Built afresh for each call from the running singletons. The stock lists it returns are
    // worked on as copies, so a change counts only once it is written back to the profile, as
    // buyGardenStoreItem does.
    return GardenShop(*CSVManager::getInstance(), *GameManager::getInstance(), *RemoteConfig::getInstance(),
                      *PlayerProfile::getInstance());
}
}  // namespace

namespace night_goods_detail {

constexpr const char* kBuySound = "Audio/Buying upgrades";
// A topping in this group does not count towards the event task when it is bought.
constexpr int32_t kGroupKeptOutOfTasks = 2;
constexpr int32_t kToppingTaskKind = 16;
constexpr int32_t kPepperoniFunnelPoint = 24;

void play() { AudioManager::getInstance()->playEffect(kBuySound); }

void dispatch(const std::string& event, void* data = nullptr) {
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, data);
}

// Gives the fixed name under which a topping is logged, independent of the player's language. Id 3
// gives PEPPERONI; an id missing from the table, such as 21, gives UNKNOWN.
std::string analyticsName(int32_t id) {
    static const std::pair<int32_t, const char*> kNames[] = {
        {38, "SAUCE"},       {2, "CHEESE"},    {3, "PEPPERONI"}, {4, "SAUSAGE"},        {5, "MUSHROOM"},
        {6, "OLIVE"},        {7, "ONION"},     {8, "PEPPER"},    {9, "BACON"},          {10, "PINEAPPLE"},
        {11, "ANCHOVY"},     {12, "HAM"},      {26, "TRUFFLE"},  {13, "BASIL"},         {15, "SHRIMP"},
        {16, "CORN"},        {17, "CHICKEN"},  {14, "EGGPLANT"}, {32, "WHEAT_DOUGH"},   {1, "PESTO_SAUCE"},
        {0, "TOMATO_SAUCE"}, {20, "JALAPENO"}, {18, "GARLIC"},   {19, "SLICED_TOMATO"}, {25, "AVOCADO"}};
    for (const auto& [key, name] : kNames)
        if (key == id) return name;
    return "UNKNOWN";
}

// Returns 0 both for a price without funds and for one whose funds part is zero. onRepairTouched
// uses that to log only repairs that cost funds.
int32_t fundsOf(const Price& price) {
    for (const auto& [currency, amount] : price)
        if (currency == Price::kFunds) return amount;
    return 0;
}

// What an offer costs: its own price, or nothing as the tutorial's gift.
Price gardenOfferPrice(const GardenStoreItem& offer, bool tutorial) {
    Price price = GardenShopRules::rowFor(offer, false, 0).price;
    // Only the first part of the price is set to zero and its currency is kept. This relies on an
    // offer's price having at least one part, as does the payment in buyGardenStoreItem.
    if (tutorial) price.front().second = 0;
    return price;
}

}  // namespace night_goods_detail

namespace ngd = night_goods_detail;

// ---- the purchase card -------------------------------------------------------------------------------------

PopupView* NightLayer::openPurchasePreview(int32_t kind, int32_t itemId, const std::string& priceText,
                                           const std::string& title, const std::string& description,
                                           const std::function<void(engine::Node* popup)>& onConfirm, bool withMeters) {
    // Builds the card shared by toppings, gadgets and garden offers. The callback is copied into
    // the card's own, so it remains valid after the handler that opened the card has returned.
    PurchasePreviewLayer* popup =
        PurchasePreviewLayer::create(kind, itemId, priceText, title, description, [onConfirm](engine::Ref* card) {
            // The confirm action may close the card, which takes it off its parent and drops that
            // reference. Holding one here keeps the card alive until the action has finished.
            engine::RefPtr<engine::Ref> keep(card);
            if (onConfirm) onConfirm(dynamic_cast<engine::Node*>(card));
        });
    // Callers have to allow for nullptr, as onToppingTouched does before it hides the close
    // button.
    if (!popup) return nullptr;
    popup->setName("purchasePreview");
    if (withMeters) addPopupMeters(popup);
    addChild(popup, PREVIEW_Z_ORDER);
    return popup;
}

void NightLayer::closePopup(engine::Node* popup) {
    // Does nothing for a null card or one already taken off its parent, so closing twice does no
    // harm.
    if (popup && popup->getParent()) popup->removeFromParent();
}

// ---- toppings ---------------------------------------------------------------------------------------------------

void NightLayer::onToppingTouched(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    engine::Node* node = rowNodeOf(sender);
    NightShopRow* row = dynamic_cast<NightShopRow*>(node);
    if (!row) return;
    shop_.selectedRow = row;
    GameManager* manager = GameManager::getInstance();
    // The row's tag is the topping's id.
    const ToppingInfo topping = manager->getToppingById(node->getTag());
    // Ordinary toppings are unlocked once and for good through a card. Truffles are used up and
    // bought again, so they skip the card and are purchased directly below.
    if (!topping.isTruffle) {
        const Price price = NightShopRules::toppingPrice(NightShopRules::isOfferNight(nightDay), topping);
        const int32_t id = topping.id;
        PopupView* popup = openPurchasePreview(
            2, id, formatPrice(price), OrderWords::toppingName(id, false, false, false), "",
            [this, id, price](engine::Node* card) {
                // The money is tested on confirming, not on opening, because the balance may
                // change while the card is open. When it falls short the card stays, and canAfford
                // has already shown the notice.
                if (!price.isFree() && !canAfford(price)) return;
                // The amount means nothing for an ordinary topping, which is unlocked and not
                // counted, so -1 is passed as a filler.
                buyTopping(id, -1);
                closePopup(card);
            },
            true);
        if (popup && price.isFree()) popup->hideCloseButton();
        return;
    }
    // The size of a batch depends on what is already in stock. When it comes to less than one unit
    // there is nothing to buy and the purchase is skipped.
    const int32_t units = NightShopRules::batchUnits(ToppingStock::amount(*PlayerProfile::getInstance(), topping.id));
    if (units >= 1 && canAfford(Price{{Price::kFunds, topping.column9 * units}})) buyTopping(topping.id, units);
    // The stock may just have grown, so the batch and its price are worked out again for the next
    // touch. At 20 a unit, a next batch of 3 shows 60.
    row->updatePrice(topping.column9 *
                     NightShopRules::batchUnits(ToppingStock::amount(*PlayerProfile::getInstance(), topping.id)));
    row->updateStock();
}

void NightLayer::buyTopping(int32_t id, int32_t amount) {
    GameManager* manager = GameManager::getInstance();
    PlayerProfile* profile = PlayerProfile::getInstance();
    const ToppingInfo topping = manager->getToppingById(id);
    const bool offerNight = NightShopRules::isOfferNight(nightDay);
    const Price price = NightShopRules::toppingPrice(offerNight, topping);
    // On an offer night toppings are given away: the price is neither tested here nor paid further
    // down.
    if (!offerNight && !canAfford(price)) return;

    // The pointing hand has done its job once a topping is bought. While the warmer still has to
    // be bought it stays, and releaseWarmerHold removes it later.
    if (shop_.tutorialHand && !menuFlags_.warmerPurchaseRequired) {
        shop_.tutorialHand->removeFromParent();
        // Cleared right after the removal, because the other places that take the hand away test
        // this pointer first.
        shop_.tutorialHand = nullptr;
        if (const auto button = menu_.buttons.find("TOPPINGS"); button != menu_.buttons.end())
            button->second->setNotifyBadge(false);
    }
    ngd::play();
    // Truffles add to a count, other toppings are unlocked. With 4 in stock and an amount of 3 the
    // new stock is 7; a negative amount is treated as 0, so a purchase cannot lower the stock.
    if (topping.isTruffle)
        ToppingStock::getInstance()->setAmount(
            *PlayerProfile::getInstance(), id,
            ToppingStock::amount(*PlayerProfile::getInstance(), id) + std::max(0, amount));
    else PlayerToppings(*manager, *profile).unlock(id);
    if (id != 0 && !topping.hasGroup(ngd::kGroupKeptOutOfTasks) && !topping.isTruffle)
        EventTaskTracker::addProgress(ngd::kToppingTaskKind, 1);
    if (!offerNight) {
        payPrice(price);
        if (!topping.isTruffle) Analytics::getInstance()->logToppingBought(nightDay, price, ngd::analyticsName(id));
    }
    // Truffle rows keep their look because they can be bought again; onToppingTouched refreshes
    // their price and stock instead.
    if (shop_.selectedRow && !topping.isTruffle) shop_.selectedRow->updateLook(true, true);
    // Comes after the unlock, so the schedule is worked out with the new topping already in the
    // profile.
    FestivalSchedule(*manager, *PlayerProfile::getInstance()).scheduleFestivals();
    if (id == PEPPERONI_ID) Analytics::getInstance()->logFunnelPoint(ngd::kPepperoniFunnelPoint);

    if (offerNight) {
        // The offer's basic toppings all taken: the night may end.
        if (!NightMenuRules::hasToppingsNotification(nightDay)) popInNextDayButton();
    } else if (nightDay == 1) {
        popInNextDayButton();
    }
    AchievementSystem::getInstance()->recheckAll();
    profile->save();
}

// ---- upgrades ------------------------------------------------------------------------------------------------------

void NightLayer::releaseWarmerHold() {
    // Without the hold nothing is touched, so a tutorial hand that is there for another reason
    // survives the call.
    if (!menuFlags_.warmerPurchaseRequired) return;
    menuFlags_.warmerPurchaseRequired = false;
    if (shop_.tutorialHand) {
        shop_.tutorialHand->removeFromParent();
        shop_.tutorialHand = nullptr;
    }
}

// Leaves the popup open after the purchase; the variant below closes it. Both test the price,
// because buyUpgrade does not.
void NightLayer::onUpgradeConfirmed(const UpgradeInfo& upgrade) {
    if (canAfford(upgrade.price)) buyUpgrade(upgrade.name);
}

void NightLayer::onUpgradeConfirmedAndClose(const UpgradeInfo& upgrade, engine::Node* popup) {
    // Returning early keeps the popup open when the money falls short.
    if (!canAfford(upgrade.price)) return;
    buyUpgrade(upgrade.name);
    closePopup(popup);
}

// Grants, activates and pays without testing the balance, so a caller must have run canAfford. The
// effects particular to single upgrades follow in the chain on the key, and one save at the end
// stores it all.
void NightLayer::buyUpgrade(const std::string& key) {
    GameManager* manager = GameManager::getInstance();
    PlayerProfile* profile = PlayerProfile::getInstance();
    DecorManager* decor = DecorManager::getInstance();
    // Read once at the start, so the price that is paid and the price that is logged are the same.
    const UpgradeInfo upgrade = PlayerUpgrades(*CSVManager::getInstance(), *profile).byName(key);
    ngd::play();
    PlayerUpgrades(*CSVManager::getInstance(), *profile).buy(WriteMode::Active, key);
    profile->activateUpgrade(WriteMode::Active, key);
    payPrice(upgrade.price);

    NightShopRow* row = shop_.selectedRow;
    const auto upgrades = menu_.panels.find("UPGRADES");
    if (!row && upgrades != menu_.panels.end() && upgrades->second)
        row = dynamic_cast<NightShopRow*>(upgrades->second->getChildByName("MoreTables"));
    // The purchase also works with no row at hand; then only the display update is left out.
    if (row) {
        row->owned = true;
        row->updateLook(true, true);
    }

    if (key == "MoreTables") {
        // The upgrade brings its furniture with it: every table set of the default set is
        // equipped, with no separate purchase.
        for (const DecorItemInfo& item : decor->getItemsBySet("DEFAULT"))
            if (item.isTableSet()) decor->equipItem(item.id);
        profile->setSpecialCharacterUnlocked("Orrin Blenk", true);
        // The event carries a pointer to a string, so the name needs a variable that lives through
        // the dispatch.
        std::string name = "Orrin Blenk";
        ngd::dispatch("CHARACTER_UNLOCKED", &name);
    } else if (key == "SpeedyOven") {
        // A new oven counts as repaired tonight, so its wear is reckoned from this day on. The
        // warmer below is treated the same way.
        profile->setLastOvenRepair(static_cast<uint32_t>(nightDay));
    } else if (key == "ZuzuzMascot") {
        // Mascot 1 comes with the upgrade: it is unlocked and made current, without a payment of
        // its own.
        profile->unlockMascot(1, WriteMode::Active);
        profile->setCurrentMascot(1, WriteMode::Active);
        profile->setMascotReviewsAmount(3);
    } else if (key == "BigCounter") {
        popInNextDayButton();
    } else if (key == "PNN_MotherDay") {
        // Adds one to the stored progress, and the story states are updated afterwards so that
        // they see the new value.
        profile->setEventProgress("MOTHERS_DAY_EVENT_21", profile->getEventProgress("MOTHERS_DAY_EVENT_21") + 1);
        EventSystem::getInstance()->updateStoryStates();
    } else if (key == "ZuzuzWarmer") {
        profile->setLastWarmerRepair(static_cast<uint32_t>(manager->getDay()));
        // Buying the warmer fulfils the requirement, so the hold and its pointing hand go first,
        // and then the button for ending the night comes in.
        releaseWarmerHold();
        popInNextDayButton();
    } else if (key == "Vase") {
        // The upgrade's vase is an ordinary decoration, so it is equipped by its id, and the vase
        // flag is raised along with it.
        decor->equipItem(317);
        profile->setVaseActive(true);
    } else if (key == "ExtraBed") {
        // The extra beds are counted from 0, so ExtraBed opens bed 0 and ExtraBed2 opens bed 1.
        profile->unlockCounterGardenBed(0);
    } else if (key == "ExtraBed2") {
        profile->unlockCounterGardenBed(1);
    } else if (key == "GreenThumb") {
        ngd::dispatch("ADD_GREEN_THUMB");
    }
    // An upgrade that cost nothing is a gift and is not logged as bought.
    if (!upgrade.price.isFree()) Analytics::getInstance()->logUpgradeBought(nightDay, upgrade.price, key);
    AchievementSystem::getInstance()->recheckAll();
    profile->save();
}

// ---- repairs and gadgets ---------------------------------------------------------------------------------------

void NightLayer::onRepairTouched(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    engine::Node* node = rowNodeOf(sender);
    NightShopRow* row = dynamic_cast<NightShopRow*>(node);
    if (!row) return;
    shop_.selectedRow = row;
    PlayerProfile* profile = PlayerProfile::getInstance();
    const std::string key = node->getName();
    // The row's name is the key into the repairs table, and the same key picks the effect below.
    const RepairItem repair = PlayerUpgrades(*CSVManager::getInstance(), *profile).repairByName(key);
    // A key the repairs table does not know is no repair at all: no sound, no "done" look.
    if (repair.name.empty() || repair.name != key) {
        engine::log("Night shop: no repair named \"%s\"", key.c_str());
        profile->save();
        return;
    }
    if (canAfford(repair.price)) {
        ngd::play();
        // Most repairs store the night they were made, so that later code can count the days
        // since. The locks keep a running number of repairs instead.
        const uint32_t day = static_cast<uint32_t>(nightDay);
        if (key == "OvenRepair") profile->setLastOvenRepair(day);
        else if (key == "LocksRepair") profile->incrementLocksRepairs();
        else if (key == "BugSpray") profile->setLastBugsprayUse(day);
        else if (key == "WarmerRepair") profile->setLastWarmerRepair(day);
        else if (key == "WindowWash") {
            // Converted to unsigned, -1 becomes 4294967295, the largest value the field can hold,
            // which no ordinary count or day reaches.
            profile->setRevovureOffer(static_cast<uint32_t>(-1));
            profile->unlockDecor(318, WriteMode::Active);
        }
        payPrice(repair.price);
        row->updateLook(true, true);
        // Logged only when the repair cost funds; a free one still takes effect and changes the
        // row.
        if (ngd::fundsOf(repair.price) != 0) Analytics::getInstance()->logRepairBought(nightDay, repair.price, key);
    }
    profile->save();
}

void NightLayer::onGadgetTouched(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    engine::Node* node = rowNodeOf(sender);
    NightShopRow* row = dynamic_cast<NightShopRow*>(node);
    if (!row) return;
    shop_.selectedRow = row;
    // The row's name is the gadget's key. Its number4 is the price in funds, and text3 is shown as
    // the description.
    const DrPriceItem gadget =
        GardenGadgets(*CSVManager::getInstance(), *PlayerProfile::getInstance()).item(node->getName());
    const Price price{{Price::kFunds, gadget.number4}};
    // Touching the row only opens the card. The price test and the payment come in buyGadget once
    // the player confirms.
    openPurchasePreview(
        0, 0, formatPrice(price), "", gadget.text3, [this, row](engine::Node* card) { buyGadget(row, card); }, true);
}

void NightLayer::buyGadget(NightShopRow* row, engine::Node* popup) {
    auto* node = dynamic_cast<engine::Node*>(row);
    if (!node) return;
    GameManager* manager = GameManager::getInstance();
    PlayerProfile* profile = PlayerProfile::getInstance();
    const std::string key = node->getName();
    const DrPriceItem gadget = GardenGadgets(*CSVManager::getInstance(), *PlayerProfile::getInstance()).item(key);
    // Returns before anything is written, and the card stays open for another try.
    if (!canAfford(Price{{Price::kFunds, gadget.number4}})) return;
    ngd::play();
    addFunds(-gadget.number4);
    // What is stored is the moment of purchase, in two different units: server time for
    // mountain_rain, the game day for the others. Code that reads the value back has to make the
    // same distinction by key.
    profile->setDrPrice(key, key == "mountain_rain" ? static_cast<int32_t>(getServerTime()) : manager->getDay());
    // Moves the last repair to a later day by a random step, which puts off the next one without
    // counting as a repair tonight.
    if (key == "oven_glue") profile->setLastOvenRepair(profile->getLastOvenRepair() + randomInt(3) + 1);
    profile->save();
    row->updateLook(true, true);
    closePopup(popup);
}

// ---- garden-shop offers -----------------------------------------------------------------------------------------

void NightLayer::onGardenStoreItemTouched(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    NightShopRow* row = rowOf(sender);
    if (!row) return;
    // During this tutorial step the touch buys at once, without a card, so the player cannot back
    // out halfway.
    if (TutorialSystem::getInstance()->step == TUTORIAL_GARDEN_STEP) {
        buyGardenStoreItem(row, true);
        return;
    }
    shop_.selectedGardenRow = row;
    auto* node = dynamic_cast<engine::Node*>(row);
    // The garden shop keeps two separate lists, regular and sale, and the row knows which one it
    // shows. The slot below is only meaningful within that list.
    const PlayerProfile::GardenStoreStock stock =
        row->isRegularStock() ? goodsGardenShop().regularStock() : goodsGardenShop().saleStock();
    const int32_t slot = node->getTag();
    // The tag is an index into the stock. The stock can differ from the one the row was built
    // from, so the index is checked before use.
    if (slot < 0 || slot >= static_cast<int32_t>(stock.size())) return;
    const GardenStoreItem offer = goodsGardenShop().item(stock[slot].second);
    const Price price = ngd::gardenOfferPrice(offer, false);
    std::string priceText = formatPrice(price);
    // Such an offer is paid for by watching, so the button shows a watch label in place of a
    // price.
    if (offer.adMark == "ad")
        priceText = "[watch] " + I18N::translate("Watch", "Label for a watch rewarded video button in Shop menu");
    openPurchasePreview(
        0, offer.id, priceText, offer.label, offer.description,
        [this, row](engine::Node* card) {
            // Closes the card only after a successful purchase. The selected row is cleared either
            // way, as the confirmation has been dealt with.
            if (buyGardenStoreItem(row, false)) closePopup(card);
            shop_.selectedGardenRow = nullptr;
        },
        true);
}

// Returns true only when the goods were handed over; each early false leaves the profile
// unchanged. The row is checked again here because the tutorial calls this directly, without the
// checks made for the card.
bool NightLayer::buyGardenStoreItem(NightShopRow* row, bool tutorial) {
    auto* node = dynamic_cast<engine::Node*>(row);
    if (!node) return false;
    PlayerProfile* profile = PlayerProfile::getInstance();
    const bool regular = row->isRegularStock();
    PlayerProfile::GardenStoreStock stock = regular ? goodsGardenShop().regularStock() : goodsGardenShop().saleStock();
    const int32_t slot = node->getTag();
    if (slot < 0 || slot >= static_cast<int32_t>(stock.size())) return false;
    // In the tutorial the slot's own offer is ignored and the fixed tutorial offer is handed out,
    // whichever row was touched.
    const int32_t offerId = tutorial ? TUTORIAL_GARDEN_OFFER : stock[slot].second;
    const GardenStoreItem offer = goodsGardenShop().item(offerId);
    const Price price = ngd::gardenOfferPrice(offer, tutorial);
    const bool watchedAd = offer.adMark == "ad";
    // An advertisement offer is paid by watching, never with money: it goes through whatever the price test says.
    if (!watchedAd && !canAfford(price)) return false;

    ngd::play();
    if (!watchedAd) {
        // Only the first part of the price is charged, in gems or in funds. In the tutorial that
        // part is zero, so the same path runs and nothing is taken.
        const int32_t amount = price.front().second;
        if (price.front().first == Price::kGems) Wallet::spendGems(Wallet::Posting::Purchase, amount);
        else addFunds(-amount);
    }
    // The flag marks the slot as bought. The offer's id is written again because in the tutorial
    // it replaces the one that was there.
    stock[slot] = {true, offerId};
    // Must go back to the list it was read from, or one list would overwrite the other.
    if (regular) profile->setGardenRegularStoreInventory(stock);
    else profile->setGardenStoreInventory(stock);

    // Fertilizer is recognised by its name and tested first; the remaining goods are told apart by
    // their kind. With 5 in store, an offer of 3 leaves 8.
    if (offer.plantName == "fertilizer") {
        profile->setCounterGardenFertilizerCount(profile->getCounterGardenFertilizerCount() + offer.amount);
        purchaseMade = true;
    } else if (offer.itemKind == "seed") {
        // The offer names the plant, but seeds are counted by seed type, so the plant table is
        // searched for the type that belongs to the name.
        for (const GardenPlant& plant : CSVManager::getInstance()->getGardenPlantData())
            if (plant.name == offer.plantName)
                profile->setCounterGardenSeed(profile->getCounterGardenSeed(plant.seedType) + offer.amount,
                                              plant.seedType);
        purchaseMade = true;
    } else if (offer.itemKind == "topping" && offer.plantName == "avocado") {
        ToppingStock::getInstance()->setAmount(
            *PlayerProfile::getInstance(), ToppingInfo::kAvocado,
            ToppingStock::amount(*PlayerProfile::getInstance(), ToppingInfo::kAvocado) + offer.amount);
        purchaseMade = true;
    }
    profile->save();
    row->updateLook(true, true);
    // The step moves on only after the purchase has been saved, so the tutorial does not advance
    // on a touch that bought nothing.
    if (TutorialSystem::getInstance()->step == TUTORIAL_GARDEN_STEP) TutorialSystem::getInstance()->nextStep();
    return true;
}

// ---- Mother's Day flowers ---------------------------------------------------------------------------------------

void NightLayer::onMothersDayFlowerTouched(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    engine::Node* node = rowNodeOf(sender);
    NightShopRow* row = dynamic_cast<NightShopRow*>(node);
    if (!row) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    const std::string flower = node->getName();
    // The row's name is the flower. Choosing costs nothing and can be repeated; each touch
    // overwrites the previous choice.
    profile->setString("MOTHERS_DAY_23_EVENT_NEXT_FLOWER", flower, false);
    profile->setFlowerCurrentType(flower);
    // A new choice sets the plant back to state 0, even when the same flower is touched again.
    profile->setPlantState("flower", 0);
    profile->save();
    selectOnlyRow(node);
    ngd::play();
}
