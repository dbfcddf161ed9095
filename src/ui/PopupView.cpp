/*
 * Draws a popup as a dark layer over the whole view with a nine-slice window in its middle, a
 * close button and, when there is a title, a ribbon across the window's top edge. init builds
 * these parts and has to succeed before the other methods are used, since several of them take the
 * window for granted. layoutHeader then places the button and ribbon from the window's current
 * size, and the ribbon decorations are placed from the ribbon as it stands when they are added.
 * Escape and the close button both lead to close, which either pops the popup's own scene or fades
 * the popup out. Meters and the cursor are children of the popup and not of the window, so scaling
 * the window to fit the screen leaves them as they are.
 */
#include "ui/PopupView.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/Actions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/TextField.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/BaseScene.h"
#include "ui/CaptionContrast.h"

namespace popup_view_detail {
const engine::Color4B kTitleShadow(92, 24, 56, 255);
// A title's edge, as a share of its font size.
constexpr float kTitleEdgeShare = 0.06f;
// A title 32 points high on the 70-point ribbon.
constexpr float kTitleSizePerRibbonPoint = 32.0f / 70.0f;
constexpr int kSnowFlakes = 20;
// A flake falls an eighth of the window's height per second.
constexpr float kSnowFallPerSecond = 0.125f;
// The snow stays inside the window's border.
constexpr float kSnowInset = 0.0174f;

// The frame's original size, or zero by zero when the cache does not know the name, so callers can
// calculate with it without a null check.
engine::Size frameSize(const std::string& name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
    return frame ? frame->getOriginalSize() : engine::Size();
}

// The pairs of ribbon pictures: frames of the left and right piece, which piece is mirrored, and where they
// sit (k: inwards from the ribbon's ends, m: up from its bottom, both in ribbon heights).
struct RibbonDecoration {
    const char* name;
    const char* leftFrame;
    const char* rightFrame;
    // True flips the left piece and false the right one, so one picture can serve both ends.
    bool mirrorLeft;
    float k, m;
};
// Looked up by name in addRibbonDecoration. A pair that hangs on the ribbon's ends needs only a
// row here; decorations placed in another way have their own branch there.
constexpr RibbonDecoration kRibbonDecorations[] = {
    {"bat_wing", "ui/bat_wing", "ui/bat_wing", true, 0.35f, 0.03f},
    {"flower", "ui/banner_flower", "ui/banner_flower", false, 0.35f, 0.03f},
    {"winter_bells", "ui/winter_bells", "ui/winter_bells", false, 0.25f, 0.03f},
    {"lunar_clouds", "ui/golden_clouds", "ui/golden_clouds", false, 0.25f, 0.03f},
    {"speed_flag", "ui/speed_banner", "ui/speed_banner", false, 0.3f, -0.1f},
    {"sea_shells", "ui/sea_shell", "ui/sea_shell", true, 0.3f, -0.1f},
    {"summer_shells", "ui/summer_shell_left", "ui/summer_shell_right", true, 0.3f, -0.1f},
    {"green_clover", "ui/clover_leaf", "ui/clover_leaf", true, 0.3f, -0.1f},
    {"header_easter", "ui/header_easter", "ui/header_easter", true, 0.3f, -0.1f},
    {"air_planes", "ui/header_airplane", "ui/header_airplane", true, 0.45f, -0.1f},
    {"flower_ducks", "ui/mothersday_header", "ui/mothersday_header", true, 0.4f, -0.15f},
};
}  // namespace popup_view_detail

// The coin and money refreshes hold bare pointers to their meters, so they are stopped here,
// before the members are released.
PopupView::~PopupView() {
    unschedule("coinsUpdate");
    unschedule("moneyUpdate");
}

// Fails when the window frame or the close button cannot be made. A missing ribbon, title or
// cursor is tolerated: its member stays unset, and the methods that use it check for that.
bool PopupView::init(const PopupConfig& config) {
    namespace d = popup_view_detail;
    if (!engine::Layer::init()) return false;
    // Lets the fade in close reach the dark layer, the window and everything inside it.
    setCascadeOpacityEnabled(true);
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();

    engine::LayerColor* dim =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, DIM_OPACITY), visible.width, visible.height);
    dim->setAnchorPoint(engine::Vec2::ZERO);
    addChild(dim);
    dimLayer_ = dim;

    engine::ui::Scale9Sprite* window = engine::ui::Scale9Sprite::createWithSpriteFrameName(config.windowFrame);
    if (!window) return false;
    window->setPreferredSize(config.contentSize);
    window->setPosition(visible.width / 2, visible.height / 2);
    window->setCascadeOpacityEnabled(true);
    addChild(window);
    window_ = window;

    AdvButton* closeButton =
        AdvButton::create("ui/xbutton_normal", "ui/xbutton_pressed", "ui/xbutton_normal", false, 0);
    if (!closeButton) return false;
    // Has to be known before layoutHeader runs below, which picks the close button's place by it.
    thickerWindow_ = config.windowFrame == THICKER_WINDOW_FRAME;
    closeButton->setClickSound(CLICK_SOUND, CLICK_VOLUME);
    closeButton->setVisible(config.closeButtonShown);
    closeButton->setName("close");
    closeButton->setClickCallback(
        [this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) { close(sender, type); });
    // Inside the window the close button lies at 3, the ribbon at 2 and the decorations that tuck
    // behind the ribbon at 1, so the button stays on top of them all.
    window->addChild(closeButton, 3);
    closeButton_ = closeButton;

    // A popup without a title gets no ribbon either. addRibbonDecoration and useSummerRibbon then
    // do nothing, and createTextField takes its letter size from the area.
    if (!config.title.empty()) {
        const std::string language = getGameLanguageCode(false);
        AdvLabel* title = AdvLabel::create(getFontName(language, false), config.title, engine::TextHAlignment::CENTER);
        engine::ui::Scale9Sprite* ribbon = nullptr;
        if (title) {
            const engine::Size fs = d::frameSize(config.ribbonFrame);
            // Only the middle fifth stretches, and only sideways: the ribbon keeps the frame's height.
            ribbon = engine::ui::Scale9Sprite::createWithSpriteFrameName(
                config.ribbonFrame, engine::Rect(0.4f * fs.width, 0.5f * fs.height, 0.2f * fs.width, 0));
        }
        if (title && ribbon) {
            // The title's size follows the ribbon's, so a popup drawn with larger pictures on a larger screen
            // keeps its title in proportion.
            title->setFontSize(d::kTitleSizePerRibbonPoint * d::frameSize(config.ribbonFrame).height);
            title->setColor(engine::Color3B::WHITE);
            title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            title->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
            title->enableWrap(false);
            // The label shrinks its letters when the text is wider than the box layoutHeader gives
            // it, so a long translation stays on the ribbon in one line.
            title->setOverflow(engine::Label::Overflow::SHRINK);
            // The shadow falls straight down by a twentieth of the title's height. It comes after
            // the font size is set, because the height is measured from the text at that size.
            title->enableShadow(d::kTitleShadow, engine::Size(0, -0.05f * title->getContentSize().height), 0);
            // The white title is edged in the ribbon's dark shade: a pale ribbon of an event keeps it readable.
            if (engine::Color3B face; CaptionContrast::faceColour(config.ribbonFrame, face)) {
                const engine::Color3B edge = CaptionContrast::edgeFor(face, engine::Color3B::WHITE);
                // A 32-point title gives 0.06 * 32 = 1.92, rounded to an outline of 2. The minimum
                // of 1 keeps an edge on very small titles.
                title->enableOutline(engine::Color4B(edge.r, edge.g, edge.b, 255),
                                     std::max(1, int(std::lround(d::kTitleEdgeShare * title->getFontSize()))));
            }
            title->setName("title");
            // Anchored at 0.7 of its height on the window's top edge: of a ribbon 70 high, 49 hang
            // inside the window and 21 stand above it.
            ribbon->setAnchorPoint(engine::Vec2(0.5f, 0.7f));
            ribbon->setPosition(config.contentSize.width / 2, config.contentSize.height);
            ribbon->setCascadeOpacityEnabled(true);
            ribbon->setName("ribbon");
            ribbon->addChild(title);
            window->addChild(ribbon, 2);
            ribbon_ = ribbon;
            titleLabel_ = title;
        }
    }
    // Runs after the ribbon and title are stored, because it sizes the ribbon to the title;
    // without them it places only the close button.
    layoutHeader();

    engine::Sprite* cursor = engine::Sprite::createWithSpriteFrameName(BaseScene::ARROW_FRAME);
    if (cursor) {
        cursor->setAnchorPoint(engine::Vec2(BaseScene::ARROW_ANCHOR_X, BaseScene::ARROW_ANCHOR_Y));
        // Stays hidden until onMouseMove reports a position, so no pointer shows at the corner
        // before the mouse has moved.
        cursor->setVisible(false);
        cursor->setGlobalZOrder(BaseScene::CURSOR_GLOBAL_Z);
        // Pictures of the screen leave out whatever is called so.
        cursor->setName("cursor");
        addChild(cursor);
        cursor_ = cursor;
    }

    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Taking every touch, with swallowing on, keeps taps on the dark part from reaching what lies
    // under the popup.
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, this);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

// Works only from current sizes and resets the title first, so it can run again after the window
// has changed its size. It does not move decorations that were already added.
void PopupView::layoutHeader() {
    namespace d = popup_view_detail;
    if (!window_ || !closeButton_) return;
    const engine::Size window = window_->getContentSize();
    const engine::Size button = closeButton_->getContentSize();
    // The usual place puts the button's corner on the window's corner. The thicker frame needs it
    // further in: a button 60 wide has its centre 45 from the right edge instead of 30.
    if (thickerWindow_)
        closeButton_->setPosition(window.width - 0.75f * button.width, window.height - 0.71f * button.height);
    else closeButton_->setPosition(window.width - 0.5f * button.width, window.height - 0.5f * button.height);
    if (!ribbon_ || !titleLabel_) return;

    const engine::Size rs = d::frameSize(RIBBON_FRAME);
    titleLabel_->setScale(1.0f);
    // Zero dimensions mean no box, so the width read next is the text's natural one and not that
    // of a box set by an earlier call.
    titleLabel_->setDimensions(0, 0);
    const float titleWidth = titleLabel_->getContentSize().width;
    // Wide enough for the frame plus the title, at least half the window, but always leaving a
    // button's width free on both sides. With a window of 600, a button of 60 and a frame of 200,
    // a title of 250 gives a ribbon of 450; a title of 400 would need 600 and is held to 480.
    const float ribbonWidth =
        std::min(window.width - 2 * button.width, std::max(0.5f * window.width, rs.width + titleWidth));
    ribbon_->setPreferredSize(engine::Size(ribbonWidth, rs.height));
    ribbon_->setPosition(window.width / 2, window.height);

    const std::string language = normalizeLanguageCode(getGameLanguageCode(false));
    float scale = 1.0f, yFactor = 0.0f;
    // These languages get a smaller title set slightly lower: on a ribbon 70 high its centre is at
    // 38.5, for zh-CN at 40.6, and otherwise at 42.
    if (language == "ko" || language == "ja" || language == "zh-TW") {
        scale = 0.8f;
        yFactor = -0.05f;
    } else if (language == "zh-CN") {
        scale = 0.8f;
        yFactor = -0.02f;
    }
    titleLabel_->setScale(scale);
    titleLabel_->setPosition(ribbonWidth / 2, (0.6f + yFactor) * rs.height);
    // The box is what the ribbon has beyond its frame's own width: 450 - 200 = 250 in the example
    // above. The minimum of 1 matters when the ribbon is no wider than the frame, since a width of
    // 0 would lift the limit.
    titleLabel_->setDimensions(std::max(ribbonWidth - rs.width, 1.0f), 0);
}

void PopupView::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) {
    if (key != engine::EventKeyboard::KeyCode::KEY_ESCAPE) return;
    // Stopped even when the popup will not close, so Escape does not go on to listeners behind it.
    if (event) event->stopPropagation();
    // A hidden close button means the popup may not be dismissed by the player, and Escape keeps
    // to that as well.
    if (closing_ || !closeButton_ || !closeButton_->isVisible()) return;
    closeButton_->performClick();
    AudioManager::getInstance()->playEffectWithVolume(CLICK_SOUND, CLICK_VOLUME);
}

// Reacts only to the end of a touch, so pressing down, or sliding off the button, closes nothing.
void PopupView::close(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type != engine::ui::Widget::TouchEventType::ENDED) return;
    // A popup leaves once: a second Escape or tap while it fades would pop the scene under a pushed popup
    // as well and run the on-closed work twice.
    if (closing_) return;
    closing_ = true;
    if (closeButton_) closeButton_->setEnabled(false);
    // When the popup is the content of a pushed scene, the whole scene has to go; otherwise only
    // this node fades and then removes itself from its parent.
    if (shownAsScene) {
        engine::Director::getInstance()->popScene();
    } else {
        runAction(engine::Sequence::create(engine::FadeOut::create(fadeTime), engine::RemoveSelf::create(), nullptr));
    }
    // Called at once, not after the fade: a popup that is not its own scene is still on screen
    // while this work runs.
    onPopupClosed();
}

// Returns a field that belongs to no parent yet, for the caller to place and add, or nullptr when
// it cannot be made. With a ribbon 70 high the letters are 35 high, whatever the area.
engine::ui::TextField* PopupView::createTextField(const engine::Size& area, const std::string& text) {
    // The field's letters are half as tall as the ribbon's picture (or the area when there is no ribbon).
    const float height = ribbon_ ? 0.5f * ribbon_->getContentSize().height : 0.5f * area.height;
    engine::ui::TextField* field = engine::ui::TextField::create("", "ChalkboardSE-Regular.ttf", height);
    if (!field) return nullptr;
    field->setString(text);
    field->setTextAreaSize(area);
    // The whole area answers a tap, not just the letters, so an empty field can still be selected.
    field->setTouchSize(area);
    field->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
    field->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
    field->setTextColor(engine::Color4B(79, 23, 29, 255));
    field->setCursorEnabled(true);
    return field;
}

// This also turns off closing by Escape, because onKeyPressed checks whether the button is
// visible.
void PopupView::hideCloseButton() {
    if (closeButton_) closeButton_->setVisible(false);
}

// Needs a ribbon; addRibbonDecoration has checked for one. If either picture is missing, neither
// is added, so the ribbon never gets a lone piece.
void PopupView::addDecorationPair(const std::string& leftFrame, const std::string& rightFrame, bool mirrorLeft, float k,
                                  float m) {
    const engine::Size ribbon = ribbon_->getContentSize();
    engine::Sprite* right = engine::Sprite::createWithSpriteFrameName(rightFrame);
    engine::Sprite* left = engine::Sprite::createWithSpriteFrameName(leftFrame);
    if (!right || !left) return;
    right->setAnchorPoint(engine::Vec2(0, 0));
    // The pieces grow outwards from a point just inside each end. On a ribbon of 400 by 70 with k
    // = 0.35, the left piece ends at x = 24.5 and the right one starts at 375.5; m = 0.03 lifts
    // both by 2.1.
    right->setPosition(ribbon.width - k * ribbon.height, m * ribbon.height);
    left->setAnchorPoint(engine::Vec2(1, 0));
    left->setPosition(k * ribbon.height, m * ribbon.height);
    (mirrorLeft ? left : right)->setFlippedX(true);
    ribbon_->addChild(right);
    ribbon_->addChild(left);
}

// Tries the table first, then the three special cases; an unknown name adds nothing. Places come
// from the ribbon's present size, so call it once the header has its final layout. Each call adds
// new pictures and removes none.
void PopupView::addRibbonDecoration(const std::string& name) {
    namespace d = popup_view_detail;
    if (!ribbon_) return;
    for (const d::RibbonDecoration& decoration : d::kRibbonDecorations) {
        if (name == decoration.name) {
            addDecorationPair(decoration.leftFrame, decoration.rightFrame, decoration.mirrorLeft, decoration.k,
                              decoration.m);
            return;
        }
    }
    const engine::Size ribbon = ribbon_->getContentSize();
    const engine::Vec2 at = ribbon_->getPosition();
    // The ribbon is anchored at its middle across, so half its width leads to its left end, in the
    // window's space.
    const float left = at.x - ribbon.width / 2;
    if (name == "confetti") {
        const float bottom = at.y - ribbon.height / 2;
        engine::Sprite* mirrored = engine::Sprite::createWithSpriteFrameName("ui/confetti");
        engine::Sprite* other = engine::Sprite::createWithSpriteFrameName("ui/confetti");
        if (!mirrored || !other) return;
        mirrored->setFlippedX(true);
        mirrored->setAnchorPoint(engine::Vec2(0, 0));
        mirrored->setPosition(left + ribbon.width - 0.65f * ribbon.height, bottom + 0.03f * ribbon.height);
        other->setAnchorPoint(engine::Vec2(1, 0));
        other->setPosition(left + 0.65f * ribbon.height, bottom + 0.03f * ribbon.height);
        // Added to the window below the ribbon's level, so the inner ends, 0.65 of the ribbon's
        // height deep, disappear behind it.
        window_->addChild(mirrored, 1);
        window_->addChild(other, 1);
    } else if (name == "autumn_branch") {
        // The ribbon's position is at 0.7 of its height, so 0.2 lower is its middle, where the
        // branches are anchored.
        const float y = at.y - 0.2f * ribbon.height;
        engine::Sprite* one = engine::Sprite::createWithSpriteFrameName("ui/autumn_branch");
        engine::Sprite* mirrored = engine::Sprite::createWithSpriteFrameName("ui/autumn_branch");
        if (!one || !mirrored) return;
        one->setAnchorPoint(engine::Vec2(0, 0.5f));
        one->setPosition(left + ribbon.width - 0.65f * ribbon.height, y);
        mirrored->setFlippedX(true);
        mirrored->setAnchorPoint(engine::Vec2(1, 0.5f));
        mirrored->setPosition(left + 0.65f * ribbon.height, y);
        window_->addChild(one, 1);
        window_->addChild(mirrored, 1);
    } else if (name == "pumpkin") {
        engine::Sprite* big = engine::Sprite::createWithSpriteFrameName("Vererov Edad Popup/pumpkin2");
        engine::Sprite* small = engine::Sprite::createWithSpriteFrameName("Vererov Edad Popup/pumpkin1");
        if (!big || !small) return;
        // These two are children of the ribbon, so the places are in its own space: the big one
        // just past the right end, the small one above the top edge, a fifth of the way along.
        big->setPosition(ribbon.width + 0.2f * big->getContentSize().width, 0.5f * ribbon.height);
        small->setPosition(0.2f * ribbon.width, ribbon.height + 0.3f * small->getContentSize().height);
        ribbon_->addChild(big);
        ribbon_->addChild(small);
    }
}

void PopupView::useSummerRibbon() {
    if (!ribbon_) return;
    // Read before the picture is swapped and set again afterwards, so the ribbon keeps the width
    // layoutHeader chose, whatever the new picture measures.
    const engine::Size size = ribbon_->getContentSize();
    ribbon_->setSpriteFrame("ui/ui_ribbon_summer");
    ribbon_->setPreferredSize(size);
}

void PopupView::addFallingSnow() {
    namespace d = popup_view_detail;
    const engine::Size window = window_->getContentSize();
    const float inset = d::kSnowInset * window.width;
    // Flakes are cut off at the inset, so they do not cross the window's border. The inset is a
    // share of the width on all four sides: 8.7 for a window 500 wide.
    engine::ClippingRectangleNode* clip = engine::ClippingRectangleNode::create(
        engine::Rect(inset, inset, window.width - 2 * inset, window.height - 2 * inset));
    window_->addChild(clip);
    std::vector<engine::RefPtr<engine::Sprite>> flakes;
    // At least 1, so the random draws below never get an empty range, even for a window without
    // size.
    const int maxX = std::max(1, int(window.width)), maxY = std::max(1, int(window.height));
    for (int i = 0; i < d::kSnowFlakes; ++i) {
        engine::Sprite* flake = engine::Sprite::createWithSpriteFrameName("ui/winter_event_snow");
        if (!flake) continue;
        flake->setPosition(float(randomInt(uint32_t(maxX))), float(randomInt(uint32_t(maxY))));
        // A draw of 0 gives a scale of 0.2 and a draw of 500 gives 0.6, so the flakes differ in
        // size.
        flake->setScale(0.2f + float(randomInt(1000)) * 0.0008f);
        clip->addChild(flake);
        flakes.emplace_back(flake);
    }
    const float height = window.height;
    schedule(
        [flakes, height](float dt) {
            for (const auto& flake : flakes) {
                // Tied to the elapsed time and not to the frame rate: in a window 480 high a flake
                // falls 60 points per second and takes 8 seconds from top to bottom, then starts
                // again at the top in the same column.
                float y = flake->getPositionY() - height * d::kSnowFallPerSecond * dt;
                if (y < 0) y = height;
                flake->setPositionY(y);
            }
        },
        "falling_snow_effect");
}

// Only ever shrinks. On a view of 1000 by 600 with fraction 0.9, a window of 1200 by 700 allows
// 900 / 1200 = 0.75 across and 540 / 700 = 0.77 up, and the smaller, 0.75, wins. extraWidth counts
// one and a half times towards the width.
void PopupView::fitToScreen(float fraction, float extraWidth) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size window = window_->getContentSize();
    const float width = window.width + 1.5f * extraWidth;
    float scale = width > fraction * visible.width ? std::min(fraction * visible.width / width, 1.0f) : 1.0f;
    if (window.height > fraction * visible.height) scale = std::min(fraction * visible.height / window.height, scale);
    window_->setScale(scale);
}

void PopupView::addCoinMeter(const engine::Vec2& position, float scale, bool night,
                             const std::function<void()>& callback) {
    CoinMeter* meter = CoinMeter::create(night, true, callback);
    if (!meter) return;
    meter->setPosition(position);
    // A scale of zero or less leaves the meter at its own size.
    if (scale > 0) meter->setScale(scale);
    addChild(meter);
    coinMeter_ = meter;
    // Refreshed every half second, so a balance that changes while the popup is open shows up
    // here. The name is the one the destructor uses to stop it.
    schedule([meter](float dt) { meter->refresh(dt); }, 0.5f, "coinsUpdate");
}

void PopupView::addMoneyMeter(const engine::Vec2& position, float scale, bool night,
                              const std::function<void()>& callback) {
    MoneyMeter* meter = MoneyMeter::create(night, true, callback);
    if (!meter) return;
    meter->setPosition(position);
    if (scale > 0) meter->setScale(scale);
    addChild(meter);
    moneyMeter_ = meter;
    schedule([meter](float dt) { meter->refresh(dt); }, 0.5f, "moneyUpdate");
}

void PopupView::addWinterCandyMeter(const engine::Vec2& position) {
    WinterCandyMeter* meter = WinterCandyMeter::create();
    if (!meter) return;
    meter->setPosition(position);
    addChild(meter);
    candyMeter_ = meter;
    schedule([meter](float dt) { meter->refresh(dt); }, 0.5f, "winterCandyUpdate");
}

// Fits the window into the height left under the money meter, so addMoneyMeter has to come first;
// without a meter it only scales and heightFactor is ignored.
void PopupView::fitBelowMoneyMeter(float fraction, float heightFactor) {
    if (!moneyMeter_) {
        fitToScreen(fraction, 0);
        return;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size window = window_->getContentSize();
    // The bounding box includes the meter's scale. On a view 600 high a meter of 60 leaves 540;
    // with fraction 0.9 a window 540 high may take 486 and is scaled to 0.9, and heightFactor 0.5
    // puts it at y = 270.
    const float room = visible.height - moneyMeter_->getBoundingBox().size.height;
    float scale =
        window.width > fraction * visible.width ? std::min(fraction * visible.width / window.width, 1.0f) : 1.0f;
    if (window.height > fraction * room) scale = std::min(fraction * room / window.height, scale);
    window_->setScale(scale);
    window_->setPositionY(room * heightFactor);
}

void PopupView::centerContent() {
    // The window's box merged with the boxes of everything inside it, in the popup's space.
    std::function<engine::Rect(engine::Node*, const engine::Vec2&)> merged = [&](engine::Node* node,
                                                                                 const engine::Vec2& offset) {
        engine::Rect box = node->getBoundingBox();
        box.origin = box.origin + offset;
        for (engine::Node* child : node->getChildren()) box = box.unionWithRect(merged(child, box.origin));
        return box;
    };
    const engine::Rect bounds = merged(window_.get(), engine::Vec2::ZERO);
    const engine::Size window = window_->getContentSize();
    const engine::Vec2 anchor(window_->getAnchorPoint().x * window.width, window_->getAnchorPoint().y * window.height);
    const engine::Vec2 o = bounds.origin - (window_->getPosition() - anchor);
    const engine::Vec2 e(bounds.size.width - window.width, bounds.size.height - window.height);
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    window_->setPosition((screen.width - (o.x + e.x)) / 2, (screen.height - (o.y + e.y)) / 2);
}

void PopupView::showCursorFrame(const char* frameName, float anchorX, float anchorY) {
    if (!cursor_) return;
    cursor_->setSpriteFrame(frameName);
    // The anchor changes along with the picture, because the point that marks the mouse position
    // lies elsewhere in the arrow than in the hand.
    cursor_->setAnchorPoint(engine::Vec2(anchorX, anchorY));
    cursor_->setGlobalZOrder(BaseScene::CURSOR_GLOBAL_Z);
}

void PopupView::onHoverStart() {
    if (shownAsScene) showCursorFrame(BaseScene::HAND_FRAME, BaseScene::HAND_ANCHOR_X, BaseScene::HAND_ANCHOR_Y);
}

void PopupView::onHoverEnd() {
    if (shownAsScene) showCursorFrame(BaseScene::ARROW_FRAME, BaseScene::ARROW_ANCHOR_X, BaseScene::ARROW_ANCHOR_Y);
}

void PopupView::onMouseMove(float x, float y) {
    // Inside a scene the scene's own cursor is the one the player sees.
    if (!cursor_ || !shownAsScene) return;
    cursor_->setVisible(true);
    cursor_->setPosition(x, y);
}

void PopupView::addFullScreenBackground(engine::Node* node) {
    if (!node) return;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Size size = node->getContentSize();
    // Below the dark layer and the window, which were added at the default level, so the
    // background is dimmed too.
    addChild(node, -1);
    node->setPosition(visible.width / 2, visible.height / 2);
    // The larger ratio makes the picture cover the view without gaps: 500 by 400 on a view of 1000
    // by 600 is scaled by 2, not 1.5, and runs over by 100 at top and bottom. A node without size
    // keeps its scale, which avoids dividing by zero.
    if (size.width > 0 && size.height > 0)
        node->setScale(std::max(visible.height / size.height, visible.width / size.width));
}
