/*
 * Builds the festival prize window and settles the prize when a button is released. The day is
 * looked up once in a small table, and the resulting posterId_ then decides the icon, the text,
 * the gem count and whether there is a second button. collect and activate do their own crediting
 * or equipping and saving, then both end in finish, which locks the window, calls the opener back
 * and fades the popup away. done_ is the shared guard that lets a prize be settled once.
 */
#include "ui/FestivalRewardPopup.h"

#include "core/AudioManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/decor/DecorManager.h"
#include "game/money/Wallet.h"
#include "ui/AdvLabel.h"
#include "ui/PopupParts.h"

namespace festival_reward_popup_detail {
// One poster day: the festival day, the sprite frame of its icon and the item id that activate
// equips. Ids must not be negative, since a negative posterId_ means a gem day.
struct PosterDay {
    int day;
    const char* icon;
    int poster;
};
// Days missing here are gem days. Both lookups read this table, so a poster's icon and id stay
// together: day 9 gives "Sausage_Poster" and 203, day 10 gives the gem icon and -1.
constexpr PosterDay kPosterDays[] = {
    {4, "Half_Poster", 202}, {9, "Sausage_Poster", 203}, {14, "Mushroom_Poster", 204}, {19, "O_Poster", 205}};
constexpr const char* kGemIcon = "ui/gem_icon_bigger";
// Button sizes and places are multiples of the green button frame's height: for a height of 40 a
// button is 70 by 28.
constexpr float kButtonWidth = 1.75f, kButtonHeight = 0.7f;
constexpr float kFadeSeconds = 0.5f;
// The line over the prize and the count under it, in the popups' dark text.
constexpr float kLineY = 0.76f, kCountY = 0.3f;
// Text sizes in points of a 768-point-high screen, in proportion on others as the popup is.
constexpr float kLineFontSize = 26.0f, kCountFontSize = 34.0f;
constexpr float kReferenceScreenHeight = 768.0f;
const engine::Color3B kTextColor(79, 23, 29);
}  // namespace festival_reward_popup_detail

int FestivalRewardPopup::posterForDay(int day) {
    for (const auto& entry : festival_reward_popup_detail::kPosterDays)
        if (entry.day == day) return entry.poster;
    return -1;
}

std::string FestivalRewardPopup::iconForDay(int day) {
    for (const auto& entry : festival_reward_popup_detail::kPosterDays)
        if (entry.day == day) return entry.icon;
    return festival_reward_popup_detail::kGemIcon;
}

FestivalRewardPopup* FestivalRewardPopup::create(const std::string& title, int day,
                                                 const std::function<void()>& callback) {
    return engine::autoreleaseIfInit(
        new FestivalRewardPopup(), [&](FestivalRewardPopup* popup) { return popup->initReward(title, day, callback); });
}

bool FestivalRewardPopup::initReward(const std::string& title, int day, const std::function<void()>& callback) {
    namespace d = festival_reward_popup_detail;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // The window takes 40% of the visible width and 60% of its height. The base must be
    // initialised before getWindow and getContentSize are used below.
    if (!PopupView::init(PopupConfig{engine::Size(0.4f * visible.width, 0.6f * visible.height), title, false,
                                     WINDOW_FRAME, RIBBON_FRAME}))
        return false;
    setName("festivalReward");
    callback_ = callback;
    posterId_ = posterForDay(day);
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width;

    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(iconForDay(day))) {
        icon->setName("rewardIcon");
        icon->setScale(1.5f);
        icon->setPosition(0.5f * getContentSize().width, 0.5f * getContentSize().height);
        // The icon is a child of the popup, centred on it, while the texts and buttons belong to
        // the window and are placed in its coordinates.
        addChild(icon, 1);
    }
    // What the prize is: a line over it and, on a gem day, how many gems under it.
    const std::string language = getGameLanguageCode(false);
    const engine::Size windowSize = window->getContentSize();
    // A visible height of 1536 gives 2, so the line over the prize is set at 52 points.
    const float textScale = engine::Director::getInstance()->getVisibleSize().height / d::kReferenceScreenHeight;
    const std::string line = posterId_ >= 0
                                 ? I18N::translate("A new poster for your shop!", "Festival reward popup, a poster day")
                                 : I18N::translate("Thanks for playing every day!", "Festival reward popup, a gem day");
    if (AdvLabel* label = AdvLabel::create(getFontName(language, false), line, engine::TextHAlignment::CENTER)) {
        label->setName("rewardLine");
        label->setFontSize(d::kLineFontSize * textScale);
        label->setColor(d::kTextColor);
        // Chinese text has no spaces to wrap at, so it may break between characters.
        label->setLineBreakWithoutSpace(isChineseLanguage(language));
        label->setPosition(0.5f * w, d::kLineY * windowSize.height);
        // The width is fixed at 85% of the window and a height of 0 leaves the label free to grow
        // with its lines.
        label->setDimensions(0.85f * w, 0);
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        window->addChild(label);
    }
    if (posterId_ < 0) {
        if (AdvLabel* count = AdvLabel::create(getFontName(language, false), "x" + std::to_string(kGemReward),
                                               engine::TextHAlignment::CENTER)) {
            count->setName("rewardCount");
            count->setFontSize(d::kCountFontSize * textScale);
            count->setColor(d::kTextColor);
            count->setPosition(0.5f * w, d::kCountY * windowSize.height);
            window->addChild(count);
        }
    }
    const engine::SpriteFrame* green =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("ui/greenbutton_normal");
    // Without the frame, a height of 40 keeps the button sizes and positions usable.
    const float h = green ? green->getOriginalSize().height : 40.0f;
    const engine::Size size(d::kButtonWidth * h, d::kButtonHeight * h);
    collectButton_ = popup_parts::makeButton("ui/greenbutton_normal", "ui/greenbutton_pressed", size,
                                             I18N::translate("Collect", "Button label for collecting a gift"),
                                             popup_parts::darkCaption(), 0.38f, 0.75f, 0.75f);
    if (collectButton_) {
        collectButton_->setName("collect");
        // Alone it stands in the middle; beside "Activate" it takes the right.
        const float x = posterId_ >= 0 ? w - d::kButtonWidth * h : 0.5f * w;
        collectButton_->setPosition(engine::Vec2(x, d::kButtonHeight * h));
        collectButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) collect();
        });
        window->addChild(collectButton_.get());
    }
    if (posterId_ >= 0) {
        // The same word in every language.
        activateButton_ = popup_parts::makeButton("ui/greenbutton_normal", "ui/greenbutton_pressed", size, "Activate",
                                                  popup_parts::darkCaption(), 0.38f, 0.75f, 0.75f);
        if (activateButton_) {
            activateButton_->setName("activate");
            activateButton_->setPosition(engine::Vec2(d::kButtonWidth * h, d::kButtonHeight * h));
            activateButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                if (type == engine::ui::Widget::TouchEventType::ENDED) activate();
            });
            window->addChild(activateButton_.get());
        }
    }
    AudioManager::getInstance()->playEffect(FANFARE);
    return true;
}

// Grants the gems on a gem day and saves at once, so the gain is written before the opener's
// callback runs. A poster day goes straight to finish, leaving the shop's decoration as it is.
void FestivalRewardPopup::collect() {
    if (done_) return;
    if (posterId_ < 0) {
        Wallet::grantGems(Wallet::Posting::EventPrize, kGemReward, Wallet::Keep::Permanent);
        PlayerProfile::getInstance()->save();
    }
    finish();
}

void FestivalRewardPopup::activate() {
    // The buttons remain on screen while the popup fades, so a late release must not settle the
    // prize again. A gem day has no item to equip.
    if (done_ || posterId_ < 0) return;
    DecorManager::getInstance()->equipItem(posterId_);
    PlayerProfile::getInstance()->save();
    // Sent after the poster is equipped, so whoever rebuilds the interior on this event finds the
    // new choice in place.
    getEventDispatcher()->dispatchCustomEvent("INTERIOR_RELOAD");
    finish();
}

void FestivalRewardPopup::finish() {
    namespace d = festival_reward_popup_detail;
    // Set before the callback, so a call back into collect or activate from there does nothing.
    done_ = true;
    if (collectButton_) collectButton_->setEnabled(false);
    if (activateButton_) activateButton_->setEnabled(false);
    if (callback_) {
        // Moved to a local and cleared first, so it can run only once and stays alive while it
        // runs. The callback must not destroy the popup, because the fade below is still started
        // on it.
        const std::function<void()> callback = std::move(callback_);
        callback_ = nullptr;
        callback();
    }
    runAction(
        engine::Sequence::create(engine::FadeOut::create(d::kFadeSeconds), engine::RemoveSelf::create(), nullptr));
}
