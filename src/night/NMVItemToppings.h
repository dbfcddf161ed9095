#pragma once
// A topping row of the night menu's toppings tab: the topping in its kitchen container, category badges,
// a new-item mark for toppings the story has just made available, and for toppings kept in a counted stock a
// gauge of ten segments with the amount and a bulk purchase ("+300", "+100" ... "max") on the buy button,
// locked until the story opens bulk buying. The same row also serves as a topping-skin chooser and shows the
// chapter-2 medallions.
//
// Topping rows are never owned: the in-use state means the topping is unlocked. The toppings list builder
// makes the rows; the topping purchase redraws them (updateLook, updateStock, updatePrice).
#include <vector>

#include "night/NMVItem.h"

class NMVItemToppings : public NMVItem {
public:
    static constexpr int32_t kSegments = 10;
    // The stock every topping is filled up to, and the most one bulk purchase adds.
    static constexpr int32_t kStockLimit = 1000;
    // The look chooser opens over the running scene, above the night's notices.
    static constexpr int32_t kChooserZOrder = 1000;
    static constexpr int32_t kBulkUnits = 300;
    static constexpr int32_t kLowStock = 100;
    static inline const engine::Color3B kGaugeFull{183, 238, 110};
    static inline const engine::Color3B kGaugeHalf{252, 220, 99};
    static inline const engine::Color3B kGaugeLow{235, 90, 79};

    // An empty `iconName` draws the topping's container. `unlocked` is the in-use state.
    static NMVItemToppings* create(const std::string& iconName, const std::string& toppingName,
                                   const std::string& description, const Price& price, bool unlocked, int32_t toppingId,
                                   bool stockGauge);

    // Segments lit for a stock: a tenth of the capacity each (600 for the sauces, 96 for the others), never
    // more than the ten the gauge has.
    static int32_t litSegments(int32_t toppingId, int32_t stock);
    // What one bulk purchase adds at this stock: up to 300, never past 1000, never below 0.
    static int32_t bulkUnits(int32_t stock);
    // The days the closed bulk purchase names, by the truffle story's progress.
    static int32_t bulkLockDays();
    static std::string badgeFrameForGroup(int32_t group);

    bool hasNewMark() const override { return newMarkShown(); }
    void updateLook(bool unlocked, bool animate) override;
    void setLocked(const std::string& message) override;
    // Redraws the gauge, the amount and the bulk purchase from the topping's stock.
    void updateStock() override;
    void addCategoryBadges();
    // A medallion with a note line under it; an empty frame name shows the note alone, an empty text the
    // medallion alone. A second call replaces the first.
    void showMedallion(const std::string& frameName, const std::string& text);
    // Turns the row into a chooser of the topping's skins: "Select" opens the chooser over the running scene.
    void enableSkinSelection(const std::vector<DecorItemInfo>& skins);
    // Shows the skin the player chose for the topping.
    void refreshSkin();

    int32_t getToppingId() const { return toppingId_; }
    bool hasStockGauge() const { return stockGauge_; }
    engine::Sprite* getContainer() const { return container_.get(); }
    engine::Sprite* getToppingPicture() const { return toppingPicture_.get(); }
    const std::vector<engine::RefPtr<engine::Sprite>>& getSegments() const { return segments_; }
    const std::vector<engine::RefPtr<engine::Sprite>>& getBadges() const { return badges_; }
    AdvLabel* getAmountLabel() const { return amountLabel_.get(); }
    AdvLabel* getBulkLabel() const { return bulkLabel_.get(); }
    engine::Sprite* getGaugeBase() const { return gaugeBase_.get(); }
    engine::Sprite* getMedallion() const { return medallion_.get(); }
    AdvLabel* getNoteLabel() const { return noteLabel_.get(); }

protected:
    NMVItemToppings() = default;
    virtual bool initWithTopping(const std::string& iconName, const std::string& toppingName,
                                 const std::string& description, const Price& price, bool unlocked, int32_t toppingId,
                                 bool stockGauge);

private:
    void buildContainer();
    void buildGauge();
    void showBulkLock();
    void setBuyCaption(const std::string& text);

    int32_t toppingId_ = -1;
    engine::RefPtr<engine::Sprite> container_;
    engine::RefPtr<engine::Sprite> toppingPicture_;
    std::vector<engine::RefPtr<engine::Sprite>> badges_;
    bool stockGauge_ = false;
    std::vector<engine::RefPtr<engine::Sprite>> segments_;
    engine::RefPtr<engine::Sprite> gaugeBase_;
    engine::RefPtr<AdvLabel> amountLabel_;
    engine::RefPtr<AdvLabel> bulkLabel_;
    engine::RefPtr<engine::Sprite> medallion_;
    engine::RefPtr<AdvLabel> noteLabel_;
    std::vector<DecorItemInfo> skins_;
};
