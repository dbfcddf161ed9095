/*
 * Turns a purchase reported by the platform store into goods in the player's profile. The handler
 * set by listenToTheStore() builds a short-lived StorePurchases for each report and runs
 * deliver(), which returns a non-empty id only once the goods are booked; that id decides whether
 * the event goes out.
 */
#include "game/money/StorePurchases.h"

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "core/ProfileSaveBatch.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "game/decor/DecorManager.h"
#include "game/money/Wallet.h"
#include "game/upgrades/PlayerUpgrades.h"
#include "platform/StoreProducts.h"

std::string StorePurchases::deliver(const std::string& productId, int state) {
    if (state != platform::PurchaseUpdateListener::kPurchased || productId != kStarterProduct) return "";
    if (profile_.isStarterBundlePurchased()) {
        engine::log("Store: the starter bundle was delivered before");
        return "";
    }
    const IapStoreItem bundle = tables_.getIapStoreItem(kStarterItem);
    // Checked before the mark is set: a bundle marked without its goods would be turned away as
    // delivered on the next report.
    if (bundle.id.empty()) {
        engine::log("Store: the starter bundle's goods are not in the tables");
        return "";
    }
    {
        // The mark and every piece reach the disk in one write: an end in between neither loses the goods nor
        // lets them come twice.
        ProfileSaveBatch batch(&profile_);
        profile_.setStarterBundlePurchased();
        for (const auto& [kind, amount] : bundle.rewards) {
            if (kind == "FUNDS") {
                // Permanent reaches the saved profile, so replaying the day does not take paid
                // goods back.
                Wallet::grantFunds(Wallet::Posting::StorePurchase, amount, Wallet::Keep::Permanent);
            } else if (kind == "GEMS") {
                Wallet::grantGems(Wallet::Posting::StorePurchase, amount, Wallet::Keep::Permanent);
            } else if (kind == "UPGRADE") {
                PlayerUpgrades upgrades(tables_, profile_);
                const UpgradeInfo upgrade = upgrades.byId(amount);
                if (!upgrade.name.empty()) upgrades.buy(WriteMode::Persistent, upgrade.name);
            } else {
                // Here the kind itself is the decoration subtype and the amount selects the item;
                // a pair without a match is skipped.
                const DecorItemInfo item = decor_.getItemOfSubtype(kind, amount);
                if (!item.category.empty()) profile_.unlockDecor(item.id, WriteMode::Persistent);
            }
        }
        profile_.save();
    }
    return bundle.id;
}

void StorePurchases::listenToTheStore(const CSVManager& tables, PlayerProfile& profile, DecorManager& decor) {
    // The handler keeps references, so the tables, profile and decorations must outlive it.
    platform::StoreProducts::getInstance()->setPurchaseHandler(
        [&tables, &profile, &decor](const std::string& productId, int state, const std::string&) {
            std::string item = StorePurchases(tables, profile, decor).deliver(productId, state);
            if (item.empty()) return;
            // The event carries a pointer to this local string, so a listener that needs the id
            // later must copy it.
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kStarterBundleEvent, &item);
        });
}
