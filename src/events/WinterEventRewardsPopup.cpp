/*
 * Shows the festival's gifts in a decorated window, sells the next one for candies and swaps its
 * wrapped picture for the claimed one. buildGifts matches the decor set against the rules' gift
 * table and fills present_, boxes_ and claimed_, keyed by gift code. updateBuyButton derives the
 * gift on sale, its size class and its price from present_ and the profile's claimed count, so it
 * has to run after buildGifts and again after a purchase. Taps arrive by name in onButton, which
 * leads to the info page, the add-on page or buyGift.
 */
#include "events/WinterEventRewardsPopup.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/I18nUtils.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/StorePlatform.h"
#include "decor/GotDecorPopup.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "events/GenericEventPopupParts.h"
#include "events/WinterEventInfoPopup.h"
#include "game/SheetHolds.h"
#include "game/decor/DecorManager.h"
#include "game/events/WinterFestivalRules.h"
#include "platform/GameSettings.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/LayoutMarks.h"
#include "ui/FloatingTextLayer.h"
#include "ui/PromptLayer.h"

namespace winter_rewards_detail {

namespace parts = generic_event_parts;
constexpr const char* kFolder = "Winter Festival Popup/";
constexpr const char* kForwardSound = "Audio/Button Forward";
constexpr const char* kRefusedSound = "Audio/Button Back";
// The info page and the add-on prompt open above the prize popup, which uses kGotZ.
constexpr int kTopZ = 1000;
constexpr int kGotZ = 100;
constexpr float kFireSeconds = 0.15f;
// The shop frame's inner right edge and the least gap between its icon and its button, as shares of its width.
constexpr float kShopFrameInner = 0.95f;
constexpr float kShopButtonGap = 0.03f;
// The price tag's candy and caption, as shares of the tag's picture (its band is about two thirds as tall).
constexpr float kPriceIconScale = 0.7f;
constexpr float kPriceCaption = 0.42f;

// The folder ends in a slash, so "candy" becomes "Winter Festival Popup/candy".
std::string frame(const std::string& name) { return kFolder + name; }

// Where a gift's number tag, its prize picture and its check mark sit, by size class.
struct ClassLook {
    // tag is a share of the wrapped box's size, picture a share of the claimed picture's size.
    engine::Vec2 tag;
    engine::Vec2 picture;
    // The check mark is pinned to the claimed picture's lower right corner by this anchor. Values
    // past 1 and below 0 push it inwards: {1.2, -0.2} leaves its right edge 0.2 of its own width
    // left of the corner and its bottom 0.2 of its height above it.
    engine::Vec2 checkAnchor;
    float checkScale;
    // How far below the box's position the buy button stands, as a share of the box's height.
    float buyDrop;
};
// Any class other than 2 and 3 takes the default look, so it never fails on an unexpected number.
ClassLook lookOf(int sizeClass) {
    switch (sizeClass) {
    case 2: return {{0.515f, 0.78f}, {0.5f, 0.4f}, {1.3f, -0.3f}, 1.0f, 0.2f};
    case 3: return {{0.79f, 0.76f}, {0.5f, 0.42f}, {1.4f, -0.4f}, 1.2f, 0.15f};
    default: return {{0.5f, 0.94f}, {0.5f, 0.45f}, {1.2f, -0.2f}, 0.8f, 0.1f};
    }
}

}  // namespace winter_rewards_detail

WinterEventRewardsPopup* WinterEventRewardsPopup::create(std::function<void()> onClosed) {
    return engine::createAndInit<WinterEventRewardsPopup>(std::move(onClosed));
}

engine::Scene* WinterEventRewardsPopup::createScene(engine::Node* background, std::function<void()> onClosed) {
    WinterEventRewardsPopup* popup = create(std::move(onClosed));
    if (!popup) return nullptr;
    return generic_event_parts::sceneWithPopup(popup, background, "winterEventRewards");
}

bool WinterEventRewardsPopup::init(std::function<void()> onClosed) {
    namespace d = winter_rewards_detail;
    // Stored before the base init, so the destructor runs the callback even for a popup whose init
    // failed.
    onClosed_ = std::move(onClosed);
    if (!PopupView::init(PopupConfig{d::parts::frameSize("ui/frames/frame_winter_event_rewards"),
                                     I18N::translate("Winter Festival", "Title for winter event popup"), true,
                                     THICKER_WINDOW_FRAME, RIBBON_FRAME}))
        return false;
    setName("winterEventRewards");
    SheetHolds* holds = SheetHolds::getInstance();
    // The sheets are taken before buildContent, which makes its sprites by frame name.
    // sheetsLoaded_ then tells the destructor that there are holds to give back; a failed base
    // init leaves it false.
    holds->load(kSheet);
    holds->load(kGenericSheet);
    sheetsLoaded_ = true;
    setCascadeOpacityEnabled(true);
    buildContent();
    return true;
}

WinterEventRewardsPopup::~WinterEventRewardsPopup() {
    if (sheetsLoaded_) {
        SheetHolds* holds = SheetHolds::getInstance();
        holds->unload(kSheet);
        holds->unload(kGenericSheet);
    }
    // Runs last, from inside the destructor, so the callback must not touch this popup.
    if (onClosed_) onClosed_();
}

void WinterEventRewardsPopup::buildContent() {
    namespace d = winter_rewards_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    if (!window) return;
    window_ = window->getContentSize();
    const float W = window_.width, H = window_.height;
    if (engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(d::frame("background"))) {
        background->setName("winterScene");
        background->setPosition(engine::Vec2(0.5f * W, 0.425f * H));
        window->addChild(background, 0);
    }
    if (engine::Sprite* fire = engine::Sprite::createWithSpriteFrameName(d::frame("fire1"))) {
        fire->setName("fire");
        fire->setPosition(engine::Vec2(0.54f * W, 0.21f * H));
        window->addChild(fire, 1);
        std::vector<engine::SpriteFrame*> frames;
        // A frame that cannot be found is left out of the loop. With all four, one round of the
        // flames takes 4 * 0.15 = 0.6 seconds.
        for (int i = 1; i <= 4; ++i)
            if (engine::SpriteFrame* f = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(
                    d::frame("fire" + std::to_string(i))))
                frames.push_back(f);
        if (engine::Animation* flames = engine::Animation::createWithSpriteFrames(frames, d::kFireSeconds))
            fire->runAction(engine::RepeatForever::create(engine::Animate::create(flames)));
    }
    addRibbonDecoration("winter_bells");

    if (AdvButton* info = AdvButton::create("GenericEvent/infobutton_normal", "GenericEvent/infobutton_normal_pressed",
                                            "GenericEvent/infobutton_normal")) {
        info->setName("info");
        info->setClickSound(d::kForwardSound);
        // Mirrors the close button: in a 1000 wide window with the close button at x = 960, the
        // info button goes to x = 40 at the same height. Without a close button it falls back to
        // an inset of 0.6 of its own size.
        const AdvButton* close = getCloseButton();
        const float y = close ? close->getPositionY() : H - 0.6f * info->getContentSize().height;
        const float inset = close ? W - close->getPositionX() : 0.6f * info->getContentSize().width;
        info->setPosition(engine::Vec2(inset, y));
        d::parts::onRelease(info, [this] { onButton("info"); });
        window->addChild(info, 10);
    }

    const std::string start = getRemoteConfigString("WINTER_22_START_DATE");
    const std::string end = getRemoteConfigString("WINTER_22_END_DATE");
    std::string countdown;
    // Outside the date window the text stays empty. Inside it the time left is held at 0 or more,
    // so an end that has just passed cannot give a negative countdown.
    if (isTodayInDateWindow(start, end))
        countdown = I18N::translate("Event ends in:", "timer prefix description, followed by a timer") + " " +
                    formatCountdown(std::max<int64_t>(0, getNextOccurrenceTime(end) - int64_t(getServerTime())), false);
    if (AdvLabel* label = d::parts::makeLabel(countdown, 0.7f * 0.05f * H)) {
        label->setName("countdownLabel");
        label->setDimensions(0.739f * W, 0.132f * H);
        label->setOverflow(engine::Label::Overflow::SHRINK);
        label->setPosition(engine::Vec2(0.5f * W, 0.85f * H));
        window->addChild(label, 3);
    }

    if (engine::Sprite* shop = engine::Sprite::createWithSpriteFrameName(d::frame("shop_frame"))) {
        shop->setPosition(engine::Vec2(0.812f * W, 0.67f * H));
        window->addChild(shop, 2);
        const engine::Size size = shop->getContentSize();
        // The icon and the button keep their places; where they would meet (or the button cross the frame's
        // right border) both are drawn smaller by one factor.
        engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("ui/shop_icon");
        AdvButton* button = AdvButton::create(d::frame("button_blue_normal"), d::frame("button_blue_pressed"),
                                              d::frame("button_blue_normal"));
        const float iconWidth = icon ? icon->getContentSize().width : 0.0f;
        const float buttonWidth = button ? button->getContentSize().width : 0.0f;
        float fit = 1.0f;
        // The centres lie 0.65 - 0.28 = 0.37 of the frame apart, and the gap leaves 0.34 for the
        // two half widths. In a 400 wide frame an icon of 120 and a button of 200 give 2 * 0.34 *
        // 400 / 320 = 0.85. The check above zero avoids dividing by nothing when both pictures are
        // missing.
        if (iconWidth + buttonWidth > 0.0f)
            fit = std::min(fit, 2 * (0.65f - 0.28f - d::kShopButtonGap) * size.width / (iconWidth + buttonWidth));
        // Half the button must fit between its centre at 0.65 and the inner edge at 0.95: a 300
        // wide button in a 400 wide frame gives 2 * 0.3 * 400 / 300 = 0.8. The smaller factor
        // wins, and it never exceeds 1.
        if (buttonWidth > 0.0f) fit = std::min(fit, 2 * (d::kShopFrameInner - 0.65f) * size.width / buttonWidth);
        if (icon) {
            icon->setScale(fit);
            icon->setPosition(engine::Vec2(0.28f * size.width, 0.45f * size.height));
            shop->addChild(icon, 1);
        }
        if (button) {
            button->setBaseScale(fit);
            button->setName("inapp_shop");
            const engine::Color4B dark(79, 23, 29, 255);
            button->setTitle(I18N::translate("Shop", "button label, leads to decoration menu"), d::parts::fontName(),
                             0.45f, dark, dark);
            button->setClickSound(d::kForwardSound);
            button->setPosition(engine::Vec2(0.65f * size.width, 0.45f * size.height));
            d::parts::onRelease(button, [this] { onButton("inapp_shop"); });
            shop->addChild(button, 1);
        }
    }

    if (engine::Sprite* balance = engine::Sprite::createWithSpriteFrameName(d::frame("wintermint_count"))) {
        balance->setName("balance");
        balance->setPosition(engine::Vec2(0.85f * W, 0.83f * H));
        window->addChild(balance, 3);
        const engine::Size size = balance->getContentSize();
        // Kept as a member because buyGift rewrites the number after a purchase.
        balanceLabel_ = d::parts::makeLabel(std::to_string(PlayerProfile::getInstance()->getWinter2022Candies()),
                                            0.7f * 0.5f * size.height);
        if (balanceLabel_) {
            balanceLabel_->setName("balanceLabel");
            balanceLabel_->setDimensions(0.8f * size.width, 0.8f * size.height);
            balanceLabel_->setOverflow(engine::Label::Overflow::SHRINK);
            balanceLabel_->setPosition(engine::Vec2(0.5f * size.width, 0.55f * size.height));
            balance->addChild(balanceLabel_, 1);
        }
        if (engine::Sprite* candy = engine::Sprite::createWithSpriteFrameName(d::frame("candy"))) {
            candy->setPosition(engine::Vec2(0, 0.5f * size.height));
            balance->addChild(candy, 2);
        }
    }

    // Must come before the buy button, which is sized from firstGift_ and placed by boxes_.
    buildGifts();

    buyButton_ = AdvButton::create(d::frame("button_yellow_normal"), d::frame("button_yellow_pressed"),
                                   d::frame("button_yellow_normal"));
    if (buyButton_) {
        buyButton_->setName("buy_gift");
        // The price stands on the gift it buys, over the gift and its number tag.
        LayoutMarks::allowOverlap(buyButton_);
        buyButton_->setClickSound(d::kForwardSound);
        buyButton_->setIcon(d::frame("candy"));
        // The tag is a slim band across the gift: the candy and the price keep to its height.
        buyButton_->setIconScale(d::kPriceIconScale);
        buyButton_->centreIconAndCaption = true;
        // Scales the button to the first gift's width: a 180 wide box and a 240 wide button give
        // 0.75. updateBuyButton only moves the button, so this scale stays for later gifts of
        // other sizes.
        const auto first = boxes_.find(firstGift_);
        if (first != boxes_.end() && buyButton_->getContentSize().width > 0)
            buyButton_->setBaseScale(first->second->getContentSize().width / buyButton_->getContentSize().width);
        d::parts::onRelease(buyButton_, [this] { onButton("buy_gift"); });
        window->addChild(buyButton_, 5);
        updateBuyButton();
    }
    addFallingSnow();
    fitToScreen(0.9f, 0);
}

// Walks the decor set, not the gift table, so a gift appears only when both know its code. Each
// gift gets a wrapped and a claimed picture at the same spot, and the profile's unlocks decide
// which of them is visible.
void WinterEventRewardsPopup::buildGifts() {
    namespace d = winter_rewards_detail;
    const auto& table = winter_festival::gifts();
    const PlayerProfile* profile = PlayerProfile::getInstance();
    for (const DecorItemInfo& item : DecorManager::getInstance()->getItemsBySet(winter_festival::kGiftSet)) {
        const std::string code = winter_festival::codeFor(item.category, item.id);
        const auto gift = std::find_if(table.begin(), table.end(), [&](const auto& g) { return code == g.code; });
        // Items outside the table are skipped, and so is a second item with the same code, which
        // would stack pictures on one spot.
        if (gift == table.end() || present_.count(code)) continue;
        present_.insert(code);
        // The number comes from the table, whatever order the decor set has: index 4 is shown as
        // 5.
        const int order = int(gift - table.begin());
        const d::ClassLook look = d::lookOf(gift->sizeClass);
        const std::string sizeName = "gift_" + std::to_string(gift->sizeClass);
        const engine::Vec2 at(gift->x * window_.width, gift->y * window_.height);
        const winter_festival::Code parsed = winter_festival::parseCode(code);
        // Walls and floors have their own unlock lists; every other kind is looked up as a
        // decoration.
        const bool unlocked = parsed.kind == 'w'   ? profile->isWallUnlocked(parsed.id)
                              : parsed.kind == 'f' ? profile->isFloorUnlocked(parsed.id)
                                                   : profile->isDecorUnlocked(parsed.id);

        engine::Sprite* box = engine::Sprite::createWithSpriteFrameName(d::frame(sizeName + "_normal"));
        // The code is already in present_ here, so a gift whose picture cannot be made still
        // counts as present but has no entry in boxes_. Lookups in boxes_ and claimed_ must allow
        // for that.
        if (box) {
            box->setName("gift" + std::to_string(order + 1));
            box->setPosition(at);
            box->setVisible(!unlocked);
            getWindow()->addChild(box, 4);
            boxes_[code] = box;
            if (engine::Sprite* tag = engine::Sprite::createWithSpriteFrameName(d::frame("prize_number_label"))) {
                const engine::Size boxSize = box->getContentSize();
                tag->setAnchorPoint(engine::Vec2(0, 1));
                tag->setPosition(engine::Vec2(look.tag.x * boxSize.width, look.tag.y * boxSize.height));
                box->addChild(tag, 1);
                const engine::Size tagSize = tag->getContentSize();
                // As tall as its box on the tag allows: at half that a one-figure number is a speck.
                if (AdvLabel* number = d::parts::makeLabel(std::to_string(order + 1), 0.7f * tagSize.height)) {
                    number->setDimensions(0.5f * tagSize.width, 0.7f * tagSize.height);
                    number->setOverflow(engine::Label::Overflow::SHRINK);
                    number->setRotation(-15.0f);
                    number->setPosition(engine::Vec2(0.63f * tagSize.width, 0.5f * tagSize.height));
                    tag->addChild(number);
                }
            }
        }
        engine::Sprite* claimed = engine::Sprite::createWithSpriteFrameName(d::frame(sizeName + "_claimed"));
        if (claimed) {
            claimed->setName("claimed" + std::to_string(order + 1));
            claimed->setPosition(at);
            claimed->setVisible(unlocked);
            getWindow()->addChild(claimed, 4);
            claimed_[code] = claimed;
            const engine::Size size = claimed->getContentSize();
            if (engine::Sprite* picture =
                    engine::Sprite::createWithSpriteFrameName(d::frame("gift_icons/" + item.spriteName))) {
                picture->setPosition(engine::Vec2(look.picture.x * size.width, look.picture.y * size.height));
                claimed->addChild(picture, 1);
            }
            if (engine::Sprite* check = engine::Sprite::createWithSpriteFrameName("ui/small-dark-green-check-mark")) {
                check->setAnchorPoint(look.checkAnchor);
                check->setScale(look.checkScale);
                check->setPosition(engine::Vec2(size.width, 0));
                claimed->addChild(check, 2);
            }
        }
    }
    // The buy button takes the size of the first gift the popup shows.
    for (const auto& gift : table)
        if (present_.count(gift.code)) {
            // First in table order, which can differ from the order the loop above met the items.
            firstGift_ = gift.code;
            break;
        }
}

// The one place that sets onSale_, sizeClass_ and price_, so the button's caption and the amount
// buyGift checks stay in step. Call it after any change to the claimed count.
void WinterEventRewardsPopup::updateBuyButton() {
    namespace d = winter_rewards_detail;
    if (!buyButton_) return;
    onSale_ = winter_festival::nextGift(PlayerProfile::getInstance()->getWinter2022GiftsClaimed(), present_);
    // A negative index means no gift is left; class 0 then marks that nothing is for sale and
    // keeps the table from being indexed.
    sizeClass_ = onSale_ < 0 ? 0 : winter_festival::gifts()[size_t(onSale_)].sizeClass;
    price_ = winter_festival::priceOfClass(sizeClass_);
    const auto box = onSale_ < 0 ? boxes_.end() : boxes_.find(winter_festival::gifts()[size_t(onSale_)].code);
    // A gift without a wrapped picture also hides the button, as there is nothing to place it on.
    if (sizeClass_ == 0 || box == boxes_.end()) {
        buyButton_->setVisible(false);
        buyButton_->setEnabled(false);
        return;
    }
    const engine::Color4B dark(79, 23, 29, 255);
    buyButton_->setTitle(std::to_string(price_), d::parts::fontName(), d::kPriceCaption, dark, dark);
    // For class 3 and a box 300 high the button stands 0.15 * 300 = 45 below the box's position.
    // Both are children of the window, so the coordinates can be used as they are.
    const float drop = d::lookOf(sizeClass_).buyDrop * box->second->getContentSize().height;
    buyButton_->setPosition(box->second->getPosition() - engine::Vec2(0, drop));
    buyButton_->setVisible(true);
    buyButton_->setEnabled(true);
}

void WinterEventRewardsPopup::onButton(const std::string& name) {
    namespace d = winter_rewards_detail;
    if (name == "info") {
        if (WinterEventInfoPopup* info = WinterEventInfoPopup::create()) addChild(info, d::kTopZ);
    } else if (name == "inapp_shop") {
        openAddOnPage();
    } else if (name == "buy_gift" && buyButton_ && buyButton_->isEnabled() && price_ != 0 && sizeClass_ != 0) {
        // onButton is public and can be called by name without a tap, so the condition checks
        // again that the button is enabled and a gift is on sale.
        buyGift();
    }
}

// Refuses with a sound and a floating text when the candies fall short, leaving all state as it
// was. Otherwise it buys, shows the prize, swaps the pictures and puts the next gift on sale.
void WinterEventRewardsPopup::buyGift() {
    namespace d = winter_rewards_detail;
    if (PlayerProfile::getInstance()->getWinter2022Candies() < price_) {
        AudioManager::getInstance()->playEffect(d::kRefusedSound);
        FloatingTextLayer::show(
            I18N::translate("Looks like you need more Wintermints.", "not enough wintermints popup description"));
        return;
    }
    // Blocks a second purchase while this one runs. Both ways out below call updateBuyButton,
    // which enables the button again if a gift is left.
    buyButton_->setEnabled(false);
    // buyNext picks the gift itself and calls the lambda to hand it over. The lambda unlocks the
    // item by kind and copies its data into prize, which outlives the call and is read below.
    DecorItemInfo prize;
    const winter_festival::Outcome outcome =
        winter_festival::buyNext(present_, [&prize](const winter_festival::Code& code) {
            PlayerProfile* profile = PlayerProfile::getInstance();
            DecorManager* decor = DecorManager::getInstance();
            switch (code.kind) {
            case 'i':
                profile->unlockDecor(code.id, WriteMode::Persistent);
                prize = decor->getShopItem(code.id);
                break;
            case 'w':
                profile->unlockWall(code.id, WriteMode::Persistent);
                prize = decor->getWallItem(code.id);
                break;
            case 'f':
                profile->unlockFloor(code.id, WriteMode::Persistent);
                prize = decor->getFloorItem(code.id);
                break;
            default: break;  // counts as opened, unlocks nothing
            }
        });
    // Read back from the profile before the result is looked at, so the label is right whether or
    // not the purchase went through.
    if (balanceLabel_) balanceLabel_->setString(std::to_string(PlayerProfile::getInstance()->getWinter2022Candies()));
    if (outcome.result != winter_festival::Purchase::Bought) {
        updateBuyButton();
        return;
    }
    // prize keeps its default values when the code's kind was unknown, and no prize popup opens
    // then. Either field is enough, so an item with id 0 still shows if it has a subType.
    if (!prize.subType.empty() || prize.id != 0)
        if (GotDecorPopup* got = GotDecorPopup::create(prize, nullptr)) addChild(got, d::kGotZ);
    const std::string code = winter_festival::gifts()[size_t(outcome.gift)].code;
    // The count checks matter: operator[] on a missing code would insert a null sprite and then
    // call through it.
    if (boxes_.count(code)) boxes_[code]->setVisible(false);
    if (claimed_.count(code)) claimed_[code]->setVisible(true);
    updateBuyButton();
    // Sent after the unlock, so listeners that read the profile find the new item.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("INTERIOR_RELOAD");
}

void WinterEventRewardsPopup::openAddOnPage() {
    // A product id of 0 skips the store call. That case and a page that does not open both end in
    // the prompt, so the tap always gets an answer unless the prompt cannot be made.
    const uint32_t product = platform::GameSettings::getInstance().festivalAddOnId();
    if (product != 0 && openSteamStorePage(product)) return;
    PromptLayer* prompt = PromptLayer::create(
        "The store overlay is disabled. Please open the store app to see the festival's add-on content.",
        I18N::translate("Okay", ""), "", nullptr);
    if (!prompt) return;
    prompt->setName("addOnPrompt");
    prompt->setOpacity(0);
    prompt->runAction(engine::FadeIn::create(0.2f));
    addChild(prompt, winter_rewards_detail::kTopZ);
}
