#pragma once
// An upgrade row of the night menu (shop and garden upgrades): the price until bought, then an Activate and
// an Activated button for an upgrade that is switched on and off, or the checkmark for one that simply
// works. Upgrades that are new today, or wanted by the story now, carry a pulsing new-item mark.
#include "night/NMVItem.h"

class NMVItemUpgrades : public NMVItem {
public:
    // `iconName` is the upgrade's icon key ("upgrade_mypad", "pepperoni" for the pepperoni helper ...).
    static NMVItemUpgrades* create(const std::string& iconName, const std::string& itemName,
                                   const std::string& description, const Price& price, bool inUse, bool owned,
                                   bool activatable);
    virtual bool initWithUpgrade(const std::string& iconName, const std::string& itemName,
                                 const std::string& description, const Price& price, bool inUse, bool owned,
                                 bool activatable);
    // Whether the upgrade behind this icon key earns the new-item mark for the player now.
    static bool qualifiesForNewMark(const std::string& iconKey);

    bool hasNewMark() const override { return newMarkShown(); }
    void setButtonCallback(const ButtonCallback& callback) override;
    void updateLook(bool inUse, bool animate) override;
    void setLocked(const std::string& message) override;

    AdvButton* getActivateButton() const { return activateButton_.get(); }
    AdvButton* getActivatedButton() const { return activatedButton_.get(); }

protected:
    NMVItemUpgrades() = default;

private:
    engine::RefPtr<AdvButton> activateButton_;
    engine::RefPtr<AdvButton> activatedButton_;
};
