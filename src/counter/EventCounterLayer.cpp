/*
 * Runs the parts an event counter scene shares: the session's set-up, the HUD, the clock, the quit
 * question, the share snapshot and the touch routing. initSession must succeed before buildHud,
 * which reads the served text and the clock from session_. After that each update() goes through
 * updateTimeDisplay to updateClock, where one remaining share drives the daylight, the meter and
 * the time text together. The HUD's pieces are kept in hud_; one that could not be made stays
 * null, so later steps check for it and fall back to another anchor or skip their part.
 */
#include "counter/EventCounterLayer.h"

#include <algorithm>

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "counter/BigTicketLayer.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterSharedScene.h"
#include "counter/CounterSharedTickets.h"
#include "counter/DrawerLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/ColorActions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/art/SheetHolds.h"
#include "game/visits/CustomerPool.h"
#include "game/visits/QuestSystem.h"
#include "kitchen/KitchenLayer.h"
#include "title/ShareLayer.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CoinMeter.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/ExpandMenuButton.h"
#include "ui/MoneyMeter.h"
#include "ui/PromptLayer.h"
#include "game/days/ClockText.h"

namespace eventcounter_detail {

constexpr float kPromptFadeSeconds = 0.3f;
constexpr float kPromptScale = 0.7f;
const engine::Color3B kHudText(255, 255, 255);
const engine::Color4B kHudShadow(79, 23, 29, 255);

}  // namespace eventcounter_detail

// ---- set-up --------------------------------------------------------------------------------------------------------

bool EventCounterLayer::initSession(const EventCounterSession::Rules& rules, const std::vector<VisitDefinition>& rows,
                                    int session) {
    session_ = std::make_unique<EventCounterSession>(rules, rows, session);
    // On false, session_ stays set but loadStart_ and day_ are not filled in, so the caller has to
    // give up the scene rather than go on to the HUD.
    if (!session_->isPlayable()) return false;
    loadStart_ = ClockText::wallMillis();
    day_ = GameManager::getInstance()->getDay();
    return true;
}

EventCounterLayer::~EventCounterLayer() {
    // The customer pool is rebuilt from the game's state, the remote config and the profile as the
    // scene goes; with no game manager left, the step is skipped.
    if (GameManager* manager = GameManager::getExistingInstance()) {
        CustomerPool::getInstance()->build(*manager, *RemoteConfig::getInstance(), *PlayerProfile::getInstance());
    }
    // Gives back each sheet named in heldSheets_, so a name belongs in that list only while this
    // layer has a hold on it.
    if (SheetHolds* holds = SheetHolds::getExistingInstance())
        for (const std::string& sheet : heldSheets_) holds->unload(sheet);
    if (shareListener_) engine::Director::getInstance()->getEventDispatcher()->removeEventListener(shareListener_);
}

engine::Label* EventCounterLayer::makeHudLabel(const std::string& text, float size) const {
    namespace d = eventcounter_detail;
    AdvLabel* label = AdvLabel::create(getFontName(getGameLanguageCode(false), false), text);
    if (!label) return nullptr;
    // The caller's size is a share of its frame's height; hudFontFactor() then adjusts it in this
    // one place for all labels made here.
    label->setFontSize(size * hudFontFactor());
    label->setColor(d::kHudText);
    label->enableShadow(d::kHudShadow, engine::Size(0, -4));
    return label;
}

void EventCounterLayer::buildHud() {
    namespace d = eventcounter_detail;
    const HudLook look = hudLook();
    const float a = getAspectScale();
    const engine::Size size = getContentSize();
    // The margin is 2% of the layer's width: a layer 1000 wide gets 20, and the clock frame then
    // starts at half of it, x = 10.
    margin_ = size.width * 0.02f;
    const float left = margin_ * 0.5f;
    const float top = size.height;

    hud_.clockFrame = engine::Sprite::createWithSpriteFrameName(look.clockFrame);
    if (hud_.clockFrame) {
        hud_.clockFrame->setName("clockFrame");
        hud_.clockFrame->setAnchorPoint(engine::Vec2(0, 1));
        hud_.clockFrame->setScale(a);
        hud_.clockFrame->setPosition(left, top);
        addChild(hud_.clockFrame, kHudZ);
        const engine::Size frame = hud_.clockFrame->getContentSize();
        // Children are placed in the frame's own unscaled points, because the frame's scale
        // applies to them as well; multiplying by the aspect scale here would count it twice.
        const engine::Vec2 dial(0.182f * frame.width, 0.543f * frame.height);
        if (engine::Sprite* back = engine::Sprite::createWithSpriteFrameName(look.meterBack)) {
            back->setPosition(dial);
            hud_.clockFrame->addChild(back);
        }
        if (engine::Sprite* sun = engine::Sprite::createWithSpriteFrameName(look.meterSprite)) {
            hud_.meter = engine::ProgressTimer::create(sun);
            if (hud_.meter) {
                hud_.meter->setName("clockMeter");
                if (look.barMeter) {
                    hud_.meter->setType(engine::ProgressTimer::Type::BAR);
                    // The bar is pinned to its top edge and only its height follows the
                    // percentage; the change rate of 0 in x keeps the full width.
                    hud_.meter->setMidpoint(engine::Vec2(0.5f, 1));
                    hud_.meter->setBarChangeRate(engine::Vec2(0, 1));
                } else {
                    hud_.meter->setType(engine::ProgressTimer::Type::RADIAL);
                    hud_.meter->setReverseDirection(true);
                }
                hud_.meter->setPercentage(100);
                hud_.meter->setColor(look.meterTint);
                hud_.meter->setPosition(dial);
                hud_.clockFrame->addChild(hud_.meter, 1);
            }
        }
        hud_.sessionLabel = makeHudLabel(look.sessionText, 0.45f * 0.78f * frame.height);
        if (hud_.sessionLabel) {
            hud_.sessionLabel->setName("sessionLabel");
            hud_.sessionLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
            hud_.sessionLabel->setPosition(0.36f * frame.width, 0.804f * frame.height);
            // The text starts at 0.36 of the frame's width, so a limit of 0.59 ends it at 0.95,
            // inside the frame. In a frame 200 wide the limit is 118: a text 236 wide is scaled by
            // 0.5, a shorter one keeps its size.
            const float widest = 0.59f * frame.width;
            if (hud_.sessionLabel->getContentSize().width > widest)
                hud_.sessionLabel->setScale(widest / hud_.sessionLabel->getContentSize().width);
            hud_.clockFrame->addChild(hud_.sessionLabel);
        }
        // The text is only a placeholder; updateClock at the end of buildHud writes the real time
        // before the first frame.
        hud_.timeLabel = makeHudLabel("0:00", 0.45f * frame.height);
        if (hud_.timeLabel) {
            hud_.timeLabel->setName("timeLabel");
            hud_.timeLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
            hud_.timeLabel->setPosition(0.36f * frame.width, 0.435f * frame.height);
            hud_.clockFrame->addChild(hud_.timeLabel);
        }
        hud_.pmLabel =
            makeHudLabel(I18N::translate("PM", "Post Meridiem time mark for 12h time format"), 0.35f * frame.height);
        if (hud_.pmLabel) {
            hud_.pmLabel->setName("pmLabel");
            hud_.pmLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
            // Whether the mark shows is settled once, here, from the language; it gets no position
            // yet, since that depends on the width of the time text and is set in updateClock.
            hud_.pmLabel->setVisible(!usesTwentyFourHourClock(getGameLanguageCode(false)));
            hud_.clockFrame->addChild(hud_.pmLabel);
        }
    }

    hud_.servedFrame = engine::Sprite::createWithSpriteFrameName(look.servedFrame);
    if (hud_.servedFrame) {
        hud_.servedFrame->setName("servedFrame");
        hud_.servedFrame->setAnchorPoint(engine::Vec2(0, 1));
        hud_.servedFrame->setScale(a);
        // The bounding box includes the frame's scale, which the content size would not, so the
        // gap stays right at each aspect scale. Without a clock frame this one takes its place at
        // the left.
        const float x = hud_.clockFrame ? hud_.clockFrame->getBoundingBox().getMaxX() + margin_ * 0.5f : left;
        hud_.servedFrame->setPosition(x, top);
        addChild(hud_.servedFrame, kHudZ);
        const engine::Size frame = hud_.servedFrame->getContentSize();
        if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName("ui/char_collection_Icon")) {
            icon->setPosition(0.25f * frame.width, 0.55f * frame.height);
            hud_.servedFrame->addChild(icon);
        }
        // The font follows the clock frame's height rather than this frame's own, which keeps the
        // count in proportion to the clock's text beside it.
        const float clockHeight = hud_.clockFrame ? hud_.clockFrame->getContentSize().height : frame.height;
        hud_.servedLabel = makeHudLabel(session_->servedText(), 0.4f * clockHeight);
        if (hud_.servedLabel) {
            hud_.servedLabel->setName("servedLabel");
            hud_.servedLabel->setPosition(0.68f * frame.width, 0.57f * frame.height);
            hud_.servedFrame->addChild(hud_.servedLabel);
        }
    }

    addMenuAndMeters(hud_, {look.menuNormal, look.menuPressed, look.dropdown}, a,
                     engine::Vec2(size.width - margin_ * 0.5f, top), margin_, margin_ * 0.5f,
                     [this] { showQuitConfirmation(); });
    // The meter is hidden, not removed: getMoneyMeterPosition still answers with its place.
    if (hud_.moneyMeter) hud_.moneyMeter->setVisible(false);
    // The column hangs one margin below the menu button, so the menu has to be placed first; its
    // scale is relative to 0.7, so an aspect scale of 0.7 gives 1.
    hud_.eventButtons = addEventColumn(hud_.menu ? hud_.menu->getBoundingBox().getMinY() - margin_ : top, a / 0.7f);

    hud_.ticket = addOrderTicket(
        engine::Vec2(hud_.servedFrame ? hud_.servedFrame->getBoundingBox().getMaxX() + margin_ : left, top));

    hud_.nodes = {hud_.clockFrame, hud_.servedFrame, hud_.menu, hud_.gemMeter, hud_.moneyMeter};
    // Pieces that could not be made are dropped here, after the last one is built, so
    // setHudVisible can pass the list on without null checks.
    hud_.nodes.erase(std::remove(hud_.nodes.begin(), hud_.nodes.end(), nullptr), hud_.nodes.end());

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::EventKeyboard::KeyCode key, engine::Event* event) {
        if (key != engine::EventKeyboard::KeyCode::KEY_ESCAPE) return;
        // Stops the key here, so that listeners further down do not answer the same press too.
        if (event) event->stopPropagation();
        showQuitConfirmation();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
    setCursor(CounterCursor::kArrow, CounterCursor::kNoTopping);
    // Has to come after the labels exist: it writes the first time text and places the PM mark
    // beside it.
    updateClock(session_->remaining());
}

void EventCounterLayer::placeKitchen(const std::set<int>& toppings, uint32_t options, const std::string& floorSkin) {
    namespace d = eventcounter_detail;
    // The callback holds floorSkin by reference, so it may only run during this call and must not
    // be stored.
    counter_scene::buildKitchenDrawer(this, this, toppings, options, kDrawerZ, kitchen_, drawer_,
                                      [&floorSkin](KitchenLayer* kitchen) { kitchen->applyFloorSkin(floorSkin); });
}

// ---- the HUD ---------------------------------------------------------------------------------------------------------

void EventCounterLayer::setHudVisible(bool visible) {
    // Two hides in a row would remember the hidden state as the one to restore: the HUD would stay hidden.
    if (!visible && hud_.hidden) return;
    // Showing a HUD that was not hidden has no remembered state to go back to, so it is ignored.
    if (visible && !hud_.hidden) return;
    hud_.hidden = !visible;
    // A copy, so that the ticket joins for this call only; pushing it onto hud_.nodes would add it
    // again at each switch.
    std::vector<engine::Node*> nodes = hud_.nodes;
    if (hud_.ticket) nodes.push_back(hud_.ticket);
    counter_scene::hideOrRestore(nodes, visible);
}

void EventCounterLayer::updateClock(float remaining) {
    // Everything below relies on a share from 0 to 1. With 0.25 left, the daylight gets 0.25, the
    // meter shows 25 and the clock text is made for 0.75 elapsed.
    remaining = std::clamp(remaining, 0.0f, 1.0f);
    if (interior_) interior_->setDaylight(remaining);
    if (hud_.meter) hud_.meter->setPercentage(remaining * 100.0f);
    if (hud_.timeLabel) {
        hud_.timeLabel->setString(clockText(1.0f - remaining));
        if (hud_.pmLabel) {
            const engine::Rect box = hud_.timeLabel->getBoundingBox();
            // Placed anew at each change, because the time text's width varies with its digits.
            // The mark sits 4 points past the text's right edge and 5% of its height lower: 2
            // points for a text 40 high.
            hud_.pmLabel->setPosition(box.getMaxX() + 4.0f, hud_.timeLabel->getPositionY() - 0.05f * box.size.height);
        }
    }
}

std::string EventCounterLayer::getTimeText() const {
    return hud_.timeLabel ? hud_.timeLabel->getString() : std::string();
}

// The plain clock follows the session alone and ignores the frame time; a subclass with its own
// timing overrides this.
void EventCounterLayer::updateTimeDisplay(float) { updateClock(session_->remaining()); }

void EventCounterLayer::update(float dt) {
    orderTimer_ += dt;
    updateTimeDisplay(dt);
    if (hud_.gemMeter) hud_.gemMeter->refresh(dt);
    // The first update marks the end of loading, so the time since initSession is logged once,
    // here.
    if (!loadTimeLogged_) {
        loadTimeLogged_ = true;
        engine::log("Loading time is: %llu ms", static_cast<unsigned long long>(ClockText::wallMillis() - loadStart_));
    }
}

engine::Node* EventCounterLayer::orderTicketButton() const { return hud_.ticket; }

// ---- the quit question -------------------------------------------------------------------------------------------------

void EventCounterLayer::showQuitConfirmation() {
    namespace d = eventcounter_detail;
    if (ended_) return;
    PromptLayer* prompt = PromptLayer::create(
        I18N::translate("Are you sure you want to quit? Your current day progress will be lost.",
                        "Confirmation dialog for exit to main menu"),
        I18N::translate("Quit", "Title for positive button in confirmation popup"),
        I18N::translate("Resume", "Title for negative button in confirmation popup"), [this](bool quit) {
            // Asked again at the answer, because the session may have ended while the question was
            // on screen; quitting it then would end it a second time.
            if (quit && !ended_) quitSession();
        });
    if (!prompt) return;
    prompt->setName("quitPrompt");
    prompt->setScale(d::kPromptScale);
    // Starts fully transparent, as the fade-in raises the opacity from there.
    prompt->setOpacity(0);
    prompt->runAction(engine::FadeIn::create(d::kPromptFadeSeconds));
    addChild(prompt, kQuitPromptZ);
    quitPrompt_ = prompt;
}

// ---- the kitchen's and the pointer's answers -----------------------------------------------------------------------

engine::Vec2 EventCounterLayer::getMeterPositionA() {
    return hud_.gemMeter ? hud_.gemMeter->getPosition() : engine::Vec2();
}

engine::Vec2 EventCounterLayer::getMoneyMeterPosition() {
    return hud_.moneyMeter ? hud_.moneyMeter->getPosition() : engine::Vec2();
}

void EventCounterLayer::shareInterior() {
    // The HUD must be in view for the first picture; the second is taken without the HUD, the
    // drawer and the customer, leaving the bare interior.
    setHudVisible(true);
    engine::RenderTexture* withHud = captureScreen();
    // Held across the second capture and the making of the share scene, and released at the end;
    // both steps allow for a failed capture.
    if (withHud) withHud->retain();
    setHudVisible(false);
    if (drawer_) drawer_->setVisible(false);
    // Kept in a variable so that the customer shown again is the very one that was hidden.
    Character* customer = currentCustomer();
    if (customer) customer->setVisible(false);
    engine::RenderTexture* clean = captureScreen();
    if (customer) customer->setVisible(true);
    setHudVisible(true);
    if (drawer_) drawer_->setVisible(true);
    // By now everything is back in view, so the counter is whole when the share scene is popped.
    // Without the clean picture nothing is pushed and the game simply goes on.
    if (clean)
        if (engine::Scene* share = ShareLayer::createScene(clean, withHud))
            engine::Director::getInstance()->pushScene(share);
    if (withHud) withHud->release();
}

void EventCounterLayer::registerTouchListener() {
    counter_scene::addTouchHandlers(
        this, [this](engine::Touch* touch) { return venueTouchBegan(touch) || pickUpBoxes(touch); },
        [this](engine::Touch* touch) {
            if (!venueTouchMoved(touch)) moveBoxes(touch);
        },
        [this](engine::Touch* touch) {
            // The order is finished only when the venue did not take the touch and dropBoxes()
            // reports true; otherwise letting go has no further effect here.
            if (!venueTouchEnded(touch) && dropBoxes()) finishOrder();
        });
}
