#pragma once
// Our stand-in for the store's product catalogue: the prices of the products the offers sell, read from the
// loose "storeProducts.csv" (product id # price text, a header line first). A price asked for reaches its
// listener on the next frame, never inside the call that asked, as a store's answer would. This version of the
// game sells nothing: a purchase is refused at once and grants nothing, and no purchase update is ever sent.
//
// The offers implement the two listener interfaces and register themselves while they are on screen; a listener
// that goes away calls forget() so no answer reaches it afterwards.
#include <map>
#include <set>
#include <string>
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

    // The price text of a product; empty when the catalogue does not list it.
    std::string priceOf(const std::string& productId);
    // Asks for the prices of the products; each listed one reaches the listener on the next frame.
    void requestPrices(const std::vector<std::string>& productIds, ProductPriceListener* listener);
    // Starts buying a product. Nothing is sold in this version: false, and nothing changes.
    bool startPurchase(const std::string& productId);
    // The listener goes away: no answer reaches it any more.
    void forget(ProductPriceListener* listener);

    // Replaces the catalogue read from the file (tests).
    void setCatalogue(std::map<std::string, std::string> prices);

private:
    friend class engine::Singleton<StoreProducts>;
    StoreProducts() = default;
    void loadOnce();

    std::map<std::string, std::string> prices_;
    bool loaded_ = false;
    std::set<ProductPriceListener*> waiting_;
};

}  // namespace platform
