/*
 * Builds the frame that the tablet's full-screen apps share and takes it down again. init works
 * out one scale for the whole frame, then adds the status bar and, from the bar's finished layout,
 * the two meters, so that order has to stay. The bar, backgrounds and side panel live in
 * frameNode_ and use its unscaled units, while the meters hang on the layer itself and convert by
 * the scale. After init, an app loads its sheets, sets its backgrounds and adds category buttons,
 * which are then laid out together. Both the close button and Escape end in closeApp, and the
 * destructor gives back the sheets.
 */
#include "quests/tablet/FullScreenAppLayer.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "core/LanguageUtils.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/SheetHolds.h"
#include "ui/ActivityIndicator.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CoinMeter.h"
#include "ui/MoneyMeter.h"

namespace fullscreenapp_detail {
constexpr const char* kCloseFrame = "ui/mypad_button_close";
constexpr const char* kCategoryButtonFrame = "ui/frames/full_screen_app_category_button";
// The widest pages of the apps on this frame: the timeline's card, and the social hub's avatar row with its
// drop-down and search button. The frame shrinks until the widest of them fits beside the side bar.
constexpr const char* kTimelineCardFrame = "ui/frames/frame_timeline_card";
constexpr const char* kAvatarFrame = "ui/frames/frame_avatar";
constexpr const char* kDropDownFrame = "ui/frames/frame_profile_dropdown";
constexpr const char* kSearchFrame = "ui/frames/frame_button_search";
constexpr const char* kBatteryFrame = "ui/mypad_battery";
constexpr const char* kWifiFull = "ui/mypad_wifi_full";
constexpr const char* kWifiHalf = "ui/mypad_wifi_half";
constexpr const char* kWifiLost = "ui/mypad_wifi_lost";
constexpr const char* kBadgeFrame = "ui/mypad_notification";
constexpr const char* kForwardSound = "Audio/Button Forward";
constexpr const char* kBackSound = "Audio/Button Back";
// The bar is a little taller than the close button; the clock's letters are half the bar high.
constexpr float kBarOverClose = 1.2f;
// One opening in ten shows a weak signal, as a real tablet now and then does.
constexpr int kWifiDraws = 10;
// Escape sounds a little softer than a tap.
constexpr float kEscapeVolume = 0.75f;
constexpr float kBadgeScale = 0.9f;
// As a fraction of the button's size, near its top right corner: on a 200 x 100 button the badge
// is centred at (184, 92).
constexpr float kBadgeAt = 0.92f;
// A meter may fill nine tenths of the bar's height.
constexpr float kMeterFill = 0.9f;

}  // namespace fullscreenapp_detail

// The frame's original size, which counts transparent edges trimmed off in the sheet. An unknown
// frame gives an empty size instead of an error, so callers that divide by the result must check
// it.
engine::Size FullScreenAppLayer::frameSize(const std::string& name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
    return frame ? frame->getOriginalSize() : engine::Size();
}

FullScreenAppLayer::~FullScreenAppLayer() {
    // Both timers call into meters through this layer, so they stop first. The keys must match
    // those given to schedule in buildMeters.
    unschedule("gemsUpdate");
    unschedule("fundsUpdate");
    categoryButtons_.clear();
    // Asks for the existing instance only, so that closing an app during shutdown does not bring
    // the holder back to life.
    if (SheetHolds* holds = SheetHolds::getExistingInstance()) {
        for (const std::string& sheet : loadedSheets_) holds->unload(sheet);
    }
    // Sent from the destructor, so it goes out however the app ends: by its button, by its parent
    // being removed, or after an init that returned false.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(ENABLE_APPS_EVENT);
}

bool FullScreenAppLayer::init(const std::string& clockText) {
    namespace d = fullscreenapp_detail;
    if (!BaseScene::init()) return false;
    // Judged by whether a remote configuration is present, not by testing the connection. It is
    // read once, ahead of buildStatusBar, which picks the wifi icon from it.
    online_ = !RemoteConfig::getInstance()->isEmpty();
    setCascadeOpacityEnabled(true);

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const float closeH = frameSize(d::kCloseFrame).height;
    categoryButtonSize_ = frameSize(d::kCategoryButtonFrame);
    margin_ = 0.5f * closeH;

    float inset = 0;
    if (hasSafeAreaInsets()) {
        const engine::Rect safe = director->getOpenGLView()->getSafeAreaRect();
        // The larger of the two side cutouts is used on both sides. In a 2000 wide window with a
        // safe area from 80 to 1950, the cutouts are 80 and 50, so the inset is 80.
        inset = std::max(director->getWinSize().width - safe.getMaxX(), safe.getMinX());
    }
    const float sideBar = 2 * margin_ + inset + categoryButtonSize_.width;
    const float cardPage = sideBar + 1.2f * frameSize(d::kTimelineCardFrame).width + 2 * margin_ + inset;
    const float socialPage = sideBar + 3.5f * frameSize(d::kAvatarFrame).width + frameSize(d::kDropDownFrame).width +
                             frameSize(d::kSearchFrame).width + 5 * margin_ + inset;
    const float required = std::max(cardPage, socialPage);
    // The frame shrinks on narrow screens but is never enlarged. A visible width of 1200 against a
    // required 1500 gives 0.8; the check on zero covers frames that could not be found.
    const float scale = required > 0 ? std::min(1.0f, visible.width / required) : 1.0f;
    // Positions inside the frame are multiplied by the scale when drawn, so the inset is divided
    // by it first: 40 at a scale of 0.8 is stored as 50 and covers 40 on screen again.
    safeInset_ = inset / scale;

    frameNode_ = engine::Node::create();
    frameNode_->setScale(scale);
    frameNode_->setAnchorPoint(engine::Vec2::ZERO);
    // Enlarged by the same factor the node is shrunk by, so the frame still fills the screen: 1200
    // / 0.8 = 1500 units, drawn 1200 wide. Children should be laid out against this size, not the
    // visible one.
    frameNode_->setContentSize(engine::Size(visible.width / scale, visible.height / scale));
    frameNode_->setCascadeOpacityEnabled(true);
    frameNode_->setName("frame");
    addChild(frameNode_);

    // Nothing beneath the app is touched while it is open.
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // A touch has to be accepted here for swallowing to take effect. With scene graph priority,
    // nodes drawn above this layer are asked first, so the app's own buttons keep working.
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);

    buildStatusBar(clockText);
    buildMeters(scale);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void FullScreenAppLayer::buildStatusBar(const std::string& clockText) {
    namespace d = fullscreenapp_detail;
    const engine::Size frame = frameNode_->getContentSize();
    const float closeH = frameSize(d::kCloseFrame).height;
    const float barH = d::kBarOverClose * closeH;
    statusBar_ = engine::LayerColor::create(engine::Color4B(BAR_RED, BAR_GREEN, BAR_BLUE, 255), frame.width, barH);
    statusBar_->setPosition(0, frame.height - barH);
    statusBar_->setName("status_bar");
    frameNode_->addChild(statusBar_);

    closeButton_ = AdvButton::create(d::kCloseFrame, d::kCloseFrame, d::kCloseFrame, false, 0);
    if (closeButton_) {
        closeButton_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        closeButton_->setClickSound(d::kBackSound, 1.0f);
        closeButton_->setName("close");
        // Half the button's width plus a tenth of it as a gap from the safe edge.
        closeButton_->setPosition(frame.width - safeInset_ - 0.6f * closeButton_->getContentSize().width, barH / 2);
        closeButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) closeApp();
        });
        statusBar_->addChild(closeButton_);
    }

    clockLabel_ = AdvLabel::create(getFontName(getGameLanguageCode(false), false), clockText);
    if (clockLabel_) {
        clockLabel_->setAnchorPoint(engine::Vec2(0, 0.5f));
        clockLabel_->setFontSize(0.5f * barH);
        clockLabel_->setPosition(safeInset_ + margin_, barH / 2);
        clockLabel_->setColor(engine::Color3B::WHITE);
        clockLabel_->setName("clock");
        statusBar_->addChild(clockLabel_);
    }

    // Without a close button, the icons line up from the safe edge instead. Each icon is placed
    // from the left edge of its right-hand neighbour, so the order here is close button, battery,
    // wifi.
    const float closeX = closeButton_ ? closeButton_->getPositionX() : frame.width - safeInset_;
    const float closeW = closeButton_ ? closeButton_->getContentSize().width : 0;
    engine::Sprite* battery = engine::Sprite::createWithSpriteFrameName(d::kBatteryFrame);
    float batteryLeft = closeX - closeW / 2 - margin_;
    if (battery) {
        const float w = battery->getContentSize().width;
        battery->setPosition(closeX - closeW / 2 - margin_ - w / 2, barH / 2);
        battery->setName("battery");
        statusBar_->addChild(battery);
        batteryLeft = battery->getPositionX() - w / 2;
    }

    // The draw is made only when online; offline shows the lost signal every time.
    const char* wifiFrame = !online_ ? d::kWifiLost : (randomInt(d::kWifiDraws) == 0 ? d::kWifiHalf : d::kWifiFull);
    engine::Sprite* wifi = engine::Sprite::createWithSpriteFrameName(wifiFrame);
    if (wifi) {
        wifi->setPosition(batteryLeft - 0.25f * barH - wifi->getContentSize().width / 2, 0.55f * barH);
        // Named after its frame, so the state shown can be read from the node's name.
        wifi->setName(wifiFrame);
        statusBar_->addChild(wifi);
        wifiIcon_ = wifi;
    }
}

void FullScreenAppLayer::buildMeters(float scale) {
    namespace d = fullscreenapp_detail;
    const engine::Size layer = getContentSize();
    const float barH = getStatusBarHeight();
    // The meters sit on the bar, left of the wifi icon, at their own size: they stay readable however far
    // the frame shrinks.
    float right = layer.width - (statusBar_->getContentSize().width * scale);
    // Turns the wifi icon's left edge from frame units into layer units. At a scale of 0.8, a 1500
    // wide bar in a 1200 wide layer starts at 0, an edge at 1300 becomes 1040, and a margin of 50
    // then moves the meters' right end to 1000.
    if (wifiIcon_) right += (wifiIcon_->getPositionX() - wifiIcon_->getContentSize().width / 2) * scale;
    else right = layer.width - 2 * margin_ * scale;
    right -= margin_ * scale;
    const float barMiddle = layer.height - 0.5f * scale * barH;

    // Shrinks a meter only if it is taller than the bar as drawn. With a 120 high bar at a scale
    // of 0.8, 96 is available: a 150 high meter gets 0.9 * 96 / 150 = 0.576 and is drawn 86.4
    // high, while one of 90 keeps its size.
    auto fit = [&](engine::Sprite* meter) {
        const float height = meter->getContentSize().height;
        if (height > 0 && meter->getScale() * height > scale * barH)
            meter->setScale(d::kMeterFill * scale * barH / height);
    };
    // The day frames, each with its gem or banknote before the number, as the counter's meters.
    gemMeter_ = CoinMeter::create(false, true);
    if (gemMeter_) {
        fit(gemMeter_);
        // Meters hang from their top-right corner.
        gemMeter_->setPosition(right, barMiddle + 0.5f * gemMeter_->getScale() * gemMeter_->getContentSize().height);
        gemMeter_->setName("gem_meter");
        addChild(gemMeter_);
        schedule([this](float dt) { gemMeter_->refresh(dt); }, METER_REFRESH_SECONDS, "gemsUpdate");
        // Moves the right end past the gem meter and a margin. If there is no gem meter, the funds
        // meter takes its place.
        right -= margin_ * scale + gemMeter_->getScale() * gemMeter_->getContentSize().width;
    }
    fundsMeter_ = MoneyMeter::create(false, true);
    if (fundsMeter_) {
        fit(fundsMeter_);
        fundsMeter_->setPosition(right,
                                 barMiddle + 0.5f * fundsMeter_->getScale() * fundsMeter_->getContentSize().height);
        fundsMeter_->setName("funds_meter");
        addChild(fundsMeter_);
        schedule([this](float dt) { fundsMeter_->refresh(dt); }, METER_REFRESH_SECONDS, "fundsUpdate");
    }
}

// In the frame's unscaled units, as layouts inside frameNode_ need it; buildMeters multiplies it
// by the scale for the layer. It is 0 until the bar has been built.
float FullScreenAppLayer::getStatusBarHeight() const { return statusBar_ ? statusBar_->getContentSize().height : 0; }

float FullScreenAppLayer::getFrameScale() const { return frameNode_ ? frameNode_->getScale() : 1.0f; }

void FullScreenAppLayer::setTiledBackground(const std::string& frameName) {
    if (!frameNode_) return;
    const engine::Size tile = frameSize(frameName);
    // A tile of a point or less would never cover the frame.
    if (tile.width <= 1 || tile.height <= 1) return;
    const engine::Size node = frameNode_->getContentSize();
    const int columns = int(std::ceil(node.width / tile.width));
    // Rows are counted for twice the frame's height because the first one starts half a height
    // below the bottom edge. A 600 high frame with 100 high tiles gets 12 rows, from -300 up to
    // 889.
    const int rows = int(std::ceil(2 * node.height / tile.height));
    // Neighbouring tiles overlap by a point, so no seam shows between them at any scale.
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName);
            if (!sprite) return;
            sprite->setAnchorPoint(engine::Vec2::ZERO);
            sprite->setPosition((tile.width - 1) * i, (tile.height - 1) * j - node.height / 2);
            // Drawn behind the frame's other children, so the background can be set after the bar
            // or the pages have been added.
            frameNode_->addChild(sprite, -1);
        }
    }
}

void FullScreenAppLayer::setSideBarBackground(const std::string& frameName) {
    if (!frameNode_) return;
    const engine::Size size = frameSize(frameName);
    // Only a thin strip in the middle stretches, so the panel's rounded edge keeps its shape.
    engine::ui::Scale9Sprite* panel = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        frameName, engine::Rect(0.4f * size.width, 0.5f * size.height, 0.002f * size.width, 0.002f * size.height));
    if (!panel) return;
    panel->setAnchorPoint(engine::Vec2::ZERO);
    panel->setPosition(0, 0);
    // One margin on either side of a category button, plus the inset on the left;
    // layoutCategoryButtons uses the same sums, which centres the buttons between the margins. The
    // panel ends where the status bar begins.
    panel->setPreferredSize(engine::Size(2 * margin_ + safeInset_ + categoryButtonSize_.width,
                                         frameNode_->getContentSize().height - getStatusBarHeight()));
    panel->setName("side_bar");
    frameNode_->addChild(panel);
}

// Returns null if the button cannot be made, and then nothing is recorded. Otherwise the button
// joins the list that layoutCategoryButtons places, in the order of the calls; it has no parent or
// position yet when it is returned.
AdvButton* FullScreenAppLayer::addCategoryButton(const std::string& normalFrame, const std::string& selectedFrame,
                                                 const std::function<void()>& onClick, bool showBadge) {
    namespace d = fullscreenapp_detail;
    // The selected frame also serves as the disabled picture, so a button that is switched off
    // looks selected.
    AdvButton* button = AdvButton::create(normalFrame, selectedFrame, selectedFrame, false, 0);
    if (!button) return nullptr;
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setClickSound(d::kForwardSound, 1.0f);
    engine::Sprite* badge = nullptr;
    if (showBadge) {
        badge = engine::Sprite::createWithSpriteFrameName(d::kBadgeFrame);
        if (badge) {
            badge->setName(BADGE_NAME);
            badge->setScale(d::kBadgeScale);
            const engine::Size size = button->getContentSize();
            badge->setPosition(d::kBadgeAt * size.width, d::kBadgeAt * size.height);
            button->addChild(badge);
        }
    }
    // The handler belongs to the button, so the plain pointer to it lives long enough. The badge
    // is looked up by name at each click, since a button may have none.
    button->setClickCallback([button, onClick](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        // Seen once, the news stays seen while the app is open.
        if (engine::Node* badge = button->getChildByName(BADGE_NAME)) badge->setVisible(false);
        if (onClick) onClick();
    });
    categoryButtons_.push_back(button);
    return button;
}

// topY is the middle of the first button, and the rest follow downwards. With a margin of 50 and
// buttons 100 high, a topY of 800 gives 800, 650 and 500. Call it once the buttons have been
// added, and again if more follow.
void FullScreenAppLayer::layoutCategoryButtons(float topY) {
    const float x = margin_ + safeInset_ + categoryButtonSize_.width / 2;
    float y = topY;
    for (size_t i = 0; i < categoryButtons_.size(); ++i) {
        AdvButton* button = categoryButtons_[i];
        if (i > 0) y -= margin_ + categoryButtons_[i - 1]->getContentSize().height;
        button->setPosition(x, y);
    }
}

// Does nothing without a gem meter or for an amount of zero or less. The two animations take their
// arguments in a different order: the stacked one wants the position first, the plain one the
// amount.
void FullScreenAppLayer::flyGemsToMeter(const engine::Vec2& from, int amount, bool stacked) {
    if (!gemMeter_ || amount <= 0) return;
    if (stacked) gemMeter_->playStackedGainAnimation(from.x, from.y, amount);
    else gemMeter_->playGainAnimation(amount, from.x, from.y);
}

void FullScreenAppLayer::loadAppSheet(const std::string& name) {
    SheetHolds::getInstance()->load(name);
    // Each call adds an entry, even for a sheet already listed, so the destructor unloads a sheet
    // as many times as it was loaded here.
    loadedSheets_.push_back(name);
}

void FullScreenAppLayer::closeApp() {
    // A second Escape in the same frame would pop the scene beneath the app as well.
    if (closing_) return;
    closing_ = true;
    if (openedAsScene_) engine::Director::getInstance()->popScene();
    else removeFromParent();
}

void FullScreenAppLayer::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) {
    if (key != engine::EventKeyboard::KeyCode::KEY_ESCAPE) return;
    // Stopped before the checks below, so Escape is used up here even when the app refuses to
    // close, and does not reach listeners further down. Other keys have already been let through.
    if (event) event->stopPropagation();
    // Escape is ignored during a tutorial step, while the close button is missing or hidden, and
    // while an activity indicator is showing.
    if (TutorialSystem::getInstance()->step != 0) return;
    if (!closeButton_ || !closeButton_->isVisible() || ActivityIndicator::getShowCount() > 0) return;
    if (closing_) return;
    // Goes through the button so that Escape takes the same path as a tap. The layer may be gone
    // when this returns, which is why the sound below relies on no member.
    closeButton_->performClick();
    AudioManager::getInstance()->playEffectWithVolume(fullscreenapp_detail::kForwardSound,
                                                      fullscreenapp_detail::kEscapeVolume);
}
