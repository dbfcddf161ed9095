/*
 * Builds and redraws a night-menu row for an upgrade. initWithUpgrade lets the base row lay itself
 * out, adds either a pair of activation buttons or a checkmark, asks qualifiesForNewMark whether
 * to add the new-item mark, and finishes with updateLook. From then on updateLook chooses what is
 * visible from the inherited owned and locked flags and the inUse argument, while setLocked hides
 * the activation buttons. The two buttons exist only on activatable rows, so code that touches
 * them has to accept null.
 */
#include "night/NMVItemUpgrades.h"

#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "engine/scene/Sprite.h"
#include "game/GameManager.h"
#include "ui/AdvButton.h"
#include "core/CSVManager.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace nmv_item_upgrades_detail {

// Icon key -> the upgrade it stands for; these marks show on the upgrade's first day until it is bought.
const std::pair<const char*, const char*> kFirstDayMarks[] = {
    {"upgrade_mascot", "ZuzuzMascot"}, {"upgrade_saucer", "AutoSaucer"}, {"upgrade_cheeser", "AutoCheeser"},
    {"pepperoni", "PepeponiBuddy"},    {"sausages", "SausageBuddy"},     {"mushrooms", "MushroomBuddy"},
    {"olives", "OliveBuddy"},          {"onion", "OnionBuddy"},          {"bell_pepper", "PepperBuddy"},
};

}  // namespace nmv_item_upgrades_detail

NMVItemUpgrades* NMVItemUpgrades::create(const std::string& iconName, const std::string& itemName,
                                         const std::string& description, const Price& price, bool inUse, bool owned,
                                         bool activatable) {
    return engine::autoreleaseIfInit(new NMVItemUpgrades(), [&](NMVItemUpgrades* row) {
        return row->initWithUpgrade(iconName, itemName, description, price, inUse, owned, activatable);
    });
}

// Compares the icon key with fixed cases first and then with kFirstDayMarks; a key found in
// neither place gets no mark. Except for "pnn_mother", each case also requires that the upgrade is
// not yet bought.
bool NMVItemUpgrades::qualifiesForNewMark(const std::string& iconKey) {
    const GameManager* manager = GameManager::getInstance();
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const int32_t today = manager->getDay();
    if (iconKey == "upgrade_zuzuz_warmer")
        return !PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("ZuzuzWarmer") &&
               profile->getChapter3Progress() > 2;
    if (iconKey == "pnn_mother") return true;
    if (iconKey == "upgrade_mypad")
        return !PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("MyPad");
    if (iconKey == "upgrade_counter")
        return !PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("BigCounter");
    // The avocado's day comes from the profile instead of the upgrade's own first day. Without a
    // stored day the default 0 is compared, which matches only on day 0.
    if (iconKey == "avocado")
        return !PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("AvocadoBuddy") &&
               today == profile->getInt("summer23_avocado_unlock_day", 0);
    // The equality test limits the mark to one day: with a firstDay of 12, an unbought upgrade is
    // marked on day 12 but not on day 13.
    for (const auto& [key, upgrade] : nmv_item_upgrades_detail::kFirstDayMarks)
        if (iconKey == key)
            return !PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has(upgrade) &&
                   today == PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance())
                                .byName(upgrade)
                                .firstDay;
    return false;
}

bool NMVItemUpgrades::initWithUpgrade(const std::string& iconName, const std::string& itemName,
                                      const std::string& description, const Price& price, bool inUse, bool isOwned,
                                      bool isActivatable) {
    if (!initRow(iconName, itemName, description, price, inUse, isOwned, isActivatable, 1.0f)) return false;
    if (activatable) {
        activateButton_ =
            makeActionButton("ui/nightmenu_board_yellow_button_normal", "ui/nightmenu_board_yellow_button_pressed",
                             I18N::translate("Activate", "Button label to activate the decoration"), "activateButton");
        activatedButton_ = makeActionButton(
            "ui/nightmenu_board_yellow_button_pressed", "ui/nightmenu_board_yellow_button_pressed",
            I18N::translate("Activated", "Button label shows the decoration is activated"), "activatedButton");
    } else {
        placeCheckmarkAtButton();
    }
    if (qualifiesForNewMark(iconName)) {
        // This sprite is created only to measure the mark and is not added to the row. If it
        // cannot be created the size is zero and the mark's position falls on the card's corner.
        engine::Sprite* probe = engine::Sprite::createWithSpriteFrameName("ui/notify_icon");
        const engine::Size mark = probe ? probe->getContentSize() : engine::Size();
        const engine::Size card = getContentSize();
        // Here the top is taken as twice the buy button's height instead of the card's: a button
        // at y 50 and a mark 40 high give 100 - 20 = 80.
        if (iconName == "upgrade_zuzuz_warmer" && buyButton_)
            addNewMark(card.width - mark.width / 2, 2 * buyButton_->getPositionY() - mark.height / 2);
        else addNewMark(card.width - mark.width / 2, card.height - mark.height / 2);
    }
    updateLook(inUse, false);
    return true;
}

void NMVItemUpgrades::setButtonCallback(const ButtonCallback& callback) {
    NMVItem::setButtonCallback(callback);
    if (activateButton_) activateButton_->setClickCallback(callback);
    if (activatedButton_) activatedButton_->setClickCallback(callback);
}

void NMVItemUpgrades::updateLook(bool inUse, bool animate) {
    // A locked row is left as it is, so a later redraw cannot bring back the buttons that
    // setLocked hid.
    if (locked) return;
    auto show = [](AdvButton* button, bool shown) {
        if (!button) return;
        button->setVisible(shown);
        if (shown) button->setEnabled(true);
    };
    // Owned and inUse select the button: neither shows the price, owned alone shows Activate, and
    // both show Activated. The helper skips buttons the row does not have.
    show(buyButton_.get(), !owned && !inUse);
    if (checkmark_) checkmark_->setVisible(inUse);
    show(activateButton_.get(), owned && !inUse);
    show(activatedButton_.get(), owned && inUse);
    // This method only hides the mark and does not show it again, so switching the upgrade off
    // later leaves it hidden.
    if (newMark_ && owned && inUse) newMark_->setVisible(false);
    if ((inUse || owned) && animate) popCheckmark();
}

void NMVItemUpgrades::setLocked(const std::string& message) {
    NMVItem::setLocked(message);
    tintIconGrey();
    if (activateButton_) activateButton_->setVisible(false);
    if (activatedButton_) activatedButton_->setVisible(false);
}
