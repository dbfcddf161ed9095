#pragma once
// Our stand-in for the store's product catalogue: the prices of the products the offers sell, read from the
// loose "storeProducts.csv" (product id # price text, a header line first). A price asked for reaches its
// listener on the next frame, never inside the call that asked, as a store's answer would. This version of the
// game sells nothing for real money: a purchase is refused at once. For trying the offers out, the products listed
// in FORNALIA_STORE_PURCHASES (product ids separated by commas) are sold at once for nothing: the purchase
// update reaches the game's purchase handler and then every purchase listener on the next frame.
//
// The offers implement the two listener interfaces and register themselves while they are on screen; a listener
// that goes away calls forget() so no answer reaches it afterwards.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Singleton.h"

namespace platform {

// Hears the price of a product, in the store's own words ("$4.99").
class ProductPriceListener {
public:
    virtual ~ProductPriceListener() = default;
    virtual void onProductPrice(const std::string& productId, const std::string& priceText) = 0;
};

// Hears the outcome of a purchase: the product, its state and the store's receipt.
class PurchaseUpdateListener {
public:
    virtual ~PurchaseUpdateListener() = default;
    // The states a purchase update carries.
    static constexpr int kPurchased = 1;
    virtual void onPurchaseUpdated(const std::string& productId, int state, const std::string& receipt) = 0;
    // Earlier purchases given back by the store.
    virtual void onPurchasesRestored() {}
};

class StoreProducts : public engine::Singleton<StoreProducts> {
public:
    static constexpr const char* FILE_NAME = "storeProducts.csv";
    // A catalogue larger than this is not read.
    static constexpr size_t kMostBytes = 16 * 1024;
    static constexpr size_t kMostPriceBytes = 32;
    static constexpr size_t kMostProductIdBytes = 64;

    // The price text of a product; empty when the catalogue does not list it.
    std::string priceOf(const std::string& productId);
    // Asks for the prices of the products; each listed one reaches the listener on the next frame.
    void requestPrices(const std::vector<std::string>& productIds, ProductPriceListener* listener);
    static constexpr const char* PURCHASES_VARIABLE = "FORNALIA_STORE_PURCHASES";
    // Starts buying a product: true when the store takes it (its update follows on the next frame), false, and
    // nothing changes, for a product it does not sell.
    bool startPurchase(const std::string& productId);
    // The store tells of a completed purchase on the next frame: the handler first, then the listeners in the
    // order they came. A store may tell of the same purchase again (its receipt is the same then).
    void reportPurchase(const std::string& productId, const std::string& receipt);
    // The listener goes away: no answer reaches it any more.
    void forget(ProductPriceListener* listener);

    // The game's own keeper of what purchases bring; it hears every update before the listeners.
    using PurchaseHandler = std::function<void(const std::string& productId, int state, const std::string& receipt)>;
    void setPurchaseHandler(PurchaseHandler handler) { handler_ = std::move(handler); }
    void listenForPurchases(PurchaseUpdateListener* listener);
    void forgetPurchases(PurchaseUpdateListener* listener);

    // Replaces the catalogue read from the file, and the products sold for nothing (tests).
    void setCatalogue(std::map<std::string, std::string> prices);
    void setSoldProducts(std::set<std::string> productIds);

private:
    friend class engine::Singleton<StoreProducts>;
    StoreProducts() = default;
    void loadOnce();
    void loadSoldOnce();

    std::map<std::string, std::string> prices_;
    bool loaded_ = false;
    std::set<ProductPriceListener*> waiting_;
    std::set<std::string> sold_;
    bool soldLoaded_ = false;
    uint64_t purchases_ = 0;
    PurchaseHandler handler_;
    std::vector<PurchaseUpdateListener*> purchaseListeners_;
};

}  // namespace platform
