/*
 * Runs a garden-shop card whose offer can be replaced in place. initGarden builds the row, and
 * showOffer later rewrites icon, name, caption and description on the same nodes. Both pass
 * through setWatchAd for the caption and end in updateLook, which sets the buy button and
 * checkmark.
 */
#include "night/NMVItemGarden.h"

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/scene/Sprite.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

NMVItemGarden* NMVItemGarden::create(const std::string& iconName, const std::string& itemName,
                                     const std::string& description, const Price& price, bool watchAd, bool bought) {
    return engine::autoreleaseIfInit(new NMVItemGarden(), [&](NMVItemGarden* row) {
        return row->initGarden(iconName, itemName, description, price, watchAd, bought);
    });
}

bool NMVItemGarden::initGarden(const std::string& iconName, const std::string& itemName, const std::string& description,
                               const Price& price, bool watchAd, bool bought) {
    // Owned is passed as false even for a bought offer; the in-use flag alone then hides the buy
    // button and shows the checkmark.
    if (!initRow(iconName, itemName, description, price, bought, false, false, 1.0f)) return false;
    setWatchAd(watchAd);
    placeCheckmarkAtButton();
    updateLook(bought, false);
    return true;
}

void NMVItemGarden::setWatchAd(bool watchAd) {
    watchAd_ = watchAd;
    // Clearing the flag leaves the caption alone, so a caller going back to a priced offer has to
    // set the price text itself, as showOffer does.
    if (!watchAd || !buyButton_) return;
    const engine::Color4B color(kBoardText, 255);
    buyButton_->setTitle("[watch] " + I18N::translate("Watch", "Label for a watch rewarded video button in Shop menu"),
                         getBitmapFontName(getGameLanguageCode(false), true), kCaptionSize, color, color,
                         kActionCaptionBox, kActionCaptionBox);
}

void NMVItemGarden::showOffer(const std::string& iconName, const std::string& itemName, const std::string& priceText,
                              const std::string& description, bool watchAd) {
    // An empty icon name keeps the picture already on the card.
    if (icon_ && !iconName.empty()) icon_->setSpriteFrame("icons/" + iconName);
    if (nameLabel_) nameLabel_->setString(itemName);
    setButtonCaption(priceText);
    setDescription(description);
    // Has to follow setButtonCaption: for an advertisement offer it writes the watch caption over
    // the price text.
    setWatchAd(watchAd);
    updateLook(false, false);
}

void NMVItemGarden::updateLook(bool inUse, bool animate) {
    if (locked) return;
    if (buyButton_) {
        buyButton_->setVisible(!owned && !inUse);
        if (buyButton_->isVisible()) buyButton_->setEnabled(true);
    }
    if (checkmark_) checkmark_->setVisible(inUse);
    // The mark is only ever hidden here, so it does not return when a bought row goes back to
    // being on offer.
    if (newMark_ && inUse) newMark_->setVisible(false);
    if (inUse && animate) popCheckmark();
}

void NMVItemGarden::setLocked(const std::string& message) {
    NMVItem::setLocked(message);
    tintIconGrey();
}
