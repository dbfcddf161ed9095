/*
 * Answers price and purchase requests from two tables, each filled once on first use: prices from
 * the catalogue file, sold products from an environment variable. Answers go through the
 * scheduler, and the listeners are raw pointers, so each is looked up again at delivery and must
 * be unregistered before it is destroyed. requestPrices() registers its listener itself, while
 * purchase listeners come in through listenForPurchases().
 */
#include "platform/StoreProducts.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/services/Director.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Scheduler.h"

namespace platform {

void StoreProducts::loadOnce() {
    if (loaded_) return;
    // Set before reading, so a missing file is looked for and logged once, not at each request.
    loaded_ = true;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(FILE_NAME);
    if (path.empty()) {
        engine::log("%s is missing: no prices are shown", FILE_NAME);
        return;
    }
    std::istringstream text(files->getStringFromFileWithLimit(path, kMostBytes));
    std::string line;
    bool header = true;
    while (std::getline(text, line)) {
        if (header) {
            header = false;
            continue;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // "gems#$0.99" is cut at 4 into the id "gems" and the price "$0.99". A line without a
        // mark, or with nothing before it, is skipped silently.
        const size_t cut = line.find('#');
        if (cut == std::string::npos || cut == 0) continue;
        const std::string price = line.substr(cut + 1);
        // A price that cannot be one (too long, or more fields) is left out rather than drawn over the button.
        if (price.empty() || price.size() > kMostPriceBytes || price.find('#') != std::string::npos) {
            engine::log("%s: the price of %s is not read", FILE_NAME, line.substr(0, cut).c_str());
            continue;
        }
        // When an id is listed twice, the later line wins.
        prices_[line.substr(0, cut)] = price;
    }
}

std::string StoreProducts::priceOf(const std::string& productId) {
    loadOnce();
    const auto found = prices_.find(productId);
    return found == prices_.end() ? std::string() : found->second;
}

void StoreProducts::requestPrices(const std::vector<std::string>& productIds, ProductPriceListener* listener) {
    if (!listener) return;
    loadOnce();
    // The listener stays in the set after its prices arrive, until forget(): being in it means
    // "may still be called", not "has an answer due".
    waiting_.insert(listener);
    for (const std::string& id : productIds) {
        const std::string price = priceOf(id);
        // An unlisted product brings no call at all, so a listener cannot count on one answer per
        // id.
        if (price.empty()) continue;
        engine::Director::getInstance()->getScheduler()->performFunctionInCocosThread([this, listener, id, price] {
            if (waiting_.count(listener)) listener->onProductPrice(id, price);
        });
    }
}

void StoreProducts::loadSoldOnce() {
    if (soldLoaded_) return;
    soldLoaded_ = true;
    const char* listed = std::getenv(PURCHASES_VARIABLE);
    if (!listed) return;
    std::istringstream text(listed);
    std::string id;
    while (std::getline(text, id, ',')) {
        // Empty parts are dropped, so "a,,b" gives a and b. Spaces are not trimmed and become part
        // of the id.
        if (!id.empty() && id.size() <= kMostProductIdBytes) sold_.insert(id);
    }
}

bool StoreProducts::startPurchase(const std::string& productId) {
    loadSoldOnce();
    if (!sold_.count(productId)) {
        engine::log("Store: %s cannot be bought in this version", productId.c_str());
        return false;
    }
    engine::log("Store: %s bought", productId.c_str());
    // The counter goes up first, so a first purchase of "gems" has the receipt "local-1-gems" and
    // a second one differs.
    reportPurchase(productId, "local-" + std::to_string(++purchases_) + "-" + productId);
    return true;
}

void StoreProducts::reportPurchase(const std::string& productId, const std::string& receipt) {
    engine::Director::getInstance()->getScheduler()->performFunctionInCocosThread([this, productId, receipt] {
        if (handler_) handler_(productId, PurchaseUpdateListener::kPurchased, receipt);
        // A listener may go away while hearing it: each is asked only while it is still registered.
        const std::vector<PurchaseUpdateListener*> listeners = purchaseListeners_;
        // The loop walks a copy, since a callback may add or remove listeners. One added meanwhile
        // first hears the next update.
        for (PurchaseUpdateListener* listener : listeners) {
            if (std::find(purchaseListeners_.begin(), purchaseListeners_.end(), listener) != purchaseListeners_.end())
                listener->onPurchaseUpdated(productId, PurchaseUpdateListener::kPurchased, receipt);
        }
    });
}

// Answers already scheduled no longer find the listener in the set and are dropped.
void StoreProducts::forget(ProductPriceListener* listener) { waiting_.erase(listener); }

// A listener registered twice is kept once, so it does not hear the same update twice.
void StoreProducts::listenForPurchases(PurchaseUpdateListener* listener) {
    if (listener &&
        std::find(purchaseListeners_.begin(), purchaseListeners_.end(), listener) == purchaseListeners_.end())
        purchaseListeners_.push_back(listener);
}

void StoreProducts::forgetPurchases(PurchaseUpdateListener* listener) {
    purchaseListeners_.erase(std::remove(purchaseListeners_.begin(), purchaseListeners_.end(), listener),
                             purchaseListeners_.end());
}

// Marking the list as loaded keeps the environment variable from being added to it later.
void StoreProducts::setSoldProducts(std::set<std::string> productIds) {
    soldLoaded_ = true;
    sold_ = std::move(productIds);
}

// Marking the catalogue as loaded keeps a later request from reading the file into these prices.
void StoreProducts::setCatalogue(std::map<std::string, std::string> prices) {
    loaded_ = true;
    prices_ = std::move(prices);
}

}  // namespace platform
