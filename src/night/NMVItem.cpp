/*
 * Builds a shop card from sprites, labels and buttons, most of them sized and placed as shares of
 * the card's own size. initRow has to run first, because it sets that size and the later additions
 * read it back. A part that could not be made stays null, so the other methods test for it before
 * use. Text and price changes go to the parts already there, while a countdown refreshes itself
 * through a scheduled call. Drawing the in-use state and reporting a new-item mark are left to
 * subclasses through virtual methods.
 */
#include "night/NMVItem.h"

#include <algorithm>

#include "core/LanguageUtils.h"
#include "core/NumberFormat.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace nmv_item_detail {

// The name label wraps once it is this much wider than its box.
constexpr float kNameWrapFactor = 1.4f;
// The buy button is this many of its heights wide.
constexpr float kButtonWidthInHeights = 2.56f;
// A share of the row's height, used for the buy button and as the fallback place of the action
// buttons: 48 on a row 400 high.
constexpr float kButtonY = 0.12f;
constexpr float kLockIconRaise = 0.04f;
// The new-item mark's pulse: (scale, seconds) steps, then a rest.
constexpr float kMarkScale = 0.5f;
// The last step returns to kMarkScale, so the loop repeats without a jump. The steps take 4/3 of a
// second and the rest adds 2/3, which makes one beat every 2 seconds.
constexpr float kMarkPulse[][2] = {
    {0.575f, 1.0f / 6}, {0.6f, 0.5f}, {0.575f, 1.0f / 6}, {0.475f, 0.25f}, {0.5f, 0.25f}};
constexpr float kMarkRest = 2.0f / 3;

// The lookup for drawing and measuring. Ask frameDefined instead when it matters whether the art
// really exists.
engine::SpriteFrame* frameNamed(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
}

// A frame a sheet or a recipe defines (a placeholder does not count).
bool frameDefined(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) ||
           engine::ArtLibrary::getInstance()->findFrame(name);
}

// An absent frame measures as a default-built size, so callers need no null check of their own.
engine::Size originalSize(const std::string& name) {
    engine::SpriteFrame* frame = frameNamed(name);
    return frame ? frame->getOriginalSize() : engine::Size();
}

engine::Color4B opaque(const engine::Color3B& color) { return engine::Color4B(color, 255); }

}  // namespace nmv_item_detail

// The scheduled countdown captures `this`, so it must not outlive the row.
NMVItem::~NMVItem() { unschedule(COUNTDOWN_KEY); }

std::string NMVItem::subtitleFont() const { return getFontName(getGameLanguageCode(false), true); }

// Fails only when the board cannot be set up; any other part that cannot be made is left out and
// the call still succeeds. The in-use state is not drawn here, so a subclass has to show it
// itself.
bool NMVItem::initRow(const std::string& iconName, const std::string& itemName, const std::string& description,
                      const Price& price, bool /*inUse*/, bool isOwned, bool isActivatable, float scale) {
    namespace d = nmv_item_detail;
    engine::SpriteFrame* board = d::frameNamed("nightmenu_board_bg");
    if (!board || !initWithSpriteFrame(board, engine::Rect())) return false;
    rowScale_ = scale;
    // The size must be set before W and H are read, since the parts below are placed by them. A
    // frame of 300 x 400 at scale 1.5 gives a row of 450 x 600, with the icon at (225, 468) and
    // the button at height 72.
    setPreferredSize(d::originalSize(ROW_FRAME) * scale);
    owned = isOwned;
    activatable = isActivatable;
    const float W = getContentSize().width, H = getContentSize().height;

    // Testing for a defined frame first keeps a placeholder picture off the card; icon_ then
    // simply stays null.
    if (!iconName.empty() && d::frameDefined("icons/" + iconName)) {
        icon_ = engine::Sprite::createWithSpriteFrameName("icons/" + iconName);
        icon_->setPosition(0.5f * W, 0.78f * H);
        icon_->setName("icon");
        addChild(icon_.get(), 1);
    }

    const engine::Size plate = d::originalSize("nightmenu_board_name_background");
    namePlate_ = engine::ui::Scale9Sprite::createWithSpriteFrameName("nightmenu_board_name_background");
    // Only the width follows the scale: a plate of 260 x 60 becomes 390 x 60 at scale 1.5. It is
    // placed half its height above the row's middle, which leaves the lower half of the card to
    // the description and the button.
    namePlate_->setPreferredSize(engine::Size(scale * plate.width, plate.height));
    namePlate_->setPosition(0.5f * W, 0.5f * H + 0.5f * plate.height);
    namePlate_->setName("namePlate");
    addChild(namePlate_.get(), 2);
    const engine::Size plateSize = namePlate_->getContentSize();
    nameLabel_ = AdvLabel::create(subtitleFont(), itemName, engine::TextHAlignment::CENTER);
    if (nameLabel_) {
        nameLabel_->setFontSize(0.045f * H);
        nameLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        nameLabel_->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        nameLabel_->setColor(kBoardText);
        // Wrapping is off and no box is set yet, so the width measured below is that of the whole
        // name on one line. Setting the dimensions earlier would spoil that measurement.
        nameLabel_->enableWrap(false);
        const float boxWidth = 0.9f * plateSize.width;
        // On a plate 260 wide the box is 234, and a name wraps only beyond 327.6. A name between
        // the two stays on one line and is shrunk to fit.
        if (nameLabel_->getContentSize().width > d::kNameWrapFactor * boxWidth) {
            nameLabel_->enableWrap(true);
            // The factor is negative, so a positive spacing of 10 becomes -2 and the wrapped lines
            // move closer together.
            nameLabel_->setLineSpacing(-0.2f * nameLabel_->getLineSpacing());
        }
        nameLabel_->setDimensions(boxWidth, 0.8f * plateSize.height);
        nameLabel_->setOverflow(engine::Label::Overflow::SHRINK);
        const std::string language = getGameLanguageCode(false);
        const bool tallScript = language == "ja" || language == "ko" || language == "zh-TW";
        // The three languages tested above get a slightly lower label: 33.6 instead of 36 on a
        // plate 60 high.
        nameLabel_->setPosition(0.5f * plateSize.width, (tallScript ? 0.56f : 0.6f) * plateSize.height);
        nameLabel_->setName("nameLabel");
        namePlate_->addChild(nameLabel_.get());
    }

    if (!description.empty()) setDescription(description);

    buyButton_ = AdvButton::create("ui/nightmenu_board_purple_button_normal",
                                   "ui/nightmenu_board_purple_button_pressed", "ui/nightmenu_board_grey_button_normal");
    if (buyButton_) {
        const float height = d::originalSize("ui/nightmenu_board_purple_button_normal").height;
        buyButton_->setScale9Enabled(true);
        // The width comes from the normal picture's height and not from its width: 50 high gives
        // 128 wide.
        buyButton_->setContentSize(engine::Size(d::kButtonWidthInHeights * height, height));
        buyButton_->setPosition(0.5f * W, d::kButtonY * H);
        buyButton_->setClickSound("Audio/Button Forward");
        buyButton_->setName("buyButton");
        addChild(buyButton_.get(), 3);
        setButtonCaption(formatPrice(PriceEntries(price.begin(), price.end())));
        // Runs after setButtonCaption and replaces its title, so the order of the two matters.
        if (price.isFree()) {
            // "Free!" is a plain word, drawn in the regular font (the two differ only for Arabic).
            buyButton_->setTitle(formatPrice(PriceEntries(price.begin(), price.end())), subtitleFont(), kCaptionSize,
                                 d::opaque(kBoardText), d::opaque(kBoardText), kBuyCaptionBox, kBuyCaptionBox);
        }
    }
    return true;
}

void NMVItem::setButtonCaption(const std::string& text) {
    if (!buyButton_) return;
    buyButton_->setTitle(text, getBitmapFontName(getGameLanguageCode(false), true), kCaptionSize,
                         nmv_item_detail::opaque(kBoardText), nmv_item_detail::opaque(kBoardText), kBuyCaptionBox,
                         kBuyCaptionBox);
    // The caption is fetched after setTitle, so the setting reaches the label that shows the new
    // text.
    if (AdvLabel* caption = buyButton_->getCaption()) caption->enableWrap(false);
}

void NMVItem::setDescription(const std::string& text) {
    // Later calls change only the text. Colour and box stay as they are, including the white and
    // the wider box that setLocked gives the label.
    if (descriptionLabel_) {
        descriptionLabel_->setString(text);
        return;
    }
    const float W = getContentSize().width, H = getContentSize().height;
    descriptionLabel_ = AdvLabel::create(subtitleFont(), text, engine::TextHAlignment::CENTER);
    if (!descriptionLabel_) return;
    descriptionLabel_->setFontSize(0.045f * H);
    descriptionLabel_->setDimensions(0.7f * W, 0.31f * H);
    descriptionLabel_->enableWrap(true);
    // A long description gets smaller rather than running off the card.
    descriptionLabel_->setOverflow(engine::Label::Overflow::SHRINK);
    descriptionLabel_->setLineSpacing(0);
    descriptionLabel_->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    descriptionLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // On a row 400 high the centre is at about 138 and the box is 124 high, so it ends at about
    // 200, the row's middle, where the name plate begins.
    descriptionLabel_->setPosition(0.5f * W, H / 3 + 0.012f * H);
    descriptionLabel_->setColor(kBoardText);
    descriptionLabel_->setName("description");
    addChild(descriptionLabel_.get(), 2);
}

void NMVItem::setBanner(const std::string& text) {
    // The label is a child of the banner, so the old text goes with it.
    if (banner_) banner_->removeFromParent();
    banner_ = engine::Sprite::createWithSpriteFrameName("banner_default");
    if (!banner_) return;
    const float W = getContentSize().width, H = getContentSize().height;
    banner_->setName("banner");
    banner_->setPosition(0, H);
    addChild(banner_.get(), 4);
    AdvLabel* label = AdvLabel::create(subtitleFont(), text, engine::TextHAlignment::CENTER);
    if (!label) return;
    label->setFontSize(0.2f * W * 0.85f * 0.55f);
    label->enableWrap(false);
    label->setColor(engine::Color3B(255, 255, 255));
    label->setName("bannerLabel");
    engine::Size size = banner_->getContentSize();
    // The text is measured at its natural width, before it gets a box. A banner of 200 x 50 leaves
    // 0.95 * (200 - 20) = 171 for it. When the longer frame is taken, the size is read again,
    // because the anchor, text box and label position below all depend on it.
    if (label->getContentSize().width > 0.95f * (size.width - size.height / 2.5f)) {
        banner_->setSpriteFrame("banner_long");
        size = banner_->getContentSize();
    }
    // The horizontal anchor is 15 % of the banner's height turned into a share of its width, so
    // the overhang past the row's left edge depends on the height alone: 7.5 for a banner of 200 x
    // 50. The lower bound of 1 avoids dividing by zero.
    banner_->setAnchorPoint(engine::Vec2(0.15f * size.height / std::max(1.0f, size.width), 0.85f));
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setDimensions(0.95f * (size.width - size.height / 2.5f), 0.8f * size.height);
    label->setOverflow(engine::Label::Overflow::SHRINK);
    label->setPosition(0.43f * size.width, 0.63f * size.height);
    banner_->addChild(label);
}

int64_t NMVItem::countdownSecondsLeft() const {
    const int64_t now = getServerTime();
    // Both times are compared as signed 64-bit values, so an end in the past cannot wrap to a huge
    // number. With the end at 1000, a clock of 940 gives 60 and a clock of 1000 gives 0.
    if (owned || int64_t(countdownEnd_) <= now) return 0;
    return int64_t(countdownEnd_) - now;
}

void NMVItem::startCountdown(uint32_t endTime) {
    // Returns before countdownEnd_ changes, so a rejected call leaves a running countdown alone.
    if (int64_t(endTime) <= int64_t(getServerTime()) || owned) return;
    countdownEnd_ = endTime;
    const float W = getContentSize().width, H = getContentSize().height;
    // A second call reuses the label and only moves the end time.
    if (!countdownLabel_) {
        countdownLabel_ = AdvLabel::create(subtitleFont(), "", engine::TextHAlignment::CENTER);
        if (!countdownLabel_) return;
        countdownLabel_->setFontSize(0.2f * W * 0.85f * 0.75f);
        countdownLabel_->enableWrap(false);
        countdownLabel_->setDimensions(0.7f * W, 0.2f * H);
        countdownLabel_->setOverflow(engine::Label::Overflow::SHRINK);
        countdownLabel_->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        countdownLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        countdownLabel_->setPosition(0.5f * W, 0.28f * H + 0.2f * W * 0.85f * 0.2f);
        countdownLabel_->setColor(kBoardText);
        countdownLabel_->setName("countdown");
        addChild(countdownLabel_.get(), 2);
    }
    // Shown at once, because the scheduled call first fires a second later.
    showCountdown();
    // Runs as long as the row lives; after the end it keeps showing zero.
    schedule([this](float) { showCountdown(); }, 1.0f, COUNTDOWN_KEY);
}

void NMVItem::showCountdown() {
    if (countdownLabel_) countdownLabel_->setString(formatCountdown(countdownSecondsLeft(), false));
}

void NMVItem::updatePrice(const Price& price) {
    // A free price leaves the caption alone and asks for the in-use look without animation. The
    // base updateLook is empty, so what changes is up to the subclass.
    if (price.isFree()) {
        updateLook(true, false);
        return;
    }
    setButtonCaption(formatPrice(PriceEntries(price.begin(), price.end())));
}

void NMVItem::updatePrice(int32_t amount) { updatePrice(Price{{Price::kFunds, amount}}); }

// Stays false even after addNewMark, so a subclass that adds a mark must override this. The list
// builders rank rows by the answer.
bool NMVItem::hasNewMark() const { return false; }

// A mark that exists but is hidden counts as none.
bool NMVItem::newMarkShown() const { return newMark_ && newMark_->isVisible(); }

void NMVItem::tintIconGrey() {
    if (icon_) icon_->setColor(kLockedGrey);
}

// Without a buy button the callback is dropped, not kept for later.
void NMVItem::setButtonCallback(const ButtonCallback& callback) {
    if (buyButton_) buyButton_->setClickCallback(callback);
}

void NMVItem::updateLook(bool, bool) {}

// One-way: nothing in this class restores the normal board, name or button.
void NMVItem::setLocked(const std::string& message) {
    namespace d = nmv_item_detail;
    locked = true;
    const float W = getContentSize().width, H = getContentSize().height;
    // The size is saved before the frame is swapped and set again afterwards, so the row keeps its
    // size whatever the locked picture measures. The name plate is treated the same way.
    const engine::Size size = getContentSize();
    setSpriteFrame("nightmenu_board_bg_locked");
    setPreferredSize(size);
    if (namePlate_) {
        const engine::Size plateSize = namePlate_->getContentSize();
        namePlate_->setSpriteFrame("nightmenu_board_name_background_locked");
        namePlate_->setPreferredSize(plateSize);
    }
    if (nameLabel_) {
        // Only the label changes; getItemName still returns the stored name.
        nameLabel_->setString("? ? ?");
        nameLabel_->setColor(engine::Color3B(255, 255, 255));
    }
    setDescription(message);
    // setDescription may only now have created the label, so its colour and box are set after that
    // call. The box grows from 70 % to 90 % of the row's width, from 210 to 270 on a row 300 wide.
    if (descriptionLabel_) {
        descriptionLabel_->setColor(engine::Color3B(255, 255, 255));
        descriptionLabel_->setDimensions(0.9f * W, 0.31f * H);
    }
    if (checkmark_) checkmark_->setVisible(false);
    if (buyButton_) {
        buyButton_->removeTitle();
        buyButton_->setIcon("nightmenu_button_lock", "", d::kLockIconRaise);
        // Shown explicitly, so the lock appears even if the button was hidden before.
        buyButton_->setVisible(true);
        buyButton_->setEnabled(false);
        buyButton_->setBright(false);
    }
    // Only hidden: the scheduled update goes on and keeps setting the text.
    if (countdownLabel_) countdownLabel_->setVisible(false);
}

void NMVItem::popCheckmark() {
    if (!checkmark_) return;
    // Stops a pop still under way, so two scale actions never run against each other. The easing
    // overshoots full size a little before settling.
    checkmark_->stopAllActions();
    checkmark_->setScale(0.3f);
    checkmark_->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.3f, 1.0f)));
}

void NMVItem::placeCheckmarkAtButton() {
    // The sprite is made once and reused, but its position is taken from the buy button on each
    // call. Without a button it stays where it was.
    if (!checkmark_) {
        checkmark_ = engine::Sprite::createWithSpriteFrameName("nightmenu_checkmark");
        if (!checkmark_) return;
        checkmark_->setName("checkmark");
        addChild(checkmark_.get(), 3);
    }
    checkmark_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    if (buyButton_) checkmark_->setPosition(buyButton_->getPosition());
}

// The new button is already a child of the row, but it has no press callback and is not stored in
// a member; the subclass must do both if it needs them. Returns null when the button cannot be
// made.
AdvButton* NMVItem::makeActionButton(const std::string& normal, const std::string& pressed, const std::string& caption,
                                     const std::string& name) {
    namespace d = nmv_item_detail;
    AdvButton* button = AdvButton::create(normal, pressed, normal);
    if (!button) return nullptr;
    const float height = d::originalSize(normal).height;
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(d::kButtonWidthInHeights * height, height));
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The fallback is the same spot where initRow puts the buy button, so a row without one still
    // looks alike.
    button->setPosition(buyButton_
                            ? buyButton_->getPosition()
                            : engine::Vec2(0.5f * getContentSize().width, d::kButtonY * getContentSize().height));
    button->setTitle(caption, subtitleFont(), kActionCaptionSize, d::opaque(kBoardText), d::opaque(kBoardText),
                     kBuyCaptionBox, kBuyCaptionBox);
    button->setClickSound("Audio/Button Forward");
    button->setName(name);
    addChild(button, 3);
    return button;
}

void NMVItem::addNewMark(float x, float y) {
    namespace d = nmv_item_detail;
    newMark_ = engine::Sprite::createWithSpriteFrameName("ui/notify_icon");
    if (!newMark_) return;
    newMark_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    newMark_->setScale(d::kMarkScale);
    newMark_->setPosition(x, y);
    newMark_->setName("newMark");
    std::vector<engine::FiniteTimeAction*> steps;
    // The table holds scale then seconds, while ScaleTo takes the seconds first, hence the swapped
    // indexes.
    for (const auto& pulse : d::kMarkPulse) steps.push_back(engine::ScaleTo::create(pulse[1], pulse[0]));
    steps.push_back(engine::DelayTime::create(d::kMarkRest));
    newMark_->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
    // The highest z-order used in this class, so the mark is drawn over the banner at 4 and the
    // buttons at 3.
    addChild(newMark_.get(), 5);
}
