// The garden shop's refresh button: a daily allowance of refreshes (20), the first two free, the rest a gem
// each behind a popup the player may switch off for the day, and a notice once the allowance is used up.
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/garden/GardenShop.h"
#include "game/net/Analytics.h"
#include "night/GardenShopRules.h"
#include "night/NightLayer.h"
#include "night/NightShopRow.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CustomizedPopupLayer.h"
#include "game/money/Wallet.h"

namespace night_refresh_detail {

constexpr const char* kPicture = "garden_shop_refresh_popup_gem.ccz";
constexpr const char* kCheckMarkName = "checkMark";

}  // namespace night_refresh_detail

namespace nrf = night_refresh_detail;

// The cases are tried in order: nothing left shows the notice, a free refresh happens at once, a
// switched-off popup goes straight to the gem purchase, and otherwise the player is asked first.
// The count is the number of refreshes left, so 1 still allows a refresh and stores 0, and the
// next touch gets the notice. Touch types other than ENDED are ignored, so one press counts once.
void NightLayer::onGardenShopRefreshTouched(engine::Ref*, TouchType type) {
    if (type != TouchType::ENDED) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    const int32_t count = profile->getGardenStoreRestockCount();
    if (count < 1) {
        CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
        popup->setName("outOfRefreshesPopup");
        popup->setTitle(
            I18N::translate("Out of Refreshes", "Title that there are no more store refreshes left to use"));
        popup->addContentNode(engine::Sprite::create(nrf::kPicture));
        popup->addText(
            engine::TextHAlignment::CENTER,
            I18N::translate("Refreshes restock daily", "Popup description informing user the refresh restocks daily"));
        popup->addGreenButton(I18N::translate("Okay", "Caption for button to close notification popup"), [popup] {
            // This callback belongs to a button inside the popup it closes, so the extra reference
            // keeps the popup alive until close() has returned.
            engine::RefPtr<CustomizedPopupLayer> keep(popup);
            popup->close(nullptr, TouchType::ENDED);
        });
        popup->layout();
        addChild(popup, NOTICE_Z_ORDER);
        return;
    }
    const Price price = GardenShopRules::refreshPrice(count);
    if (price.isFree()) {
        GardenShop(*CSVManager::getInstance(), *GameManager::getInstance(), *RemoteConfig::getInstance(),
                   *PlayerProfile::getInstance())
            .refreshSale();
        // The count goes down only after the sale has been refreshed, and the tab and rows are
        // brought up to date last, once the new stock and the new count are both in place.
        profile->setGardenStoreRestockCount(count - 1);
        profile->save();
        layoutGardenShopTab();
        updateGardenShopRows();
        return;
    }
    // False is what ticking the box below stores, so the gem is then spent without a question.
    if (!profile->getGardenStoreRefreshShowPopup()) {
        refreshGardenShopForGem(count, price);
        return;
    }
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    popup->setName("refreshForGemPopup");
    popup->hideCloseButton();
    popup->addText(engine::TextHAlignment::CENTER,
                   I18N::translate("Do you want to refresh the garden shop using:",
                                   "Popup text asking if player wants to use gems to refresh the garden shop"));
    popup->addContentNode(engine::Sprite::create(nrf::kPicture));
    popup->addGreenAndRedButtons(
        formatPrice(price),
        [this, popup, count, price] {
            engine::RefPtr<CustomizedPopupLayer> keep(popup);
            // The popup closes whether or not the purchase went through. If the gem can't be
            // spent, the call returns with the stock and the count unchanged.
            refreshGardenShopForGem(count, price);
            popup->close(nullptr, TouchType::ENDED);
        },
        I18N::translate("Cancel", "Button label to cancel"),
        [popup] {
            engine::RefPtr<CustomizedPopupLayer> keep(popup);
            popup->close(nullptr, TouchType::ENDED);
        });
    AdvButton* box = AdvButton::create("ui/nightmenu_bluebutton_pressed", "ui/nightmenu_bluebutton_pressed", "");
    box->setName("refreshPopupCheckBox");
    box->setScale9Enabled(true);
    // The halving comes before anything is measured from the box, because the label's font size,
    // the gap and the row all follow the smaller size.
    box->setContentSize(box->getContentSize() * 0.5f);
    box->setClickCallback(
        [this](engine::Ref* sender, TouchType touch) { onRefreshPopupCheckBoxTouched(sender, touch); });
    engine::Label* label = engine::Label::createWithSystemFont(
        I18N::translate("Do not show this again today",
                        "label next to a check box in a popup to not show that popup for the rest of today"),
        "", box->getContentSize().height * 0.5f);
    engine::Node* row = engine::Node::create();
    // A box of 40 by 40 with a label of 200 by 20 gives a gap of 12 and a row of 252 by 40, with
    // the box centred at (20, 20) and the label starting at 52.
    const float gap = 0.3f * box->getContentSize().width;
    const engine::Size boxSize = box->getContentSize();
    const engine::Size labelSize = label->getContentSize();
    row->setContentSize(
        engine::Size(boxSize.width + gap + labelSize.width, std::max(boxSize.height, labelSize.height)));
    box->setPosition(engine::Vec2(boxSize.width / 2, row->getContentSize().height / 2));
    label->setAnchorPoint(engine::Vec2(0, 0.5f));
    label->setPosition(boxSize.width + gap, row->getContentSize().height / 2);
    row->addChild(box);
    row->addChild(label);
    popup->addContentNode(row);
    popup->layout();
    addChild(popup, NOTICE_Z_ORDER);
}

// Flips the stored setting and makes the mark match it; a visible mark stands for false, meaning
// no popup. The change is saved at once, so it holds even if the player then cancels the refresh.
void NightLayer::onRefreshPopupCheckBoxTouched(engine::Ref* sender, TouchType type) {
    if (type != TouchType::ENDED) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    const bool show = !profile->getGardenStoreRefreshShowPopup();
    profile->setGardenStoreRefreshShowPopup(show);
    profile->save();
    auto* box = dynamic_cast<engine::Node*>(sender);
    if (!box) return;
    if (!show) {
        // The mark is found again by its name, which keeps a second one from being stacked on it
        // and lets the other branch remove it.
        if (!box->getChildByName(nrf::kCheckMarkName)) {
            engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("ui/small-green-check-mark");
            mark->setName(nrf::kCheckMarkName);
            mark->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
            box->addChild(mark);
        }
    } else if (engine::Node* mark = box->getChildByName(nrf::kCheckMarkName)) {
        mark->removeFromParent();
    }
}

void NightLayer::refreshGardenShopForGem(int32_t capturedCount, Price price) {
    // Both checks come before any change, so a refusal leaves the sale, the count and the profile
    // as they were. The charge is the literal 1, not read from price, so the two have to agree.
    if (!canAfford(price) || !Wallet::spendGems(Wallet::Posting::Purchase, 1)) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    GardenShop(*CSVManager::getInstance(), *GameManager::getInstance(), *RemoteConfig::getInstance(),
               *PlayerProfile::getInstance())
        .refreshSale();
    profile->setGardenStoreRestockCount(capturedCount - 1);
    profile->save();
    updateGardenShopRows();
    layoutGardenShopTab();
    // Reached only once the gem is spent; the free path neither sets this flag nor logs a currency
    // event.
    purchaseMade = true;
    Analytics::getInstance()->logCurrencySpent(price);
}
