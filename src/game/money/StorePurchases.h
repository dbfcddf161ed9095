#pragma once
// What a purchase completed at the store brings. The starter bundle ("starterpack") delivers its row of the
// store's bundles ("bundle_starter"): its funds, gems, upgrades and decorations, with the mark that it was
// bought, all on disk in one save before anyone is told. The store may tell of a purchase again: a bundle
// already delivered brings nothing more.
#include <cstdint>
#include <functional>
#include <string>

class CSVManager;
class DecorManager;
class PlayerProfile;

class StorePurchases {
public:
    static constexpr const char* kStarterProduct = "starterpack";
    static constexpr const char* kStarterItem = "bundle_starter";
    // Told, with the store item's id (a std::string) as its data, once the starter bundle's goods are in.
    static constexpr const char* kStarterBundleEvent = "STARTER_BUNDLE_PURCHASED";

    StorePurchases(const CSVManager& tables, PlayerProfile& profile, DecorManager& decor)
        : tables_(tables), profile_(profile), decor_(decor) {}

    // Delivers a completed purchase of the product (a store's "purchased" state); the id of the store item
    // delivered, or empty when the product brings nothing here or was delivered before.
    std::string deliver(const std::string& productId, int state);

    // Hands every purchase the store reports to deliver() and tells the game of each delivered bundle.
    static void listenToTheStore(const CSVManager& tables, PlayerProfile& profile, DecorManager& decor);

private:
    const CSVManager& tables_;
    PlayerProfile& profile_;
    DecorManager& decor_;
};
