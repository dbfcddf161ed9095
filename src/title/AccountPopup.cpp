/*
 * Builds a window with a logout and a delete row and carries the chosen action through to the
 * server. A press opens a prompt, its red answer sends the request, and both requests come back to
 * onResult, which either reports a failure or resets the local account and goes to the title
 * scene. waiting_ is true from the request to its answer and blocks further presses meanwhile. The
 * badge code is static and needs only a window and the server's login state.
 */
#include "title/AccountPopup.h"

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "engine/actions/ColorActions.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/GameManager.h"
#include "game/days/DayScenes.h"
#include "game/net/ServerAPI.h"
#include "ui/ActivityIndicator.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/FloatingTextLayer.h"
#include "ui/PopupParts.h"
#include "ui/PromptLayer.h"

namespace account_popup_detail {
// The prompt is a child of the popup, so this orders it among the popup's own children.
constexpr int kPromptZ = 100;
const engine::Color3B kPressedTint(178, 178, 178);
}  // namespace account_popup_detail

AccountPopup* AccountPopup::create() { return engine::createAndInit<AccountPopup>(); }

// The store wins when both kinds are set, so (true, true) gives the store icon. The empty string
// is what makes addSignInBadge add nothing.
std::string AccountPopup::badgeIcon(bool store, bool email) {
    if (store) return "ui/icon_store";
    if (email) return "ui/icon_email";
    return std::string();
}

void AccountPopup::addSignInBadge(engine::Node* window) {
    ServerAPI* server = ServerAPI::getInstance();
    const std::string icon = badgeIcon(server->isLinkedToSteam(), server->hasEmailLogin());
    if (!window || icon.empty()) return;
    auto* badge = engine::ui::Scale9Sprite::createWithSpriteFrameName("ui/pink-round-rect");
    badge->setName("signInBadge");
    // Enlarged through the content size, not the scale, so the nine-slice corners keep their size.
    // The position and the icon's centre below are worked out from this doubled size.
    badge->setContentSize(badge->getContentSize() * 2.0f);
    badge->setCascadeOpacityEnabled(true);
    // A badge 80 wide after doubling is centred at x = 96, which leaves 56 points between it and
    // the window's left edge.
    badge->setPosition(engine::Vec2(1.2f * badge->getContentSize().width, 1.2f * badge->getContentSize().height));
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(icon);
    sprite->setName(icon);
    sprite->setScale(0.5f);
    sprite->setPosition(engine::Vec2(badge->getContentSize().width / 2, badge->getContentSize().height / 2));
    badge->addChild(sprite);
    window->addChild(badge, 1);
}

bool AccountPopup::init() {
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("ui/frames/account_frame");
    // Without the frame the popup falls back to 600 by 500, of which it uses the full width and
    // 0.55 of the height: 600 by 275.
    const engine::Size full = frame ? frame->getOriginalSize() : engine::Size(600, 500);
    if (!PopupView::init(PopupConfig{engine::Size(full.width, 0.55f * full.height),
                                     I18N::translate("Account", "Title for account popup"), true, WINDOW_FRAME,
                                     RIBBON_FRAME}))
        return false;
    setName("account");
    setCascadeOpacityEnabled(true);
    buildContent();
    return true;
}

void AccountPopup::buildContent() {
    namespace d = account_popup_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    // The ribbon's height serves only to size the captions, at half of it, so a window without a
    // ribbon needs a substitute.
    const float ribbon = getRibbon() ? getRibbon()->getContentSize().height : 0.1f * h;
    struct Row {
        float y;
        std::string caption;
        const char* normal;
        const char* pressed;
        std::string button;
        // Becomes the node name by which onButtonPressed tells the actions apart, so it must stay
        // in step with the strings compared there.
        const char* name;
    };
    const Row rows[] = {
        {0.64f, I18N::translate("Current Device", "Logout option caption"), "ui/greenbutton_normal",
         "ui/greenbutton_pressed", I18N::translate("Logout", "Button caption, keep short as possible"), "logout"},
        {0.33f, I18N::translate("Account", "Delete account caption"), "ui/redbutton_normal", "ui/redbutton_pressed",
         I18N::translate("Delete", "Button caption, keep short as possible"), "delete"}};
    for (const Row& row : rows) {
        if (AdvLabel* label = AdvLabel::create(popup_parts::regularFont(), row.caption, engine::TextHAlignment::LEFT)) {
            label->setColor(CustomizedPopupLayer::TEXT_COLOR);
            label->setFontSize(0.5f * ribbon);
            label->enableWrap(false);
            label->setDimensions(0.505f * w, 0);
            // With wrapping off and the width fixed, a long translation gets smaller instead of
            // running on under the button.
            label->setOverflow(engine::Label::Overflow::SHRINK);
            label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            label->setPosition(engine::Vec2(0.164f * w, row.y * h));
            window->addChild(label, 1);
        }
        AdvButton* button = popup_parts::makeButton(row.normal, row.pressed, engine::Size(0.235f * w, 0.235f * w / 3),
                                                    row.button, popup_parts::darkCaption(), 0.45f, 0.9f, 0.8f);
        if (!button) continue;
        button->setName(row.name);
        // The button's own sound is blanked because the callback below plays CLICK_SOUND itself,
        // already on touch down.
        button->setClickSound("", 0.0f);
        button->setPosition(engine::Vec2(0.773f * w, row.y * h));
        // Both pointers are plain, so the button's callback doesn't keep the popup or the button
        // alive. A cancelled touch restores the colour but starts nothing.
        button->setClickCallback([this, button](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            using T = engine::ui::Widget::TouchEventType;
            if (type == T::BEGAN) {
                AudioManager::getInstance()->playEffect(CLICK_SOUND);
                button->setColor(d::kPressedTint);
            } else if (type == T::ENDED || type == T::CANCELED) {
                button->setColor(engine::Color3B::WHITE);
                if (type == T::ENDED) onButtonPressed(button);
            }
        });
        window->addChild(button, 1);
    }
    addSignInBadge(window);
}

void AccountPopup::onButtonPressed(engine::Node* button) {
    // Presses are ignored while a request is running or the popup is closing.
    if (!button || isClosing() || waiting_) return;
    const std::string name = button->getName();
    if (name != "logout" && name != "delete") return;
    // Only two names get past the check above, so false means delete from here on.
    const bool logout = name == "logout";
    const CSVManager* lines = CSVManager::getInstance();
    const std::string first =
        logout ? lines->getPopupLine("account_logout_message")
               : I18N::translate("Are you sure you want to delete Brindlex account, and all related data?",
                                 "Confirmation message");
    const std::string second =
        lines->getPopupLine(logout ? "progress_reset_notification" : "account_delete_extra_message");
    const std::string message = first + "\n[color:0xFF0000]" + second + "[/color]";
    // Green "No" answers true and does nothing; the red answer goes on. The prompt lives under this popup: a plain
    // pointer, held only while the answer runs (a held one would keep both for good).
    PromptLayer* prompt = PromptLayer::create(
        message, I18N::translateNoComment("No"),
        lines->getMiscLine(logout ? "settings_menu_logout" : "settings_menu_delete"), [this, logout](bool no) {
            if (no) return;
            const engine::RefPtr<AccountPopup> self(this);
            if (logout) confirmLogout();
            else confirmDelete();
        });
    // waiting_ isn't set until an answer is confirmed, so without a prompt the buttons simply keep
    // working.
    if (!prompt) return;
    prompt->setName(logout ? "logoutPrompt" : "deletePrompt");
    prompt->setCascadeOpacityEnabled(true);
    // Starts invisible for the fade below; the cascade set above makes the prompt's children fade
    // with it.
    prompt->setOpacity(0);
    addChild(prompt, account_popup_detail::kPromptZ);
    prompt->runAction(engine::FadeIn::create(0.3f));
}

void AccountPopup::confirmLogout() {
    // Checked again because time passes between the press and the prompt's answer, and the state
    // may have changed by then.
    if (waiting_ || isClosing()) return;
    // Set before the request goes out. If the callback ran at once, setting it afterwards would
    // leave the popup blocked after onResult had already cleared it.
    waiting_ = true;
    ActivityIndicator::create()->show("");
    // The last upload is skipped below one coin of saved funds: the player is told so, not a vague failure.
    const bool poor = PlayerProfile::getInstance()->getSavedFunds() < 1;
    // The callback holds this reference, so the popup stays alive until the server answers, even
    // if it has left the screen by then.
    engine::RefPtr<AccountPopup> self(this);
    // Logging out depends on this save: onResult resets the local account only when it succeeded,
    // so a failed upload doesn't cost the player the progress.
    ServerAPI::getInstance()->saveUserData(true, false,
                                           [self, poor](bool saved) { self->onResult(saved, true, poor); });
}

void AccountPopup::confirmDelete() {
    if (waiting_ || isClosing()) return;
    waiting_ = true;
    ActivityIndicator::create()->show("");
    engine::RefPtr<AccountPopup> self(this);
    // Passes false for the funds reason, so a failed deletion shows the general message.
    ServerAPI::getInstance()->deletePlayer([self](bool done) { self->onResult(done, false, false); });
}

// Common end of both requests. The flag and the indicator are cleared before the result is looked
// at, so after a failure the player can try again in the same popup.
void AccountPopup::onResult(bool done, bool logout, bool refusedForFunds) {
    waiting_ = false;
    ActivityIndicator::hide();
    if (!done) {
        FloatingTextLayer::show(refusedForFunds
                                    ? I18N::translate("You need some funds in your saved game before you can log out.",
                                                      "Logout refused because the saved funds are below one coin")
                                    : I18N::translate("Something went wrong, please try again later.",
                                                      "Description to show when something is failed to show."));
        return;
    }
    ServerAPI::getInstance()->resetLocalAccount(logout);
    // The popup may have been closed while the server worked. The click is then skipped, but the
    // reset above and the change of scene still take place.
    if (AdvButton* close = getCloseButton(); close && !isClosing()) close->performClick();
    DayScenes::goToTitleScene();
}
