// The title's gifts and offers: the swinging plush that opens the merchandise popup, and the one-time summer
// gift of gems shown in the pizza box.
#include "core/CalendarDates.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/net/Analytics.h"
#include "title/IntroLayer.h"
#include "ui/PopupParts.h"
#include "ui/ShirtMerchPopup.h"
#include "game/money/Wallet.h"

namespace intro_gifts_detail {
// The youngest age that sees the plush: the test is >=, so a player of exactly 16 passes.
constexpr int32_t kPlushAge = 16;
// Compared with a strict >, so day 3 still hides the plush and day 4 is the first to show it.
constexpr int32_t kPlushAfterDay = 3;
constexpr const char* kPlushCountry = "US";
// Shares of the backdrop picture's size, not of the screen: on a picture of 1000 by 500 the plush
// stands at (184, 90).
constexpr float kPlushX = 0.184f, kPlushY = 0.18f;
// Angles in degrees; the seconds are for one way, so a full swing there and back takes two.
constexpr float kSwingFrom = -3.0f, kSwingTo = 4.5f, kSwingSeconds = 1.0f;
constexpr float kBubbleWidth = 3.7f;
constexpr int kMerchZ = 1000;
constexpr int32_t kCompensationGems = 10;
constexpr int kCompensationWindowDays = 14;
constexpr float kCompensationDelay = 0.1f;
constexpr const char* kCompensatedKey = "SUMMER_22_STEAM_COMPENSATED";
}  // namespace intro_gifts_detail

// Works on its arguments alone and reads no profile or config. The country must match exactly:
// "us" or an empty string fails.
bool IntroLayer::plushOfferShows(bool switchedOn, const std::string& country, int32_t age, int32_t day) {
    namespace d = intro_gifts_detail;
    return switchedOn && country == d::kPlushCountry && age >= d::kPlushAge && day > d::kPlushAfterDay;
}

bool IntroLayer::summerCompensationDue() {
    namespace d = intro_gifts_detail;
    // An empty config means the server's settings are not in, so nothing is due yet; a later call
    // can still answer true.
    if (RemoteConfig::getInstance()->isEmpty() || !getRemoteConfigBool("SUMMER_22_ENABLED")) return false;
    if (!isTodayWithinDaysOf(getRemoteConfigString("SUMMER_22_START_DATE"), d::kCompensationWindowDays)) return false;
    // A profile without the mark reads as false, which counts as not yet paid.
    return !PlayerProfile::getInstance()->getBool(d::kCompensatedKey, false);
}

void IntroLayer::buildPlushButton() {
    namespace d = intro_gifts_detail;
    engine::Node* backdrop = getChildByName("backdrop");
    engine::Node* picture = backdrop ? backdrop->getChildByName("backdropPicture") : nullptr;
    // Leaves without the backdrop's picture to hang on, and a second call adds no second plush. If
    // the button can't be created below, the pointer stays null and a later call tries again.
    if (!picture || plushButton_) return;
    const std::string frame = SeasonCalendar(*RemoteConfig::getInstance()).isHalloween23Active()
                                  ? "mainmenu/plush_halloween"
                                  : "mainmenu/plush";
    plushButton_ = AdvButton::create(frame, frame, frame);
    if (!plushButton_) return;
    plushButton_->setName("plush");
    // The anchor is the middle of the bottom edge, so the plush rocks on its foot instead of
    // turning about its centre.
    plushButton_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    const engine::Size area = picture->getContentSize();
    plushButton_->setPosition(engine::Vec2(d::kPlushX * area.width, d::kPlushY * area.height));
    plushButton_->setRotation(d::kSwingFrom);
    // Shared by the plush and its bubble, so a press on either opens the same popup.
    auto pressed = [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
        onPlushPressed(sender, type);
    };
    plushButton_->setClickCallback(pressed);
    picture->addChild(plushButton_.get());

    const engine::Size plush = plushButton_->getContentSize();
    if (AdvButton* bubble = popup_parts::makeButton("ui/plush_bg", "ui/plush_bg", engine::Size(), "",
                                                    popup_parts::darkCaption(), 0, 1, 1)) {
        bubble->setName("plushBubble");
        // Only the width is stretched, to 3.7 times the bubble's own, to make room for the
        // caption; the height stays.
        bubble->setContentSize(
            engine::Size(d::kBubbleWidth * bubble->getContentSize().width, bubble->getContentSize().height));
        bubble->setTitle(I18N::translate("CLICK ME!", "Buy plushie button caption"), popup_parts::regularFont(), 0.75f,
                         popup_parts::darkCaption(), popup_parts::darkCaption(), 0.9f, 0.9f);
        bubble->setPosition(engine::Vec2(0.5f * plush.width, plush.height + 0.7f * bubble->getContentSize().height));
        bubble->setClickCallback(pressed);
        // As a child of the plush, the bubble swings along with it.
        plushButton_->addChild(bubble);
    }
    // The plush already stands at -3 degrees, so the first second brings no movement; then it
    // turns to 4.5 and back without end.
    plushButton_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::RotateTo::create(d::kSwingSeconds, d::kSwingFrom)),
        engine::EaseSineInOut::create(engine::RotateTo::create(d::kSwingSeconds, d::kSwingTo)), nullptr)));
}

void IntroLayer::onPlushPressed(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    namespace d = intro_gifts_detail;
    // One touch reports several stages; without this check a single press could open the popup
    // more than once.
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    ShirtMerchPopup* popup = ShirtMerchPopup::create();
    if (!popup) return;
    // Captures nothing, so it stays valid whenever the popup closes, even if this layer has gone.
    popup->onClosed = [] {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("TITLE_SCREEN_NEXT_POPUP");
    };
    popup_parts::openOver(this, popup, d::kMerchZ);
    PlayerProfile* profile = PlayerProfile::getInstance();
    profile->setUInt("merch_popup_last_seen", getServerTime(), false);
    // A missing counter reads as 0, so the first opening stores 1. Nothing is counted when the
    // popup could not be created.
    profile->setInt("merch_popup_times_seen", profile->getInt("merch_popup_times_seen", 0) + 1, false);
    profile->save();
}

// Doesn't check whether the gift is due: ask summerCompensationDue first, for every call here
// grants the gems.
void IntroLayer::grantSummer22Compensation() {
    namespace d = intro_gifts_detail;
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Marked before the gems go in: the backup the gift writes then holds both, so it never pays twice.
    profile->setBool(d::kCompensatedKey, true, true);
    Wallet::grantGems(Wallet::Posting::Compensation, d::kCompensationGems, Wallet::Keep::Permanent);
    Analytics::getInstance()->logGemsGranted(Price{{Price::kGems, d::kCompensationGems}});
    // Only the announcement waits the 0.1 seconds. The gems are granted above and don't depend on
    // it.
    scheduleOnce(
        [this](float) {
            engine::EventCustom event("GOT_FUNDS_INFORM");
            event.setUserData(new GotFundsRecord{"PG", d::kCompensationGems});
            onGotFundsInform(&event);
        },
        d::kCompensationDelay, "summer_22_compensation");
    profile->save();
}
