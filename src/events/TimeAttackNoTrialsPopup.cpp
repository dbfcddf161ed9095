/*
 * Shows an offer with one pay button and, on a press, turns gems into a trial and leads into the
 * session. onPayClicked guards and charges; enterSession then works in a fixed order: profile
 * saved, popup closed, event sent, wipe started. entering_ is set at the start of that and never
 * cleared, so one popup sells one session at most. The session and returnToTitle values given to
 * create are only carried through to the session scene.
 */
#include "events/TimeAttackNoTrialsPopup.h"

#include <string>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/Price.h"
#include "core/SystemInfoUtils.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/net/Analytics.h"
#include "ui/FloatingTextLayer.h"
#include "ui/TransitionOverlay.h"
#include "game/money/Wallet.h"

namespace time_attack_no_trials_detail {
const engine::Color3B kTextColor(79, 23, 29);
constexpr const char* kButtonNormal = "ui/greenbutton_normal";
constexpr const char* kButtonPressed = "ui/greenbutton_pressed";
constexpr const char* kButtonDisabled = "ui/grey_button";
// Body text: font size and box in window heights and widths.
constexpr float kBodyFont = 0.08f, kBodyWidth = 0.8f, kBodyHeight = 0.32f, kBodyY = 0.6f;
constexpr float kButtonY = 0.3f, kButtonWidthInFrames = 1.4f;
constexpr float kCaptionHeight = 0.45f, kCaptionBoxWidth = 0.9f, kCaptionBoxHeight = 0.8f;
// The wipe into the session sits above every popup of the scene.
constexpr int kWipeZ = 1000;
constexpr float kWipeMove = 0.75f, kWipeStagger = 1.0f;
}  // namespace time_attack_no_trials_detail

TimeAttackNoTrialsPopup* TimeAttackNoTrialsPopup::create(int session, bool returnToTitle) {
    return engine::createAndInit<TimeAttackNoTrialsPopup>(session, returnToTitle);
}

bool TimeAttackNoTrialsPopup::init(int session, bool returnToTitle) {
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(SIZE_FRAME);
    const engine::Size size = frame ? frame->getOriginalSize() : engine::Size();
    const std::string title = CSVManager::getInstance()->getPopupLine("time_attack_enter_popup_title");
    if (!PopupView::init(PopupConfig{size, title, true, WINDOW_FRAME, RIBBON_FRAME})) return false;
    session_ = session;
    returnToTitle_ = returnToTitle;
    buildBody();
    return true;
}

void TimeAttackNoTrialsPopup::buildBody() {
    namespace d = time_attack_no_trials_detail;
    setCascadeOpacityEnabled(true);
    engine::ui::Scale9Sprite* window = getWindow();
    const float W = window->getContentSize().width, H = window->getContentSize().height;
    const std::string language = getGameLanguageCode(false);

    const std::string body = CSVManager::getInstance()->getPopupLine("time_attack_enter_popup_body");
    if (AdvLabel* label = AdvLabel::create(getFontName(language, false), body, engine::TextHAlignment::CENTER)) {
        label->setLineBreakWithoutSpace(isChineseLanguage(language));
        label->setColor(d::kTextColor);
        label->setFontSize(d::kBodyFont * H);
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setPosition(0.5f * W, d::kBodyY * H);
        label->setOverflow(engine::Label::Overflow::SHRINK);
        label->setDimensions(d::kBodyWidth * W, d::kBodyHeight * H);
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        label->setName("body");
        window->addChild(label);
    }

    payButton_ = AdvButton::create(d::kButtonNormal, d::kButtonPressed, d::kButtonDisabled);
    // If the button cannot be made, the popup still opens with its title and text but has no way
    // to pay.
    if (!payButton_) return;
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(d::kButtonNormal);
    const engine::Size buttonFrame = frame ? frame->getOriginalSize() : engine::Size();
    payButton_->setScale9Enabled(true);
    // Nine-slice scaling widens the button to 1.4 times its picture without stretching the
    // corners: a 200 by 80 frame gives 280 by 80. A missing frame gives an empty size.
    payButton_->setContentSize(engine::Size(d::kButtonWidthInFrames * buttonFrame.width, buttonFrame.height));
    payButton_->setPosition(0.5f * W, d::kButtonY * H);
    payButton_->setCascadeOpacityEnabled(true);
    payButton_->setClickSound(CLICK_SOUND, CLICK_VOLUME);
    payButton_->centreIconAndCaption = true;
    const engine::Color4B color(d::kTextColor, 255);
    payButton_->setTitle(formatLocalized("%d1 [gem]", PRICE_GEMS), getBitmapFontName(language, false),
                         d::kCaptionHeight, color, color, d::kCaptionBoxWidth, d::kCaptionBoxHeight);
    payButton_->updateLayout();
    payButton_->setName("pay");
    payButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) onPayClicked(PRICE_GEMS);
    });
    window->addChild(payButton_.get());
}

// A refused charge returns before entering_ is set, so the offer stays usable and the player can
// press again once there are enough gems. The spending is logged only after the wallet has
// accepted it.
void TimeAttackNoTrialsPopup::onPayClicked(int32_t price) {
    // A press that gets through while the offer is already leaving pays nothing twice.
    if (entering_ || isClosing()) return;
    if (!Wallet::spendGems(Wallet::Posting::Purchase, price)) {
        FloatingTextLayer::show(
            I18N::translate("Not enough Zuzuz Gems.",
                            "text appears when player wants to buy something, but there's not enough Zuzuz Gems."));
        return;
    }
    Analytics::getInstance()->logCurrencySpent(Price::kGems, price);
    enterSession();
}

void TimeAttackNoTrialsPopup::enterSession() {
    namespace d = time_attack_no_trials_detail;
    // Set before the popup starts to close, so that a further press stops in onPayClicked.
    entering_ = true;
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Sets the stored value to 1 outright instead of adding to it, so the purchase leaves the same
    // value whatever was there before.
    profile->setRecurringEventSessionUsed(1);
    // The gems are gone and the trial is granted: both are kept even if the game stops during the wipe.
    profile->save();
    // Closes through the close button, so the popup leaves the same way as after the player's own
    // press.
    if (AdvButton* close = getCloseButton()) close->performClick();
    // Sent after the save, so a listener that reads the profile finds the paid trial in it.
    getEventDispatcher()->dispatchCustomEvent(ENTERING_SESSION_EVENT);
    if (payButton_) payButton_->setEnabled(false);

    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // Without a running scene there is nothing to draw the wipe on; the trial is already saved by
    // then.
    if (!running) return;
    // Copied to locals because the wipe's callback may run after this popup is gone; it must not
    // capture this or read the members.
    const int session = session_;
    const bool returnToTitle = returnToTitle_;
    TransitionOverlay* wipe =
        TransitionOverlay::create(false, d::kWipeMove, d::kWipeStagger, 0.0f, [session, returnToTitle] {
            engine::Scene* scene =
                screen_links::call(&screen_links::Slots::makeTimeAttackSession, session, returnToTitle);
            // pushScene keeps the present scene underneath, to come back to when the session is
            // popped. A null scene leaves the player where they are and is logged.
            if (scene) engine::Director::getInstance()->pushScene(scene);
            else engine::logOnce("time-attack-no-session", "The time-attack session %d could not be opened", session);
        });
    // Added to the scene and not to the popup, which is closing and would take the wipe with it.
    if (wipe) running->addChild(wipe, d::kWipeZ);
}
