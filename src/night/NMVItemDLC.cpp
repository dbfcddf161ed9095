/*
 * Builds the card for an add-on bundle and keeps its buy button and checkmark in step with whether
 * the bundle is bought. The factory runs initWithBundle, which lays out the row and then calls
 * updateLook for the first state.
 */
#include "night/NMVItemDLC.h"

#include "engine/scene/Sprite.h"
#include "ui/AdvButton.h"

NMVItemDLC* NMVItemDLC::create(const std::string& iconName, const std::string& bundleName, uint32_t appId,
                               bool bought) {
    return engine::autoreleaseIfInit(
        new NMVItemDLC(), [&](NMVItemDLC* row) { return row->initWithBundle(iconName, bundleName, appId, bought); });
}

bool NMVItemDLC::initWithBundle(const std::string& iconName, const std::string& bundleName, uint32_t appId,
                                bool bought) {
    constexpr float kBundleScale = 1.5f;
    // The one flag fills the in-use, owned and activatable slots alike, so a bought bundle starts
    // with its buy button hidden and its checkmark shown.
    if (!initRow(iconName, bundleName, "", Price(), bought, bought, bought, kBundleScale)) return false;
    appId_ = appId;
    placeCheckmarkAtButton();
    updateLook(bought, false);
    return true;
}

void NMVItemDLC::updateLook(bool inUse, bool animate) {
    if (locked) return;
    if (buyButton_) {
        buyButton_->setVisible(!owned && !inUse);
        if (buyButton_->isVisible()) buyButton_->setEnabled(true);
    }
    if (checkmark_) checkmark_->setVisible(inUse);
    // Ownership alone is enough for the pop here, even when inUse is false.
    if ((inUse || owned) && animate) popCheckmark();
}
