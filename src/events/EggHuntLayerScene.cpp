// What the player sees of the egg hunt: the garden picture with its drifting petals, the gem meter and egg
// counter, the timer panel and pause menu, the countdown and the lesson's banners.
#include <algorithm>
#include <string>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "events/EggHuntLayer.h"
#include "events/EventInfoPopup.h"
#include "events/GenericEventPopupParts.h"
#include "events/TimerProgressCircle.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialOverlay.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CoinMeter.h"
#include "ui/ExpandMenuButton.h"
#include "ui/MacroText.h"
#include "ui/TransitionOverlay.h"

namespace egg_hunt_scene_detail {

constexpr int kPetals = 8;
constexpr float kPetalSpeed = 50.0f;
constexpr float kPetalSpin = 25.0f;
// Scaled by the speed of 50 this moves a petal 25 units right and 40 down per second, in the
// picture's own units. The vector is not of unit length, so changing it alters the speed as well
// as the direction.
const engine::Vec2 kPetalDirection(0.5f, -0.8f);
const engine::Color3B kDarkText(79, 23, 29);
const engine::Color3B kSecondsColour(240, 229, 238);
const engine::Color4B kSecondsShadow(38, 18, 73, 255);
constexpr int kPanelZ = 200;
constexpr int kMenuZ = 101;
constexpr int kPopupZ = 1000;
// One above the popups and tutorial overlays at 1000, so a hint's text stays in front of its
// overlay.
constexpr int kBannerZ = 1001;
constexpr uint8_t kMenuDim = 220;
constexpr uint8_t kSettingsDim = 127;

// Japanese and Korean texts run larger at the same size.
float languageFactor() {
    const std::string code = getGameLanguageCode(false);
    return code == "ja" || code == "ko" ? 0.9f : 1.0f;
}

// A picture of the garden, a whole-garden canvas laid over the sky (which stretches it to the screen).
engine::Sprite* gardenPart(const char* frame) {
    engine::Sprite* part = engine::Sprite::createWithSpriteFrameName(frame);
    if (!part) return nullptr;
    part->setAnchorPoint(engine::Vec2::ZERO);
    return part;
}

}  // namespace egg_hunt_scene_detail

// Sets up what the eggs depend on: the sky node that carries them and the scale addEgg() uses to
// work out their touch rectangles. Without the sky picture there is no garden, and addEgg() places
// nothing.
void EggHuntLayer::buildBackground() {
    namespace d = egg_hunt_scene_detail;
    using engine::Vec2;
    sky_ = engine::Sprite::createWithSpriteFrameName("EggHunt/bg_sky");
    if (!sky_) return;
    sky_->setName("sky");
    const float width = sky_->getContentSize().width;
    // A sky 960 wide on a screen 1920 wide gives 2. Height takes the same factor, so the picture
    // keeps its proportions and may end above or below the screen's lower edge.
    pictureScale_ = width > 0.0f ? visible_.width / width : 1.0f;
    // The garden is stretched to the screen's width as one picture: its parts and eggs are drawn inside it.
    sky_->setScale(pictureScale_);
    // Hung from the top-left corner, which addEgg() counts on when it measures from the top of the
    // screen.
    sky_->setAnchorPoint(Vec2(0.0f, 1.0f));
    sky_->setPosition(Vec2(0.0f, visible_.height));
    addChild(sky_);
    if (engine::Sprite* tree = d::gardenPart("EggHunt/bg_tree")) sky_->addChild(tree, 10);

    const engine::Size sky = sky_->getContentSize();
    // The petals' box in the sky's own units, because they are its children. For a sky of 1000 by
    // 600 it runs from 500 to 850 across and from 396 to 600 up.
    petalLeft_ = 0.5f * sky.width;
    petalTop_ = sky.height;
    petalRight_ = 0.85f * sky.width;
    petalBottom_ = 0.66f * sky.height;
    for (int i = 0; i < d::kPetals; ++i) {
        // Four pictures shared by eight petals, so each picture is asked for twice.
        engine::Sprite* petal = engine::Sprite::createWithSpriteFrameName("EggHunt/bg_petal_" + std::to_string(i % 4));
        if (!petal) continue;
        petal->setName("petal");
        petal->setRotation(static_cast<float>(randomInt(360)));
        // The vertical part starts at the top and scales a negative height, so larger draws place
        // the petal lower.
        petal->setPosition(Vec2(petalLeft_ + (petalRight_ - petalLeft_) * static_cast<float>(randomInt(100)) / 100.0f,
                                petalTop_ + (petalBottom_ - petalTop_) * static_cast<float>(randomInt(100)) / 100.0f));
        // Orders 6 to 13 straddle the tree at 10: the first four petals pass behind it and the
        // others in front. The house at 30 hides them all where it overlaps.
        sky_->addChild(petal, i + 6);
        petals_.push_back(petal);
    }
    if (engine::Sprite* house = d::gardenPart("EggHunt/bg_house")) sky_->addChild(house, 30);
    if (engine::Sprite* light = d::gardenPart("EggHunt/bg_light_layer")) sky_->addChild(light, 50);
}

// Moves the petals by elapsed time and sends them round the box. Each axis wraps on its own: in a
// box from 500 to 850, a petal past 850 restarts at 500 and keeps its height. The same petals are
// reused, so none are created or removed while drifting.
void EggHuntLayer::driftPetals(float dt) {
    namespace d = egg_hunt_scene_detail;
    for (engine::Sprite* petal : petals_) {
        engine::Vec2 place = petal->getPosition() + d::kPetalDirection * (d::kPetalSpeed * dt);
        petal->setRotation(petal->getRotation() + d::kPetalSpin * dt);
        if (place.x > petalRight_) place.x = petalLeft_;
        if (place.y < petalBottom_) place.y = petalTop_;
        petal->setPosition(place);
    }
}

// Builds the gem meter that buyMoreTime() refreshes and the counter that the eggs fly to. Both
// stand at the points passed in by the caller.
void EggHuntLayer::buildCounterHud(const engine::Vec2& gemMeter, const engine::Vec2& eggCounter) {
    namespace d = egg_hunt_scene_detail;
    using engine::Vec2;
    gemMeter_ = CoinMeter::create(false, true, [] { AudioManager::getInstance()->playEffect("Audio/Button Forward"); });
    if (gemMeter_) {
        gemMeter_->setName("gemMeter");
        gemMeter_->setPosition(gemMeter);
        addChild(gemMeter_);
    }
    engine::ui::Scale9Sprite* frame = engine::ui::Scale9Sprite::createWithSpriteFrameName("ui/9scale_day_frame");
    if (!frame) return;
    const engine::Size own = frame->getContentSize();
    // The stretchable middle is a sliver of 0.2 percent: on a frame 100 wide it runs from 49.9 to
    // 50.1. The rest keeps its shape when the frame is resized.
    frame->setCapInsets(
        engine::Rect(0.499f * own.width, 0.40268457f * own.height, 0.002f * own.width, 0.002f * own.height));
    const engine::Size money = generic_event_parts::frameSize("ui/money_day_frame");
    // Takes its height from the money frame and 0.8 of its width, so the two match in height.
    frame->setPreferredSize(engine::Size(0.8f * money.width, money.height));
    frame->setCascadeOpacityEnabled(true);
    // The top-right anchor is also what collectEgg() measures its landing point from; change one
    // with the other.
    frame->setAnchorPoint(Vec2(1.0f, 1.0f));
    frame->setPosition(eggCounter);
    frame->setScale(getAspectScale());
    frame->setName("eggCounter");
    addChild(frame);
    counterFrame_ = frame;
    // Read after the resize and before scaling counts, as children are placed in the frame's
    // unscaled units. Text size, label and icon all follow from this height.
    const float height = frame->getContentSize().height;
    counterLabel_ = generic_event_parts::makeLabel("0/" + std::to_string(EggHuntSession::kEggsPerHunt),
                                                   0.5f * height * d::languageFactor());
    if (counterLabel_) {
        counterLabel_->setName("eggCount");
        counterLabel_->setColor(d::kDarkText);
        counterLabel_->setPosition(Vec2(1.7f * height, 0.57f * height));
        frame->addChild(counterLabel_);
    }
    // The egg stands inside the frame's left end, clear of the screen's top edge.
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("ui/label_icon_egg")) {
        // Fits the icon to 0.9 of the frame's height: an icon 45 high in a frame 80 high is scaled
        // by 1.6. The lower bound of 1 prevents a division by zero for an empty picture.
        icon->setScale(0.9f * height / std::max(1.0f, icon->getContentSize().height));
        icon->setPosition(Vec2(0.6f * height, 0.5f * height));
        frame->addChild(icon);
    }
}

// Builds the clock panel and the pause menu. update() feeds the circle and the seconds from the
// session, so they are kept as members and may be null when a picture is missing. The menu is
// still built when the panel is not.
void EggHuntLayer::buildTimerHud() {
    namespace d = egg_hunt_scene_detail;
    using engine::Vec2;
    const float aspect = getAspectScale();
    const engine::Size layer = getContentSize();
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("ui/HUD/day_full");
    if (panel) {
        panel->setName("timerPanel");
        // Narrowed before its size is read below, so the circle and the seconds are placed by the
        // reduced width.
        panel->setContentSize(engine::Size(0.7f * panel->getContentSize().width, panel->getContentSize().height));
        const engine::Size p = panel->getContentSize();
        panel->setAnchorPoint(Vec2(0.0f, 1.0f));
        // The inset keeps the panel clear of the screen's unsafe edge; the extra fifth of its
        // width is spacing.
        panel->setPosition(Vec2(0.2f * p.width + safeInset_, layer.height));
        panel->setScale(aspect);
        addChild(panel, d::kPanelZ);
        timerCircle_ = TimerProgressCircle::create();
        if (timerCircle_) {
            timerCircle_->setPosition(Vec2(0.18f * p.width, 0.5f * p.height));
            timerCircle_->setScale(0.3f);
            panel->addChild(timerCircle_);
        }
        secondsLabel_ = engine::Label::createWithTTF(session_.secondsText(), generic_event_parts::fontName(),
                                                     0.45f * p.height * d::languageFactor());
        if (secondsLabel_) {
            secondsLabel_->setName("seconds");
            secondsLabel_->setColor(d::kSecondsColour);
            secondsLabel_->setAnchorPoint(Vec2(0.0f, 0.5f));
            secondsLabel_->setPosition(Vec2(0.35f * p.width, 0.55f * p.height));
            secondsLabel_->enableShadow(d::kSecondsShadow, engine::Size(0.0f, -4.0f));
            panel->addChild(secondsLabel_);
        }
    }
    // Without a panel the height counts as zero, which puts the menu's first measure at the
    // layer's top.
    const float panelHeight = panel ? panel->getContentSize().height : 0.0f;
    // The first value is the height of the panel's scaled lower edge: a layer 700 high, scale 1.2
    // and a panel 100 high give 580.
    pauseMenu_ = ExpandMenuButton::create(layer.height - aspect * panelHeight, panelHeight / 3.0f,
                                          "ui/hudbutton_top_normal", "ui/hudbutton_top_pressed");
    if (!pauseMenu_) return;
    pauseMenu_->setName("menu");
    pauseMenu_->setIcon("ui/icon_menu");
    pauseMenu_->setPosition(Vec2(visible_.width - safeInset_, layer.height));
    pauseMenu_->setMenuScale(aspect);
    pauseMenu_->dimEnabled = true;
    if (pauseMenu_->getDimLayer()) pauseMenu_->getDimLayer()->setOpacity(d::kMenuDim);
    // The hunt waits, eggs hidden, while the menu is open.
    pauseMenu_->onExpand = [this] {
        // Pausing and hiding go together, so the garden can't be searched while the clock stands.
        // Collapsing undoes both.
        session_.setPaused(true);
        setEggsVisible(false);
    };
    pauseMenu_->onCollapse = [this] {
        session_.setPaused(false);
        setEggsVisible(true);
    };
    addChild(pauseMenu_, d::kMenuZ);

    // Shared by the three entries below. Used after the null check on the menu, which it relies on
    // when adding the button.
    auto addSub = [this](const char* name, const char* icon, const std::function<void()>& action) {
        AdvButton* button = AdvButton::create("ui/dropdown_purple_buttons", "ui/dropdown_purple_buttons_pressed",
                                              "ui/dropdown_purple_buttons");
        if (!button) return;
        button->setName(name);
        button->setClickSound("Audio/Button Forward");
        button->setIcon(icon, icon);
        generic_event_parts::onRelease(button, action);
        pauseMenu_->addSubButton(button);
    };
    addSub("settings", "ui/settings_icon_white", [this] {
        engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, d::kSettingsDim));
        // The popup comes through a link that can yield nothing; in that case the dim is not added
        // either, so the screen isn't left dark.
        engine::Node* settings = screen_links::call(&screen_links::Slots::settingsPopup, nullptr);
        if (!dim || !settings) return;
        dim->setName("settingsDim");
        // The settings sit on their dim, which goes when they close.
        dim->addChild(settings);
        // Looks every 0.1 seconds whether the dim has lost its child. The settings are added
        // before this is scheduled, so the first look doesn't find it empty. The check belongs to
        // the dim itself and ends with it, which makes the plain pointer sufficient.
        dim->schedule(
            [dim](float) {
                if (dim->getChildrenCount() == 0) dim->removeFromParent();
            },
            0.1f, "settings_dim_follow");
        addChild(dim, d::kPopupZ);
    });
    addSub("howTo", "ui/howto_icon_white", [this] {
        if (EventInfoPopup* info = EventInfoPopup::create(sky_ ? sky_->getContentSize() : visible_)) {
            info->showEggHuntPage();
            addChild(info, d::kPopupZ);
        }
        onHoverEnd();
    });
    // Goes through the prompt, whose Quit ends the scene without granting progress, unlike
    // leave().
    addSub("home", "ui/home_icon_white", [this] { showQuitPrompt(); });
}

// Shows the countdown numbers on an overlay whose callback opens the hunt. The number is the
// overlay's child, so it disappears together with it.
void EggHuntLayer::playCountdown() {
    using namespace engine;
    // The lines part over the garden while the countdown runs; the hunt starts when they have gone.
    Node* overlay = TransitionOverlay::create(true, kLineMoveSeconds, 0.0f, kCountdownDelay, [this] { startHunt(); });
    if (!overlay) return;
    overlay->setName("countdown");
    addChild(overlay, egg_hunt_scene_detail::kPopupZ);
    Sprite* number = Sprite::createWithSpriteFrameName("ZuzuzBoy/pizzaboy_countdown_1");
    if (!number) return;
    number->setName("countdownNumber");
    number->setPosition(Vec2(0.5f * visible_.width, 0.5f * visible_.height));
    number->setOpacity(0);
    overlay->addChild(number);
    // The number is fully shown at 0.5 seconds, changes at 1.0 and 2.0, and fades from 3.0 to 3.5.
    // The fade starts at kCountdownDelay, when the lines begin to part, and is over before their
    // 0.75 seconds of movement end. Adjust these times together with that constant.
    number->runAction(
        Sequence::create(FadeIn::create(0.5f), DelayTime::create(0.5f),
                         CallFunc::create([number] { number->setSpriteFrame("ZuzuzBoy/pizzaboy_countdown_2"); }),
                         DelayTime::create(1.0f),
                         CallFunc::create([number] { number->setSpriteFrame("ZuzuzBoy/pizzaboy_countdown_3"); }),
                         DelayTime::create(1.0f), FadeOut::create(0.5f)));
}

// Makes the text strip used by the three hints and adds it to the layer. Returns null when the
// banner picture is missing; a missing label still leaves the empty strip.
engine::Node* EggHuntLayer::createBanner(const std::string& text) {
    namespace d = egg_hunt_scene_detail;
    using engine::Vec2;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::ui::Scale9Sprite* banner = engine::ui::Scale9Sprite::createWithSpriteFrameName("dialog_banner");
    if (!banner) return nullptr;
    const engine::Size own = banner->getContentSize();
    // The insets are taken from the picture's original size, so they are set before the banner is
    // resized. Top and bottom leave one percent of the height to stretch.
    banner->setInsetBottom(0.1f * own.height);
    banner->setInsetTop(0.89f * own.height);
    banner->setInsetLeft(0.1f * own.width);
    banner->setInsetRight(0.1f * own.width);
    // A fifth of the window high and centred at a tenth, so it fills the bottom of the window
    // exactly.
    banner->setContentSize(engine::Size(window.width, 0.2f * window.height));
    banner->setPosition(Vec2(0.5f * window.width, 0.1f * window.height));
    banner->setName("eggHuntBanner");
    addChild(banner, d::kBannerZ);
    const engine::Size size = banner->getContentSize();
    // The wrap width is divided by the label's scale to cancel it. On a banner 1000 wide the text
    // wraps at 1200, and at scale 0.75 it takes up 900, nine tenths of the banner.
    AdvLabel* label = AdvLabel::create(generic_event_parts::fontName(), macroText(text), engine::TextHAlignment::CENTER,
                                       static_cast<int>(size.width * 0.9f / 0.75f));
    if (label) {
        label->setName("bannerText");
        label->setColor(d::kDarkText);
        label->setScale(0.75f);
        // Chinese text has no spaces between words, so without this a long hint would find no
        // place to wrap.
        if (isChineseLanguage(getGameLanguageCode(false))) label->setLineBreakWithoutSpace(true);
        label->setOverflow(engine::Label::Overflow::RESIZE_HEIGHT);
        label->setPosition(Vec2(0.5f * size.width, 0.52f * size.height));
        banner->addChild(label);
    }
    return banner;
}

// The first two hints work alike: a banner plus an overlay with no highlighted area, whose
// callback moves the lesson to its next step. Both nodes are then handed to the tutorial system.
void EggHuntLayer::showEggHuntHint1() {
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    engine::Node* banner = createBanner(CSVManager::getInstance()->getMiscLine("egg_hunt_tutorial1"));
    TutorialOverlay* overlay = TutorialOverlay::create(engine::Vec2::ZERO, engine::Size::ZERO,
                                                       [] { TutorialSystem::getInstance()->nextStep(); });
    if (overlay) addChild(overlay, egg_hunt_scene_detail::kPopupZ);
    tutorial->addOverlayNodes({banner, overlay});
}

void EggHuntLayer::showEggHuntHint2() {
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    // The clock's length is cast to a whole number for the text, so the hint follows the constant
    // if the hunt's length changes.
    engine::Node* banner = createBanner(formatLocalized(CSVManager::getInstance()->getMiscLine("egg_hunt_tutorial2"),
                                                        static_cast<int>(EggHuntSession::kClockSeconds)));
    TutorialOverlay* overlay = TutorialOverlay::create(engine::Vec2::ZERO, engine::Size::ZERO,
                                                       [] { TutorialSystem::getInstance()->nextStep(); });
    if (overlay) addChild(overlay, egg_hunt_scene_detail::kPopupZ);
    tutorial->addOverlayNodes({banner, overlay});
}

// Points at the front egg, the same one onTouchBegan() accepts during this step, so the list must
// not be reordered in between. Its marker is switched on here and hidden again by that tap.
void EggHuntLayer::showEggHuntHint3() {
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    engine::Node* banner = createBanner(CSVManager::getInstance()->getMiscLine("egg_hunt_tutorial3"));
    if (eggs_.empty()) {
        tutorial->addOverlayNodes({banner});
        return;
    }
    const EggRecord& first = eggs_.front();
    if (first.marker) first.marker->setVisible(true);
    const engine::Vec2 centre(first.touchRect.getMidX(), first.touchRect.getMidY());
    // Same measure as the marker's circle, so the overlay's round opening and the red ring
    // coincide.
    const float radius = 0.5f * std::max(first.touchRect.size.width, first.touchRect.size.height);
    // The egg's own tap moves the lesson on; the overlay only shows where.
    TutorialOverlay* overlay = TutorialOverlay::createSimple(centre, radius, [] {});
    if (overlay) {
        addChild(overlay, egg_hunt_scene_detail::kPopupZ);
        // The hand is attached to the overlay, so it goes when the overlay is removed.
        showTutorialHandRepeat(overlay, {centre}, 0.0f);
    }
    tutorial->addOverlayNodes({banner, overlay});
}
