/*
 * Builds the two popups of a failed challenge and returns them without adding them to any scene,
 * so the caller has to check for null, attach them and decide when they go.
 */
#include "counter/CounterRetryPopup.h"

#include "core/I18nUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "counter/StewardsFailLayer.h"
#include "ui/CustomizedPopupLayer.h"

CustomizedPopupLayer* makeRetryPopup(const std::string& body, const std::function<void(PopupView*)>& onOkay) {
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    if (!popup) return nullptr;
    popup->setName("retryPopup");
    popup->setTitle(I18N::translate("Try Again!", "Title for Failed Stewards Challenge popup"));
    popup->addText(engine::TextHAlignment::CENTER, body);
    engine::Sprite* picture = engine::Sprite::create("autumn_giftbox_fail.ccz");
    if (picture) {
        picture->setName("retryPicture");
        picture->setCascadeOpacityEnabled(true);
        popup->addContentNode(picture);
        // Twice the picture's width, so a picture 200 wide asks for at least 400; without a
        // picture the popup keeps its own minimum.
        popup->minimumWidth = static_cast<int>(2.0f * picture->getContentSize().width);
    }
    popup->hideCloseButton();
    popup->setPosition(engine::Director::getInstance()->getVisibleOrigin());
    popup->addGreenButton(I18N::translate("Okay", "Button label to confirm restart day from beginning."),
                          [popup, onOkay] { onOkay(popup); });
    popup->layout();
    return popup;
}

engine::Node* makeStewardsFailNotice(float counterScale) {
    StewardsFailLayer* popup = StewardsFailLayer::create([] {});
    if (!popup) return nullptr;
    popup->setName("stewardsFailPopup");
    // Cancels the counter's scaling: under a counter scaled to 0.5 the popup gets scale 2 and
    // shows at its own size. A scale of 0 is skipped, as it cannot be divided by.
    if (counterScale != 0) popup->setScale(1.0f / counterScale);
    popup->setPosition(engine::Director::getInstance()->getVisibleOrigin());
    popup->setOpacity(0);
    return popup;
}
