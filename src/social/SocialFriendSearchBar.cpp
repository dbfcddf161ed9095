/*
 * Makes a stretched button act as a search field: an icon, a placeholder and a text field share
 * the bar, and a press anywhere on it starts typing. create has to size the bar before init lays
 * the parts out, because init reads the content size. The placeholder hides when typing starts and
 * returns when it ends with no text. Each bar also enters itself in a shared registry, through
 * which detachAllFromIME reaches all live bars.
 */
#include "social/SocialFriendSearchBar.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "engine/ui/EditBox.h"
#include "game/SheetHolds.h"
#include "ui/AdvLabel.h"
#include "ui/PopupParts.h"

namespace social_friend_search_bar_detail {

constexpr const char* kSheets[] = {"Social", "Portraits"};
constexpr const char* kFieldFont = "ChalkboardSE-Regular.ttf";
const engine::Color3B kPlaceholderColour{137, 133, 132};
const engine::Color4B kTextColour{79, 23, 29, 255};

// Created on first use and shared by all bars. The pointers own nothing; the constructor and
// destructor keep the list to living bars.
std::vector<SocialFriendSearchBar*>& registry() {
    static std::vector<SocialFriendSearchBar*> bars;
    return bars;
}

}  // namespace social_friend_search_bar_detail

SocialFriendSearchBar::SocialFriendSearchBar() { social_friend_search_bar_detail::registry().push_back(this); }

SocialFriendSearchBar::~SocialFriendSearchBar() {
    auto& bars = social_friend_search_bar_detail::registry();
    // Has to happen on every destruction, including that of a bar whose button init failed, or
    // detachAllFromIME would follow a dangling pointer.
    bars.erase(std::remove(bars.begin(), bars.end(), this), bars.end());
    if (!holdsSheets_) return;
    for (const char* sheet : social_friend_search_bar_detail::kSheets) SheetHolds::getInstance()->unload(sheet);
}

const std::vector<SocialFriendSearchBar*>& SocialFriendSearchBar::liveBars() {
    return social_friend_search_bar_detail::registry();
}

SocialFriendSearchBar* SocialFriendSearchBar::create(const engine::Size& size, const std::string& placeholder) {
    SocialFriendSearchBar* bar = new SocialFriendSearchBar();
    if (!bar->AdvButton::init(kFrame, kFrame, kFrame, 0.0f)) {
        // Deleted directly, as the bar is not yet in the autorelease pool. Its destructor takes it
        // off the registry and skips the sheets, which were not loaded.
        delete bar;
        return nullptr;
    }
    bar->setAnchorPoint(engine::Vec2::ZERO);
    bar->setScale9Enabled(true);
    // Must precede init(placeholder), which derives the text sizes and positions from it.
    bar->setContentSize(size);
    bar->setCascadeOpacityEnabled(true);
    bar->init(placeholder);
    // The caller receives an autoreleased bar and must add it to a parent or retain it to keep it.
    bar->autorelease();
    return bar;
}

bool SocialFriendSearchBar::init(const std::string& placeholder) {
    namespace d = social_friend_search_bar_detail;
    for (const char* sheet : d::kSheets) SheetHolds::getInstance()->load(sheet);
    holdsSheets_ = true;
    const engine::Size size = getContentSize();
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(kIconFrame);
    const engine::Size iconSize = icon ? icon->getContentSize() : engine::Size();
    if (icon) {
        // The icon's width sets the layout. An icon 40 wide has its middle at 30 and covers 10 to
        // 50, and the text starts at 60; in a bar 400 wide that leaves the field 340.
        icon->setPosition(engine::Vec2(0.75f * iconSize.width, 0.5f * size.height));
        addChild(icon, 1);
    }
    placeholder_ = AdvLabel::create(popup_parts::regularFont(), placeholder);
    if (placeholder_) {
        placeholder_->setFontSize(0.5f * iconSize.height);
        placeholder_->setColor(d::kPlaceholderColour);
        placeholder_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        placeholder_->setPosition(engine::Vec2(1.5f * iconSize.width, 0.5f * size.height));
        placeholder_->setName("placeholder");
        addChild(placeholder_.get(), 1);
    }
    const engine::Size fieldSize(size.width - 1.5f * iconSize.width, size.height);
    textField_ = engine::ui::TextField::create("", d::kFieldFont, 0.65f * size.height);
    if (textField_) {
        textField_->setTextAreaSize(fieldSize);
        textField_->setTouchSize(fieldSize);
        textField_->setTextColor(d::kTextColour);
        textField_->setTextHorizontalAlignment(engine::TextHAlignment::LEFT);
        textField_->setCursorEnabled(true);
        textField_->setMaxLengthEnabled(true);
        textField_->setMaxLength(kMaxLength);
        textField_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        // The same left point as the placeholder, so typed text begins where the hint stood.
        textField_->setPosition(engine::Vec2(1.5f * iconSize.width, 0.5f * size.height));
        textField_->setName("search_field");
        textField_->addEventListener([this](engine::Ref*, engine::ui::TextField::EventType type) {
            // A press on the field itself takes the keyboard as a press on the bar does.
            if (type == engine::ui::TextField::EventType::ATTACH_WITH_IME && placeholder_)
                placeholder_->setVisible(false);
            // Only the end of typing matters from here on; text changes and the start of typing
            // stop at this line.
            if (type != engine::ui::TextField::EventType::DETACH_WITH_IME) return;
            // Makes sure the bar can be pressed again once the keyboard has gone.
            setEnabled(true);
            // Typed text stays in the field after the keyboard closes, so the hint returns only
            // over an empty field, where the two cannot overlap.
            if (placeholder_ && textField_->getString().empty()) placeholder_->setVisible(true);
        });
        addChild(textField_.get(), 2);
    }
    setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED || !textField_) return;
        // Passes a press on the icon or the bar's edge on to the field, so the whole bar opens the
        // keyboard.
        textField_->attachWithIME();
        if (placeholder_) placeholder_->setVisible(false);
    });
    return true;
}

// A bar without a text field reads as empty text, so callers need no null check.
std::string SocialFriendSearchBar::getText() const { return textField_ ? textField_->getString() : std::string(); }

bool SocialFriendSearchBar::isPlaceholderShown() const { return placeholder_ && placeholder_->isVisible(); }

// Goes through all live bars, wherever they are shown, so a caller needs no pointer to the one
// being typed in. A bar without a text field is skipped.
void SocialFriendSearchBar::detachAllFromIME() {
    for (SocialFriendSearchBar* bar : social_friend_search_bar_detail::registry())
        if (bar->textField_) bar->textField_->setDetachWithIME(true);
}

void SocialFriendSearchBar::editBoxEditingDidBegin(engine::ui::EditBox*) {
    if (placeholder_) placeholder_->setVisible(false);
}

// Follows the same rule as the text field's listener: the hint returns only when the box was left
// empty. A null box leaves the placeholder as it is.
void SocialFriendSearchBar::editBoxReturn(engine::ui::EditBox* editBox) {
    if (placeholder_ && editBox && std::string(editBox->getText()).empty()) placeholder_->setVisible(true);
}
