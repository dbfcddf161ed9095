// The garden scene: its build, the bed taps, the tick that grows the plants, the music and the ways out.
// The lessons, the first-visit pan, the lent-garden notice and the stone pieces are in
// CounterGardenLayerGuides.cpp.
#include "core/CSVManager.h"
#include "game/days/DayWeather.h"
#include "game/days/PlayedTime.h"
#include "game/seasons/SeasonCalendar.h"
#include "game/events/TimedEventStarts.h"
#include "game/garden/GardenGrowth.h"
#include "garden/CounterGardenLayer.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "game/net/Analytics.h"
#include "game/net/ServerAPI.h"
#include "garden/GardenBedLayer.h"
#include "garden/GardenDecorController.h"
#include "quests/TutorialHints.h"
#include "ui/AdvButton.h"
#include "ui/FloatingTextLayer.h"
#include "ui/HUDLayer.h"
#include "ui/MusicFade.h"

namespace counter_garden_detail {

constexpr const char* kMusicEvent = "CHECK_TO_PLAY_BGM";
constexpr const char* kTickKey = "GardenTimerUpdate";
constexpr const char* kEnteredKey = "garden-entered";
// The scroll view is added without a z order, so the meters and the back button at 98 stay above
// it.
constexpr int kHudZ = 98;
// The lessons whose step is on when the player is sent back out of the garden.
constexpr int kBackHintSteps[] = {43, 52, 64, 79};
// The lessons that open a bed.
constexpr int kOpenBedSteps[] = {29, 46, 55, 68, 25};
// The lessons that ready the beds and go on as the garden opens.
constexpr int kEntrySteps[] = {27, 45, 54, 66, 23};

bool stepIn(int step, std::initializer_list<int> steps) {
    return std::find(steps.begin(), steps.end(), step) != steps.end();
}
template <size_t N>
bool stepIn(int step, const int (&steps)[N]) {
    return std::find(std::begin(steps), std::end(steps), step) != std::end(steps);
}

}  // namespace counter_garden_detail

namespace cgd = counter_garden_detail;

engine::Scene* CounterGardenLayer::createScene(bool tutorialEntry, float timeOfDay, bool fromTitle) {
    engine::Scene* scene = engine::Scene::create();
    scene->setName("garden");  // as the frame readout calls it
    // If the layer can't be made, the scene is still returned, just without a garden in it.
    if (CounterGardenLayer* layer = create(tutorialEntry, timeOfDay, fromTitle)) scene->addChild(layer);
    return scene;
}

CounterGardenLayer* CounterGardenLayer::create(bool tutorialEntry, float timeOfDay, bool fromTitle) {
    return engine::createAndInit<CounterGardenLayer>(tutorialEntry, timeOfDay, fromTitle);
}

bool CounterGardenLayer::init(bool tutorialEntry, float timeOfDay, bool fromTitle) {
    if (!BaseScene::init()) return false;
    tutorialEntry_ = tutorialEntry;
    PlayerProfile* profile = PlayerProfile::getInstance();
    GameManager* manager = GameManager::getInstance();
    profile->setBool("counter_garden_visited", true, true);
    profile->setInt("counter_garden_last_visit", static_cast<int32_t>(getServerTime()), true);
    if (!profile->getBool("chapter4_garden_reset", false)) {
        // The garden of this chapter starts bare; the seeds the player holds stay theirs.
        profile->setBool("chapter4_garden_reset", true, true);
        // Loading first and replacing only the slots and the clock is what keeps the seed counts.
        GardenBeds fresh = profile->loadCounterGarden();
        // Without a new time stamp, the next tick would measure from the last update before the
        // reset.
        fresh.lastUpdateTime = static_cast<int32_t>(getServerTime());
        for (GardenPlant& slot : fresh.slots) slot = garden_picture::emptySlot();
        profile->saveCounterGarden(fresh);
    }
    TimedEventStarts(*CSVManager::getInstance(), *manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance())
        .initRecurringEvent(false);
    // Read after the reset, so the member starts from the bare garden on the visit that clears it.
    beds_ = profile->loadCounterGarden();
    // Has to run before the nextStep() further down: the setup picks its beds by step number, and
    // the entry steps it looks for are the ones that call moves on from.
    applyTutorialSetup(TutorialSystem::getInstance()->step);

    schedule([this](float) { tick(); }, 1.0f, cgd::kTickKey);
    // The theme waits for the fade to end. startMusic() then sets the player's own volume again
    // before it plays anything.
    runAction(engine::Sequence::create(MusicFade::create(1.0f, 0.0f),
                                       engine::CallFunc::create([this] { startMusic(); }), nullptr));
    buildLayout(fromTitle);
    // Opens the garden half way down. A first-visit pan overrides this with its own starting
    // point, so the jump must come before it.
    if (scrollView_) scrollView_->jumpToPercentVertical(50);
    if (!profile->getBool(kPannedKey, false) && !tutorialEntry_) runFirstVisitPan(false);

    dayTime_ = timeOfDay;
    if (picture_ && picture_->getTintOverlay()) {
        const garden_picture::Tint tint = garden_picture::daylightTint(timeOfDay);
        picture_->getTintOverlay()->setColor(tint.colour);
        picture_->getTintOverlay()->setOpacity(tint.opacity);
    }
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    if (cgd::stepIn(tutorial->step, cgd::kEntrySteps)) tutorial->nextStep();

    // The event may arrive before the fade has finished. Whichever comes first starts the theme,
    // and musicStarted_ keeps the other from starting it again.
    getEventDispatcher()->addCustomEventListener(cgd::kMusicEvent, [this](engine::EventCustom*) {
        if (!musicStarted_) startMusic();
    });
    PlayedTime(*PlayerProfile::getInstance()).update(false);
    // Three things hold the notice back: a lesson opened the garden, chapter 4 progress is 12 or
    // more, or the player ticked the opt-out box.
    if (!tutorialEntry_ && profile->getChapter4Progress() <= 11 && !profile->getBool(kOptOutKey, false))
        showTemporaryAccessNotice();

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    // Comes after the reset and the lesson setup because it looks for empty slots in the stored
    // garden, not in beds_. Both have saved their changes by now.
    placeStonePieces();
    return true;
}

CounterGardenLayer::~CounterGardenLayer() {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (touchListener_) dispatcher->removeEventListener(touchListener_);
    // The listener's callback captures this layer, so it must not outlive it.
    dispatcher->removeCustomEventListeners(cgd::kMusicEvent);
    ServerAPI::getInstance()->saveUserData(false, false, nullptr);
    PlayerProfile::getInstance()->save();
}

void CounterGardenLayer::buildLayout(bool fromTitle) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    scrollView_ = engine::ui::ScrollView::create();
    scrollView_->setName("gardenScroll");
    scrollView_->setContentSize(visible);
    scrollView_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    scrollView_->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
    scrollView_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    scrollView_->setBounceEnabled(false);
    scrollView_->setScrollBarEnabled(false);
    // Touches on the scroll view have to pass on to the layer's own listener, or no bed could be
    // tapped.
    scrollView_->setSwallowTouches(false);
    addChild(scrollView_.get());

    picture_ = GardenDecorController::create(-1, true);
    if (picture_) {
        picture_->setName("gardenPicture");
        const engine::Size size = picture_->getContentSize();
        // Fits the picture to the window's width. A picture 1500 wide and 2400 high in a window
        // 750 wide gets scale 0.5 and stands 1200 high. A width of 0 keeps scale 1 instead of
        // dividing by zero.
        const float scale = size.width > 0 ? visible.width / size.width : 1.0f;
        picture_->setScale(scale);
        picture_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The anchor is the centre, so half the scaled height puts the lower edge at 0: 600 for a
        // picture 1200 high.
        picture_->setPosition(visible.width / 2, size.height * scale / 2);
        scrollView_->addChild(picture_.get());
        // The scrolling range follows the scaled height, not the picture's own, and the
        // first-visit pan reads it back to plan its stops.
        scrollView_->setInnerContainerSize(engine::Size(visible.width, size.height * scale));
    }

    hud_ = HUDLayer::create();
    if (hud_) {
        hud_->setName("hud");
        const engine::Vec2 topRight(1, 1);
        hud_->addMenuButton(topRight, this);
        hud_->addCoinMeter(topRight);
        hud_->addMoneyMeter(topRight);
        hud_->layoutAnchor(topRight);
        addChild(hud_.get(), cgd::kHudZ);
    }

    backButton_ = AdvButton::create("ui/back_unpressed", "ui/back_pressed", "");
    if (backButton_) {
        backButton_->setName("back");
        backButton_->setClickSound("Audio/Button Forward");
        // The content size leaves the button's scale out, so it is multiplied in before placing.
        const engine::Size size = backButton_->getContentSize() * backButton_->getScale();
        backButton_->setPosition(origin + engine::Vec2(size.width / 2, size.height));
        backButton_->setClickCallback([this, fromTitle](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) goBack(fromTitle);
        });
        addChild(backButton_.get(), cgd::kHudZ);
    }
    if (PlayerProfile::getInstance()->getChapter4Progress() <= 11) addTemporaryAccessButton();
    // The same test picks the rainy theme in startMusic(). Change both together, or the sound and
    // the picture will disagree about the weather.
    if (picture_ && DayWeather(*PlayerProfile::getInstance(), *RemoteConfig::getInstance()).isRainingToday() &&
        !SeasonCalendar(*RemoteConfig::getInstance()).isWinter22Active())
        picture_->startRain();

    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onBedTouch(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

// Runs again when the bed close-up is popped, not just on the first showing, so the meters pick up
// whatever was earned or spent meanwhile.
void CounterGardenLayer::onEnter() {
    BaseScene::onEnter();
    resetMouseCursor();
    if (hud_) {
        hud_->refreshMoney();
        hud_->refreshGems();
    }
    scheduleOnce([this](float) { refreshEntry(); }, 0.01f, cgd::kEnteredKey);
}

// The tick comes first so that the picture shows the stored beds at once instead of waiting for
// the next full second. This matters after a close-up, which may have changed them.
void CounterGardenLayer::refreshEntry() {
    tick();
    if (cgd::stepIn(TutorialSystem::getInstance()->step, cgd::kBackHintSteps)) showBackButtonHint();
    scheduleUpdate();
}

// The beds brought up to the clock, stored, and the picture redrawn where it changed.
void CounterGardenLayer::tick() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    // The stored garden is the one that counts. Working on the old copy in beds_ and saving it
    // would overwrite changes made elsewhere since the last tick.
    beds_ = profile->loadCounterGarden();
    // Growth is given the seconds since the last update: a stamp of 1000 and a clock of 1060 give
    // 60. If the clock has gone back to 900, the result is 0 and not -100.
    GardenGrowth(*CSVManager::getInstance(), *PlayerProfile::getInstance())
        .updatePlants(beds_, std::max<int32_t>(0, static_cast<int32_t>(getServerTime()) - beds_.lastUpdateTime));
    profile->saveCounterGarden(beds_);
    if (picture_) picture_->refreshBeds(beds_);
}

void CounterGardenLayer::update(float dt) {
    Analytics::getInstance()->update(dt);
    ServerAPI::getInstance()->update(dt);
}

void CounterGardenLayer::startMusic() {
    AudioManager* audio = AudioManager::getInstance();
    // Set ahead of the early return, so a repeated call still restores the volume while leaving
    // the running theme alone.
    audio->setMusicVolume(PlayerProfile::getInstance()->getMusicVolume());
    if (musicStarted_) return;
    const char* theme = "Audio/Garden Theme";
    // Rain outranks the two spring events. While the winter event is on, rain is ignored and the
    // choice falls through to the event test, then to the plain theme.
    if (DayWeather(*PlayerProfile::getInstance(), *RemoteConfig::getInstance()).isRainingToday() &&
        !SeasonCalendar(*RemoteConfig::getInstance()).isWinter22Active())
        theme = "Audio/Garden Rainy Day Theme";
    else if (SeasonCalendar(*RemoteConfig::getInstance()).isStPatricks23Active() ||
             SeasonCalendar(*RemoteConfig::getInstance()).isEarth23Active())
        theme = "Audio/Garden Spring Theme";
    audio->playMusic(theme);
    musicStarted_ = true;
}

int CounterGardenLayer::bedAt(const engine::Vec2& screenPoint) const {
    if (!picture_) return -1;
    // Going through the picture's own space takes the scroll position and the picture's scale into
    // account, so the outlines can be compared unscaled.
    const engine::Vec2 inPicture = picture_->convertToNodeSpace(screenPoint);
    // The lowest bed number wins where two tap rectangles overlap.
    for (int bed = 0; bed < 4; ++bed)
        if (garden_picture::tapRectangle(picture_->bedOutlineInNode(bed)).containsPoint(inPicture)) return bed;
    return -1;
}

// Every path returns true and the listener swallows, so a touch that gets here goes no further,
// even if it hit no bed or came during the pan.
bool CounterGardenLayer::onBedTouch(engine::Touch* touch) {
    if (busy_) return true;
    const int bed = bedAt(touch->getLocation());
    if (bed < 0) return true;
    if (!PlayerProfile::getInstance()->isCounterGardenBedUnlocked(bed)) {
        FloatingTextLayer::show(I18N::translate(
            kLockedBedText, "warning message when player is trying to touch a garden bed which is locked"));
        return true;
    }
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    // The lesson moves on before the close-up is built, so the close-up is created with the new
    // step already set.
    if (cgd::stepIn(tutorial->step, cgd::kOpenBedSteps)) tutorial->nextStep();
    AudioManager::getInstance()->playEffect("Audio/Button Forward");
    // Pushed, not replaced: the garden stays underneath and gets onEnter() again afterwards. The
    // close-up receives the same time of day.
    if (engine::Scene* closeUp = GardenBedLayer::createScene(bed, dayTime_))
        engine::Director::getInstance()->pushScene(closeUp);
    return true;
}

void CounterGardenLayer::goBack(bool fromTitle) {
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    if (cgd::stepIn(tutorial->step, cgd::kBackHintSteps)) tutorial->nextStep();
    PlayerProfile::getInstance()->save();
    // Sent before the pop, with the event chosen by who opened the garden: the title's music or
    // the other one.
    getEventDispatcher()->dispatchCustomEvent(fromTitle ? "PLAY_INTRO_BGM" : "PLAY_BGM");
    engine::Director::getInstance()->popScene();
}

void CounterGardenLayer::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) {
    if (key != engine::EventKeyboard::KeyCode::KEY_ESCAPE) return;
    // While a lesson is on, the key does nothing, so the player can't slip out in the middle of a
    // step.
    if (TutorialSystem::getInstance()->step != 0 || !backButton_) return;
    // Stops the same key press from reaching further listeners once it has closed the garden.
    if (event) event->stopPropagation();
    engine::Director::getInstance()->popScene();
}

engine::Node* CounterGardenLayer::createDialogBanner(engine::Node* parent, const std::string& text) {
    return showTutorialBanner(parent, text);
}
