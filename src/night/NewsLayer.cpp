/*
 * Runs the news show that precedes the day's counter scene. initWithNews stores the items, starts
 * the loading and builds the studio; a short intro follows, and then taps drive the show through
 * onScreenTapped, which finishes the intro, completes running text, sends a guest away or asks for
 * the next item. The handlers share a few state members: overlay_ is set only while the intro
 * lasts, textRunning_ and guestMoving_ tell what a tap may do, and ended_ shuts taps and skip off.
 * endShow hands the incidents found at the start to the counter scene.
 */
#include "night/NewsLayer.h"

#include <cmath>
#include <utility>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/Actions.h"
#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/services/Scheduler.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/art/CounterSheets.h"
#include "game/SheetHolds.h"
#include "game/days/DayScenes.h"
#include "game/days/PlayedTime.h"
#include "game/net/Analytics.h"
#include "ui/AdvButton.h"
#include "ui/MusicFade.h"
#include "ui/PromptLayer.h"
#include "core/CSVManager.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace newslayer_detail {

constexpr const char* kSheet = "News Sprites";
// Has to match the animations in playIntro: the emblems take 1 s to arrive and 1.5 s to spin, wait
// and leave, and the overlay waits 2 s and fades for 0.5 s. Both add up to 2.5 s, so a shorter
// value would cut them off.
constexpr float kIntroSeconds = 2.5f;
// Tags let a single action be stopped by number while the node's other actions, such as the music
// fade or the marker's bobbing, keep running.
constexpr int kIntroTag = 7101;
constexpr int kMarkerFadeTag = 7102;
// Work per frame spent loading the counter's sheets while the show runs: with the show's own frame it stays
// well inside 33 ms, and a few seconds of news bring in the whole counter.
constexpr double kCounterSheetSliceSeconds = 0.008;

}  // namespace newslayer_detail

// If the layer cannot be created the scene is still returned, only empty.
engine::Scene* NewsLayer::createScene(std::vector<NewsEntry> items) {
    engine::Scene* scene = engine::Scene::create();
    if (NewsLayer* layer = create(std::move(items))) scene->addChild(layer);
    return scene;
}

NewsLayer* NewsLayer::create(std::vector<NewsEntry> items) {
    return engine::autoreleaseIfInit(new NewsLayer(),
                                     [&items](NewsLayer* layer) { return layer->initWithNews(std::move(items)); });
}

// The sheet is released only if initWithNews got as far as loading it. The scheduler belongs to
// the director and outlives this layer, so its time scale is put back to normal here for the
// scenes that follow.
NewsLayer::~NewsLayer() {
    if (sheetLoaded_) SheetHolds::getInstance()->unload(newslayer_detail::kSheet);
    if (engine::Director* director = engine::Director::getInstance()) director->getScheduler()->setTimeScale(1.0f);
}

bool NewsLayer::initWithNews(std::vector<NewsEntry> items) {
    namespace d = newslayer_detail;
    if (!BaseScene::init()) return false;
    setName("news");
    items_ = std::move(items);
    // Incidents are taken from the complete list now and kept until endShow, because the show
    // reads its items from the front of items_ as it goes.
    incidents_ = NewsShowRules::incidentsIn(items_);
    PlayerProfile* profile = PlayerProfile::getInstance();
    // Everything the day writes from here on can still be dropped by a restart of the day or a quit.
    profile->beginProvisionalSession();
    SheetHolds::getInstance()->load(d::kSheet);
    sheetLoaded_ = true;
    // The news comes every morning: its sheet stays for the day.
    SheetHolds::getInstance()->holdLoadedForDay();
    // The counter comes next: its sheets load a slice a frame while the show runs.
    SheetHolds::getInstance()->preload(CounterSheets::forProfile(), true);

    // The player's volume is read before the fade begins, so the second fade has a level to return
    // to. The track changes between the two fades, while the music is silent.
    const float volume = profile->getMusicVolume();
    runAction(engine::Sequence::create(MusicFade::create(1.0f, 0.0f), engine::CallFunc::create([] {
                                           AudioManager::getInstance()->playMusic("Audio/newsflash");
                                       }),
                                       MusicFade::create(1.0f, volume)));
    buildStudio();
    addTouchListener();
    PlayedTime(*PlayerProfile::getInstance()).update(false);
    Analytics::getInstance()->closeDayIfChanged();
    return true;
}

// ---- the studio ---------------------------------------------------------------------------------------------

void NewsLayer::buildStudio() {
    // The order of these calls matters. buildDesk creates the scale, background and frame that the
    // screen and ticker bar are measured against, the newscaster needs both the ticker bar and the
    // chosen id, and playIntro animates the emblems and overlay made by buildIntroEmblems.
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    const float W = size.width, H = size.height;
    buildDesk(W, H);
    buildScreen();
    buildTickerBar(W);
    newscasterId_ = NewsShowRules::newscasterFor(items_);
    placeNewscaster();
    buildContinueMarker(W, H);
    buildTelevisionFrame(size);
    buildIntroEmblems(W, H);
    buildSkipControl(W, H);

    // A player in the middle of the third chapter gets the pizza warmer the story hands over.
    if (PlayerProfile::getInstance()->getChapter3Progress() == 3 &&
        !PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("ZuzuzWarmer"))
        PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance())
            .buy(WriteMode::Persistent, "ZuzuzWarmer");

    resetMouseCursor();
    playIntro();
    listenToKeys();
    scheduleUpdate();
}

void NewsLayer::buildDesk(float W, float H) {
    background_ = engine::ui::Scale9Sprite::createWithSpriteFrameName("news_bg");
    const float bgFrameHeight = std::max(1.0f, background_->getContentSize().height);
    // The scale makes the background frame fill 73.66% of the screen's height. Children of the
    // desk work in unscaled units, hence the divisions by s: with H = 720 and a frame 1061 high, s
    // is about 0.5 and the full screen height is about 1440 desk units.
    deskScale_ = 0.7366f * H / bgFrameHeight;
    const float s = deskScale_;
    desk_ = engine::Node::create();
    desk_->setName("desk");
    desk_->setScale(s);
    desk_->setAnchorPoint(engine::Vec2::ZERO);
    desk_->setContentSize(engine::Size(2 * W / s, H / s));
    addChild(desk_.get());

    background_->setName("news_bg");
    // Twice the screen's width, so a quarter of the background's width is the middle of the
    // screen. Positions below start from there: the logo at 0.5 - 0.38 = 0.12 of the screen's
    // width, the frame's centre at 0.5 + 0.22 = 0.72.
    background_->setPreferredSize(engine::Size(2 * W / s, bgFrameHeight));
    background_->setAnchorPoint(engine::Vec2(0, 1));
    background_->setPosition(0, H / s);
    desk_->addChild(background_.get());
    const float bgW = background_->getContentSize().width, bgH = background_->getContentSize().height;

    // The channel's badge hangs on the studio wall left of the caster, clear of the caster's head.
    engine::Sprite* logo = engine::Sprite::createWithSpriteFrameName("PNN_logo01");
    logo->setName("channelLogo");
    logo->setScale(0.64f);
    logo->setPosition(0.25f * bgW - 0.38f * W / s, 0.727f * bgH);
    background_->addChild(logo);

    engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName("news_frame");
    frame->setName("news_frame");
    frame->setAnchorPoint(engine::Vec2::ZERO);
    frame->setPosition(0.22f * W / s + 0.25f * bgW - frame->getContentSize().width / 2, 0.11f * bgH);
    background_->addChild(frame, 4);
}

void NewsLayer::buildScreen() {
    // The television: a clipped rectangle the size of the advert picture, centred in the frame.
    engine::Node* frame = background_->getChildByName("news_frame");
    // This size stands in when the advert picture cannot be loaded.
    engine::Size screenSize(320, 180);
    if (engine::Sprite* ads = engine::Sprite::create("TV_visuals_ads.ccz")) screenSize = ads->getContentSize();
    const engine::Vec2 frameCentre =
        frame->getPosition() + engine::Vec2(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
    screen_ = engine::ClippingRectangleNode::create(engine::Rect(engine::Vec2::ZERO, screenSize));
    screen_->setName("tvScreen");
    screen_->setContentSize(screenSize);
    screen_->setPosition(frameCentre - engine::Vec2(screenSize.width / 2, screenSize.height / 2));
    // One level below the frame's 4, so the frame's border is drawn over the edges of the picture.
    background_->addChild(screen_.get(), 3);
    screen_->addChild(
        engine::LayerColor::create(engine::Color4B(255, 239, 222, 255), screenSize.width, screenSize.height), -1);
    // The channel's logo as a wallpaper drifting across the screen.
    engine::Node* wallpaper = engine::Node::create();
    engine::Sprite* probe = engine::Sprite::createWithSpriteFrameName("SM_PNN");
    const float sw = std::max(1.0f, probe->getContentSize().width), sh = std::max(1.0f, probe->getContentSize().height);
    // Enough tiles are laid to cover the screen plus the distance the wallpaper drifts. For a 320
    // by 180 screen and a 100 by 50 logo that is 5 columns and 6 rows, with three of the rows
    // starting below the screen to rise into view.
    const int columns = int(std::ceil((screenSize.width + sw) / (1.1f * sw))) + 1;
    const int rows = int(std::ceil(screenSize.height / (1.2f * sh))) + 3;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            engine::Sprite* tile = engine::Sprite::createWithSpriteFrameName("SM_PNN");
            tile->setAnchorPoint(engine::Vec2::ZERO);
            // Each row is shifted left by a third of a tile against the one below it, and the
            // shift starts over every third row.
            tile->setPosition(1.1f * sw * c - sw * float(r % 3) / 3 - 0.25f * sw, 1.2f * sh * float(r - 3));
            wallpaper->addChild(tile);
        }
    }
    // One cycle moves exactly one column left (1.1 tile widths) and three rows up (3 x 1.2 = 3.6
    // tile heights). The row shift repeats every three rows, so the jump back to the start shows
    // the same pattern. Changing the spacing or the shift means changing this distance too.
    wallpaper->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(25.0f, engine::Vec2(-1.1f * sw, 3.6f * sh)),
                                 engine::Place::create(engine::Vec2::ZERO))));
    screen_->addChild(wallpaper, 0);
}

void NewsLayer::buildTickerBar(float W) {
    tickerBar_ = engine::ui::Scale9Sprite::createWithSpriteFrameName("news_counter");
    tickerBar_->setName("news_counter");
    tickerBar_->setPreferredSize(engine::Size(2 * W / deskScale_, tickerBar_->getContentSize().height));
    tickerBar_->setAnchorPoint(engine::Vec2::ZERO);
    tickerBar_->setPosition(0, 0);
    // Drawn above the newscaster's level 1, so the caster appears to sit behind the counter.
    desk_->addChild(tickerBar_.get(), 2);
}

void NewsLayer::placeNewscaster() {
    newscaster_ = Character::create(newscasterId_, Character::NoMood, 1.05f);
    if (!newscaster_) return;
    const float W = engine::Director::getInstance()->getVisibleSize().width;
    newscaster_->setName("newscaster");
    newscaster_->addSuit(tickerBar_.get());
    // Using the same quarter-width centre as the desk, this puts the caster at 0.5 - 0.256 = 0.244
    // of the screen's width, with the ticker bar's height as the base line.
    newscaster_->setPosition(0.25f * background_->getContentSize().width - 0.256f * W / deskScale_,
                             tickerBar_->getContentSize().height);
    desk_->addChild(newscaster_.get(), 1);
    newscaster_->startIdleAnimation();
}

void NewsLayer::buildContinueMarker(float W, float H) {
    marker_ = engine::Sprite::createWithSpriteFrameName("ui/page_down_marker1");
    marker_->setName("continueMarker");
    marker_->setPosition(0.9f * W, 0.15f * H);
    marker_->setScale(2.0f);
    // The marker starts transparent and bobs without pause; showContinueMarker and
    // hideContinueMarker change only its opacity.
    marker_->setOpacity(0);
    const float bob = marker_->getContentSize().height;
    marker_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(0.75f, engine::Vec2(0, bob)), engine::MoveBy::create(0.75f, engine::Vec2(0, -bob)))));
    addChild(marker_.get(), 7);
}

void NewsLayer::buildTelevisionFrame(const engine::Size& size) {
    // Two strips are stacked one above the other and both move down by one strip height. With
    // strips 800 high they go from 0 and 800 to -800 and 0, so the second ends where the first
    // began and the jump back is not noticeable.
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* scan = engine::Sprite::createWithSpriteFrameName("TV_scanline");
        const float scanH = std::max(1.0f, scan->getContentSize().height);
        scan->setAnchorPoint(engine::Vec2::ZERO);
        scan->setScaleX(size.width / std::max(1.0f, scan->getContentSize().width));
        scan->setPosition(0, scanH * float(i));
        scan->setOpacity(25);
        scan->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::MoveBy::create(40.0f, engine::Vec2(0, -scanH)),
                                     engine::Place::create(engine::Vec2(0, scanH * float(i))))));
        addChild(scan);
    }
    engine::ui::Scale9Sprite* tv = engine::ui::Scale9Sprite::createWithSpriteFrameName("TV_frame");
    tv->setName("TV_frame");
    tv->setPreferredSize(size);
    tv->setAnchorPoint(engine::Vec2::ZERO);
    addChild(tv, 5);
}

void NewsLayer::buildIntroEmblems(float W, float H) {
    overlay_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 192), W, H);
    overlay_->setName("newsOverlay");
    addChild(overlay_.get());
    pizzaEmblem_ = engine::Sprite::createWithSpriteFrameName("PNN_zuzuz02");
    // The emblems wait just outside the right and left edges, half their own width beyond, until
    // playIntro moves them to the centre.
    pizzaEmblem_->setPosition(W + pizzaEmblem_->getContentSize().width / 2, H / 2);
    addChild(pizzaEmblem_.get());
    logoEmblem_ = engine::Sprite::createWithSpriteFrameName("PNN_logo02");
    logoEmblem_->setPosition(-logoEmblem_->getContentSize().width / 2, H / 2);
    addChild(logoEmblem_.get());
}

void NewsLayer::buildSkipControl(float W, float H) {
    skip_ = AdvButton::create("pnn_controls_skip", "pnn_controls_skip", "pnn_controls_skip");
    if (!skip_) return;
    skip_->setName("skip");
    skip_->setScale(0.5f);
    skip_->setPosition(engine::Vec2(0.9f * W, 0.9f * H));
    // Hidden when built; until something makes it visible the player can only tap through the
    // show.
    skip_->setVisible(false);
    skip_->setClickSound("Audio/Button Forward");
    skip_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        // A press sends several touch events; reacting only to the last one makes a press count
        // once.
        if (type == engine::ui::Widget::TouchEventType::ENDED) onControlPressed("skip");
    });
    addChild(skip_.get(), 50);
}

void NewsLayer::listenToKeys() {
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void NewsLayer::update(float dt) {
    Analytics::getInstance()->update(dt);
    SheetHolds* holds = SheetHolds::getInstance();
    // Loading is cut into slices so that the animations stay smooth, and stops costing time once
    // nothing is waiting.
    if (holds->hasPreloads()) holds->runPreload(newslayer_detail::kCounterSheetSliceSeconds);
}

// ---- the intro ----------------------------------------------------------------------------------------------

void NewsLayer::playIntro() {
    namespace d = newslayer_detail;
    const engine::Size size = engine::Director::getInstance()->getVisibleSize();
    jingleId_ = AudioManager::getInstance()->playEffect("Audio/news_intro");
    // The emblems fade away over the pictures behind them, which stay.
    auto addBehind = [](engine::Sprite* emblem, const char* frame) {
        engine::Sprite* behind = engine::Sprite::createWithSpriteFrameName(frame);
        behind->setPosition(emblem->getContentSize().width / 2, emblem->getContentSize().height / 2);
        emblem->addChild(behind, -1);
        // With cascading off the emblem's fade does not reach the child behind it, so one picture
        // dissolves into the other instead of both vanishing.
        emblem->setCascadeOpacityEnabled(false);
        emblem->runAction(engine::FadeOut::create(1.0f));
    };
    addBehind(pizzaEmblem_.get(), "PNN_zuzuz01");
    addBehind(logoEmblem_.get(), "PNN_logo01");
    const engine::Vec2 centre(size.width / 2, size.height / 2);
    // Half the screen plus half the emblem is the distance from the centre to just past the edge:
    // 360 + 100 = 460 for a screen 720 high and an emblem 200 high.
    const float pizzaRise = size.height / 2 + pizzaEmblem_->getContentSize().height / 2;
    const float logoDrop = size.height / 2 + logoEmblem_->getContentSize().height / 2;
    pizzaEmblem_->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveTo::create(1.0f, centre), 1.05f),
        engine::Spawn::create(engine::RotateBy::create(1.5f, 1800.0f),
                              engine::Sequence::create(engine::DelayTime::create(1.0f),
                                                       engine::MoveBy::create(0.5f, engine::Vec2(0, pizzaRise))))));
    logoEmblem_->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveTo::create(1.0f, centre), 1.05f), engine::DelayTime::create(1.0f),
        engine::MoveBy::create(0.5f, engine::Vec2(0, -logoDrop))));
    overlay_->runAction(engine::Sequence::create(engine::DelayTime::create(2.0f),
                                                 engine::EaseSineInOut::create(engine::FadeOut::create(0.5f))));
    engine::Action* end = engine::Sequence::create(engine::DelayTime::create(d::kIntroSeconds),
                                                   engine::CallFunc::create([this] { finishIntro(); }));
    end->setTag(d::kIntroTag);
    runAction(end);
}

void NewsLayer::finishIntro() {
    // Reached either from the timed action or from a tap. A cleared overlay_ means the intro is
    // already over, and stopping the tagged action keeps the timer from firing after a tap, so the
    // first item is asked for once.
    if (!overlay_) return;
    stopActionByTag(newslayer_detail::kIntroTag);
    overlay_->removeFromParent();
    pizzaEmblem_->removeFromParent();
    logoEmblem_->removeFromParent();
    overlay_ = nullptr;
    pizzaEmblem_ = nullptr;
    logoEmblem_ = nullptr;
    showNextItem(false);
}

// ---- taps, skip, Escape -------------------------------------------------------------------------------------

void NewsLayer::addTouchListener() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming the touch here is what makes the listener receive its end, where the tap is
    // handled.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { onScreenTapped(); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void NewsLayer::onScreenTapped() {
    // The checks run from the most to the least urgent: a moving guest or a finished show ignores
    // the tap, the intro is cut short, running text is completed, and only a tap after that moves
    // the show on. One tap therefore does one of these things.
    if (guestMoving_ || ended_) return;
    if (overlay_) {
        finishIntro();  // the jingle plays on
        return;
    }
    if (textRunning_) {
        completeText();
        return;
    }
    const std::string next = items_.empty() ? std::string() : items_.front().action;
    // -1 stands for no guest. The next item's action then decides whether the present guest stays
    // for it; when the list is empty a guest still has to leave first.
    const int tag = guest_ ? guest_->getTag() : -1;
    if (!items_.empty() && NewsShowRules::guestStaysFor(tag, next)) {
        showNextItem(true);
        hideContinueMarker();
    } else if (guest_) {
        textRunning_ = false;
        dismissGuest();
    } else {
        showNextItem(false);
        hideContinueMarker();
    }
}

void NewsLayer::dismissGuest() {
    // The local reference keeps the figure alive while guest_ is cleared, so the show already
    // counts as having no guest when the next item is requested.
    engine::RefPtr<Character> leaving = guest_;
    guest_ = nullptr;
    guestId_.clear();
    if (!leaving) return;
    // A guest with this tag disappears at once, without an exit animation, and the next item
    // follows immediately.
    if (leaving->getTag() == kLocalGuestTag) {
        leaving->removeFromParent();
        showNextItem(false);
        hideContinueMarker();
        return;
    }
    // Taps are ignored until the exit has finished; the callback clears the flag and only then
    // asks for the next item.
    guestMoving_ = true;
    Character* figure = leaving.get();
    figure->playExitAnimation(
        [this, figure] {
            figure->removeFromParent();
            guestMoving_ = false;
            showNextItem(false);
            hideContinueMarker();
        },
        0.75f);
}

void NewsLayer::onControlPressed(const std::string& name) {
    // Clearing skip_ below makes this a one-time control, and skipUsed_ remembers the choice for
    // the rest of the show.
    if (name != "skip" || !skip_ || ended_) return;
    skip_->removeFromParent();
    skip_ = nullptr;
    skipUsed_ = true;
    if (newscaster_) newscaster_->stopTalking();
    removeGuestNow();
    showNextItem(false);
    hideContinueMarker();
}

void NewsLayer::removeGuestNow() {
    // Unlike dismissGuest, this plays no exit and does not ask for another item; the caller does
    // that. Resetting guestMoving_ matters because onScreenTapped ignores taps while it is set.
    if (!guest_) return;
    guest_->stopTalking();
    guest_->removeFromParent();
    guest_ = nullptr;
    guestId_.clear();
    guestMoving_ = false;
}

void NewsLayer::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) {
    if (key != engine::EventKeyboard::KeyCode::KEY_ESCAPE) return;
    // Stopping the event keeps other key listeners from answering the same Escape as well.
    if (event) event->stopPropagation();
    // The name given to the prompt below doubles as the sign that one is open, so pressing Escape
    // again does not stack a second.
    if (getChildByName("quitPrompt")) return;
    PromptLayer* prompt = PromptLayer::create(
        I18N::translate("Are you sure you want to quit? Your current day progress will be lost.",
                        "Confirmation dialog for exit to main menu"),
        I18N::translate("Quit", "Title for positive button in confirmation popup"),
        I18N::translate("Resume", "Title for negative button in confirmation popup"), [](bool quit) {
            if (!quit) return;
            // The day's provisional writes go with it: the next day starts from the saved one.
            PlayerProfile::getInstance()->endProvisionalSession(false);
            DayScenes::goToTitleScene();
        });
    if (!prompt) return;
    prompt->setName("quitPrompt");
    prompt->setOpacity(0);
    prompt->runAction(engine::FadeIn::create(0.3f));
    // Placed above the skip button's level of 50, so the question covers the whole show.
    addChild(prompt, 100);
}

// ---- the continue marker and the end ------------------------------------------------------------------------

void NewsLayer::showContinueMarker() {
    // Showing and hiding share one tag, so a new fade replaces the one in progress instead of both
    // pulling at the opacity. The bobbing has no tag and carries on.
    marker_->stopActionByTag(newslayer_detail::kMarkerFadeTag);
    engine::Action* fade = engine::FadeTo::create(0.3f, 255);
    fade->setTag(newslayer_detail::kMarkerFadeTag);
    marker_->runAction(fade);
}

void NewsLayer::hideContinueMarker() {
    marker_->stopActionByTag(newslayer_detail::kMarkerFadeTag);
    engine::Action* fade = engine::FadeTo::create(0.3f, 0);
    fade->setTag(newslayer_detail::kMarkerFadeTag);
    marker_->runAction(fade);
}

void NewsLayer::endShow() {
    // The flag is set before anything else, so a second call cannot count the achievement or log
    // the funnel points twice, or change the scene again.
    if (ended_) return;
    ended_ = true;
    if (PlayerProfile::getInstance()->getChapter3Progress() == 20)
        AchievementSystem::getInstance()->addStat(1, false, "serve_athlete");
    GameManager* manager = GameManager::getInstance();
    if (manager->getDay() == 2) Analytics::getInstance()->logFunnelPoint(27);
    if (manager->getDay() == 3) Analytics::getInstance()->logFunnelPoint(50);
    // The counter scene learns of a robbery or an infestation from the flags that initWithNews
    // read from the items.
    DayScenes(*manager, *PlayerProfile::getInstance()).goToCounterScene(incidents_.robbed, incidents_.infested);
}
