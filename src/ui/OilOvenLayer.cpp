/*
 * Builds the oven booster offer and remembers which of its two buttons the player released.
 * initWithOptions sets up the window, stores the callback and the background, builds the content,
 * fits the window to the screen and adds the meters. Both action buttons are made at the same
 * place and the coin count decides which one is visible. A release records the choice in `result`
 * and then clicks the close button; onPopupClosed hands that value to the callback.
 */
#include "ui/MacroText.h"
#include "ui/OilOvenLayer.h"

#include <algorithm>
#include <string>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"

namespace oil_oven_layer_detail {
const engine::Color3B kTextColor(79, 23, 29);
constexpr const char* kButtonNormal = "ui/greenbutton_normal";
constexpr const char* kButtonPressed = "ui/greenbutton_pressed";
constexpr const char* kButtonSound = "Audio/Button Back";
constexpr const char* kMoneyIcon = "ui/money_icon_2";
constexpr const char* kCoinIcon = "ui/oil_booster_coin";
// Both buttons: 2.9 frames wide, one frame high, low in the window; the caption and its box.
constexpr float kButtonWidthInFrames = 2.9f, kButtonY = 0.173f;
constexpr float kCaptionHeight = 0.38f, kCaptionBox = 0.9f, kIconRaise = -0.04f;
// The window never takes more than three quarters of the screen's height.
constexpr float kTallest = 0.75f;

// Gives 0 by 0 when the cache has no such frame, so the callers can multiply the result without a
// check.
engine::Size frameSize(const std::string& name) {
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
    return frame ? frame->getOriginalSize() : engine::Size();
}

// Common look of the body text and the coin count. Position and dimensions are left to the caller,
// and SHRINK needs those dimensions to know what the text must fit.
AdvLabel* makeTextLabel(const std::string& text, const std::string& language) {
    AdvLabel* label = AdvLabel::create(getFontName(language, false), text, engine::TextHAlignment::CENTER);
    if (!label) return nullptr;
    label->setLineBreakWithoutSpace(isChineseLanguage(language));
    label->setColor(kTextColor);
    label->setOverflow(engine::Label::Overflow::SHRINK);
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    return label;
}
}  // namespace oil_oven_layer_detail

engine::Scene* OilOvenLayer::createScene(engine::Node* background, const ResultCallback& onResult,
                                         const engine::Vec2& gemMeterPosition, const engine::Vec2& moneyMeterPosition) {
    engine::Scene* scene = engine::Scene::create();
    OilOvenLayer* popup = create(background, onResult, gemMeterPosition, moneyMeterPosition);
    if (!scene || !popup) return nullptr;
    // Set here and not in create(), so a popup made through create() directly does not count as
    // having a scene of its own.
    popup->shownAsScene = true;
    scene->addChild(popup);
    return scene;
}

OilOvenLayer* OilOvenLayer::create(engine::Node* background, const ResultCallback& onResult,
                                   const engine::Vec2& gemMeterPosition, const engine::Vec2& moneyMeterPosition) {
    return engine::autoreleaseIfInit(new OilOvenLayer(), [&](OilOvenLayer* popup) {
        return popup->initWithOptions(background, onResult, gemMeterPosition, moneyMeterPosition);
    });
}

bool OilOvenLayer::initWithOptions(engine::Node* backgroundNode, const ResultCallback& onResultCallback,
                                   const engine::Vec2& gemMeterPosition, const engine::Vec2& moneyMeterPosition) {
    namespace d = oil_oven_layer_detail;
    const std::string title = I18N::translate("Oven Booster", "Title for oven booster popup");
    // Failing here leaves onResult empty, so a popup that was not built has nobody to report to.
    if (!PopupView::init(PopupConfig{d::frameSize(SIZE_FRAME), title, true, WINDOW_FRAME, RIBBON_FRAME})) return false;
    onResult = onResultCallback;
    // Must be stored before buildContent, which passes it on as the full-screen background.
    background = backgroundNode;
    setCascadeOpacityEnabled(true);
    buildContent();

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    engine::ui::Scale9Sprite* window = getWindow();
    const float height = window->getContentSize().height;
    // Done after the content is in place so that the content shrinks with the window. On a screen
    // 1000 high the limit is 750, and a window 1000 high gets the scale 0.75.
    if (height > d::kTallest * visible.height) window->setScale(d::kTallest * visible.height / height);
    // The gem position belongs to addCoinMeter; the booster coins have no meter here, just the
    // count under their button.
    addCoinMeter(gemMeterPosition, 0);
    addMoneyMeter(moneyMeterPosition, 0);
    return true;
}

void OilOvenLayer::buildContent() {
    namespace d = oil_oven_layer_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    const std::string language = getGameLanguageCode(false);

    addFullScreenBackground(background.get());

    // A missing picture is skipped and the rest of the popup is still built.
    if (engine::Sprite* illustration = engine::Sprite::create(ILLUSTRATION)) {
        illustration->setPosition(0.505f * w, 0.662f * h);
        illustration->setName("illustration");
        window->addChild(illustration);
    }

    // The seconds, 120, go into the line first; macros and line break rules then work on the
    // finished text.
    std::string body = formatLocalized(CSVManager::getInstance()->getPopupLine("oil_oven_popup_body"), BOOST_SECONDS);
    body = applyLineBreakRules(macroText(body), language);
    if (AdvLabel* label = d::makeTextLabel(body, language)) {
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(0.5f * w, 0.358f * h);
        // In a window 1000 high this box is 160 high around 358, so it runs from 278 to 438,
        // between the buttons and the illustration's centre.
        label->setDimensions(0.86f * w, 0.16f * h);
        label->setName("body");
        window->addChild(label);
    }

    const engine::Color4B captionColor(d::kTextColor, 255);
    // Made whether or not it will show; the visibility is set at the end, once the coins are
    // known.
    payButton_ = makeButton(engine::Vec2(0.5f * w, d::kButtonY * h));
    if (payButton_) {
        payButton_->setName("pay");
        payButton_->setTitle(formatNumber(PRICE, false), getFontName(language, false), d::kCaptionHeight, captionColor,
                             captionColor, d::kCaptionBox, d::kCaptionBox);
        payButton_->setIcon(d::kMoneyIcon, d::kMoneyIcon, d::kIconRaise);
        payButton_->updateLayout();
        payButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) onPayReleased();
        });
    }

    // Read once: the count under the button and the choice between the buttons do not follow a
    // later change of the profile.
    const int32_t coins = PlayerProfile::getInstance()->getOilBoosterCoins();
    coinButton_ = makeButton(engine::Vec2(0.5f * w, d::kButtonY * h));
    if (coinButton_) {
        coinButton_->setName("coin");
        // One coin pays for one boost; this is the price, while the number owned stands in the
        // label below.
        coinButton_->setTitle("1", getBitmapFontName(language, false), d::kCaptionHeight, captionColor, captionColor,
                              d::kCaptionBox, d::kCaptionBox);
        coinButton_->setIcon(d::kCoinIcon, d::kCoinIcon, d::kIconRaise);
        coinButton_->updateLayout();
        coinButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) onCoinReleased();
        });
        const std::string left =
            formatLocalized(I18N::translate("Item Left: %d1", "Item Purchase Popup, %d1 is item left amount"), coins);
        if (AdvLabel* label = d::makeTextLabel(left, language)) {
            const float buttonWidth = coinButton_->getContentSize().width;
            // Font size and width are set before the position, because the position depends on the
            // label's final height.
            label->setFontSize(0.6f * label->getFontSize());
            label->setDimensions(buttonWidth, 0);
            label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            // The negative y hangs the label under the button: a label 20 high has its centre at
            // -12, which leaves a gap of 2 below the button's edge.
            label->setPosition(0.5f * buttonWidth, -0.6f * label->getContentSize().height);
            label->setName("itemsLeft");
            // As a child of the button the count hides together with it.
            coinButton_->addChild(label);
        }
    }

    // Exactly one of the two buttons shows: the coin when the player has one.
    if (coinButton_) coinButton_->setVisible(coins > 0);
    // With 0 coins this button shows, with 1 or more the coin button does.
    if (payButton_) payButton_->setVisible(coins <= 0);
}

// Adds the button to the window itself, so callers must not add it again. They set its name,
// title, icon and callback, and must allow for null.
AdvButton* OilOvenLayer::makeButton(const engine::Vec2& position) {
    namespace d = oil_oven_layer_detail;
    AdvButton* button = AdvButton::create(d::kButtonNormal, d::kButtonPressed, "");
    if (!button) return nullptr;
    const engine::Size frame = d::frameSize(d::kButtonNormal);
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(d::kButtonWidthInFrames * frame.width, frame.height));
    button->setPosition(position);
    button->setCascadeOpacityEnabled(true);
    button->setClickSound(d::kButtonSound, 1.0f);
    button->centreIconAndCaption = true;
    getWindow()->addChild(button);
    return button;
}

void OilOvenLayer::onPayReleased() {
    // A result other than CLOSED means a choice was already made; it stands, and a second release
    // cannot replace it.
    if (isClosing() || result != CLOSED) return;
    // Just a check, nothing is taken: 699 is refused and 700 passes. After a refusal the result is
    // still CLOSED, so the player may try again or close.
    if (PlayerProfile::getInstance()->getFunds() < PRICE) {
        FloatingTextLayer::show(I18N::translate("Not Enough Funds", "Not Enough Funds popup title"));
        return;
    }
    payButton_->setEnabled(false);
    // Must be set before the click below, since closing reports this value.
    result = PAY_FUNDS;
    if (AdvButton* close = getCloseButton()) close->performClick();
}

void OilOvenLayer::onCoinReleased() {
    // There is no coin count check here: the button is visible just when the player had a coin as
    // the popup was built.
    if (isClosing() || result != CLOSED) return;
    coinButton_->setEnabled(false);
    result = USE_COIN;
    if (AdvButton* close = getCloseButton()) close->performClick();
}

void OilOvenLayer::onPopupClosed() {
    // Closing without a choice reports CLOSED, 0. The test matters because calling an empty
    // std::function throws.
    if (onResult) onResult(result);
}
