// The egg hunt's flow: building the scene, the eggs, the taps, the clock, the popups and leaving.
#include "events/EggHuntLayer.h"

#include <algorithm>
#include <cmath>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/Price.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "events/SeasonalScreenParts.h"
#include "events/TimerProgressCircle.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/SheetHolds.h"
#include "game/seasons/EventTaskTracker.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CoinMeter.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/FloatingTextLayer.h"
#include "ui/MacroText.h"
#include "ui/PromptLayer.h"
#include "game/money/Wallet.h"

namespace egg_hunt_layer_detail {

constexpr const char* kMusic = "Audio/EasterOatsTheme";
constexpr const char* kFoundSound = "Audio/plant_harvest";
constexpr const char* kBlockKey = "egg_hunt_tap_block";
constexpr int kMarkerZ = 39;
// Eggs are children of the garden picture, so this order ranks them among its parts: in front of
// the house at 30 and behind the light layer at 50. The marker's 39 ranks it among the layer's own
// children instead.
constexpr int kEggZ = 40;
constexpr int kPopupZ = 1000;
constexpr float kFlightSeconds = 1.0f;
constexpr float kCountUpDelay = 0.3f;
// The last step of a progress row lands 0.3 + 0.5 = 0.8 seconds after the row is made, however
// many eggs it counts.
constexpr float kCountUpSpan = 0.5f;

// The state is the frame name's ending: spot 3 with "_hide" gives "EggHunt/Eggs/egg3_hide", and
// "_show" gives the picture the egg flies in.
std::string eggFrame(int spot, const char* state) { return "EggHunt/Eggs/egg" + std::to_string(spot) + state; }

// A popup line through the text macros, as every hunt popup shows it.
std::string popupText(const std::string& text) { return macroText(text); }

}  // namespace egg_hunt_layer_detail

// A layer that can't be made or set up still yields a scene, just an empty one; null comes back
// only when the scene itself could not be created.
engine::Scene* EggHuntLayer::createScene(const engine::Vec2& gemMeter, const engine::Vec2& eggCounter) {
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    EggHuntLayer* layer = engine::createAndInit<EggHuntLayer>();
    if (!layer || !layer->initHunt(gemMeter, eggCounter)) return scene;
    // Tells endScene() to pop the whole scene; without the flag it takes just the layer out of its
    // parent.
    layer->ownScene_ = true;
    scene->addChild(layer);
    return scene;
}

// Gives back the two sheets initHunt() loads, and two more in visit mode, so loads and unloads
// have to be kept in pairs when a sheet is added. The touch listener is removed by hand through
// the reference the layer holds.
EggHuntLayer::~EggHuntLayer() {
    if (touches_) getEventDispatcher()->removeEventListener(touches_);
    SheetHolds* holds = SheetHolds::getInstance();
    holds->unload(kSheet);
    holds->unload(kHudSheet);
    if (visit_) {
        holds->unload("Portraits");
        holds->unload("Social");
    }
}

// The order matters. The sheets come first because the builders look up frames by name, and the
// inset and visible size come next because the builders measure with them. buildBackground() must
// run before placeEggs(), which needs the sky and its scale to place an egg. The countdown comes
// after the eggs, since its callback is what opens the hunt.
bool EggHuntLayer::initHunt(const engine::Vec2& gemMeter, const engine::Vec2& eggCounter) {
    if (!BaseScene::init()) return false;
    setName("eggHunt");
    SheetHolds::getInstance()->load(kSheet);
    // The menu's settings and home icons come from the night's sheet, which the counter below need not hold.
    SheetHolds::getInstance()->load(kHudSheet);
    setCascadeOpacityEnabled(true);
    safeInset_ = seasonal_screen_parts::safeAreaInset();
    visible_ = engine::Director::getInstance()->getVisibleSize();
    buildBackground();
    buildCounterHud(gemMeter, eggCounter);
    buildTimerHud();
    installTouchListener();
    placeEggs();
    playCountdown();
    AudioManager* audio = AudioManager::getInstance();
    // Read before the hunt's own track starts, or leave() would bring back the hunt's music
    // instead of the one that played before.
    previousMusic_ = audio->getCurrentMusicName();
    audio->playMusic(egg_hunt_layer_detail::kMusic);
    scheduleUpdate();
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) { onKeyPressed(key, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    onHoverEnd();
    return true;
}

void EggHuntLayer::installTouchListener() {
    touches_ = engine::EventListenerTouchOneByOne::create();
    // Touches pass on to other listeners, so a tap the hunt looks at can still reach the nodes
    // beneath it.
    touches_->setSwallowTouches(false);
    touches_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        onTouchBegan(touch);
        return true;
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches_, this);
}

// Serves both the first hunt and a retry, so it first takes down the sprites and markers of eggs
// still unfound. The chooser gets the spots used before, whether this is the lesson, a random
// seed, and a test that accepts a spot when its "_hide" frame is loaded.
void EggHuntLayer::placeEggs() {
    for (EggRecord& egg : eggs_) {
        if (egg.sprite) egg.sprite->removeFromParent();
        if (egg.marker) egg.marker->removeFromParent();
    }
    eggs_.clear();
    PlayerProfile* profile = PlayerProfile::getInstance();
    const bool lesson = !profile->getBool(kTutorialSeenKey, false);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    const EggHuntSpots::Choice choice = EggHuntSpots::choose(
        profile->getString(kUsedSpotsKey, ""), lesson, static_cast<uint32_t>(randomInt(2147483647)),
        [frames](int spot) { return frames->getSpriteFrameByName(egg_hunt_layer_detail::eggFrame(spot, "_hide")); });
    // Written back at once, so the next call, even a retry within this visit, chooses with this
    // hunt's spots taken into account.
    profile->setString(kUsedSpotsKey, choice.usedText, false);
    for (int spot : choice.spots) addEgg(spot);
}

// Works out where the egg appears on the layer from its frame alone. The frame is a trimmed cut of
// a canvas as large as the garden, so its offset from the canvas centre says where the egg hides.
// An egg without a frame or sprite gets no record, so each record in eggs_ starts with a sprite.
void EggHuntLayer::addEgg(int spot) {
    namespace d = egg_hunt_layer_detail;
    using engine::Vec2;
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(d::eggFrame(spot, "_hide"));
    if (!frame || !sky_) return;
    const engine::Size whole = frame->getOriginalSize();
    const engine::Size trimmed = frame->getRect().size;
    const Vec2 offset = frame->getOffset();
    const float s = pictureScale_;
    // Left edge of the visible egg in layer units. With scale 2, a canvas 1000 wide, an egg 40
    // wide and offset 100, this is 2 * (480 + 100) = 1160.
    const float x0 = s * ((whole.width - trimmed.width) / 2.0f + offset.x);
    // The picture hangs from the top of the screen, so its lower edge lies at the visible height
    // minus its scaled height. With a visible height of 1200, scale 2, a canvas 600 high, an egg
    // 60 high and offset -50, this is 0 + 2 * (270 - 50) = 440.
    const float y0 = visible_.height - s * whole.height + s * ((whole.height - trimmed.height) / 2.0f + offset.y);
    EggRecord egg;
    egg.spot = spot;
    // A quarter of the egg's size is added on each side. The 80 by 120 egg at (1160, 440) from the
    // numbers above gets a rectangle from (1140, 410) that is 120 by 180, and its centre stays at
    // (1200, 500).
    egg.touchRect = engine::Rect(x0 - s * trimmed.width / 4.0f, y0 - s * trimmed.height / 4.0f,
                                 1.5f * s * trimmed.width, 1.5f * s * trimmed.height);
    egg.marker = engine::DrawNode::create();
    if (egg.marker) {
        egg.marker->setLineWidth(5.0f);
        const Vec2 centre(egg.touchRect.getMidX(), egg.touchRect.getMidY());
        // Half the longer side: 90 for a 120 by 180 rectangle. showEggHuntHint3() repeats this
        // formula for its overlay, so change both together.
        const float radius = 0.5f * std::max(egg.touchRect.size.width, egg.touchRect.size.height);
        egg.marker->drawCircle(centre, radius, 0.0f, 100, false, engine::Color4F(1.0f, 0.0f, 0.0f, 1.0f));
        // Hidden until the lesson's third hint shows the marker of the first egg.
        egg.marker->setVisible(false);
        addChild(egg.marker, d::kMarkerZ);
    }
    egg.sprite = engine::Sprite::createWithSpriteFrame(frame);
    if (!egg.sprite) return;
    egg.sprite->setName("egg" + std::to_string(spot));
    // The sprite spans the whole canvas, so corner on corner with the sky it needs no position of
    // its own.
    egg.sprite->setAnchorPoint(Vec2::ZERO);
    sky_->addChild(egg.sprite, d::kEggZ);
    // Order counts: the lesson uses the front record, which is the first chosen spot that could be
    // placed.
    eggs_.push_back(std::move(egg));
}

// Runs as the countdown overlay's callback, so the clock stands still while the lines part. A
// player who has seen the lesson starts at once; otherwise session_.start() is left to the tap on
// the lesson's egg.
void EggHuntLayer::startHunt() {
    session_.clearBlock();
    PlayerProfile* profile = PlayerProfile::getInstance();
    if (profile->getBool(kTutorialSeenKey, false)) {
        session_.start();
        return;
    }
    // The first hunt: the lesson holds the clock until its egg is tapped.
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    tutorial->active = true;
    // The step is set directly, so the first hint has to be called here for the listeners, this
    // layer among them.
    tutorial->step = kFirstLessonStep;
    for (TutorialSystem::TutorialListener* listener : TutorialSystem::TutorialListener::getListeners())
        listener->showEggHuntHint1();
}

// A tap takes one of two ways. During the egg step of the lesson just the front egg responds, and
// the tap bypasses session_.tap(). Otherwise the session judges the pace of the tap first, and the
// eggs are tested for a hit after that.
void EggHuntLayer::onTouchBegan(engine::Touch* touch) {
    if (visit_ || !touch) return;
    // Touch rectangles are kept in layer space, so the window point is converted before any of
    // them is tested.
    const engine::Vec2 point = convertToNodeSpace(touch->getLocation());
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    if (tutorial->step == kEggLessonStep) {
        if (eggs_.empty() || !eggs_.front().touchRect.containsPoint(point)) return;
        tutorial->nextStep();
        // Copied before the erase below destroys the record; the copy's reference keeps the sprite
        // for its flight.
        EggRecord egg = eggs_.front();
        if (egg.marker) egg.marker->setVisible(false);
        session_.start();
        // The lesson counts as seen from its first egg on, so a later startHunt() goes straight to
        // the clock.
        PlayerProfile::getInstance()->setBool(kTutorialSeenKey, true, false);
        eggs_.erase(eggs_.begin());
        collectEgg(egg);
        return;
    }
    // Asked before the hit test, so taps that miss all eggs go through the pace check as well.
    switch (session_.tap()) {
    case EggHuntSession::Tap::Ignored: return;
    case EggHuntSession::Tap::Blocked:
        FloatingTextLayer::show(CSVManager::getInstance()->getMiscLine("egg_hunt_tap_too_fast"));
        return;
    case EggHuntSession::Tap::TooFast:
        FloatingTextLayer::show(CSVManager::getInstance()->getMiscLine("egg_hunt_tap_too_fast"));
        // The block is lifted by this timer. Taps during the block show the same text but don't
        // schedule again, so tapping on does not prolong the wait.
        scheduleOnce([this](float) { session_.clearBlock(); }, EggHuntSession::kBlockSeconds,
                     egg_hunt_layer_detail::kBlockKey);
        return;
    case EggHuntSession::Tap::Counts: break;
    }
    // The first hit in list order wins, and the return makes one tap collect at most one egg where
    // rectangles overlap. It also leaves the loop before the iterator, invalid after the erase,
    // could be used again.
    for (auto it = eggs_.begin(); it != eggs_.end(); ++it) {
        if (!it->touchRect.containsPoint(point)) continue;
        EggRecord egg = *it;
        eggs_.erase(it);
        collectEgg(egg);
        return;
    }
}

// The session's tick reports when time runs out, and that opens the popup before the clock display
// is touched. The display stands still while the session is paused, but the petals go on drifting,
// in a visit too.
void EggHuntLayer::update(float dt) {
    if (!visit_ && session_.tick(dt)) onOutOfTime();
    if (!visit_ && !session_.isPaused()) {
        const float fraction = session_.elapsedFraction();
        if (timerCircle_) {
            // The meter takes a percentage and the hand takes degrees: a quarter of the time gone
            // gives 25 and 90.
            if (timerCircle_->getMeter()) timerCircle_->getMeter()->setPercentage(100.0f * fraction);
            if (timerCircle_->getHand()) timerCircle_->getHand()->setRotation(360.0f * fraction);
        }
        if (secondsLabel_) secondsLabel_->setString(session_.secondsText());
    }
    driftPetals(dt);
}

// Expects a record already taken out of eggs_, so the egg can't be tapped twice. It switches to
// the open picture, flies along a curve to the counter and reports to onEggArrived() on landing.
void EggHuntLayer::collectEgg(const EggRecord& egg) {
    namespace d = egg_hunt_layer_detail;
    using namespace engine;
    // Counted at the tap, not at the landing, so found() runs ahead of the eggs still in the air.
    session_.collect();
    if (!egg.sprite) return;
    egg.sprite->setSpriteFrame(d::eggFrame(egg.spot, "_show"));
    // A global order above the default 0 lifts the egg out of its place among the garden's parts,
    // so the house, the light layer and the HUD don't cover it in flight.
    egg.sprite->setGlobalZOrder(10.0f);
    Vec2 target = Vec2::ZERO;
    if (counterFrame_) {
        const Size frame = counterFrame_->getBoundingBox().size;
        // The counter is anchored at its top-right corner, so the target is measured left and down
        // from there. At (1000, 700) with a box of 200 by 80 it is (870, 672). Without a counter
        // the egg heads for the layer's origin.
        target = counterFrame_->getPosition() - Vec2(0.65f * frame.width, 0.35f * frame.height);
    }
    const Vec2 centre(egg.touchRect.getMidX(), egg.touchRect.getMidY());
    // The egg flies inside the stretched garden picture, so its path is measured in the picture's units.
    const Vec2 travel = (target - centre) * (pictureScale_ > 0.0f ? 1.0f / pictureScale_ : 1.0f);
    // The random factor varies how far the curve swings out: a draw of 200 gives 1.0, so the first
    // control point lies at 0.3 of the travel length.
    const float reach = 0.3f * travel.length() * static_cast<float>(800 + randomInt(400)) / 1000.0f;
    const float angle = static_cast<float>(randomInt(328)) / 100.0f;
    BezierConfig curve;
    curve.controlPoint_1 = Vec2(reach * std::cos(angle), reach * std::sin(angle));
    // The second control point equals the end, so the bend comes early in the flight and the egg
    // runs in towards the counter. All points are offsets from the start, as BezierBy takes them.
    curve.controlPoint_2 = travel;
    curve.endPosition = travel;
    // The callback has its own copy of the record. Its reference keeps the sprite alive while
    // onEggArrived() takes it from its parent in the middle of the sprite's own action.
    egg.sprite->runAction(Sequence::create(EaseSineInOut::create(BezierBy::create(d::kFlightSeconds, curve)),
                                           CallFunc::create([this, egg] { onEggArrived(egg); })));
    AudioManager::getInstance()->playEffect(d::kFoundSound);
}

// The label shows found(), not the number landed: after three quick taps the first egg to arrive
// already writes 3/5.
void EggHuntLayer::onEggArrived(const EggRecord& egg) {
    if (egg.sprite) egg.sprite->removeFromParent();
    AudioManager::getInstance()->playEffect(egg_hunt_layer_detail::kFoundSound);
    if (counterLabel_)
        counterLabel_->setString(std::to_string(session_.found()) + "/" + std::to_string(EggHuntSession::kEggsPerHunt));
    if (session_.found() >= EggHuntSession::kEggsPerHunt && !rewardShown_) {
        // Set before the popup is built, so the eggs that land after this one can't open a second
        // result.
        rewardShown_ = true;
        showReward();
    }
}

// Reaches the eggs still to be found; one in flight has left the list and stays visible.
void EggHuntLayer::setEggsVisible(bool visible) {
    for (EggRecord& egg : eggs_)
        if (egg.sprite) egg.sprite->setVisible(visible);
}

// Builds the row with the day's count and then schedules one text change per egg. With 2 before
// and 5 found, the texts 2, 3, 4 and 5 appear at about 0.30, 0.47, 0.63 and 0.80 seconds. It must
// run before grantEggProgress() stores a new claimable count, since the starting number comes from
// there.
void EggHuntLayer::addProgressRow(CustomizedPopupLayer* popup, const std::string& formatKey) {
    namespace d = egg_hunt_layer_detail;
    const std::string format = CSVManager::getInstance()->getPopupLine(formatKey);
    const int before = EggHuntSession::eggsFoundToday(PlayerProfile::getInstance()->getEasterEggHuntClaimableEggs());
    AdvLabel* row = popup->addText(engine::TextHAlignment::CENTER,
                                   d::popupText(formatLocalized(format, before, EggHuntSession::kEggsPerHunt)));
    if (!row) return;
    row->setName("progressRow");
    const int gained = session_.found() - before;
    // A hunt that does not beat the day's count leaves the row as it is. This also keeps the
    // division below away from zero.
    if (gained <= 0) return;
    // The row counts up from the day's eggs before this hunt to this hunt's.
    engine::RefPtr<AdvLabel> held(row);
    for (int g = 0; g <= gained; ++g) {
        const float delay = d::kCountUpDelay + static_cast<float>(g) * d::kCountUpSpan / static_cast<float>(gained);
        row->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay), engine::CallFunc::create([held, format, before, g] {
                held->setString(d::popupText(formatLocalized(format, before + g, EggHuntSession::kEggsPerHunt)));
            })));
    }
}

// Offers more time or an end. Closing the popup leads on to showRetryOrLeave(), while a purchase
// closes it with that callback switched off. The eggs are hidden first and come back only if time
// is bought.
void EggHuntLayer::onOutOfTime() {
    namespace d = egg_hunt_layer_detail;
    setEggsVisible(false);
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    if (!popup) return;
    popup->setName("outOfTime");
    const CSVManager* lines = CSVManager::getInstance();
    popup->setTitle(lines->getPopupLine("easter_egg_hunt_out_of_time_title"));
    popup->addText(engine::TextHAlignment::CENTER,
                   d::popupText(formatLocalized(lines->getPopupLine("easter_egg_hunt_reward_count"), session_.found(),
                                                EggHuntSession::kEggsPerHunt)));
    popup->addText(engine::TextHAlignment::CENTER, lines->getPopupLine("easter_egg_hunt_out_of_time_body"));
    // The buttons live in the popup: they hold it by a plain pointer (a held one would keep it for good),
    // and hold it only while they close it.
    CustomizedPopupLayer* const held = popup;
    AdvButton* more =
        popup->addGreenButton(d::popupText(std::to_string(session_.moreTimePrice()) + " [gem]"), [this, held] {
            // Closing may drop the popup's last other reference, and the button running this code
            // goes with it; the local hold lasts until the lambda is done.
            const engine::RefPtr<CustomizedPopupLayer> keep(held);
            // With too few gems the popup stays open, its close callback still on, so the player
            // can try again or close it.
            if (!buyMoreTime()) return;
            // Has to come before the click, or closing after a purchase would ask the player to
            // retry or leave while the hunt goes on.
            held->closeCallbackEnabled = false;
            if (held->getCloseButton()) held->getCloseButton()->performClick();
        });
    if (more) more->setName("moreTime");
    popup->closeCallback = [this] { showRetryOrLeave(); };
    popup->closeCallbackEnabled = true;
    popup->minimumWidth = static_cast<int>(0.3f * visible_.width);
    popup->layout();
    addChild(popup, d::kPopupZ);
}

// Returns true when the gems were spent and the session has its extra time. The price is read
// once, before the session records the purchase, and a refused payment changes neither the clock
// nor the eggs.
bool EggHuntLayer::buyMoreTime() {
    const int32_t price = session_.moreTimePrice();
    if (!Wallet::spendGems(Wallet::Posting::Purchase, price)) {
        FloatingTextLayer::show(
            I18N::translate("Not enough Zuzuz Gems.",
                            "text appears when player wants to buy something, but there's not enough Zuzuz Gems."));
        return false;
    }
    if (gemMeter_) gemMeter_->refresh(0.0f);
    session_.buyMoreTime();
    setEggsVisible(true);
    return true;
}

// The last stop of an unfinished hunt. With the close button hidden the player has to pick: Retry
// sets up a new hunt without recording this one's eggs, while Leave records them through leave().
void EggHuntLayer::showRetryOrLeave() {
    namespace d = egg_hunt_layer_detail;
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    if (!popup) return;
    popup->setName("retryOrLeave");
    const CSVManager* lines = CSVManager::getInstance();
    popup->setTitle(lines->getPopupLine("easter_egg_hunt_retry_title"));
    addProgressRow(popup, "easter_egg_hunt_entrance_body1");
    popup->addText(engine::TextHAlignment::CENTER, lines->getPopupLine("easter_egg_hunt_retry_body"));
    // The buttons live in the popup: they hold it by a plain pointer (a held one would keep it for good),
    // and hold it only while they close it.
    CustomizedPopupLayer* const held = popup;
    auto [retry, leaving] = popup->addGreenAndRedButtons(
        I18N::translate("Retry", "Button label for watching ad to continue playing."),
        [this, held] {
            const engine::RefPtr<CustomizedPopupLayer> keep(held);
            if (held->getCloseButton()) held->getCloseButton()->performClick();
            restartHunt();
        },
        I18N::translate("Leave", "Button Label to leave the current game night"),
        [this, held] {
            const engine::RefPtr<CustomizedPopupLayer> keep(held);
            if (held->getCloseButton()) held->getCloseButton()->performClick();
            leave();
        });
    if (retry) retry->setName("retry");
    if (leaving) leaving->setName("leave");
    popup->minimumWidth = static_cast<int>(0.3f * visible_.width);
    popup->hideCloseButton();
    popup->layout();
    addChild(popup, d::kPopupZ);
}

// Sets the layer back for another hunt without a new countdown or lesson. The reward flag must be
// cleared, or a completed retry would show no result. The session restarts last, when the new eggs
// are already in place.
void EggHuntLayer::restartHunt() {
    placeEggs();
    rewardShown_ = false;
    if (counterLabel_) counterLabel_->setString("0/" + std::to_string(EggHuntSession::kEggsPerHunt));
    session_.restart();
}

void EggHuntLayer::showReward() {
    namespace d = egg_hunt_layer_detail;
    CustomizedPopupLayer* popup = CustomizedPopupLayer::create();
    if (!popup) return;
    popup->setName("huntComplete");
    const CSVManager* lines = CSVManager::getInstance();
    popup->setTitle(lines->getPopupLine("easter_egg_hunt_reward_title"));
    addProgressRow(popup, "easter_egg_hunt_reward_count");
    // Runs once per completed hunt, because rewardShown_ lets this popup open a single time until
    // restartHunt() clears it.
    if (session_.isQuickHunt()) AchievementSystem::getInstance()->addStat(1, false, "easter23_born_to_hunt");
    char seconds[32];
    // Two decimals, so 12.3456 reads 12.35; the size passed along keeps the text within the
    // buffer.
    std::snprintf(seconds, sizeof seconds, "%.2f", static_cast<double>(session_.timeTaken()));
    popup->addText(engine::TextHAlignment::CENTER,
                   formatLocalized(lines->getPopupLine("easter_egg_hunt_reward_body"),
                                   std::string(seconds) + lines->getMiscLine("time_seconds_short")));
    if (AdvLabel* complete = popup->addText(engine::TextHAlignment::CENTER, lines->getMiscLine("egg_hunt_complete")))
        complete->setOverflow(engine::Label::Overflow::SHRINK);
    // The buttons live in the popup: they hold it by a plain pointer (a held one would keep it for good),
    // and hold it only while they close it.
    CustomizedPopupLayer* const held = popup;
    AdvButton* okay = popup->addGreenButton(I18N::translate("Okay!", ""), [this, held] {
        const engine::RefPtr<CustomizedPopupLayer> keep(held);
        if (held->getCloseButton()) held->getCloseButton()->performClick();
        leave();
    });
    if (okay) okay->setName("okay");
    popup->minimumWidth = static_cast<int>(0.4f * visible_.width);
    popup->hideCloseButton();
    popup->layout();
    addChild(popup, d::kPopupZ);
}

// Works out both results from the old claimable count and the eggs found, before that count is
// overwritten. The event task gets the progress, the profile gets the new count, and the save
// comes after both.
void EggHuntLayer::grantEggProgress() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const EggHuntSession::Leaving leaving =
        EggHuntSession::leave(profile->getEasterEggHuntClaimableEggs(), session_.found());
    EventTaskTracker::addProgress(EggHuntSession::kEggProgressKind, leaving.progress);
    profile->setEasterEggHuntClaimableEggs(leaving.claimableAfter);
    profile->save();
}

// Progress is stored before the event goes out, so whoever hears it can read the new count.
// endScene() stays last because it may release this layer.
void EggHuntLayer::leave() {
    grantEggProgress();
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kCheckEvent);
    // An empty name means no earlier track was known, and the current music is left alone.
    if (!previousMusic_.empty()) AudioManager::getInstance()->playMusic(previousMusic_);
    endScene();
}

// May end the life of this layer, so callers must not touch its members afterwards.
void EggHuntLayer::endScene() {
    if (ownScene_) engine::Director::getInstance()->popScene();
    else removeFromParent();
}

void EggHuntLayer::showQuitPrompt() {
    PromptLayer* prompt = PromptLayer::create(
        CSVManager::getInstance()->getPopupLine("time_attack_session_quit"),
        I18N::translate("Quit", "Title for positive button in confirmation popup"),
        I18N::translate("Resume", "Title for negative button in confirmation popup"), [this](bool accepted) {
            // Quit leaves without progress, without the counter's check and without changing the music.
            if (accepted) endScene();
        });
    if (!prompt) return;
    prompt->setName("quitPrompt");
    // Starts fully transparent for the fade-in that follows.
    prompt->setOpacity(0);
    prompt->runAction(engine::FadeIn::create(0.3f));
    addChild(prompt, egg_hunt_layer_detail::kPopupZ);
}

void EggHuntLayer::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) {
    if (key != engine::EventKeyboard::KeyCode::KEY_ESCAPE) return;
    // Stopped ahead of the lesson check, so Escape is used up here even when the lesson refuses to
    // leave.
    if (event) event->stopPropagation();
    // The popups over the hunt answer Escape before it reaches here. The lesson's hints hold the hunt until
    // the first egg is tapped: leaving then would leave the lesson running on the counter.
    const TutorialSystem* tutorial = TutorialSystem::getInstance();
    // Steps 108 to 110 inclusive, the span from the first hint to the egg's tap.
    if (tutorial->step >= kFirstLessonStep && tutorial->step <= kEggLessonStep) return;
    // Escape leaves at once, keeping nothing of the hunt.
    engine::Director::getInstance()->popScene();
}
