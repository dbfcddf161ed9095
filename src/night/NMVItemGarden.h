#pragma once
// A garden-shop offer row of the night menu: a card with a price, or a "watch" caption for an offer paid by
// watching an advertisement, and the checkmark once bought. The garden shop's refresh rewrites the caption
// and the advertisement flag of the same rows.
#include "night/NMVItem.h"

class NMVItemGarden : public NMVItem {
public:
    static NMVItemGarden* create(const std::string& iconName, const std::string& itemName,
                                 const std::string& description, const Price& price, bool watchAd, bool bought);
    bool hasNewMark() const override { return newMarkShown(); }
    void updateLook(bool inUse, bool animate) override;
    void setLocked(const std::string& message) override;
    // Stores the flag; a set flag turns the caption into "[watch] Watch".
    void setWatchAd(bool watchAd);
    bool isWatchAd() const { return watchAd_; }
    // Shows another offer on the same card: its icon ("icons/" + iconName), name, price caption, description
    // and advertisement flag, with the buy button out and no checkmark.
    void showOffer(const std::string& iconName, const std::string& itemName, const std::string& priceText,
                   const std::string& description, bool watchAd);
    // A row of the regular seed stock rather than of the seed sale.
    void setRegularStock(bool regular) { regular_ = regular; }
    bool isRegularStock() const override { return regular_; }

protected:
    NMVItemGarden() = default;
    bool initGarden(const std::string& iconName, const std::string& itemName, const std::string& description,
                    const Price& price, bool watchAd, bool bought);

private:
    bool watchAd_ = false;
    bool regular_ = false;
};
