#pragma once
// A repair or gadget row of the night menu: a card with the price and the checkmark once the repair is done
// (or the gadget is running).
#include "night/NMVItem.h"

class NMVItemRepairs : public NMVItem {
public:
    static NMVItemRepairs* create(const std::string& iconName, const std::string& itemName,
                                  const std::string& description, const Price& price, bool done, bool owned);
    virtual bool initWithRepair(const std::string& iconName, const std::string& itemName,
                                const std::string& description, const Price& price, bool done, bool owned);
    void updateLook(bool inUse, bool animate) override;
    void setLocked(const std::string& message) override;

protected:
    NMVItemRepairs() = default;
};
