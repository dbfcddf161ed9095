/*
 * Builds the undo offer in one pass and carries out its purchase. createScene makes the scene and
 * the popup; initWithMeters sets up the base window, fills it and then adds the two meters. The
 * content is placed in fractions of the window's own size, and the window is scaled down
 * afterwards if it is too tall. Releasing the buy button runs buy(), which spends the gems, stores
 * the undo amount, sends the events and ends by clicking the popup's own close button.
 */
#include "ui/NotEnoughUndoPopup.h"

#include <algorithm>
#include <string>

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/Price.h"
#include "core/SystemInfoUtils.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/net/Analytics.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"
#include "game/money/Wallet.h"

namespace not_enough_undo_detail {
const engine::Color3B kTextColor(79, 23, 29);
constexpr const char* kButtonNormal = "ui/greenbutton_normal";
constexpr const char* kButtonPressed = "ui/greenbutton_pressed";
constexpr const char* kButtonDisabled = "ui/greenbutton_gray";
constexpr const char* kGemIcon = "ui/gem_icon_bigger";
constexpr const char* kUndoPicture = "ui/button_undo";
constexpr const char* kUndoCircle = "ui/button_undo_circle";
// The width is in frame widths and the height position in window heights: a frame 100 wide gives a
// button 290 wide.
constexpr float kButtonWidthInFrames = 2.9f, kButtonY = 0.18f;
constexpr float kCaptionHeight = 0.45f, kCaptionBoxWidth = 0.9f, kCaptionBoxHeight = 0.8f, kIconRaise = -0.04f;
// The window never takes more than three quarters of the screen's height.
constexpr float kTallest = 0.75f;

// When the cache returns no frame the size is 0 by 0, so callers get a value they can use without
// a null check.
engine::Size frameSize(const std::string& name) {
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
    return frame ? frame->getOriginalSize() : engine::Size();
}
}  // namespace not_enough_undo_detail

engine::Scene* NotEnoughUndoPopup::createScene(engine::Node* background, const engine::Vec2& gemMeterPosition,
                                               const engine::Vec2& moneyMeterPosition) {
    engine::Scene* scene = engine::Scene::create();
    NotEnoughUndoPopup* popup = engine::autoreleaseIfInit(new NotEnoughUndoPopup(), [&](NotEnoughUndoPopup* p) {
        return p->initWithMeters(gemMeterPosition, moneyMeterPosition, background);
    });
    // Either one missing gives null, so a caller does not get a scene without its popup.
    if (!scene || !popup) return nullptr;
    // Set here because initWithMeters is not told how the popup will be shown.
    popup->shownAsScene = true;
    scene->addChild(popup);
    return scene;
}

bool NotEnoughUndoPopup::initWithMeters(const engine::Vec2& gemMeterPosition, const engine::Vec2& moneyMeterPosition,
                                        engine::Node* background) {
    namespace d = not_enough_undo_detail;
    const std::string title = I18N::translate("No more Undos!", "Undo topping feature ran out popup title");
    // The window has to exist before buildContent, which uses getWindow() without checking it.
    if (!PopupView::init(PopupConfig{d::frameSize(SIZE_FRAME), title, true, WINDOW_FRAME, RIBBON_FRAME})) return false;
    buildContent(background);
    // The gem position goes to addCoinMeter and the money position to addMoneyMeter; take care not
    // to swap them when changing the arguments.
    addCoinMeter(gemMeterPosition, 0);
    addMoneyMeter(moneyMeterPosition, 0);
    return true;
}

void NotEnoughUndoPopup::buildContent(engine::Node* background) {
    namespace d = not_enough_undo_detail;
    setAnchorPoint(engine::Vec2::ZERO);
    setCascadeOpacityEnabled(true);
    engine::ui::Scale9Sprite* window = getWindow();
    // Sizes in the window's own coordinates, before any scaling. The children are placed by
    // fractions of them, so the scale set at the end shrinks the whole content together.
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const std::string language = getGameLanguageCode(false);

    addFullScreenBackground(background);

    buyButton = AdvButton::create(d::kButtonNormal, d::kButtonPressed, d::kButtonDisabled);
    if (buyButton) {
        const engine::Size frame = d::frameSize(d::kButtonNormal);
        buyButton->setScale9Enabled(true);
        buyButton->setContentSize(engine::Size(d::kButtonWidthInFrames * frame.width, frame.height));
        // Centred across the window; in a window 600 high the button's y is 0.18 * 600 = 108.
        buyButton->setPosition(0.5f * w, d::kButtonY * h);
        buyButton->setCascadeOpacityEnabled(true);
        buyButton->setClickSound(CLICK_SOUND, CLICK_VOLUME);
        buyButton->centreIconAndCaption = true;
        const engine::Color4B color(d::kTextColor, 255);
        buyButton->setTitle(std::to_string(PRICE_GEMS), getBitmapFontName(language, false), d::kCaptionHeight, color,
                            color, d::kCaptionBoxWidth, d::kCaptionBoxHeight);
        buyButton->setIcon(d::kGemIcon, d::kGemIcon, d::kIconRaise);
        buyButton->updateLayout();
        buyButton->setName("buy");
        // The callback is told the touch phase, and just the release counts; without the test
        // another phase of the same tap could buy as well.
        buyButton->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) buy();
        });
        window->addChild(buyButton.get());
    }

    // The time left is worked out once, while the popup is built; nothing in this class refreshes
    // the text while it stays open.
    const std::string text =
        formatLocalized(I18N::translate("You have no more Undos for today. Don\u2019t want to wait %s1? Fill up now "
                                        "with these options.",
                                        "Undo topping feature ran out popup description, %s1 is time left to midnight"),
                        formatCountdownShort(getSecondsUntilEndOfDay()));
    messageLabel = AdvLabel::create(getFontName(language, false), text, engine::TextHAlignment::CENTER);
    if (messageLabel) {
        // Chinese text has no spaces to break at, so its lines may break between characters.
        messageLabel->setLineBreakWithoutSpace(isChineseLanguage(language));
        messageLabel->setColor(d::kTextColor);
        messageLabel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        messageLabel->setPosition(0.5f * w, 0.75f * h);
        // Long translations get smaller to fit the box set below, 0.85 of the window's width by
        // 0.4 of its height, instead of running over the picture and the button.
        messageLabel->setOverflow(engine::Label::Overflow::SHRINK);
        // No tightening of the lines: the game's fonts already set them close, and pulling them half a letter
        // closer makes them overlap.
        messageLabel->setDimensions(0.85f * w, 0.4f * h);
        messageLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        messageLabel->setName("message");
        window->addChild(messageLabel.get());
    }

    if (engine::Sprite* undo = engine::Sprite::createWithSpriteFrameName(d::kUndoPicture)) {
        undo->setPosition(0.5f * w, 0.45f * h);
        undo->setName("undoPicture");
        window->addChild(undo);
        if (engine::Sprite* circle = engine::Sprite::createWithSpriteFrameName(d::kUndoCircle)) {
            const engine::Size undoSize = undo->getContentSize();
            // The circle is a child of the picture, so this is in the picture's coordinates: on a
            // picture of 100 by 100 its centre is at (80, 20), near the lower right corner.
            circle->setPosition(0.8f * undoSize.width, 0.2f * undoSize.height);
            undo->addChild(circle);
            const engine::Size circleSize = circle->getContentSize();
            // The number is fixed text, so it has to be changed together with UNDOS_GRANTED.
            if (AdvLabel* plus =
                    AdvLabel::create(getBitmapFontName(language, false), "+5", engine::TextHAlignment::CENTER)) {
                plus->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                plus->setPosition(0.5f * circleSize.width, 0.55f * circleSize.height);
                plus->setFontSize(0.5f * circleSize.height);
                plus->setColor(d::kTextColor);
                plus->setName("plusFive");
                circle->addChild(plus);
            }
        }
    }

    const float height = window->getContentSize().height;
    // A window 900 high on a screen 1000 high is over the limit of 750 and gets the scale 750 /
    // 900, about 0.83. A window within the limit keeps its scale.
    if (height > d::kTallest * visible.height) window->setScale(d::kTallest * visible.height / height);
}

void NotEnoughUndoPopup::buy() {
    // Once the popup is closing, a further release must not spend the gems a second time.
    if (isClosing()) return;
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Spending comes first and decides the rest: on false the player sees the message, the undo
    // amount stays as it was and the popup remains open for another try.
    if (!Wallet::spendGems(Wallet::Posting::Purchase, PRICE_GEMS)) {
        FloatingTextLayer::show(
            I18N::translate("Not enough Zuzuz Gems.",
                            "text appears when player wants to buy something, but there's not enough Zuzuz Gems."));
        return;
    }
    // Stored before the events go out, so a listener that reads the profile finds the new amount.
    profile->setUndoAmount(UNDOS_GRANTED);
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchCustomEvent("UNDO_AMOUNT_UPDATED");
    dispatcher->dispatchCustomEvent("UNDO_ACTIVATED");
    dispatcher->dispatchCustomEvent("UNDO_ACTIVATED_2");
    Analytics::getInstance()->logCurrencySpent(Price::kGems, PRICE_GEMS);
    // Goes through the close button so that a purchase leaves the popup by the same path as a
    // player's own tap on it.
    if (AdvButton* close = getCloseButton()) close->performClick();
}
