/*
 * Lays out the rename window and carries one rename from the keyboard to the stored profile. Typed
 * text passes through onTextFieldEvent, which writes the filtered form back into the field;
 * onConfirm checks it and sends it, and onChangeAnswer alone touches gems and profile, after the
 * server's answer. Whether the change is free is read once while building and handed down through
 * the callbacks, so the caption on the button and the later charge agree.
 */
#include "social/EditUsernamePopup.h"

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/net/ServerAPI.h"
#include "game/social/SocialHubRules.h"
#include "social/SocialLayerParts.h"
#include "ui/ActivityIndicator.h"
#include "ui/AdvLabel.h"
#include "ui/FloatingTextLayer.h"
#include "ui/MacroText.h"
#include "ui/PopupParts.h"
#include "game/money/Wallet.h"

namespace edit_username_popup_detail {

constexpr const char* kFrame = "ui/frames/frame_change_username";
constexpr const char* kFieldFrame = "ui/char_collection_panelframe";
constexpr float kTextWidth = 0.725f;   // of the window's width
constexpr float kTextHeight = 0.2f;    // of the window's width
constexpr float kFieldHeight = 0.11f;  // of the window's height

std::string popupLine(const std::string& key) { return macroText(CSVManager::getInstance()->getPopupLine(key)); }

void toastPopupLine(const std::string& key) { FloatingTextLayer::show(popupLine(key)); }

}  // namespace edit_username_popup_detail

EditUsernamePopup* EditUsernamePopup::create(float gemMeterX, float gemMeterY) {
    return engine::createAndInit<EditUsernamePopup>(gemMeterX, gemMeterY);
}

bool EditUsernamePopup::init(float gemMeterX, float gemMeterY) {
    namespace d = edit_username_popup_detail;
    // Passed as the CSV gives it, while the lines in the window's body also go through macroText.
    PopupConfig config{social_parts::frameSize(d::kFrame, engine::Size(600, 420)),
                       CSVManager::getInstance()->getPopupLine("change_username_title"), true, WINDOW_FRAME,
                       RIBBON_FRAME};
    // The base has to succeed first, because buildContent places its children in the window that
    // getWindow returns.
    if (!PopupView::init(config)) return false;
    setName("edit_username");
    setCascadeOpacityEnabled(true);
    buildContent(gemMeterX, gemMeterY);
    return true;
}

void EditUsernamePopup::buildContent(float gemMeterX, float gemMeterY) {
    namespace d = edit_username_popup_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    if (!window) return;
    const engine::Size size = window->getContentSize();
    const float W = size.width, H = size.height;
    addCoinMeter(engine::Vec2(gemMeterX, gemMeterY), 0);
    // A stored time of 0 means no rename has gone through yet; an accepted one stores the server's
    // time, which makes the next one cost gems.
    const bool free = PlayerProfile::getInstance()->getLastUsernameChange() == 0;

    // Sizes follow the window's width, the height of the box included: a window 600 wide gives a
    // box of 435 by 120 and a font size of 28.8. Text too long for the box is shrunk instead of
    // cut.
    auto addText = [&](const std::string& text, float y, const std::string& name) {
        AdvLabel* label = AdvLabel::create(popup_parts::regularFont(), text, engine::TextHAlignment::CENTER);
        if (!label) return;
        label->setName(name);
        label->setColor(social_parts::textColour());
        label->setFontSize(0.8f * 0.06f * W);
        label->setOverflow(engine::Label::Overflow::SHRINK);
        label->setDimensions(d::kTextWidth * W, d::kTextHeight * W);
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        label->setPosition(0.5f * W, y);
        window->addChild(label, 1);
    };
    std::string description = d::popupLine("change_username_desc");
    if (free) description += "\n" + d::popupLine("change_username_free");
    addText(description, 0.783f * H, "description");
    addText(d::popupLine("change_username_limits"), 0.4f * H, "limits");

    // The text field and the frame button behind it share this size and the same centre, so a tap
    // anywhere on the frame counts as a tap on the field.
    const engine::Size fieldSize(d::kTextWidth * W, d::kFieldHeight * H);
    field_ = createTextField(fieldSize, "");
    if (field_) {
        field_->setName("name_field");
        field_->setMaxLengthEnabled(true);
        field_->setMaxLength(static_cast<int>(social_hub::kUsernameMaxLength));
        field_->setPosition(0.5f * W, 0.595f * H);
        // The popup holds the field and the field holds this listener, so the listener keeps a
        // plain pointer; a counted one would close a ring that keeps both alive.
        field_->addEventListener(
            [this](engine::Ref*, engine::ui::TextField::EventType type) { onTextFieldEvent(type); });
        window->addChild(field_, 2);
    }
    // Tapping the frame opens the keyboard. The frame then stays disabled while the player types,
    // until the detach event in onTextFieldEvent enables it again.
    fieldFrame_ = social_parts::makeButton(d::kFieldFrame, d::kFieldFrame, fieldSize, "", "", [this] {
        if (!field_) return;
        field_->attachWithIME();
        if (fieldFrame_) fieldFrame_->setEnabled(false);
    });
    if (fieldFrame_) {
        fieldFrame_->setName("name_frame");
        fieldFrame_->setPosition(engine::Vec2(0.5f * W, 0.595f * H));
        window->addChild(fieldFrame_, 1);
    }

    const std::string caption =
        free ? I18N::translate("Free!", "Label for an upgrade that is available at no cost to the user ($0.00)")
             : "[gem] " + std::to_string(social_hub::kRenameGemPrice);
    // The flag is captured by value, so a confirm uses the same price as the caption built above
    // it.
    confirm_ = social_parts::makeButton("ui/greenbutton_normal", "ui/greenbutton_pressed",
                                        engine::Size(0.238f * W, 0.171f * H), "", "Audio/Button Forward",
                                        [this, free] { onConfirm(free); });
    if (confirm_) {
        confirm_->setName("confirm");
        confirm_->setTitle(caption, popup_parts::regularFont(), 0.45f, social_parts::captionColour(),
                           social_parts::captionColour(), 0.9f, 0.9f);
        confirm_->setPosition(engine::Vec2(0.5f * W, 0.166f * H));
        window->addChild(confirm_, 2);
    }
    currentName_ = PlayerProfile::getInstance()->getUsername();
    // Loaded once here, since each press of confirm checks against the same list.
    badWords_ = social_hub::loadBadWords();
}

// Text from an edit box goes through the same filter as typed text, but the result lands in
// field_, not in the box that reported it.
void EditUsernamePopup::editBoxTextChanged(engine::ui::EditBox*, const std::string& text) {
    if (field_) field_->setString(social_hub::filterUsernameCharacters(text));
}

// Only inserted text needs filtering: deleting characters from text already filtered cannot bring
// in a forbidden one.
void EditUsernamePopup::onTextFieldEvent(engine::ui::TextField::EventType type) {
    if (!field_) return;
    if (type == engine::ui::TextField::EventType::DETACH_WITH_IME) {
        if (fieldFrame_) fieldFrame_->setEnabled(true);
    } else if (type == engine::ui::TextField::EventType::INSERT_TEXT) {
        const std::string filtered = social_hub::filterUsernameCharacters(field_->getString());
        // Written back only when the filter changed something, so ordinary typing leaves the field
        // alone.
        if (filtered != field_->getString()) field_->setString(filtered);
    }
}

void EditUsernamePopup::onConfirm(bool free) {
    namespace d = edit_username_popup_detail;
    if (!field_ || isClosing()) return;
    // Typing ends before the text is read for the check.
    field_->detachWithIME();
    std::string name;
    // Only Send leaves this switch; the other results show a message and keep the popup open for
    // another try. The check also fills in `name`, which is what goes to the server instead of the
    // raw field text.
    switch (social_hub::checkUsername(field_->getString(), badWords_, free, PlayerProfile::getInstance()->getGems(),
                                      &name)) {
    case social_hub::UsernameCheck::BadWord: d::toastPopupLine("change_username_error_bad_word"); return;
    case social_hub::UsernameCheck::TooShort:
        // Shows the player the name as the check left it.
        field_->setString(name);
        d::toastPopupLine("change_username_error_too_small");
        return;
    case social_hub::UsernameCheck::NotEnoughGems:
        FloatingTextLayer::show(
            I18N::translate("Not enough Zuzuz Gems.",
                            "text appears when player wants to buy something, but there's not enough Zuzuz Gems."));
        return;
    case social_hub::UsernameCheck::Send: break;
    }
    // Shown before the request and hidden in its callback after onChangeAnswer, so the early
    // returns in there cannot leave it on screen.
    ActivityIndicator::create()->show("");
    engine::RefPtr<EditUsernamePopup> self(this);  // the answer may come after the popup was closed
    ServerAPI::getInstance()->changeUsername(name, [self, name, free](ServerMessage* answer) {
        self->onChangeAnswer(answer, name, free);
        ActivityIndicator::hide();
    });
}

// Every answer but Accepted returns before gems or profile are touched, so a refused name costs
// nothing and another can be tried.
void EditUsernamePopup::onChangeAnswer(const ServerMessage* answer, const std::string& name, bool free) {
    namespace d = edit_username_popup_detail;
    switch (social_hub::classifyRenameAnswer(answer)) {
    case social_hub::RenameAnswer::NameTaken: d::toastPopupLine("change_username_error_used_already"); return;
    case social_hub::RenameAnswer::NoConnection: social_parts::toastLine("social_check_internet"); return;
    case social_hub::RenameAnswer::Silent: return;
    case social_hub::RenameAnswer::Accepted: break;
    }
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (!free) Wallet::spendGems(Wallet::Posting::Rename, social_hub::kRenameGemPrice, Wallet::Keep::Permanent);
    currentName_ = name;
    profile->setUsername(name);
    // Ends the free rename: the next popup finds a time other than 0.
    profile->setLastUsernameChange(getServerTime());
    profile->save();
    // Closes by the same path as a tap on the close button. A late answer may find the popup
    // already closing, and then the click is skipped.
    if (AdvButton* close = getCloseButton(); close && !isClosing()) close->performClick();
    // Sent after the profile holds the new name, so listeners that read it there get the new one.
    social_parts::dispatch("USERNAME_CHANGED");
}
