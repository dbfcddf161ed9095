/*
 * Shows a repair or gadget card whose buy button gives way to a checkmark once the work is done.
 * initWithRepair builds the row and hands over to updateLook, which handles later changes too
 * until the row is locked.
 */
#include "night/NMVItemRepairs.h"

#include "engine/scene/Sprite.h"
#include "ui/AdvButton.h"

NMVItemRepairs* NMVItemRepairs::create(const std::string& iconName, const std::string& itemName,
                                       const std::string& description, const Price& price, bool done, bool owned) {
    return engine::autoreleaseIfInit(new NMVItemRepairs(), [&](NMVItemRepairs* row) {
        return row->initWithRepair(iconName, itemName, description, price, done, owned);
    });
}

bool NMVItemRepairs::initWithRepair(const std::string& iconName, const std::string& itemName,
                                    const std::string& description, const Price& price, bool done, bool isOwned) {
    // Done and owned are separate flags. An item that is owned but not done shows neither the buy
    // button nor the checkmark.
    if (!initRow(iconName, itemName, description, price, done, isOwned, false, 1.0f)) return false;
    placeCheckmarkAtButton();
    updateLook(done, false);
    return true;
}

void NMVItemRepairs::updateLook(bool inUse, bool animate) {
    if (locked) return;
    if (buyButton_) {
        buyButton_->setVisible(!owned && !inUse);
        if (buyButton_->isVisible()) buyButton_->setEnabled(true);
    }
    if (checkmark_) checkmark_->setVisible(inUse);
    if (inUse && animate) popCheckmark();
}

void NMVItemRepairs::setLocked(const std::string& message) {
    // The base class applies the lock first, then the icon is greyed to match.
    NMVItem::setLocked(message);
    tintIconGrey();
}
