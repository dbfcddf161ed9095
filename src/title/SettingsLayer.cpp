/*
 * Builds the settings popup and passes what the player does in it on to the profile, the audio and
 * the web pages. init first decides the layout, which the builders read, then queues the content
 * as parts that are either built in one go or one per scheduler tick while the popup is hidden.
 * Both sliders share one touch listener and one activeSlider_: a touch picks the slider, moving it
 * changes the volume that is heard, and letting go stores it. The sheet and the listeners taken
 * during the build are given back in the destructor.
 */
#include "title/SettingsLayer.h"

#include "title/AccountPopup.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ShowWhenReady.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Application.h"
#include "engine/services/Director.h"
#include "engine/services/FrameStats.h"
#include "engine/services/GLView.h"
#include "engine/services/UserDefault.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/GameManager.h"
#include "game/SheetHolds.h"
#include "game/net/Analytics.h"
#include "game/net/ServerAPI.h"
#include "game/settings/SettingsRules.h"
#include "platform/GameSettings.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/HyperlinkLabel.h"
#include "ui/PopupParts.h"
#include "ui/PromoCodePopup.h"
#include "ui/WindowShapeClip.h"

namespace settings_layer_detail {
// The sticker's clip is inset from the window's edges by these shares of the window frame's width.
constexpr float kStickerInsetX = 0.081f, kStickerInsetY = 0.086f;
constexpr int kPromoZ = 1000;
// The Y values here are shares of the window's height and the font sizes are too, so the layout
// follows the size of the window's frame.
constexpr float kTopRowY = 0.789f;
// Share of the knob's width handed to the slider geometry as its inset: a knob 60 wide gives 27.
constexpr float kKnobInsetShare = 0.45f;
constexpr float kKnobDragScale = 1.2f;
constexpr float kHeadingFont = 0.058f, kSmallFont = 0.04f;
constexpr float kCommunityY = 0.384f, kCommunityCaptionY = 0.5f, kCommunitySpacing = 0.0875f, kCommunityX = 0.75f;
constexpr float kCommunityScale = 0.9f;
// The height is a share of the pink button frame's height and the width follows from it: a frame
// 100 high gives a button 85 high and 242.25 wide.
constexpr float kBottomButtonHeightShare = 0.85f, kBottomButtonAspect = 2.85f;
constexpr float kFooterY = 0.091f;
constexpr const char* kLine = "Settings/line";
constexpr const char* kLineFill = "Settings/line_fill";
constexpr const char* kKnob = "Settings/button_circle";
constexpr const char* kMuteMark = "ui/disabled_icon";
constexpr const char* kPinkNormal = "ui/pink_button_normal";
constexpr const char* kPinkPressed = "ui/pink_button_pressed";
// Memory above this many GiB may run the sharper picture set.
constexpr uint32_t kSharpPicturesAboveGiB = 11;
constexpr const char* kGraphicsDefault = "PREFERRED_GFX";
// Names the scheduled build step, so that buildStep can cancel exactly that one when the queue is
// empty.
constexpr const char* kBuildPartsKey = "build_parts";

// Gives 0 for a frame that isn't in the cache. Callers put a lower limit on the result, so a
// missing picture doesn't collapse the layout.
float frameHeight(const char* name) {
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
    return frame ? frame->getOriginalSize().height : 0.0f;
}
}  // namespace settings_layer_detail

SettingsLayer* SettingsLayer::create(engine::Node* background) {
    return engine::createAndInit<SettingsLayer>(background);
}

// The popup comes back hidden and still without most of its content. It shows itself once the
// scheduled steps have built the parts, so callers shouldn't expect its buttons or sliders to
// exist yet.
SettingsLayer* SettingsLayer::createInSteps(engine::Node* background) {
    return engine::createAndInit<SettingsLayer>(background, true);
}

// If the popup can't be made, the caller still gets a scene, but an empty one.
engine::Scene* SettingsLayer::createScene(engine::Node* background) {
    engine::Scene* scene = engine::Scene::create();
    if (SettingsLayer* popup = create(background)) {
        // Set before the popup joins the scene, because onEnter and onExit read it to decide
        // whether to touch the view name.
        popup->shownAsScene = true;
        scene->addChild(popup);
    }
    return scene;
}

SettingsLayer::~SettingsLayer() {
    // Both listeners hold functions that capture this popup, so they must be gone before it is.
    // Either may be unset when init stopped early.
    if (accountListener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(accountListener_);
    if (sliderListener_)
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(sliderListener_.get());
    // Balances the single load in init. The flag stays false when init fails before that load, so
    // a hold that was never taken isn't given back.
    if (sheetLoaded_) SheetHolds::getInstance()->unload(kSheet);
}

bool SettingsLayer::init(engine::Node* background) { return init(background, false); }

void SettingsLayer::onEnter() {
    PopupView::onEnter();
    if (shownAsScene) return;  // a scene of its own is named after the popup already
    // The name in force is kept so that onExit can put it back, and this popup adds itself as a
    // suffix: "map" becomes "map/settings", while an empty name becomes plain "settings".
    viewBefore_ = engine::FrameStats::getView();
    engine::FrameStats::setView(viewBefore_.empty() ? "settings" : viewBefore_ + "/settings");
}

void SettingsLayer::onExit() {
    if (!shownAsScene) engine::FrameStats::setView(viewBefore_);
    PopupView::onExit();
}

bool SettingsLayer::init(engine::Node* background, bool inSteps) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Decided before anything else, since the reduced layout also uses another window frame and so
    // another window size.
    layout_ = settings_rules::decideLayout(profile->getPlayerAge(), profile->isDataCollectionOptOut());
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(layout_.reduced ? kYoungFrame : kFrame);
    const engine::Size size = frame ? frame->getOriginalSize() : engine::Size(900, 600);
    PopupConfig config{size, I18N::translate("Settings", "Title for settings menu"), true, PopupView::WINDOW_FRAME,
                       PopupView::RIBBON_FRAME};
    if (!PopupView::init(config)) return false;
    setName("settings");
    // Both arguments matter to the final scale, so this comes after PopupView::init has made the
    // window but before any content is placed in it.
    fitToScreen(0.98f, 0.0f);
    {
        // The sheet's page decodes on the side while the popup is built; its first drawing takes it in.
        engine::Texture2D::DeferScope deferPixels;
        SheetHolds::getInstance()->load(kSheet);
    }
    sheetLoaded_ = true;
    setCascadeOpacityEnabled(true);

    // The background is the caller's node: it goes in at once, while the caller still holds it.
    buildBackground(background);
    // A part each: their captions are laid out and their letters drawn the first time the popup opens.
    partsToBuild_ = {[this] {
                         // The sticker and the sliders share this part with the top buttons. The
                         // sliders' listener is made here too, so touches on them can't arrive
                         // before this part has run.
                         buildTopButtons();
                         if (layout_.sticker) buildSticker();
                         buildSliders();
                     },
                     [this] { buildBottomButtons(); },
                     [this] {
                         // The layout is tested when the part runs, not when it is queued. The
                         // queue keeps its five parts in any layout, and one that isn't wanted
                         // just does nothing.
                         if (layout_.account) buildAccountArea();
                     },
                     [this] {
                         if (layout_.account) buildCommunityRow();
                     },
                     [this] {
                         buildSignInBadge();
                         buildFooter();
                     }};
    if (inSteps) {
        // Hidden until the last part is in, so the player doesn't see the window fill up piece by
        // piece.
        setVisible(false);
        schedule([this](float) { buildStep(); }, settings_layer_detail::kBuildPartsKey);
    } else {
        while (isBuilding()) buildNextPart();
    }

    accountListener_ = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        kAccountChangedEvent, [this](engine::EventCustom*) {
            // Closes through the close button's own click, so a changed account ends the popup by
            // the same path as a press. The isClosing test keeps a second event from starting the
            // close again.
            if (AdvButton* close = getCloseButton(); close && !isClosing()) close->performClick();
        });
    return true;
}

void SettingsLayer::buildNextPart() {
    if (partsToBuild_.empty()) return;
    // The part is moved into a local and taken off the queue before it runs. The function stays
    // alive while it works, and the queue already shows what is left.
    const std::function<void()> part = std::move(partsToBuild_.front());
    partsToBuild_.erase(partsToBuild_.begin());
    part();
}

// Builds one part per tick. The tick that finds the queue empty cancels the schedule and shows the
// popup, so five parts take six ticks.
void SettingsLayer::buildStep() {
    if (isBuilding()) {
        buildNextPart();
        return;
    }
    unschedule(settings_layer_detail::kBuildPartsKey);
    // The pages of its frames decode on the side from the part that asked for them.
    engine::showWhenReady(this);
}

void SettingsLayer::buildBackground(engine::Node* background) {
    // A popup without a background is allowed; background_ is then left as it was.
    if (!background) return;
    background_ = background;
    addFullScreenBackground(background);
}

// Makes a top-row button that is already placed in the window, so the caller has just the click
// left to set. Gives null when the button can't be made, and callers must check for that.
AdvButton* SettingsLayer::addPinkButton(const std::string& name, const std::string& icon, float x, float y) {
    namespace d = settings_layer_detail;
    AdvButton* button = AdvButton::create(d::kPinkNormal, d::kPinkPressed, d::kPinkNormal);
    if (!button) return nullptr;
    button->setName(name);
    button->setClickSound(CLICK_SOUND, CLICK_VOLUME);
    button->setIcon(icon);
    button->setCascadeOpacityEnabled(true);
    button->setPosition(engine::Vec2(x, y));
    getWindow()->addChild(button, 1);
    return button;
}

void SettingsLayer::buildTopButtons() {
    namespace d = settings_layer_detail;
    const engine::Size size = getWindow()->getContentSize();
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const bool graphics = getInstalledMemoryGiB() > d::kSharpPicturesAboveGiB;
    struct Entry {
        const char* name;
        std::string icon;
        std::function<void()> press;
    };
    // The entries are gathered before any button is made, because each button's place depends on
    // how many there are. Language and fullscreen are always in; help and graphics depend on the
    // layout and the memory, so the count runs from two to four.
    std::vector<Entry> entries;
    entries.push_back({"languageButton", "ui/language_icon", [this] { openLanguages(); }});
    if (layout_.help) entries.push_back({"helpButton", "ui/help_icon", [this] { openHelpPage(); }});
    // The icon shows what a press leads to, not the present state: in fullscreen it is the
    // windowed icon.
    entries.push_back({"fullscreenButton", view && view->isFullscreen() ? "ui/windowed_icon" : "ui/fullscreen_icon",
                       [this] { toggleFullscreen(); }});
    if (graphics) entries.push_back({"graphicsButton", "ui/hq_icon", [this] { toggleGraphicsQuality(); }});
    const int count = int(entries.size());
    for (int i = 0; i < count; ++i) {
        const float x = settings_rules::topButtonX(i, count, layout_.reduced) * size.width;
        AdvButton* button =
            addPinkButton(entries[size_t(i)].name, entries[size_t(i)].icon, x, d::kTopRowY * size.height);
        if (!button) continue;
        // The list of entries is gone by the time a click comes, so the click handler keeps its
        // own copy of the action.
        auto press = entries[size_t(i)].press;
        button->setClickCallback([press](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) press();
        });
        // The names are C strings, so one side is made a std::string to compare the text and not
        // the pointers.
        if (std::string(entries[size_t(i)].name) == "fullscreenButton") fullscreenButton_ = button;
        if (std::string(entries[size_t(i)].name) == "graphicsButton") {
            graphicsMute_ = engine::Sprite::createWithSpriteFrameName(d::kMuteMark);
            graphicsMute_->setName("graphicsMute");
            graphicsMute_->setPosition(
                engine::Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2));
            // The mark means the sharper pictures are off. Anything stored other than "HDR" counts
            // as off.
            graphicsMute_->setVisible(engine::UserDefault::getInstance()->getStringForKey(d::kGraphicsDefault) !=
                                      "HDR");
            button->addChild(graphicsMute_.get(), 5);
        }
    }
}

void SettingsLayer::buildSticker() {
    namespace d = settings_layer_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(WINDOW_FRAME);
    // Without the frame the width is 0, so both insets become 0 and the sticker sits right in the
    // corner.
    const float frameWidth = frame ? frame->getOriginalSize().width : 0.0f;
    // Both insets come from the frame's width, the vertical one too: a frame 900 wide gives 72.9
    // across and 77.4 up.
    const float dx = d::kStickerInsetX * frameWidth, dy = d::kStickerInsetY * frameWidth;
    // The sticker peeks in from behind the window's frame: what passes its edge is hidden by the frame's own
    // outline, not cut square across the paper.
    engine::ClippingNode* clip = WindowShapeClip::create(engine::Size(w, h), WINDOW_FRAME);
    if (!clip) return;
    clip->setName("stickerClip");
    window->addChild(clip, 1);
    AdvButton* sticker = AdvButton::create("Settings/sticker_hobo_buddy01", "Settings/sticker_hobo_buddy02",
                                           "Settings/sticker_hobo_buddy01");
    if (!sticker) return;
    sticker->setName("promoSticker");
    // The middle of the bottom edge is the pivot. It is pinned near the window's lower right
    // corner, and the sticker is turned 45 degrees about it.
    sticker->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    sticker->setRotation(-45.0f);
    sticker->setPosition(engine::Vec2(w - dx, dy));
    sticker->setClickSound(CLICK_SOUND, CLICK_VOLUME);
    sticker->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) openPromoCode();
    });
    // The sticker goes into the clip and not the window, otherwise its picture would run over the
    // window's outline.
    clip->addChild(sticker);
}

// ---- volume sliders -------------------------------------------------------------------------------------------

void SettingsLayer::buildSliders() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const float h = getWindow()->getContentSize().height;
    // The flag must be set before buildSlider, which picks the names and the icon by it. Later it
    // also decides which volume a drag changes.
    music_.music = true;
    effects_.music = false;
    buildSlider(music_, (layout_.reduced ? 0.6f : 0.63f) * h, profile->getMusicVolume());
    buildSlider(effects_, (layout_.reduced ? 0.475f : 0.512f) * h, profile->getSfxVolume());

    sliderListener_ = engine::EventListenerTouchOneByOne::create();
    // A touch that a slider takes goes no further, so a drag doesn't also reach what lies beneath.
    sliderListener_->setSwallowTouches(true);
    sliderListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onSliderTouchBegan(touch); };
    sliderListener_->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { onSliderTouchMoved(touch); };
    sliderListener_->onTouchEnded = [this](engine::Touch*, engine::Event*) { onSliderTouchEnded(); };
    // A cancelled touch ends the drag like a lifted finger: the level reached is stored, and the
    // next touch can take a slider again.
    sliderListener_->onTouchCancelled = [this](engine::Touch*, engine::Event*) { onSliderTouchEnded(); };
    // The listener's priority follows the music knob's place in the scene, so the sliders have to
    // be built first. It still serves both of them.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(sliderListener_.get(), music_.knob.get());
}

void SettingsLayer::buildSlider(Slider& slider, float y, float volume) {
    namespace d = settings_layer_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width;
    const std::string prefix = slider.music ? "music" : "effects";
    const float length = (layout_.reduced ? 0.422f : 0.264f) * w;
    const float trackX = (layout_.reduced ? 0.5f : 0.268f) * w;
    // Keeps the line at least 8 high, so the track can still be touched when its frame is missing.
    const float lineHeight = std::max(d::frameHeight(d::kLine), 8.0f);

    slider.track = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kLine);
    slider.track->setName(prefix + "Track");
    slider.track->setContentSize(engine::Size(length, lineHeight));
    slider.track->setPosition(engine::Vec2(trackX, y));
    window->addChild(slider.track.get(), 1);

    slider.fill = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kLineFill);
    slider.fill->setName(prefix + "Fill");
    // Anchored at its left end, so that a change of width moves just the right end. In the reduced
    // layout with w = 1000 the track is 422 long around 500, and the fill starts at 500 - 211 =
    // 289.
    slider.fill->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    slider.fill->setPosition(engine::Vec2(trackX - length / 2, y));
    window->addChild(slider.fill.get(), 1);

    slider.knob = engine::Sprite::createWithSpriteFrameName(d::kKnob);
    slider.knob->setName(prefix + "Knob");
    window->addChild(slider.knob.get(), 2);
    // Needs the knob to exist, because the inset is taken from its width, and must be set before
    // the first level is shown.
    slider.geometry = settings_rules::SliderTrack{length, d::kKnobInsetShare * slider.knob->getContentSize().width};

    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(slider.music ? "ui/music_icon" : "ui/sounds_icon");
    icon->setName(prefix + "Icon");
    icon->setPosition(engine::Vec2((layout_.reduced ? 0.215f : 0.1f) * w, y));
    window->addChild(icon, 1);
    slider.mute = engine::Sprite::createWithSpriteFrameName(d::kMuteMark);
    slider.mute->setName(prefix + "Mute");
    // The mark is a child of the icon, so its place is given in the icon's own space: the centre
    // of the picture.
    slider.mute->setPosition(engine::Vec2(icon->getContentSize().width / 2, icon->getContentSize().height / 2));
    icon->addChild(slider.mute.get(), 1);

    const float h = window->getContentSize().height;
    slider.label = AdvLabel::create(popup_parts::regularFont(), "0", engine::TextHAlignment::CENTER);
    if (slider.label) {
        slider.label->setName(prefix + "Level");
        slider.label->setColor(CustomizedPopupLayer::TEXT_COLOR);
        slider.label->setFontSize(d::kHeadingFont * h);
        slider.label->setPosition(engine::Vec2((layout_.reduced ? 0.744f : 0.428f) * w, y + 0.004f * h));
        window->addChild(slider.label.get(), 1);
    }
    slider.level = -1;  // so the first showing places everything
    showSliderLevel(slider, settings_rules::levelFromVolume(volume));
}

// Brings the slider's picture in line with a level and remembers it in slider.level. It touches
// neither the audio nor the profile, so it can also show a stored volume at opening.
void SettingsLayer::showSliderLevel(Slider& slider, int level) {
    // Dragging reports many positions within one level; the pieces are moved just when the level
    // itself changes.
    if (level != slider.level) {
        slider.level = level;
        // The track's position is its centre, so half the length is taken off to get the end from
        // which the knob's offset counts.
        const engine::Vec2 left = slider.track->getPosition() - engine::Vec2(slider.geometry.length / 2, 0);
        slider.knob->setPosition(left + engine::Vec2(settings_rules::knobOffset(level, slider.geometry), 0));
        slider.fill->setContentSize(
            engine::Size(settings_rules::fillWidth(level, slider.geometry), slider.track->getContentSize().height));
        // Level 0 hides the fill altogether, whatever width the rules give for it.
        slider.fill->setVisible(level > 0);
        slider.mute->setVisible(settings_rules::isMutedLevel(level));
    }
    if (slider.label) slider.label->setString(settings_rules::levelText(level));
}

// Expects x in the track's own space, counted from its left end, and not a position in the window
// or on the screen.
void SettingsLayer::setSliderLevelFromX(Slider& slider, float x) {
    const int level = settings_rules::levelFromX(x, slider.geometry);
    // Must be worked out before showSliderLevel, which overwrites slider.level with the new one.
    // Compared afterwards, the two would be equal and the audio would never hear of the change.
    const bool changed = level != slider.level;
    showSliderLevel(slider, level);
    if (!changed) return;
    // Heard at once while dragging; stored only when the drag ends.
    AudioManager* audio = AudioManager::getInstance();
    if (slider.music) audio->setMusicVolume(settings_rules::volumeOfLevel(level));
    else audio->setEffectVolume(settings_rules::volumeOfLevel(level));
}

bool SettingsLayer::onSliderTouchBegan(engine::Touch* touch) {
    // A slider already being held keeps a second finger from taking the other one, and a popup on
    // its way out accepts no new drag.
    if (isClosing() || activeSlider_) return false;
    for (Slider* slider : {&music_, &effects_}) {
        // The track's bounding box is given in the space of its parent, so the point is converted
        // to the window's space for the test. The level further down needs the track's own space
        // instead.
        const engine::Vec2 point = getWindow()->convertToNodeSpace(touch->getLocation());
        if (!slider->track->getBoundingBox().containsPoint(point)) continue;
        activeSlider_ = slider;
        slider->knob->setScale(settings_layer_detail::kKnobDragScale);
        // The knob jumps to the touched spot at once, so a plain tap on the track is enough to
        // change the volume.
        setSliderLevelFromX(*slider, slider->track->convertToNodeSpace(touch->getLocation()).x);
        // Claiming the touch is what brings its later moves and its end to this listener.
        return true;
    }
    return false;
}

void SettingsLayer::onSliderTouchMoved(engine::Touch* touch) {
    if (!activeSlider_) return;
    // There is no box test here: once held, the slider follows the finger's x even when it strays
    // above or below the track.
    setSliderLevelFromX(*activeSlider_, activeSlider_->track->convertToNodeSpace(touch->getLocation()).x);
}

void SettingsLayer::onSliderTouchEnded() {
    if (!activeSlider_) return;
    Slider& slider = *activeSlider_;
    // Cleared first, so the slider is free again for the next touch; the reference taken above
    // keeps it at hand for the rest.
    activeSlider_ = nullptr;
    // The stored volume is worked out from the level, not from the finger's position, so the
    // profile gets the same value that was heard during the drag.
    const float volume = settings_rules::volumeOfLevel(slider.level);
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (slider.music) {
        profile->setMusicVolume(volume);
    } else {
        profile->setSfxVolume(volume);
        // Plays a click as a sample, at the effect volume the drag has already set.
        AudioManager::getInstance()->playEffect(CLICK_SOUND);
    }
    slider.knob->setScale(1.0f);
}

// ---- bottom buttons, account, community, badge, footer -----------------------------------------------------

void SettingsLayer::buildBottomButtons() {
    namespace d = settings_layer_detail;
    const engine::Size size = getWindow()->getContentSize();
    // The limit of 40 is applied before the share, so a missing frame gives a button 34 high and
    // 96.9 wide.
    const float height = d::kBottomButtonHeightShare * std::max(d::frameHeight(d::kPinkNormal), 40.0f);
    const engine::Size buttonSize(d::kBottomButtonAspect * height, height);
    // One place per button, asked for by count, so a lone erase button isn't left standing beside
    // an empty spot.
    const std::vector<engine::Vec2> places =
        settings_rules::bottomButtonPositions(layout_.dataSharing ? 2 : 1, layout_.reduced);
    size_t next = 0;
    if (layout_.dataSharing) {
        // The caption is just a space for now, because updateDataSharingCaption writes the real
        // text once the button is stored in the member it works on.
        dataSharingButton_ = popup_parts::makeButton(d::kPinkNormal, d::kPinkPressed, buttonSize, " ",
                                                     popup_parts::darkCaption(), 0.38f, 0.9f, 0.8f);
        if (dataSharingButton_) {
            dataSharingButton_->setName("dataSharingButton");
            dataSharingButton_->setPosition(engine::Vec2(places[next].x * size.width, places[next].y * size.height));
            dataSharingButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                if (type == engine::ui::Widget::TouchEventType::ENDED) openDataSharing();
            });
            getWindow()->addChild(dataSharingButton_.get(), 1);
            updateDataSharingCaption();
        }
        // Moves on even when the sharing button couldn't be made, so the erase button keeps the
        // second of the two places.
        ++next;
    }
    AdvButton* erase = popup_parts::makeButton("ui/redbutton_normal", "ui/redbutton_pressed", buttonSize,
                                               I18N::translate("Erase Data", "Button label for erasing save file"),
                                               engine::Color4B(240, 229, 238, 255), 0.38f, 0.9f, 0.8f);
    if (erase) {
        erase->setName("eraseButton");
        erase->setPosition(engine::Vec2(places[next].x * size.width, places[next].y * size.height));
        erase->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) askToErase();
        });
        getWindow()->addChild(erase, 1);
    }
}

void SettingsLayer::updateDataSharingCaption() {
    if (!dataSharingButton_) return;
    // The opt-out is read anew on each call, so the caption can be refreshed after the choice
    // changes. It offers the opposite of the present state: a player who has opted out sees the
    // line for opting in.
    const bool optedOut = PlayerProfile::getInstance()->isDataCollectionOptOut();
    dataSharingButton_->setTitle(
        CSVManager::getInstance()->getMiscLine(optedOut ? "data_sharing_opt_in" : "data_sharing_opt_out"),
        popup_parts::regularFont(), 0.38f, popup_parts::darkCaption(), popup_parts::darkCaption(), 0.9f, 0.8f);
    // The longer of the two captions reads on two lines rather than shrunk onto one beside "Erase Data".
    if (AdvLabel* caption = dataSharingButton_->getCaption()) {
        // Applied after setTitle, since these settings belong to the caption it has just written.
        // The layout is then worked out again to fit the wrapped text.
        caption->enableWrap(true);
        caption->setLineSpacing(0);
        caption->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        dataSharingButton_->updateLayout();
    }
}

void SettingsLayer::buildAccountArea() {
    namespace d = settings_layer_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    if (AdvLabel* heading =
            AdvLabel::create(popup_parts::regularFont(), I18N::translate("Brindlex ID", "Login with email popup"),
                             engine::TextHAlignment::CENTER)) {
        heading->setName("accountHeading");
        heading->setColor(CustomizedPopupLayer::TEXT_COLOR);
        heading->setFontSize(d::kHeadingFont * h);
        // Limits the heading to 0.4 of the window's width. A longer translation shrinks to fit and
        // doesn't run into the left half.
        heading->setDimensions(0.4f * w, 0);
        heading->setOverflow(engine::Label::Overflow::SHRINK);
        heading->setPosition(engine::Vec2(0.75f * w, 0.85f * h));
        window->addChild(heading, 1);
    }
    AdvButton* button = AdvButton::create("Settings/brindlex_long_normal", "Settings/brindlex_long_pressed",
                                          "Settings/brindlex_long_normal");
    if (!button) return;
    button->setName("accountButton");
    button->setTitle(I18N::translate("Account", "Title for account popup"), popup_parts::regularFont(), 0.44f,
                     engine::Color4B::WHITE, engine::Color4B::WHITE, 0.7f, 0.8f);
    if (AdvLabel* caption = button->getCaption()) {
        caption->setOverflow(engine::Label::Overflow::SHRINK);
        // Moves the caption right from where setTitle put it, by 22 for a window 1000 wide.
        caption->setPositionX(caption->getPositionX() + 0.022f * w);
    }
    button->setClickSound(CLICK_SOUND, CLICK_VOLUME);
    button->setPosition(engine::Vec2(0.75f * w, 0.7f * h));
    button->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) onAccountButton();
    });
    window->addChild(button, 1);
}

void SettingsLayer::buildCommunityRow() {
    namespace d = settings_layer_detail;
    const platform::GameSettings& settings = platform::GameSettings::getInstance();
    struct Link {
        const char* name;
        const char* frame;
        // A reference is enough here, because the table is used just within this method. What a
        // click needs later is copied further down.
        const std::string& address;
        // Null means the click opens the stored address directly; otherwise this method handles
        // the touch.
        void (SettingsLayer::*open)(engine::Ref*, engine::ui::Widget::TouchEventType);
    };
    const Link links[] = {
        {"socialNetworkLink", "Settings/photos", settings.socialNetworkUrl(), &SettingsLayer::openSocialNetworkPage},
        {"friendsPageLink", "Settings/friends", settings.friendsPageUrl(), nullptr},
        {"videoPageLink", "Settings/videos", settings.videoPageUrl(), nullptr},
        {"forumLink", "Settings/forum", settings.forumUrl(), nullptr},
        {"communityLink", "Settings/chat", settings.communityUrl(), &SettingsLayer::openCommunityPage}};
    int shown = 0;
    // The count is needed before the first button is placed, because centring the row depends on
    // its full length.
    for (const Link& link : links) shown += link.address.empty() ? 0 : 1;
    if (shown == 0) return;  // no page set: no row
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    const std::string caption = CSVManager::getInstance()->getMiscLine("settings_menu_official_communities");
    if (AdvLabel* label = AdvLabel::create(popup_parts::regularFont(), caption, engine::TextHAlignment::CENTER)) {
        label->setName("communityCaption");
        label->setColor(CustomizedPopupLayer::TEXT_COLOR);
        label->setFontSize(d::kHeadingFont * h);
        label->setDimensions(0.45f * w, 0);
        label->setOverflow(engine::Label::Overflow::SHRINK);
        label->setPosition(d::kCommunityX * w, d::kCommunityCaptionY * h);
        window->addChild(label);
    }
    int index = 0;
    for (const Link& link : links) {
        if (link.address.empty()) continue;
        const std::string stem = link.frame;
        AdvButton* button = AdvButton::create(stem + "_normal", stem + "_pressed", stem + "_normal");
        if (!button) continue;
        button->setName(link.name);
        button->setBaseScale(d::kCommunityScale);
        button->setClickSound(CLICK_SOUND, CLICK_VOLUME);
        // The buttons that are shown stay centred under the caption.
        const float x = (float(index) - 0.5f * float(shown - 1)) * d::kCommunitySpacing + d::kCommunityX;
        // With three pages set, the x shares are 0.6625, 0.75 and 0.8375; a single one sits at
        // 0.75, right under the caption.
        button->setPosition(engine::Vec2(x * w, d::kCommunityY * h));
        auto open = link.open;
        // The table of links ends with this method, so the click handler takes a copy of the
        // address.
        const std::string address = link.address;
        button->setClickCallback([this, open, address](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            // The method is handed each kind of touch event and tests for the end itself; the
            // plain link is tested here.
            if (open) (this->*open)(sender, type);
            else if (type == engine::ui::Widget::TouchEventType::ENDED) openPage(address);
        });
        window->addChild(button);
        ++index;
    }
}

void SettingsLayer::buildSignInBadge() {
    if (ServerAPI::getInstance()->hasSession()) AccountPopup::addSignInBadge(getWindow());
}

// Lays the links and the version out as one centred row, with the account lines above it when
// signed in. Everything hangs on one node whose origin is the middle of the row, so the whole
// footer can be scaled together.
void SettingsLayer::buildFooter() {
    namespace d = settings_layer_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    const platform::GameSettings& settings = platform::GameSettings::getInstance();
    PlayerProfile* profile = PlayerProfile::getInstance();
    const std::string font = popup_parts::regularFont();
    auto* footer = engine::Node::create();
    footer->setName("footer");
    footer->setCascadeOpacityEnabled(true);
    footer->setPosition(engine::Vec2(0.5f * w, d::kFooterY * h));
    window->addChild(footer, 1);

    std::vector<engine::Node*> row;
    auto addLink = [&](const char* name, const std::string& text, const std::string& address) {
        // A page with no address gets no link at all. Leaving it out of the row also keeps its dot
        // from being drawn.
        if (address.empty()) return;
        HyperlinkLabel* link = HyperlinkLabel::create(font, text, address, d::kSmallFont * h);
        if (!link) return;
        link->setName(name);
        row.push_back(link);
    };
    addLink("privacyLink", I18N::translate("Privacy", "Label for privacy button in settings menu"),
            settings.privacyPageUrl());
    addLink("termsLink", I18N::translate("Terms", "Label for terms button in settings menu"), settings.termsPageUrl());
    const std::string version = settings_rules::versionLine(
        I18N::translate("Version", "game version label"), getAppVersionString(), Analytics::getInstance()->getUserId(),
        layout_.analyticsId, settings_rules::isAbTestGroupB(*PlayerProfile::getInstance()));
    if (AdvLabel* label = AdvLabel::create(font, version, engine::TextHAlignment::LEFT)) {
        label->setName("versionLabel");
        label->setColor(CustomizedPopupLayer::TEXT_COLOR);
        label->setFontSize(d::kSmallFont * h);
        row.push_back(label);
    }
    // Text, dot, text, dot, text: each dot keeps one dot's width of room on either side.
    float dotWidth = 0;
    float width = 0;
    for (engine::Node* node : row) width += node->getContentSize().width;
    std::vector<engine::Node*> placed;
    for (size_t i = 0; i < row.size(); ++i) {
        if (i > 0) {
            engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName("ui/big_dot");
            dot->setColor(CustomizedPopupLayer::TEXT_COLOR);
            dotWidth = dot->getContentSize().width;
            placed.push_back(dot);
            // Adds the dot and one dot's width on each side. Texts 100, 80 and 200 wide with dots
            // of 10 make 380 + 60 = 440.
            width += 3 * dotWidth;
        }
        placed.push_back(row[i]);
    }
    // Starts at half the width to the left of the origin. In the same example the first text
    // begins at -220, its dot at -110 and the second text at -90, and the last text ends at 220.
    float x = -width / 2;
    // Raises the texts a little against the dots: with h = 600, by 2.4.
    const float lift = 0.1f * d::kSmallFont * h;
    for (engine::Node* node : placed) {
        // Whatever isn't in the original row must be a dot, since the placed list holds nothing
        // else.
        const bool dot = std::find(row.begin(), row.end(), node) == row.end();
        if (dot) x += dotWidth;
        node->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        node->setPosition(engine::Vec2(x, dot ? 0.0f : lift));
        footer->addChild(node);
        x += node->getContentSize().width + (dot ? dotWidth : 0.0f);
    }
    // Shrinks a row that is too wide but never enlarges a short one: 1200 in a window 1000 wide
    // gives a scale of 0.75. The account lines added below are children of the same node and
    // shrink with it.
    if (width > 0.9f * w) footer->setScale(0.9f * w / width);

    // Signed in: the account and its id above the row.
    const std::string accountId = profile->getBrindlexId();
    // A stored id isn't enough: without a session, the footer ends with the row of links.
    if (accountId.empty() || !ServerAPI::getInstance()->hasSession()) return;
    if (AdvLabel* title = AdvLabel::create(font, I18N::translate("Account", "Title for account popup"),
                                           engine::TextHAlignment::CENTER)) {
        title->setName("footerAccountTitle");
        title->setColor(CustomizedPopupLayer::TEXT_COLOR);
        title->setFontSize(d::kHeadingFont * h);
        // Measured by the title's own height, so it clears the account line, which sits one of its
        // own heights above the row.
        title->setPosition(engine::Vec2(0, 1.4f * title->getContentSize().height));
        footer->addChild(title);
    }
    const std::string email = profile->getString("brindlex_email", "");
    std::string line = I18N::translate("Brindlex ID", "Login with email popup") + ": " + accountId;
    // The brackets appear just when an address is stored; otherwise the line ends with the id.
    if (!email.empty()) line += " (" + email + ")";
    if (AdvLabel* label = AdvLabel::create(font, line, engine::TextHAlignment::CENTER)) {
        label->setName("footerAccountLine");
        label->setColor(CustomizedPopupLayer::TEXT_COLOR);
        label->setFontSize(d::kSmallFont * h);
        label->setPosition(engine::Vec2(0, label->getContentSize().height));
        footer->addChild(label);
    }
}

// ---- pages ----------------------------------------------------------------------------------------------------

void SettingsLayer::openPage(const std::string& address) {
    engine::Application* app = engine::Application::getInstance();
    // An empty address does nothing, so callers may pass on a page setting without testing it.
    if (!address.empty() && app) app->openURL(address);
}

// Has the signature that the table in buildCommunityRow calls for. The address is read from the
// settings at the moment of the click.
void SettingsLayer::openCommunityPage(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::ENDED)
        openPage(platform::GameSettings::getInstance().communityUrl());
}

void SettingsLayer::openSocialNetworkPage(engine::Ref*, engine::ui::Widget::TouchEventType type) {
    if (type == engine::ui::Widget::TouchEventType::ENDED)
        openPage(platform::GameSettings::getInstance().socialNetworkUrl());
}

void SettingsLayer::openPromoCode() {
    namespace d = settings_layer_detail;
    // A click can still arrive while the popup is closing, and a new one must not be opened on top
    // of it then.
    if (isClosing()) return;
    // The promo popup is handed over as a function that makes it, not as a finished node, so
    // openWhenReady decides when it is built.
    popup_parts::openWhenReady(
        this, [] { return PromoCodePopup::create(); }, d::kPromoZ);
}

void SettingsLayer::openHelpPage() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    settings_rules::HelpQuery query;
    query.version = getAppVersionString();
    // Without a session the account id keeps its initial value, even if the profile still
    // remembers one.
    if (ServerAPI::getInstance()->hasSession()) query.accountId = profile->getBrindlexId();
    query.analyticsId = Analytics::getInstance()->getUserId();
    query.day = int32_t(profile->getDay());
    query.gems = profile->getGems();
    query.language = normalizeLanguageCode(getGameLanguageCode(false));
    // The rules join the base address and the query; openPage then drops the result if it is
    // empty.
    openPage(settings_rules::helpPageAddress(platform::GameSettings::getInstance().helpPageUrl(), query));
}
