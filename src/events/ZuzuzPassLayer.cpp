/*
 * Draws the season pass screen: title, countdown, progress towards the next level, reward tracks
 * and buttons. init takes the current season into progress_ and sets hasSeason_, which decides
 * between the full screen and a bare notice with a close button. The build methods create the
 * nodes, and refresh later writes progress_ into them, first when the layer enters the stage.
 * update only moves the background patterns. The layer can be a scene of its own or a child of
 * another node, and openedAsScene_ and returnsToTablet_ decide how many scenes leave when it
 * closes.
 */
#include "events/ZuzuzPassLayer.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/NumberFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/CalendarDates.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "decor/RewardManager.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "events/EventInfoPopup.h"
#include "events/ZuzuzPassLayerParts.h"
#include "game/GameManager.h"
#include "game/SheetHolds.h"
#include "game/seasons/ZuzuzPassManager.h"
#include "game/orders/OrderWords.h"
#include "quests/MypadLayer.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/TextFit.h"
#include "ui/CoinMeter.h"
#include "ui/MoneyMeter.h"
#include "ui/SceneCapture.h"

namespace zuzuz_pass_layer_detail {
namespace parts = zuzuz_pass_parts;
const engine::Color4B kBackground(175, 140, 131, 255);
const engine::Color3B kPatternTint(205, 170, 161);
const engine::Color4B kTitleShadow(92, 24, 56, 255);
// Twice a second, so the countdown's text lags the clock by about half a second at most.
constexpr float kTimerSeconds = 0.5f;
// The countdown's text starts right of the clock in the timer's box and ends short of its right edge (shares of
// the box's width).
constexpr float kTimerTextStart = 0.25f;
constexpr float kTimerTextEnd = 0.04f;
// The countdown's text is made at this share of the box's height, and refitted from it as it ticks.
constexpr float kTimerTextHeight = 0.6f;
// The timer, the progress bar and the claim button share this height, as a share of the screen's.
constexpr float kBandY = 0.72f;
constexpr int kInfoZ = 1000;
constexpr const char* kNightSheet = "Night Sprites";
constexpr const char* kClick = "Audio/Button Forward";

// "Truffle Season": the season's line with its topping's name.
std::string seasonTitle(const ZuzuzPassSeason& season) {
    GameManager* manager = GameManager::getInstance();
    const ToppingInfo topping = manager->getToppingByCode(season.toppingCode);
    return formatLocalized(CSVManager::getInstance()->getPopupLine("pizzapass_season"),
                           OrderWords::toppingName(topping.id, false, true, false));
}

// Searches direct children only, which is where createScene puts the layer. A null scene or one
// without the layer gives nullptr.
ZuzuzPassLayer* layerOf(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<ZuzuzPassLayer*>(child)) return layer;
    return nullptr;
}

}  // namespace zuzuz_pass_layer_detail

engine::Scene* ZuzuzPassLayer::createScene(const engine::Vec2& gemMeterPos, const engine::Vec2& moneyMeterPos) {
    engine::Scene* scene = engine::Scene::create();
    ZuzuzPassLayer* layer = create(gemMeterPos, moneyMeterPos);
    // If only the layer fails, the caller gets the bare scene, so a scene alone does not prove
    // that the pass is on it.
    if (!scene || !layer) return scene;
    scene->setName("zuzuzPassScene");
    // Set after create has run init, so init and the build methods cannot rely on this flag; the
    // same goes for returnsToTablet_.
    layer->openedAsScene_ = true;
    scene->addChild(layer);
    return scene;
}

engine::Scene* ZuzuzPassLayer::createSceneFromTablet(const engine::Vec2& gemMeterPos,
                                                     const engine::Vec2& moneyMeterPos) {
    engine::Scene* scene = createScene(gemMeterPos, moneyMeterPos);
    if (ZuzuzPassLayer* layer = zuzuz_pass_layer_detail::layerOf(scene)) layer->returnsToTablet_ = true;
    return scene;
}

ZuzuzPassLayer* ZuzuzPassLayer::create(const engine::Vec2& gemMeterPos, const engine::Vec2& moneyMeterPos) {
    return engine::createAndInit<ZuzuzPassLayer>(gemMeterPos, moneyMeterPos);
}

bool ZuzuzPassLayer::init(const engine::Vec2& gemMeterPos, const engine::Vec2& moneyMeterPos) {
    namespace d = zuzuz_pass_layer_detail;
    if (!BaseScene::init()) return false;
    setName("zuzuzPassLayer");
    const ZuzuzPassSeason season = ZuzuzPassManager::getInstance()->getCurrentSeason();
    // All three parts are needed: a season with an id but a levelCount of 0 is treated as no
    // season.
    hasSeason_ = !season.id.empty() && season.levelCount > 0 && !season.freeLevels.empty();
    // Made even without a season, so getCurrentLevelIndex always has an object to ask. grantLevel
    // is handed in as the function for giving out a level.
    progress_ = std::make_unique<ZuzuzPassProgress>(season, d::parts::grantLevel);
    SheetHolds* holds = SheetHolds::getInstance();
    for (const char* sheet : {kSheet, d::kNightSheet}) {
        holds->load(sheet);
        loadedSheets_.push_back(sheet);
    }
    // The name is kept so that the destructor unloads this same sheet even if the profile's case
    // changes while the screen is open.
    caseSheet_ = PlayerProfile::getInstance()->getCurrentMyPadCase(false);
    if (!caseSheet_.empty()) holds->load(caseSheet_);
    setCascadeOpacityEnabled(true);
    engine::Director* director = engine::Director::getInstance();
    visibleSize_ = director->getVisibleSize();
    if (hasSafeAreaInsets() && director->getOpenGLView()) {
        const engine::Rect safe = director->getOpenGLView()->getSafeAreaRect();
        // The wider of the two side insets serves both sides, which keeps the layout even: on a
        // 1000 wide screen with a safe area from 44 to 980, the insets are 44 and 20 and both
        // sides use 44.
        edgeInset_ = std::max(visibleSize_.width - safe.getMaxX(), safe.getMinX());
    }
    boxSize_ = d::parts::frameSize(std::string(kFramePrefix) + "rewardbox_base");
    buildBackgroundAndTitle();
    // This path ends before scheduleUpdate and the timer, so the notice screen has nothing
    // running; buildButtons adds just the close button.
    if (!hasSeason_) {
        buildNoSeasonNotice();
        buildButtons();
        return true;
    }
    buildTimer();
    buildMeters(gemMeterPos, moneyMeterPos);
    buildButtons();
    // The fill and the labels are made empty here and get their values from refresh in onEnter.
    buildProgressBar();
    buildTracks();
    scrollToCurrentLevel();
    scheduleUpdate();
    // Opens the explanation unasked for a profile that has not seen it, then records that it has.
    if (!PlayerProfile::getInstance()->getBool("zuzuz_pass_info_seen", false)) {
        openInfoPage();
        PlayerProfile::getInstance()->setZuzuzPassInfoSeen();
    }
    return true;
}

ZuzuzPassLayer::~ZuzuzPassLayer() {
    SheetHolds* holds = SheetHolds::getInstance();
    for (const std::string& sheet : loadedSheets_) holds->unload(sheet);
    if (!caseSheet_.empty()) holds->unload(caseSheet_);
    if (onClose_) {
        // Moved to a local first, so the member no longer holds the callback while it runs. The
        // sheets are already released by then.
        std::function<void()> onClose = std::move(onClose_);
        onClose();
    }
}

void ZuzuzPassLayer::onEnter() {
    BaseScene::onEnter();
    resetMouseCursor();
    // Refreshing on entry, not in init, also picks up progress made before the layer comes back to
    // the stage.
    if (hasSeason_) refresh();
}

void ZuzuzPassLayer::buildBackgroundAndTitle() {
    namespace d = zuzuz_pass_layer_detail;
    const float W = visibleSize_.width, H = visibleSize_.height;
    background_ = engine::LayerColor::create(d::kBackground, W, H);
    background_->setName("background");
    addChild(background_.get());
    if (!hasSeason_) return;
    const ZuzuzPassSeason& season = progress_->season();
    if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(
            std::string(kFramePrefix) + "illustrations/illustration_" + season.toppingCode)) {
        picture->setName("illustration");
        picture->setAnchorPoint(engine::Vec2(0, 1));
        picture->setPosition(engine::Vec2(0, H));
        addChild(picture, 1);
    }
    const std::string ribbonFrame = std::string(kFramePrefix) + "ui_ribbon";
    const engine::Size frame = d::parts::frameSize(ribbonFrame);
    // Only the middle fifth of the ribbon, from 0.4 to 0.6 of its width, stretches sideways, so
    // its two ends keep their shape. The height stays that of the frame.
    engine::ui::Scale9Sprite* ribbon = engine::ui::Scale9Sprite::createWithSpriteFrameName(
        ribbonFrame, engine::Rect(0.4f * frame.width, 0.5f * frame.height, 0.2f * frame.width, 0));
    AdvLabel* title = d::parts::makeLabel(d::seasonTitle(season), 0.45f * frame.height);
    if (ribbon && title) {
        ribbon->setName("ribbon");
        title->setName("seasonTitle");
        title->setColor(engine::Color3B::WHITE);
        title->enableShadow(d::kTitleShadow, engine::Size(0, -0.05f * title->getContentSize().height));
        // The ribbon is one frame width wider than the title, within 0.2 to 0.75 of the screen. On
        // a 1000 wide screen a 600 title and a 300 frame ask for 900 and get 750, so the title is
        // then fitted into 450.
        const float width =
            std::clamp(title->getContentSize().width + frame.width, 0.2f * W, std::max(0.2f * W, 0.75f * W));
        ribbon->setContentSize(engine::Size(width, frame.height));
        d::parts::fitWidth(title, std::max(1.0f, width - frame.width));
        ribbon->setAnchorPoint(engine::Vec2(0.5f, 0.7f));
        ribbon->setPosition(engine::Vec2(0.5f * W, 0.865f * H));
        float labelY = 0.6f * frame.height;
        const std::string language = getGameLanguageCode(false);
        if (language == "ko" || language == "ja" || language == "zh-TW" || language == "zh-CN") {
            // Multiplies the scale fitWidth has just set, so it must come after it. With a frame
            // 100 high the label moves from 60 down to 55, or to 58 for zh-CN.
            title->setScale(0.8f * title->getScale());
            labelY -= (language == "zh-CN" ? 0.02f : 0.05f) * frame.height;
        }
        title->setPosition(engine::Vec2(0.5f * width, labelY));
        ribbon->addChild(title);
        addChild(ribbon, 5);
    }
    for (int i = 0; i < kPatternCount; ++i) {
        engine::Sprite* pattern =
            engine::Sprite::createWithSpriteFrameName(std::string(kFramePrefix) + "Pattern/bg_pattern_tf");
        if (!pattern) continue;
        pattern->setColor(d::kPatternTint);
        pattern->setScale(1.0f + float(randomInt(100)) / 200.0f);
        pattern->setRotation(float(randomInt(360)));
        const float shiftX = (0.1f - float(randomInt(100)) / 500.0f) * W;
        const float shiftY = (0.1f - float(randomInt(100)) / 500.0f) * W;
        // Three patterns to a row: i = 4 is column 1 of row 1, so it starts at (0.45 W, 0.4 H)
        // before the random shift.
        pattern->setPosition(engine::Vec2(float(i % 3) * 0.45f * W + shiftX, float(i / 3) * 0.4f * H + shiftY));
        // As children of the background they stay behind the rest of the screen, whatever their
        // own order.
        background_->addChild(pattern, 100);
        patterns_.push_back(pattern);
    }
}

void ZuzuzPassLayer::buildNoSeasonNotice() {
    namespace d = zuzuz_pass_layer_detail;
    AdvLabel* notice =
        d::parts::makeLabel(I18N::translate("The pizza pass has no season running now. Please check again later!",
                                            "Notice on the pizza pass screen while no season runs"),
                            0.05f * visibleSize_.height);
    if (!notice) return;
    notice->setName("noSeasonNotice");
    notice->setMaxLineWidth(0.7f * visibleSize_.width);
    notice->setPosition(engine::Vec2(0.5f * visibleSize_.width, 0.5f * visibleSize_.height));
    addChild(notice, 5);
}

void ZuzuzPassLayer::buildTimer() {
    namespace d = zuzuz_pass_layer_detail;
    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName(std::string(kFramePrefix) + "event_timer_bg");
    if (!frame) return;
    frame->setAnchorPoint(engine::Vec2(0, 0.5f));
    frame->setPosition(engine::Vec2(0.02f * visibleSize_.width + edgeInset_, d::kBandY * visibleSize_.height));
    addChild(frame, 5);
    const engine::Size size = frame->getContentSize();
    timerLabel_ = d::parts::makeLabel("0:00", d::kTimerTextHeight * size.height);
    if (!timerLabel_) return;
    timerLabel_->setName("timerLabel");
    timerLabel_->setAnchorPoint(engine::Vec2(0, 0.5f));
    timerLabel_->setAlignment(engine::TextHAlignment::LEFT);
    timerLabel_->setPosition(engine::Vec2(d::kTimerTextStart * size.width, 0.5f * size.height));
    frame->addChild(timerLabel_.get());
    // Called at once so that the "0:00" placeholder does not stand until the first tick.
    updateTimer();
    schedule([this](float) { updateTimer(); }, d::kTimerSeconds, "timer");
}

void ZuzuzPassLayer::updateTimer() {
    namespace d = zuzuz_pass_layer_detail;
    // Once the season is over the last text stays: the screen keeps working on its copy.
    if (!timerLabel_ || !ZuzuzPassManager::getInstance()->isTruffleSeasonActive()) return;
    const int64_t end = getNextOccurrenceTime(progress_->season().endDate);
    // Held at 0 so that an end just passed does not count down below zero.
    const int64_t left = std::max<int64_t>(0, end - int64_t(getServerTime()));
    timerLabel_->setString(formatCountdown(left, false));
    // The days, hours and minutes keep inside the box, right of its clock.
    if (const engine::Node* frame = timerLabel_->getParent()) {
        const engine::Size size = frame->getContentSize();
        // In a box of 200 by 50 the text gets 0.71 * 200 = 142 by 40, starting from size 30. Each
        // tick starts again from that size, so text that was shrunk can grow back when it gets
        // shorter.
        TextFit::fit(timerLabel_.get(),
                     engine::Size((1.0f - d::kTimerTextStart - d::kTimerTextEnd) * size.width, 0.8f * size.height),
                     d::kTimerTextHeight * size.height);
    }
}

// The caller chooses the places, and openTabletQuests passes them on to the tablet.
void ZuzuzPassLayer::buildMeters(const engine::Vec2& gemMeterPos, const engine::Vec2& moneyMeterPos) {
    namespace d = zuzuz_pass_layer_detail;
    auto click = [] { AudioManager::getInstance()->playEffect(d::kClick); };
    gemMeter_ = CoinMeter::create(false, true, click);
    if (gemMeter_) {
        gemMeter_->setName("gemMeter");
        gemMeter_->setPosition(gemMeterPos);
        addChild(gemMeter_.get(), 20);
    }
    moneyMeter_ = MoneyMeter::create(false, true, click);
    if (moneyMeter_) {
        moneyMeter_->setName("moneyMeter");
        moneyMeter_->setPosition(moneyMeterPos);
        addChild(moneyMeter_.get(), 20);
    }
}

void ZuzuzPassLayer::buildButtons() {
    namespace d = zuzuz_pass_layer_detail;
    const float W = visibleSize_.width, H = visibleSize_.height;
    const std::string prefix = kFramePrefix;
    if (AdvButton* close = d::parts::makeButton(prefix + "closebutton_normal", prefix + "closebutton_pressed",
                                                [this] { closeScreen(); })) {
        close->setName("closeButton");
        close->setAnchorPoint(engine::Vec2(1, 1));
        close->setPosition(engine::Vec2(W - edgeInset_, H));
        addChild(close, 30);
    }
    if (!hasSeason_) return;
    if (AdvButton* info = d::parts::makeButton(prefix + "infobutton_normal", prefix + "infobutton_pressed",
                                               [this] { openInfoPage(); })) {
        info->setName("infoButton");
        info->setAnchorPoint(engine::Vec2(0, 1));
        info->setPosition(engine::Vec2(edgeInset_, H));
        addChild(info, 30);
    }
    claimAllButton_ = d::parts::makeButton(
        "ui/tealbutton_normal", "ui/tealbutton_pressed", [this] { claimAll(); }, "ui/greenbutton_gray");
    if (!claimAllButton_) return;
    claimAllButton_->setName("claimAllButton");
    const float w = 1.6f * claimAllButton_->getContentSize().width;
    const float h = d::parts::frameSize(prefix + "level_bg_current").height;
    // Room beside the bar, which is counted at 1.4 times its width. With W = 1000, a 400 bar and
    // no inset it is 220; a button of w = 200 needs 270, so a is about 0.81 and the button about
    // 163 wide. The clamp keeps it from growing past w or turning negative.
    const float room = 0.5f * (W - 1.4f * d::parts::frameSize(prefix + "progress_frame").width) - edgeInset_;
    const float a = w > 0 ? std::clamp(room / (1.35f * w), 0.0f, 1.0f) : 1.0f;
    claimAllButton_->setScale9Enabled(true);
    claimAllButton_->setContentSize(engine::Size(a * w, a * std::max(h, 1.0f)));
    d::parts::caption(claimAllButton_.get(),
                      I18N::translate("Claim All", "Button label to claim all the rewards for event."));
    claimAllButton_->setPosition(engine::Vec2(W - 0.65f * a * w - edgeInset_, d::kBandY * H));
    addChild(claimAllButton_.get(), 30);
}

void ZuzuzPassLayer::buildProgressBar() {
    namespace d = zuzuz_pass_layer_detail;
    const std::string prefix = kFramePrefix;
    engine::ui::Scale9Sprite* bar = engine::ui::Scale9Sprite::createWithSpriteFrameName(prefix + "progress_bg");
    if (!bar) return;
    const engine::Size size = d::parts::frameSize(prefix + "progress_frame");
    bar->setName("topProgress");
    bar->setContentSize(size);
    bar->setPosition(engine::Vec2(0.5f * visibleSize_.width, d::kBandY * visibleSize_.height));
    addChild(bar, 10);
    topFill_ = engine::ui::Scale9Sprite::createWithSpriteFrameName(prefix + "progress_fill");
    if (topFill_) {
        topFill_->setName("topFill");
        // Anchored at the bar's lower left corner, so refresh fills it to the right by changing
        // its width alone.
        topFill_->setAnchorPoint(engine::Vec2::ZERO);
        topFill_->setContentSize(engine::Size(0, size.height));
        bar->addChild(topFill_.get());
    }
    if (engine::Sprite* token = engine::Sprite::createWithSpriteFrameName(prefix + "tokens/zuzuz_pass_token")) {
        token->setName("tokenIcon");
        // The token ends at 0.1 of the bar and the level plate below begins at 0.9, so each covers
        // one end of the bar and can reach past it.
        token->setAnchorPoint(engine::Vec2(1, 0.5f));
        token->setPosition(engine::Vec2(0.1f * size.width, 0.5f * size.height));
        bar->addChild(token, 2);
    }
    topLabel_ = d::parts::makeLabel("", 0.7f * size.height);
    if (topLabel_) {
        topLabel_->setName("topProgressLabel");
        topLabel_->setPosition(engine::Vec2(0.5f * size.width, 0.6f * size.height));
        bar->addChild(topLabel_.get(), 2);
    }
    if (engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName(prefix + "level_bg_current")) {
        plate->setName("currentLevelPlate");
        plate->setAnchorPoint(engine::Vec2(0, 0.5f));
        plate->setPosition(engine::Vec2(0.9f * size.width, 0.5f * size.height));
        bar->addChild(plate, 3);
        const engine::Size plateSize = plate->getContentSize();
        currentLevelLabel_ = d::parts::makeLabel("", 0.45f * plateSize.height);
        if (currentLevelLabel_) {
            currentLevelLabel_->setName("currentLevelLabel");
            currentLevelLabel_->setPosition(engine::Vec2(0.5f * plateSize.width, 0.6f * plateSize.height));
            plate->addChild(currentLevelLabel_.get());
        }
    }
}

int32_t ZuzuzPassLayer::getCurrentLevelIndex() const { return progress_->currentLevelIndex(); }

// Rewrites the bar, its labels, the tracks and the claim button from progress_. It creates nothing
// here, so it can be called again after any change, and parts that could not be built are skipped.
void ZuzuzPassLayer::refresh() {
    if (!hasSeason_) return;
    const int32_t c = getCurrentLevelIndex();
    const ZuzuzPassProgress::Span span = progress_->span();
    if (topFill_ && topFill_->getParent()) {
        const engine::Size bar = topFill_->getParent()->getContentSize();
        // A full pass, or a level that needs nothing, fills the bar and avoids dividing by zero.
        // Otherwise 30 of 40 gives 0.75, and a 400 wide bar is filled to 300.
        const float share =
            span.full || span.needed <= 0 ? 1.0f : std::min(1.0f, float(span.done) / float(span.needed));
        topFill_->setContentSize(engine::Size(share * bar.width, bar.height));
    }
    if (topLabel_)
        topLabel_->setString(span.full ? CSVManager::getInstance()->getMiscLine("max")
                                       : std::to_string(span.done) + "/" + std::to_string(span.needed));
    // Capped at the last level's index: with 30 levels, an index of 30 is shown as 29.
    if (currentLevelLabel_) currentLevelLabel_->setString(std::to_string(std::min(progress_->levelCount() - 1, c)));
    refreshTracks(c);
    refreshClaimAllButton();
}

void ZuzuzPassLayer::update(float dt) {
    BaseScene::update(dt);
    // The direction is very nearly of length 1, so the patterns move towards the lower left at
    // about kDriftSpeed a second, whatever the frame rate.
    const engine::Vec2 drift = engine::Vec2(-0.5f, -0.86f) * (kDriftSpeed * dt);
    const float W = visibleSize_.width, H = visibleSize_.height;
    for (const engine::RefPtr<engine::Sprite>& pattern : patterns_) {
        pattern->setPosition(pattern->getPosition() + drift);
        pattern->setRotation(pattern->getRotation() + 25.0f * dt);
        // Read each frame, since turning changes the bounding box. A pattern 100 wide jumps from x
        // below -60 to W + 60; 0.6 is more than half its size, so both places are out of view. The
        // drift goes left and down, so only those two edges are checked.
        const engine::Size size = pattern->getBoundingBox().size;
        engine::Vec2 at = pattern->getPosition();
        if (at.x < -0.6f * size.width) at.x = W + 0.6f * size.width;
        if (at.y < -0.6f * size.height) at.y = H + 0.6f * size.height;
        pattern->setPosition(at);
    }
}

void ZuzuzPassLayer::closeScreen() {
    engine::Director* director = engine::Director::getInstance();
    if (!openedAsScene_) {
        // Freed after the frame: the tap that closes the screen is still running.
        retain();
        // With the retain above, the layer outlives removeFromParent even if its parent held the
        // last reference; autorelease gives that extra reference back later.
        autorelease();
        removeFromParent();
        return;
    }
    director->popScene();
    // Opened from the tablet's quests: back past the tablet to where it was opened.
    if (returnsToTablet_) director->popScene();
}

void ZuzuzPassLayer::openInfoPage() {
    namespace d = zuzuz_pass_layer_detail;
    EventInfoPopup* info = EventInfoPopup::create(visibleSize_);
    if (!info) return;
    info->setName("eventInfoPopup");
    info->showZuzuzPassPage();
    addChild(info, d::kInfoZ);
    resetMouseCursor();
}

void ZuzuzPassLayer::openTabletQuests() {
    // Gives "9:00", or the same with the AM mark in languages that use the 12 hour clock.
    std::string clock = "9:00";
    if (!usesTwentyFourHourClock(getGameLanguageCode(false)))
        clock += I18N::translate("AM", "Ante Meridiem time mark for 12h time format");
    // The picture and the meters' places are taken before any scene is popped, while this screen
    // is still the one shown.
    engine::RenderTexture* picture = captureSceneToTexture(this);
    const engine::Vec2 gem = gemMeter_ ? gemMeter_->getPosition() : engine::Vec2::ZERO;
    const engine::Vec2 money = moneyMeter_ ? moneyMeter_->getPosition() : engine::Vec2::ZERO;
    engine::Director* director = engine::Director::getInstance();
    // From the tablet: the pass and the tablet under it give way to the tablet opened on its quests.
    if (returnsToTablet_) {
        // Takes the scenes from "counter, tablet, pass" back to "counter", and the push below
        // makes "counter, new tablet". Opened any other way, the pass stays under the tablet, and
        // the last argument of createScene is true.
        director->popScene();
        director->popScene();
    }
    engine::Scene* tablet =
        MypadLayer::createScene(picture, false, clock, gem, money, nullptr, "Quests", false, !returnsToTablet_);
    if (tablet) director->pushScene(tablet);
}
