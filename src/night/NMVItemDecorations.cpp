/*
 * Lays out a decoration card and decides which of its action buttons can be seen. initDecoration
 * creates the buttons once, and from then on updateLook picks among them from three facts: owned,
 * in use and awaiting delivery. A locked row leaves updateLook at once, so setLocked hides the
 * buttons itself. hideActions and setRequirementNote adjust a finished card and store no state of
 * their own.
 */
#include "night/NMVItemDecorations.h"

#include "core/I18nUtils.h"
#include "engine/scene/Sprite.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace nmv_item_decorations_detail {
constexpr const char* kYellowNormal = "ui/nightmenu_board_yellow_button_normal";
constexpr const char* kYellowPressed = "ui/nightmenu_board_yellow_button_pressed";
constexpr float kIconScale = 1.25f, kIconY = 0.73f, kPlateY = 0.431f;
}  // namespace nmv_item_decorations_detail

NMVItemDecorations* NMVItemDecorations::create(const std::string& iconName, const std::string& itemName,
                                               const std::string& description, const Price& price, bool inUse,
                                               bool owned, bool activatable, bool awaitingDelivery) {
    return engine::autoreleaseIfInit(new NMVItemDecorations(), [&](NMVItemDecorations* row) {
        return row->initDecoration(iconName, itemName, description, price, inUse, owned, activatable, awaitingDelivery);
    });
}

bool NMVItemDecorations::initDecoration(const std::string& iconName, const std::string& itemName,
                                        const std::string& description, const Price& price, bool inUse, bool isOwned,
                                        bool isActivatable, bool isAwaitingDelivery) {
    namespace d = nmv_item_decorations_detail;
    if (!initRow(iconName, itemName, description, price, inUse, isOwned, isActivatable, 1.0f)) return false;
    // Stored before the updateLook call at the end, which reads it to choose between the Delivery
    // button and the others.
    awaitingDelivery = isAwaitingDelivery;
    const float W = getContentSize().width, H = getContentSize().height;
    if (icon_) {
        icon_->setScale(d::kIconScale);
        icon_->setPositionY(d::kIconY * H);
    }
    if (namePlate_) namePlate_->setPositionY(d::kPlateY * H);

    const std::string activateCaption = activatable
                                            ? I18N::translate("Activate", "Button label to activate the decoration")
                                            : I18N::translate("Select", "Button label to select the decoration");
    activateButton_ = makeActionButton(d::kYellowNormal, d::kYellowPressed, activateCaption, "activateButton");
    // A switched decoration gets a separate Activated button, drawn with the pressed frame in both
    // states so that it looks held down. An exclusive one gets the checkmark instead, and
    // activatedButton_ stays null.
    if (activatable) {
        activatedButton_ = makeActionButton(
            d::kYellowPressed, d::kYellowPressed,
            I18N::translate("Activated", "Button label shows the decoration is activated"), "activatedButton");
    } else {
        placeCheckmarkAtButton();
    }
    deliveryButton_ = makeActionButton(
        d::kYellowPressed, d::kYellowPressed,
        I18N::translate("Delivery", "Button label shows the decoration is awaiting delivery"), "deliveryButton");
    if (deliveryButton_) deliveryButton_->setVisible(false);

    previewButton_ = AdvButton::create("ui/preview_iconbutton", "ui/preview_iconbutton_pressed", "");
    if (previewButton_) {
        previewButton_->setIcon("preview_icon_eye", "", -0.04f);
        const engine::Size size = previewButton_->getContentSize();
        // Half the button's size in from the corner puts its edges flush with the card's: a 40 by
        // 40 button on a 300 by 400 card is centred at (280, 380).
        previewButton_->setPosition(engine::Vec2(W - size.width / 2, H - size.height / 2));
        previewButton_->setClickSound("Audio/Button Forward");
        previewButton_->setName("previewButton");
        addChild(previewButton_.get(), 4);
    }
    updateLook(inUse, false);
    return true;
}

// The shared callback reaches the Activate and Activated buttons on top of what the base class
// wires. Delivery and preview get none here; they can be reached through their getters.
void NMVItemDecorations::setButtonCallback(const ButtonCallback& callback) {
    NMVItem::setButtonCallback(callback);
    if (activateButton_) activateButton_->setClickCallback(callback);
    if (activatedButton_) activatedButton_->setClickCallback(callback);
}

// For an owned item, not in use gives Activate and preview, in use gives Activated or the
// checkmark, and waiting gives Delivery alone. An item neither owned nor in use shows the buy
// button.
void NMVItemDecorations::updateLook(bool inUse, bool animate) {
    if (locked) return;
    const bool waiting = awaitingDelivery;
    // Accepts null because not every row has every button. A button that comes back into view is
    // also enabled again, in case it was disabled earlier.
    auto show = [](AdvButton* button, bool shown) {
        if (!button) return;
        button->setVisible(shown);
        if (shown) button->setEnabled(true);
    };
    show(buyButton_.get(), !owned && !inUse);
    // An item on its way shows nothing but the Delivery button, in use or not.
    if (checkmark_) checkmark_->setVisible(inUse && !waiting);
    if (countdownLabel_) countdownLabel_->setVisible(!owned);
    show(activateButton_.get(), owned && !inUse && !waiting);
    show(activatedButton_.get(), owned && inUse && !waiting);
    show(deliveryButton_.get(), owned && waiting);
    show(previewButton_.get(), owned && !inUse && !waiting);
    if (inUse && animate) popCheckmark();
}

void NMVItemDecorations::setLocked(const std::string& message) {
    NMVItem::setLocked(message);
    const float W = getContentSize().width, H = getContentSize().height;
    if (descriptionLabel_) descriptionLabel_->setPosition(0.5f * W, 0.28f * H + 0.034f * W);
    // The buttons are hidden by hand, since updateLook no longer does anything once the row is
    // locked.
    for (AdvButton* button :
         {activateButton_.get(), activatedButton_.get(), previewButton_.get(), deliveryButton_.get()})
        if (button) button->setVisible(false);
    tintIconGrey();
}

void NMVItemDecorations::setRequirementNote(const std::string& text, bool raised) {
    setDescription(text);
    if (!descriptionLabel_) return;
    const float W = getContentSize().width, H = getContentSize().height;
    descriptionLabel_->setColor(kWarning);
    // On a card 300 high the note sits at 84.6 when raised (0.282 of the height) and at 42.6
    // otherwise (0.142).
    descriptionLabel_->setPosition(0.5f * W, (raised ? 0.27f : 0.13f) * H + 0.012f * H);
}

// Nothing is remembered here, so a later updateLook on an unlocked row can bring these back; call
// this after it. The preview and Delivery buttons are left as they are.
void NMVItemDecorations::hideActions() {
    for (AdvButton* button : {activateButton_.get(), buyButton_.get(), activatedButton_.get()})
        if (button) button->setVisible(false);
    if (checkmark_) checkmark_->setVisible(false);
}

void NMVItemDecorations::removePreviewButton() {
    if (previewButton_) previewButton_->removeFromParent();
    // Cleared after the removal so that updateLook and setLocked skip the button from now on.
    previewButton_ = nullptr;
}
