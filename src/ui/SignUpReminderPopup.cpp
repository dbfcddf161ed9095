/*
 * Builds the reminder from a window, a description, two pictures and one button, then walks the
 * player through up to two further popups. A tap reaches onSignUp, which goes to openLogin
 * directly or by way of the consent popup's answer. Both follow-ups are opened over this popup's
 * parent, so their callbacks may arrive after the reminder is gone; the shared flag alive_ tells
 * them so. The sprite sheet is held from init to the destructor.
 */
#include "ui/MacroText.h"
#include "ui/SignUpReminderPopup.h"

#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/SheetHolds.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/PopupParts.h"

namespace sign_up_reminder_detail {
constexpr const char* kButtonNormal = "Sign Up Reminder Sprites/brindlex_long_normal";
constexpr const char* kButtonPressed = "Sign Up Reminder Sprites/brindlex_long_pressed";
}  // namespace sign_up_reminder_detail

SignUpReminderPopup* SignUpReminderPopup::create(const std::function<void()>& onClosed) {
    return engine::autoreleaseIfInit(new SignUpReminderPopup(),
                                     [&](SignUpReminderPopup* popup) { return popup->initReminder(onClosed); });
}

SignUpReminderPopup::~SignUpReminderPopup() {
    // Dropped first, so a consent or login callback set off by the code below already finds the
    // flag expired.
    alive_.reset();
    // The flag keeps unload paired with a load, also when the popup is destroyed after a failed
    // init.
    if (sheetLoaded_) SheetHolds::getInstance()->unload(SHEET);
    if (onClosed_) {
        const std::function<void()> closed = std::move(onClosed_);
        closed();
    }
}

bool SignUpReminderPopup::initReminder(const std::function<void()>& onClosed) {
    namespace d = sign_up_reminder_detail;
    // Comes before the pictures and button are made, as their frames are named under this sheet.
    SheetHolds::getInstance()->load(SHEET);
    sheetLoaded_ = true;
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(SIZE_FRAME);
    const engine::Size size = frame ? frame->getOriginalSize() : engine::Size();
    CSVManager* lines = CSVManager::getInstance();
    if (!PopupView::init(
            PopupConfig{size, lines->getPopupLine("sign_up_reminder_title"), true, WINDOW_FRAME, RIBBON_FRAME}))
        return false;
    setName("signUpReminder");
    setCascadeOpacityEnabled(true);
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;

    const std::string text = macroText(lines->getPopupLine("sign_up_reminder_description"));
    // The last argument is the width in whole points: a window 1000 wide gives 800, which leaves
    // 100 free on either side of the centred text.
    if (AdvLabel* label =
            AdvLabel::create(popup_parts::regularFont(), text, engine::TextHAlignment::CENTER, int(0.8f * w))) {
        label->setName("description");
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        label->setFontSize(0.05f * h);
        label->setColor(CustomizedPopupLayer::TEXT_COLOR);
        label->setCascadeOpacityEnabled(true);
        label->setPosition(0.5f * w, 0.63f * h);
        window->addChild(label);
    }
    struct Picture {
        const char* frame;
        float scale, x;
    };
    for (const Picture& picture : {Picture{"Sign Up Reminder Sprites/log_in_zuzuz_boy", 0.5f, 0.18f},
                                   Picture{"Sign Up Reminder Sprites/no_brindlex_id_zuzuz_boy", 0.4f, 0.82f}}) {
        if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(picture.frame)) {
            sprite->setScale(picture.scale);
            sprite->setPosition(picture.x * w, 0.25f * h);
            window->addChild(sprite);
        }
    }
    // Made without a caption; setTitle below supplies it with its own colour and box shares.
    signUpButton_ = popup_parts::makeButton(d::kButtonNormal, d::kButtonPressed, engine::Size(), "",
                                            popup_parts::darkCaption(), 0, 1, 1, d::kButtonNormal);
    if (signUpButton_) {
        signUpButton_->setScale9Enabled(false);
        const engine::Color4B white(255, 255, 255, 255);
        signUpButton_->setTitle(lines->getPopupLine("sign_up_reminder_button"), popup_parts::regularFont(), 0.5f, white,
                                white, 0.55f, 0.9f);
        if (AdvLabel* caption = signUpButton_->getCaption()) {
            // The caption stays on one line and shrinks when a translation is too long, rather
            // than breaking into rows.
            caption->enableWrap(false);
            caption->setOverflow(engine::Label::Overflow::SHRINK);
            // Nudged right by a share of the window, 22 points for a width of 1000.
            caption->setPositionX(caption->getPositionX() + 0.022f * w);
        }
        signUpButton_->setName("signUp");
        signUpButton_->setPosition(engine::Vec2(0.5f * w, 0.25f * h));
        signUpButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) onSignUp();
        });
        window->addChild(signUpButton_.get(), 1);
    }
    // Stored as the last step, so a popup whose init failed is destroyed without running the
    // caller's callback.
    onClosed_ = onClosed;
    return true;
}

void SignUpReminderPopup::onSignUp() {
    // A tap during the closing would otherwise open a popup over a reminder that is on its way
    // out.
    if (isClosing()) return;
    if (!PlayerProfile::getInstance()->isDataCollectionOptOut()) {
        openLogin();
        return;
    }
    // Captured as a weak pointer: a shared one would keep the flag alive and hide the popup's
    // destruction from the callback.
    std::weak_ptr<bool> alive = alive_;
    engine::Node* consent = screen_links::call(&screen_links::Slots::dataConsentPopup, [this, alive](bool accepted) {
        if (accepted && !alive.expired()) openLogin();
    });
    popup_parts::openOver(getParent(), consent, kConsentZ);
}

void SignUpReminderPopup::openLogin() {
    // Checked again here because the consent answer can come long after the tap, when the reminder
    // may be closing or already off its parent.
    if (isClosing() || !getParent()) return;
    std::weak_ptr<bool> alive = alive_;
    engine::Node* login = screen_links::call(&screen_links::Slots::loginPopup, [this, alive] {
        // The order matters: isClosing reads this object, so the flag must be tested before it.
        if (alive.expired() || isClosing()) return;
        if (AdvButton* close = getCloseButton()) close->performClick();
    });
    popup_parts::openOver(getParent(), login, kLoginZ);
}
