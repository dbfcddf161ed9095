/*
 * Lets the player type a promo code, checks it locally, sends it to the server and turns the
 * answer into rewards or an error prompt. init sets up the base popup and then buildContent fills
 * its window. A tap on the redeem button runs redeem, which starts a delayed send; the reply
 * reaches onAnswer and goes on to grantRewards or showError. The flag waiting_ spans the time from
 * an accepted code to stopWaiting and blocks both a second redeem and closing. The tokens
 * listening_ and alive_ let callbacks held elsewhere find out that the popup no longer wants them.
 */
#include "ui/MacroText.h"
#include "ui/PromoCodePopup.h"

#include <algorithm>
#include <utility>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/ProfileSaveBatch.h"
#include "core/ScreenHelpers.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TextField.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/decor/DecorManager.h"
#include "game/net/PromoCodeRules.h"
#include "game/net/ServerAPI.h"
#include "platform/GameSettings.h"
#include "ui/ActivityIndicator.h"
#include "ui/FloatingTextLayer.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/PopupParts.h"
#include "ui/PromptLayer.h"
#include "ui/WindowShapeClip.h"
#include "game/money/Wallet.h"

namespace promo_code_popup_detail {
constexpr const char* kCornerPicture = "buddy_pressed.ccz";
constexpr const char* kFieldFont = "ChalkboardSE-Regular.ttf";
constexpr const char* kPanelFrame = "ui/char_collection_panelframe";
// The field's box and place, in window sizes.
constexpr float kFieldWidth = 0.557f, kFieldHeight = 0.126f, kFieldY = 0.5f;
// Shares of the window's height, measured from its bottom edge: in a window 600 high the
// description is centred at 438.6 and the redeem button at 158.4.
constexpr float kDescriptionY = 0.731f, kRedeemY = 0.264f;
// The corner picture's clip, inset by these shares of the window frame's width.
constexpr float kInsetX = 0.081f, kInsetY = 0.086f;
// Every third answer makes the next try wait longer.
constexpr int kSlowEvery = 3, kSlowAt = 2;
constexpr int kPopupZ = 1000, kDecorPopupZ = 100;
// The server's error codes told apart; every other one (8 among them) reads as no connection.
constexpr int kErrorInvalid = 9, kErrorExpired = 22;
}  // namespace promo_code_popup_detail

PromoCodePopup* PromoCodePopup::create() { return engine::createAndInit<PromoCodePopup>(); }

// Dropping alive_ first makes a gift popup's callback that runs during the teardown return before
// it touches this object. stopWaiting then cancels an unsent code and takes down the spinner if a
// wait is still on.
PromoCodePopup::~PromoCodePopup() {
    alive_.reset();
    stopWaiting();
}

bool PromoCodePopup::init() {
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(SIZE_FRAME);
    const engine::Size size = frame ? frame->getOriginalSize() : engine::Size();
    const std::string title = CSVManager::getInstance()->getMiscLine("promo_code");
    // The base must succeed before buildContent runs, because the window, ribbon and close button
    // used there are made by it.
    if (!PopupView::init(PopupConfig{size, title, true, WINDOW_FRAME, RIBBON_FRAME})) return false;
    setName("promoCode");
    // Lets the popup's fade-out reach its children, so the content fades together with the window.
    setCascadeOpacityEnabled(true);
    // Escape presses the close button too. While a code is on its way neither closes the popup: its answer
    // would have nowhere to go, and the spinner would stay over the screen.
    if (AdvButton* closeButton = getCloseButton()) {
        // The wrapper drops the click while waiting_ is set, and that includes the clicks this
        // class makes itself through performClick. Code that wants to close the popup has to end
        // the wait first.
        closeButton->setClickCallback([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            if (!waiting_) close(sender, type);
        });
    }
    buildContent();
    return true;
}

// Places the content in shares of the window's size, while the two meters go on the popup layer
// itself, in shares of the layer. The code panel is at depth 1 and the field at depth 2, so the
// typed text draws over its panel.
void PromoCodePopup::buildContent() {
    namespace d = promo_code_popup_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    const std::string font = popup_parts::regularFont();

    const std::string description = macroText(CSVManager::getInstance()->getMiscLine("promo_description"));
    if (AdvLabel* label = AdvLabel::create(font, description, engine::TextHAlignment::CENTER)) {
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        label->enableWrap(false);
        label->setColor(CustomizedPopupLayer::TEXT_COLOR);
        // As wide as the window allows, short of the close button in its corner where the two would meet.
        float half = 0.45f * w;
        if (const AdvButton* closeButton = getCloseButton(); closeButton && closeButton->getParent()) {
            const engine::Rect close = closeButton->getBoundingBox();
            // The button's box is in its parent's space, so its lower left corner, the one nearest
            // the text, goes through world space into the window's.
            const engine::Vec2 corner = window->convertToNodeSpace(
                closeButton->getParent()->convertToWorldSpace(engine::Vec2(close.getMinX(), close.getMinY())));
            // 0.1 * w is half the label's height, so this asks whether the label's top edge
            // reaches the button. With w = 1000, h = 600 and the corner at (920, 520), the edge is
            // at 538.6, so half drops from 450 to 920 - 500 - 10 = 410.
            if (corner.y < d::kDescriptionY * h + 0.1f * w) half = std::min(half, corner.x - 0.5f * w - 0.01f * w);
        }
        // The floor of a quarter window on each side keeps the box at least half the window wide,
        // even if the button's corner lies far to the left. Text too long for the box is shrunk,
        // since wrapping is off.
        label->setDimensions(2 * std::max(half, 0.25f * w), 0.2f * w);
        label->setOverflow(engine::Label::Overflow::SHRINK);
        label->setFontSize(0.9f * label->getFontSize());
        label->setPosition(0.5f * w, d::kDescriptionY * h);
        label->setName("description");
        window->addChild(label);
    }

    if (engine::Sprite* picture = engine::Sprite::create(d::kCornerPicture)) {
        const engine::SpriteFrame* windowFrame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(WINDOW_FRAME);
        // The frame's own width is used, not the window's, because a nine-slice keeps its corners
        // at their size while the middle stretches. A frame 200 wide gives insets of 16.2 and
        // 17.2; a missing frame gives none.
        const float frameWidth = windowFrame ? windowFrame->getOriginalSize().width : 0.0f;
        const float dx = d::kInsetX * frameWidth, dy = d::kInsetY * frameWidth;
        // Anchored at the middle of its bottom edge, the picture turns about its foot, which stays
        // at the window's lower right corner.
        picture->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        picture->setRotation(-45.0f);
        picture->setPosition(w - dx, dy);
        // The chef leans in from behind the window's frame: what passes its edge is hidden by the frame's own
        // outline, not cut square across the paper.
        if (engine::ClippingNode* clip = WindowShapeClip::create(engine::Size(w, h), WINDOW_FRAME)) {
            clip->setName("cornerClip");
            clip->addChild(picture);
            window->addChild(clip);
        }
    }

    const engine::Size fieldSize(d::kFieldWidth * w, d::kFieldHeight * h);
    const float ribbonHeight = getRibbon() ? getRibbon()->getContentSize().height : 0.1f * h;
    // The font size is half the ribbon's height, cut to a whole number: a ribbon 75 high gives 37.
    // Without a ribbon, a tenth of the window's height stands in for it.
    codeField_ = engine::ui::TextField::create("", d::kFieldFont, float(int(ribbonHeight / 2)));
    if (codeField_) {
        codeField_->setTextAreaSize(fieldSize);
        codeField_->setTextColor(engine::Color4B(CustomizedPopupLayer::TEXT_COLOR, 255));
        codeField_->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
        codeField_->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
        codeField_->setCursorEnabled(true);
        codeField_->setMaxLengthEnabled(true);
        // The upper length limit is applied here while typing; redeem checks just the lower one.
        codeField_->setMaxLength(int(promo_code::kMaxLength));
        codeField_->setName(CODE_FIELD);
        codeField_->setPosition(engine::Vec2(0.5f * w, d::kFieldY * h));
        // The panel is disabled while the keyboard is attached, so it has to be enabled again when
        // the keyboard goes, or a later tap on it could not reopen the field.
        codeField_->addEventListener([this](engine::Ref*, engine::ui::TextField::EventType type) {
            if (type == engine::ui::TextField::EventType::DETACH_WITH_IME && fieldPanel_) fieldPanel_->setEnabled(true);
        });
        window->addChild(codeField_.get(), 2);
    }
    fieldPanel_ = popup_parts::makeButton(d::kPanelFrame, d::kPanelFrame, fieldSize, "", popup_parts::darkCaption(), 0,
                                          1, 1, d::kPanelFrame);
    if (fieldPanel_) {
        fieldPanel_->setName("codePanel");
        fieldPanel_->setClickSound("");
        fieldPanel_->setPosition(engine::Vec2(0.5f * w, d::kFieldY * h));
        // The panel lies behind the field with the same size and centre, and a completed tap on it
        // opens the keyboard for the field.
        fieldPanel_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type != engine::ui::Widget::TouchEventType::ENDED || !codeField_) return;
            codeField_->attachWithIME();
            fieldPanel_->setEnabled(false);
        });
        window->addChild(fieldPanel_.get(), 1);
    }

    const engine::SpriteFrame* green =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("ui/greenbutton_normal");
    // If the frame is missing, the 100 by 40 fallback still gives a usable button of 250 by 40
    // before the base scale.
    const engine::Size greenSize = green ? green->getOriginalSize() : engine::Size(100, 40);
    redeemButton_ = popup_parts::makeButton(
        "ui/greenbutton_normal", "ui/greenbutton_pressed", engine::Size(2.5f * greenSize.width, greenSize.height),
        CSVManager::getInstance()->getMiscLine("promo_redeem"), popup_parts::darkCaption(), 0.45f, 0.9f, 0.9f);
    if (redeemButton_) {
        redeemButton_->setName("redeem");
        redeemButton_->setBaseScale(0.75f);
        redeemButton_->setPosition(engine::Vec2(0.5f * w, d::kRedeemY * h));
        redeemButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) redeem();
        });
        window->addChild(redeemButton_.get(), 2);
    }

    // The coin meter comes first because the money meter's place is derived from it: 1.1 scaled
    // widths to the left, so 110 for a meter 200 wide at scale 0.5. Without a coin meter no money
    // meter is added.
    const float W = getContentSize().width, H = getContentSize().height;
    addCoinMeter(engine::Vec2(W, H), getAspectScale());
    if (CoinMeter* gems = getCoinMeter())
        addMoneyMeter(engine::Vec2(W - 1.1f * gems->getContentSize().width * gems->getScale(), H), getAspectScale());
}

// Leaving the scene ends the wait, so the spinner does not outlive the popup and a later answer is
// ignored.
void PromoCodePopup::onExit() {
    stopWaiting();
    PopupView::onExit();
}

// Can be called at any time, and repeatedly: without a wait it returns at once and so does not
// hide a spinner this popup did not show. Resetting listening_ makes an answer still on its way
// fall flat, and unscheduling stops a code that has not been sent yet.
void PromoCodePopup::stopWaiting() {
    if (!waiting_) return;
    waiting_ = false;
    listening_.reset();
    unschedule(SEND_TIMER);
    ActivityIndicator::hide();
}

void PromoCodePopup::redeem() {
    if (waiting_ || isClosing() || !codeField_) return;
    codeField_->detachWithIME();
    if (fieldPanel_) fieldPanel_->setEnabled(true);
    // The normalised form is used from here on: it is checked against the used codes, sent, and
    // later stored as used, so different spellings that normalise alike count as one code.
    const std::string code = promo_code::normalise(codeField_->getString());
    CSVManager* lines = CSVManager::getInstance();
    if (code.size() < promo_code::kMinLength) {
        FloatingTextLayer::show(lines->getPopupLine("promo_code_error_short"));
        return;
    }
    // A code the used-code list could not hold (its separators) is no code the server gave out.
    if (!promo_code::hasOnlyCodeCharacters(code)) {
        showError(lines->getMiscLine("promo_error_invalid"));
        return;
    }
    if (PlayerProfile::getInstance()->isPromoCodeUsed(code)) {
        showError(lines->getPopupLine("promo_code_error_used"));
        return;
    }
    // Tested before waiting_ is set, so a game without a promo server shows no spinner and needs
    // no clean-up.
    if (ServerAPI::promoServerUrl().empty()) {
        showError(lines->getPopupLine("promo_code_needs_server"));
        return;
    }
    namespace d = promo_code_popup_detail;
    // From here on each outcome has to pass through stopWaiting; otherwise the popup could neither
    // be closed by its button nor accept another code.
    waiting_ = true;
    if (ActivityIndicator* spinner = ActivityIndicator::create()) spinner->show("");
    // The longer delay applies when the number of answers so far leaves remainder 2 on division by
    // 3, so at 2, 5 and 8.
    const float delay = answerCount_ % d::kSlowEvery == d::kSlowAt ? kSlowSendDelay : kSendDelay;
    // The code is captured by value because redeem has returned by the time the timer fires.
    scheduleOnce([this, code](float) { send(code); }, delay, SEND_TIMER);
}

void PromoCodePopup::send(const std::string& code) {
    listening_ = std::make_shared<bool>(true);
    // The callback holds a weak copy, since a shared one would keep the token alive and it could
    // never expire. The check must stay ahead of any use of this, as the popup may be gone when
    // the answer comes.
    std::weak_ptr<bool> listening = listening_;
    ServerAPI::getInstance()->redeemPromoCode(code, platform::GameSettings::getInstance().promoFixedText(),
                                              [this, listening, code](const ServerAPI::PromoAnswer& answer) {
                                                  if (listening.expired()) return;
                                                  onAnswer(code, int(answer.kind), answer.errorCode, answer.rewards);
                                              });
}

void PromoCodePopup::onAnswer(const std::string& code, int kind, int errorCode, const std::string& rewards) {
    namespace d = promo_code_popup_detail;
    using Kind = ServerAPI::PromoAnswer::Kind;
    // Expires the token of this request, so a repeated callback for it would be ignored.
    listening_.reset();
    ++answerCount_;
    CSVManager* lines = CSVManager::getInstance();
    if (Kind(kind) == Kind::Reward) {
        // The code's mark and its rewards reach the disk together, once, before the popup shows them.
        ProfileSaveBatch saves;
        PlayerProfile::getInstance()->addUsedPromoCode(code);
        grantRewards(rewards);
        PlayerProfile::getInstance()->save();
        // No stopWaiting is needed on this path, because grantRewards has already called it.
        return;
    }
    std::string message;
    // Kind::None is tested first, so its error code is not looked at: None with code 22 still
    // reads as invalid, not expired.
    if (Kind(kind) == Kind::None || errorCode == d::kErrorInvalid) message = lines->getMiscLine("promo_error_invalid");
    else if (errorCode == d::kErrorExpired) message = lines->getMiscLine("promo_error_expired");
    else message = I18N::translate("No Internet Connection", "Error message");
    // The wait ends before the prompt opens, so the spinner is gone and the player can try again
    // after reading the message.
    stopWaiting();
    showError(message);
}

// Gives out each parsed reward in turn, then arranges for the popup to close. The gain animations
// start from the field's centre in world space; without a field or a meter the reward is still
// granted, just without its animation.
void PromoCodePopup::grantRewards(const std::string& rewards) {
    namespace d = promo_code_popup_detail;
    engine::Vec2 start;
    const bool flies = codeField_ != nullptr;
    if (flies)
        start = codeField_->convertToWorldSpace(
            engine::Vec2(0.5f * codeField_->getContentSize().width, 0.5f * codeField_->getContentSize().height));
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Set by gems and funds but not by decorations: a code that gives only a decoration starts no
    // close timer, and the gift popup's callback presses the close button instead.
    bool rewarded = false;
    for (const promo_code::Reward& reward : promo_code::parseRewards(rewards)) {
        switch (reward.kind) {
        case promo_code::Reward::Kind::Gems:
            Wallet::grantGems(Wallet::Posting::PromoCode, reward.value, Wallet::Keep::Permanent);
            if (flies && getCoinMeter()) getCoinMeter()->playGainAnimation(reward.value, start.x, start.y);
            rewarded = true;
            break;
        case promo_code::Reward::Kind::Funds:
            Wallet::grantFunds(Wallet::Posting::PromoCode, reward.value, Wallet::Keep::Permanent);
            if (flies && getMoneyMeter()) getMoneyMeter()->playGainAnimation(reward.value, start.x, start.y);
            rewarded = true;
            break;
        case promo_code::Reward::Kind::Decor: {
            // Only what the catalogue sells can be given: an unknown id unlocks nothing.
            const DecorItemInfo item = DecorManager::getInstance()->getShopItem(reward.value);
            // An empty category marks an unknown item. The break leaves the switch, not the loop,
            // so the rewards after it are still given.
            if (item.category.empty()) {
                engine::log("Promo code: decoration %d is not in the catalogue, skipped", reward.value);
                break;
            }
            profile->unlockDecor(reward.value, WriteMode::Persistent);
            // The gift popup is this popup's child: it may go while this one is being taken down.
            std::weak_ptr<bool> alive = alive_;
            if (engine::Node* gift = screen_links::call(&screen_links::Slots::gotDecorPopup, item, [this, alive] {
                    if (alive.expired() || isClosing() || !getCloseButton()) return;
                    getCloseButton()->performClick();
                })) {
                gift->setName("gotDecor");
                addChild(gift, d::kDecorPopupZ);
            }
            break;
        }
        }
    }
    // Must come before the closing click below, which the close button's callback would drop while
    // waiting_ is set.
    stopWaiting();
    if (!rewarded) return;
    // Keeps the player from starting another request in the time before the popup closes.
    if (redeemButton_) redeemButton_->setEnabled(false);
    scheduleOnce(
        [this](float) {
            // Checked again when the timer fires, since the player may have closed the popup
            // during the delay.
            if (AdvButton* close = getCloseButton(); close && !isClosing()) close->performClick();
        },
        kCloseDelay, CLOSE_TIMER);
}

// Opens the message in a prompt over this popup, which stays open for another try. An empty
// message, such as a missing text line might give, opens nothing.
void PromoCodePopup::showError(const std::string& message) {
    namespace d = promo_code_popup_detail;
    if (message.empty()) return;
    const std::string okay = I18N::translate("Okay", "default");
    if (PromptLayer* prompt = PromptLayer::create(message, okay, "", nullptr)) {
        prompt->setName("promoPrompt");
        popup_parts::openOver(this, prompt, d::kPopupZ);
    }
}
