/*
 * Builds the counter's on-screen display and keeps it current: the clock and happiness panels, the
 * meters, the right-hand buttons, the event columns, and the banners, popups and reminders laid
 * over them. build() has to run first, because it stores the counter node and the callbacks that
 * the other methods rely on, and its steps place later widgets from earlier ones. Taps leave
 * through the Actions callbacks, through the event columns or as a custom event. The widgets hang
 * on the scene, while the pointers kept here double as state: null means not built or not shown,
 * and methods return quietly on it.
 */
#include "counter/CounterHud.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/AudioManager.h"
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "counter/CounterDayClock.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterSharedScene.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scale9Sprite.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CoinMeter.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/DialogBanner.h"
#include "ui/LayoutMarks.h"
#include "ui/MoneyMeter.h"
#include "social/SocialAvatarViewItem.h"
#include "ui/WinterCandyMeter.h"

namespace counterhud_detail {

const engine::Color4B kShadow(79, 23, 29, 255);
const engine::Color4B kBodyText4(79, 23, 29, 255);
const engine::Color3B kWarningText(189, 40, 79);
constexpr float kPopupFadeSeconds = 0.3f;
// These z orders share the counter node: the banner (5) and the extra meters (6) lie under the
// HUD's own widgets (10), popups (100) cover those, and the delivery reminder (1000) lies over
// them too.
constexpr int kPopupZ = 100;
constexpr int kHudZ = 10;
constexpr int kBannerZ = 5;
constexpr int kExtraMeterZ = 6;
constexpr float kEventSlideSeconds = 0.5f;
// The happiness panel's percentage: from past the face's well to inside the right border, in panel widths.
constexpr float kPatienceLeft = 0.52f;
constexpr float kPatienceRight = 0.94f;
// The clock's blink.
constexpr float kSunTintSeconds = 0.2f;
// Each colour is held this long, so a full slow blink takes 2 seconds.
constexpr float kSlowBlinkSeconds = 1.0f;
// Two colours at 0.15 s make one fast blink of 0.3 s; with two blinks the final warning flickers
// for 0.6 s.
constexpr float kFastBlinkSeconds = 0.15f;
constexpr int kFastBlinks = 2;
constexpr int kBlinkActionTag = 7102;
// The tablet button's wiggle when there is news: eight short turns, then a rest.
constexpr float kWiggleTurns[] = {4, -4, -4, 4, 2, -2, -2, 2};
constexpr float kWiggleTurnSeconds = 0.05f;
constexpr float kWiggleRestSeconds = 2.1f;

// The "Kitchen" button's caption colour, the buttons' brown, and how often it checks whether it may show.
const engine::Color3B kButtonText(79, 23, 29);
constexpr float kKitchenButtonRefresh = 0.25f;
// The reminder: a two-thirds-wide strip at the bottom, drawn at twice its size; in for 0.3 s, 4 s on screen,
// out for 0.3 s; a tap closes it in 0.2 s.
constexpr const char* kReminderFrame = "ui/reminder-panel";
constexpr float kReminderScale = 2.0f;
constexpr float kReminderFade = 0.3f;
constexpr float kReminderShown = 4.0f;
constexpr float kReminderTapFade = 0.2f;
constexpr int kReminderZ = 1000;
const engine::Color3B kReminderText(79, 23, 29);

std::string fontName() { return getFontName(getGameLanguageCode(false), false); }

engine::Label* makeLabel(const std::string& text, float fontSize) {
    AdvLabel* label = AdvLabel::create(fontName(), text);
    if (label) label->setFontSize(fontSize);
    return label;
}

// The result is null when the button cannot be created, so callers test it before placing it.
AdvButton* makeHudButton(const std::string& icon) {
    AdvButton* button =
        AdvButton::create("ui/hudbutton_top_normal", "ui/hudbutton_top_pressed", "ui/hudbutton_top_normal");
    if (button) button->setIcon(icon, icon);
    return button;
}

// A hidden notification badge at `share` of the button's size, under the HUD's badge tag.
void addBadge(AdvButton* button, const char* frame, float share) {
    if (!button) return;
    if (auto* badge = engine::Sprite::createWithSpriteFrameName(frame)) {
        // showMenuBadge(), showTabletNews() and closeEvents() find the badge again by this tag; no
        // pointer to it is kept.
        badge->setTag(CounterHud::kBadgeTag);
        // The same share is used on both axes, which puts the badge's centre near the upper right
        // corner: at 0.9 on a 100 by 100 button it sits at (90, 90).
        badge->setPosition(button->getContentSize().width * share, button->getContentSize().height * share);
        badge->setVisible(false);
        button->addChild(badge);
    }
}

// The gem meter's add button: the whole meter takes the touch, and a sale not yet seen puts its badge at the
// meter's right end.
void addGemMeterButton(CoinMeter* meter, bool saleBadge, const std::function<void()>& onRelease) {
    if (!meter) return;
    const engine::Size size = meter->getContentSize();
    engine::ui::Button* button = engine::ui::Button::create();
    // dismissSaleBadge() looks the button up by this name, so the two must change together.
    button->setName("AddCoinButton");
    // The button has no image to give it a size. In nine-slice mode it takes the content size set
    // next, and that makes the whole meter the touch area.
    button->setScale9Enabled(true);
    button->setContentSize(size);
    button->setPosition(engine::Vec2(0.5f * size.width, 0.5f * size.height));
    // The sound answers the press and the action waits for the release, so a finger that slides
    // off before lifting is heard but opens nothing.
    button->addTouchEventListener([onRelease](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::BEGAN)
            AudioManager::getInstance()->playEffect("Audio/Button Forward");
        else if (type == engine::ui::Widget::TouchEventType::ENDED && onRelease) onRelease();
    });
    // It lies over the meter's own number on purpose: the number is what it is a button on.
    LayoutMarks::allowOverlap(button);
    meter->addChild(button);
    if (saleBadge) meter->showAddButtonBadge();
}

// Runs `action` when a tap on the button completes.
void onRelease(AdvButton* button, const std::function<void()>& action) {
    // An empty action is accepted: the button is still shown and its tap does nothing. This lets a
    // caller leave members of Actions unset.
    button->setClickCallback([action](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED && action) action();
    });
}

// Wraps a colour change as an instant step for a sequence, so the blink jumps between colours
// instead of tinting. The node captured here is the one that runs the sequence.
engine::FiniteTimeAction* setColor(engine::Node* node, const engine::Color3B& color) {
    return engine::CallFunc::create([node, color] { node->setColor(color); });
}

// The quit confirmation lets Escape through to the counter, which closes it: one question at a time.
class QuitConfirmation : public CustomizedPopupLayer {
public:
    static QuitConfirmation* create() { return engine::createAndInit<QuitConfirmation>(); }
    void onKeyPressed(engine::EventKeyboard::KeyCode, engine::Event*) override {}
};

}  // namespace counterhud_detail

// ---- building the HUD ---------------------------------------------------------------------------------------

void CounterHud::build(engine::Node* counter, int day, bool saleBadge, const std::string& tabletFolder,
                       const Actions& actions) {
    // The builders below read the counter's size and add their widgets to it, and they copy
    // callbacks out of the actions, so both are stored before anything is built.
    counter_ = counter;
    actions_ = actions;
    buildDayPanel(day);
    // This comes after the day panel, whose right edge it is placed from.
    buildHappinessPanel();
    buildRightButtons(day, saleBadge, tabletFolder);
    // setVisibleForPhoto() works from this list. The tablet button exists from day 2 on, so it is
    // added separately; the event column and the order ticket are added at the time of hiding.
    nodes = {dayPanel, happinessPanel, menuButton, gemMeter, moneyMeter, openEventsArrow, closeEventsArrow};
    if (tabletButton) nodes.push_back(tabletButton);
}

void CounterHud::buildDayPanel(int day) {
    namespace d = counterhud_detail;
    const engine::Size size = counter_->getContentSize();
    const float scale = getAspectScale();
    dayPanel = engine::Sprite::createWithSpriteFrameName("ui/HUD/day_full");
    // Without this panel there is no clock or sun, and buildHappinessPanel() gives up as well. The
    // clock methods test their labels and cope with that.
    if (!dayPanel) return;
    dayPanel->setName("dayPanel");
    dayPanel->setAnchorPoint(engine::Vec2(0, 1));
    dayPanel->setScale(scale);
    const engine::Size panel = dayPanel->getContentSize();
    const float margin = size.width * 0.01f;
    // Built one panel's width to the right; the day's start slides the panels into place.
    dayPanel->setPosition(margin + panel.width * scale, size.height - margin);
    counter_->addChild(dayPanel, d::kHudZ);

    if (auto* back = engine::Sprite::createWithSpriteFrameName("ui/HUD/UI2_sun_back")) {
        back->setPosition(panel.width * 0.182f, panel.height * 0.543f);
        dayPanel->addChild(back);
    }
    if (auto* sun = engine::Sprite::createWithSpriteFrameName("ui/HUD/sun")) {
        sunMeter = engine::ProgressTimer::create(sun);
        sunMeter->setName("sunMeter");
        sunMeter->setType(engine::ProgressTimer::Type::RADIAL);
        sunMeter->setReverseDirection(true);
        // The sun starts full. showSunAndClock() later sets how much of it is left and tints it,
        // and both pictures share one centre so the back shows through where the sun has gone.
        sunMeter->setPercentage(100.0f);
        sunMeter->setColor(CounterDayClock::kSunDayColor);
        sunMeter->setPosition(panel.width * 0.182f, panel.height * 0.543f);
        dayPanel->addChild(sunMeter);
    }

    std::string dayText = I18N::translate("DAY: %s1", "Label for the day of the month. %s1 is from 1-31");
    // Three characters are replaced, the length of the marker: on day 12 "DAY: %s1" becomes "DAY:
    // 12". A translation without the marker is shown unchanged.
    if (const size_t at = dayText.find("%s1"); at != std::string::npos) dayText.replace(at, 3, std::to_string(day));
    dayLabel = d::makeLabel(dayText, 0.45f * 0.78f * panel.height);
    dayLabel->setName("dayLabel");
    dayLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    dayLabel->setPosition(panel.width * 0.36f, panel.height * 0.804f);
    dayLabel->setColor(CounterDayClock::kClockColor);
    const float widest = panel.width * 0.59f;
    // A long translation is shrunk to fit, and a short one keeps its size. On a panel 400 wide the
    // limit is 236, so a label of 295 gets scale 0.8. Starting at 0.36 of the panel, the text ends
    // by 0.95.
    if (dayLabel->getContentSize().width > widest) dayLabel->setScale(widest / dayLabel->getContentSize().width);
    dayPanel->addChild(dayLabel);

    const std::string language = normalizeLanguageCode(getGameLanguageCode(false));
    // Japanese and Korean get a clock a tenth smaller: its font is 0.405 of the panel's height
    // instead of 0.45.
    const float clockFactor = (language == "ja" || language == "ko") ? 0.9f : 1.0f;
    clockLabel = d::makeLabel("9:00", 0.45f * panel.height * clockFactor);
    clockLabel->setName("clockLabel");
    clockLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    clockLabel->setPosition(panel.width * 0.36f, panel.height * 0.435f);
    clockLabel->setColor(CounterDayClock::kClockColor);
    clockLabel->enableShadow(d::kShadow, engine::Size(0, -4));
    dayPanel->addChild(clockLabel);

    meridiemLabel = d::makeLabel("AM", 0.35f * panel.height);
    meridiemLabel->setName("meridiemLabel");
    meridiemLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    meridiemLabel->setColor(CounterDayClock::kClockColor);
    meridiemLabel->enableShadow(d::kShadow, engine::Size(0, -3));
    dayPanel->addChild(meridiemLabel);
    // The mark's place depends on the clock label's position and width, so it is set once both
    // labels exist.
    placeMeridiemLabel();
}

void CounterHud::buildHappinessPanel() {
    namespace d = counterhud_detail;
    if (!dayPanel) return;
    const float scale = getAspectScale();
    happinessPanel = engine::Sprite::createWithSpriteFrameName("Counter/UI2_happiness_frame");
    if (!happinessPanel) return;
    happinessPanel->setName("happinessPanel");
    happinessPanel->setAnchorPoint(engine::Vec2(0, 1));
    happinessPanel->setScale(scale);
    const float gap = counter_->getContentSize().width * 0.005f;
    // Both panels are anchored at their upper left corner, so this is the day panel's right edge
    // plus a gap, and it includes that panel's starting shift. On a counter 1000 wide with a
    // 200-wide day panel at scale 1, the day panel stands at 210 and this one at 415.
    happinessPanel->setPosition(dayPanel->getPositionX() + dayPanel->getContentSize().width * scale + gap,
                                dayPanel->getPositionY());
    counter_->addChild(happinessPanel, d::kHudZ);
    const engine::Size panel = happinessPanel->getContentSize();
    happinessFace = engine::Sprite::createWithSpriteFrameName("Counter/UI2_happiness_happy");
    if (happinessFace) {
        happinessFace->setName("happinessFace");
        happinessFace->setPosition(panel.width * 0.28f, panel.height * 0.55f);
        happinessPanel->addChild(happinessFace);
    }
    patienceLabel = d::makeLabel("100%", 0.32f * panel.height);
    patienceLabel->setName("patienceLabel");
    patienceLabel->setColor(CounterDayClock::kClockColor);
    patienceLabel->enableShadow(d::kShadow, engine::Size(0, -3));
    // The percentage starts clear of the face's round well and keeps inside the panel's right border.
    patienceLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    patienceLabel->setPosition(panel.width * d::kPatienceLeft, panel.height * 0.57f);
    // The label has 0.42 of the panel's width. On a panel 300 wide that is 126, so a label of 140
    // is scaled to 0.9. The fit is measured on "100%", the widest percentage expected here.
    const float room = panel.width * (d::kPatienceRight - d::kPatienceLeft);
    if (patienceLabel->getContentSize().width > room)
        patienceLabel->setScale(room / patienceLabel->getContentSize().width);
    patienceLabel->setVisible(false);
    happinessPanel->addChild(patienceLabel);
}

void CounterHud::buildRightButtons(int day, bool saleBadge, const std::string& tabletFolder) {
    namespace d = counterhud_detail;
    const engine::Size size = counter_->getContentSize();
    const float scale = getAspectScale();
    const float margin = size.width * 0.01f;
    // This is the right edge still free in the top row. The menu button takes its width and a
    // margin from it, and the meters follow from what remains.
    float right = size.width - margin;
    const float top = size.height - margin;

    menuButton = d::makeHudButton("ui/icon_menu");
    if (menuButton) {
        menuButton->setName("menuButton");
        menuButton->setClickSound("Audio/Button Forward", 1.0f);
        menuButton->setAnchorPoint(engine::Vec2(1, 1));
        menuButton->setBaseScale(scale);
        menuButton->setPosition(engine::Vec2(right, top));
        d::onRelease(menuButton, actions_.openMenu);
        d::addBadge(menuButton, "ui/notification_Icon", 0.9f);
        counter_->addChild(menuButton, d::kHudZ);
        // The step is taken only if the button exists, so without it the meters start at the edge.
        // On a counter 1000 wide with an 80-wide button at scale 1, the free edge goes from 990 to
        // 900.
        right -= menuButton->getContentSize().width * scale + margin;
    }

    // The meters right to left from the menu button, each its width and a margin left of the one before.
    auto placeMeter = [&](engine::Node* meter, const char* name) {
        counter_scene::placeMeterLeftward(counter_, meter, name, scale, right, top, margin, d::kHudZ);
    };
    // The gem meter is placed before the money meter, so it is the one next to the menu button.
    gemMeter = CoinMeter::create(false, true, nullptr, false);
    placeMeter(gemMeter, "gemMeter");
    d::addGemMeterButton(gemMeter, saleBadge, actions_.gemMeterPressed);
    moneyMeter = MoneyMeter::create(false, true, nullptr, false);
    placeMeter(moneyMeter, "moneyMeter");

    // The event column's arrows and the tablet, in a row under the menu button, laid out from the right edge.
    const float y = menuButton ? top - menuButton->getContentSize().height * scale - margin : top;
    // The second row starts from the counter's right edge again, as `right` belongs to the first.
    // The arrows and the tablet all get this x for now; layoutRightButtons() spreads the visible
    // ones.
    const float x = size.width - margin;
    openEventsArrow = d::makeHudButton("ui/icon_arrow_down");
    closeEventsArrow = d::makeHudButton("ui/icon_arrow_up");
    for (AdvButton* arrow : {openEventsArrow, closeEventsArrow}) {
        if (!arrow) continue;
        arrow->setAnchorPoint(engine::Vec2(1, 1));
        arrow->setBaseScale(scale);
        arrow->setPosition(engine::Vec2(x, y));
        counter_->addChild(arrow, d::kHudZ);
    }
    if (openEventsArrow) {
        openEventsArrow->setName("openEventsArrow");
        // The column starts open, so the arrow that opens it is hidden.
        openEventsArrow->setVisible(false);
        // This callback, like those of the other arrow and the drawer button, holds `this`, so the
        // HUD has to outlive its buttons.
        d::onRelease(openEventsArrow, [this] { openEvents(); });
        d::addBadge(openEventsArrow, "ui/notification_Icon", 0.9f);
    }
    if (closeEventsArrow) {
        closeEventsArrow->setName("closeEventsArrow");
        d::onRelease(closeEventsArrow, [this] { closeEvents(); });
    }
    // The order is the layout order from the right edge. The two arrows come first and are not
    // shown together, so they share the outermost place, and the tablet stands to their left.
    rightButtons = {openEventsArrow, closeEventsArrow};

    // On the first day there is no tablet: the pointer stays null, and reloadTabletButton() and
    // showTabletNews() then do nothing.
    if (day >= 2) {
        tabletButton = AdvButton::create(tabletFolder + "ui/kitchen_mypad_button",
                                         tabletFolder + "ui/kitchen_mypad_button_pressed",
                                         tabletFolder + "ui/kitchen_mypad_button");
        if (tabletButton) {
            tabletButton->setName("tabletButton");
            tabletButton->setAnchorPoint(engine::Vec2(1, 1));
            tabletButton->setBaseScale(scale);
            tabletButton->setPosition(engine::Vec2(x, y));
            d::onRelease(tabletButton, actions_.openTablet);
            d::addBadge(tabletButton, "ui/kitchen_mypad_notification", 0.85f);
            counter_->addChild(tabletButton, d::kHudZ);
            rightButtons.push_back(tabletButton);
        }
    }

    // The small order ticket, shown when an order is taken; the drawer's close button, shown with the drawer.
    orderTicket = AdvButton::create("Counter/HUD_Ticket", "Counter/HUD_Ticket", "Counter/HUD_Ticket");
    if (orderTicket) {
        orderTicket->setName("orderTicket");
        orderTicket->setAnchorPoint(engine::Vec2(0, 1));
        orderTicket->setPosition(engine::Vec2(margin, size.height * 0.8f));
        // The ticket's visibility is also read as state: the check in addKitchenButton() takes a
        // visible ticket to mean that an order is under way.
        orderTicket->setVisible(false);
        d::onRelease(orderTicket, actions_.showTicket);
        counter_->addChild(orderTicket, d::kHudZ);
    }
    drawerTab = AdvButton::create("ui/yellowbutton_normal", "ui/yellowbutton_pressed", "ui/yellowbutton_normal");
    if (drawerTab) {
        drawerTab->setName("drawerCloseButton");
        drawerTab->setTitle(I18N::translate("Close", "Title for close button"), d::fontName(), 0.5f, d::kBodyText4,
                            d::kBodyText4);
        drawerTab->setBaseScale(0.9f * scale);
        drawerTab->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.08f));
        drawerTab->setVisible(false);
        // The button hides itself after the drawer has been told to close, and it does so even
        // when no close action was given.
        d::onRelease(drawerTab, [this] {
            if (actions_.closeDrawer) actions_.closeDrawer();
            drawerTab->setVisible(false);
        });
        counter_->addChild(drawerTab, d::kHudZ);
    }

    // The event column on the counter side, below the row of buttons.
    eventButtons = actions_.makeEventRow ? actions_.makeEventRow() : nullptr;
    if (eventButtons) {
        eventButtons->setName("eventButtons");
        const float rowHeight = closeEventsArrow ? closeEventsArrow->getContentSize().height * scale : 0.0f;
        // The column hangs under the middle of the arrow, not under its right edge: with x at 990
        // and an arrow 80 wide at scale 1, its centre line is at 950. Without the arrow it hangs
        // at the edge itself, a margin below the row's top.
        const float columnX = closeEventsArrow ? x - closeEventsArrow->getContentSize().width * scale * 0.5f : x;
        eventButtons->setColumnTop(engine::Vec2(columnX, y - rowHeight - margin));
        counter_->addChild(eventButtons, d::kHudZ);
        // The column's order from the top; a builder whose event is not on adds nothing.
        CounterEventButtonLayer* column = eventButtons;
        column->addExtraTipButton();
        // It is neither pulsed nor forced here, so the button must pass its own checks of the
        // season and the started event.
        column->addHalloweenButton(false, false);
        column->addWinterButton(false);
        column->addOrderUpButton(false);
        column->addFigContestButton();
        column->addRecurringEventButton();
        column->addSummerButton();
        column->addGardenButton(false);
        column->addThreeDayEventButton();
        column->addZuzuzPassButton();
        column->addGenericEventButton();
        column->addEasterEggHuntButton(false);
        column->addValentineButton();
        // The layout runs once, after the last builder, when the set of buttons is known.
        column->layoutButtons();
    }
    // Arrows that could not be created are dropped before the row is first laid out.
    rightButtons.erase(std::remove(rightButtons.begin(), rightButtons.end(), nullptr), rightButtons.end());
    // This comes last: it counts the column's buttons to choose the arrows and then lays out the
    // finished row.
    refreshEventButtons();
}

void CounterHud::buildDrawerColumn(int z) {
    // build() must have run, because the column is added to its counter node. A second call keeps
    // the first column, and the z passed with it is ignored. The column begins hidden until
    // showDrawerColumn() or fadeDrawerColumn() brings it out.
    if (drawerEventButtons || !counter_) return;
    drawerEventButtons = CounterEventButtonLayer::create();
    if (!drawerEventButtons) return;
    drawerEventButtons->setName("drawerEventButtons");
    drawerEventButtons->hideAll();
    counter_->addChild(drawerEventButtons, z);
}

// ---- the clock ------------------------------------------------------------------------------------------------

void CounterHud::showSunAndClock(float r, const std::string& clockText) {
    namespace d = counterhud_detail;
    if (sunMeter) {
        // `r` is the share of the sun still shown, from 0 to 1: 0.75 leaves three quarters of the
        // disc.
        sunMeter->setPercentage(r * 100.0f);
        const engine::Color3B wanted = CounterDayClock::sunColor(r);
        // This method may be called again before a tint has finished. Waiting until no action runs
        // keeps tints from piling up; a colour that changes meanwhile is picked up by a later
        // call.
        if (sunMeter->getNumberOfRunningActions() == 0 && sunMeter->getColor() != wanted)
            sunMeter->runAction(engine::TintTo::create(d::kSunTintSeconds, wanted));
    }
    if (clockLabel) {
        clockLabel->setString(clockText);
        // The clock's width changes with its text, as from "9:00" to "10:00", so the mark behind
        // it has to move too.
        placeMeridiemLabel();
    }
}

void CounterHud::placeMeridiemLabel() {
    if (!clockLabel || !meridiemLabel) return;
    // Both labels are anchored at their left middle, so the mark begins exactly where the clock's
    // drawn text ends: a clock at 144 and 100 wide puts it at 244. The clock's scale is counted
    // in, as its content size leaves it out.
    meridiemLabel->setPosition(
        clockLabel->getPositionX() + clockLabel->getContentSize().width * clockLabel->getScaleX(),
        clockLabel->getPositionY());
}

// Has two modes. The ordinary warning blinks slowly until it is stopped, and the final one
// replaces it with a short flicker that leaves both labels in the warning colour.
void CounterHud::blinkClock(bool finalBlink) {
    namespace d = counterhud_detail;
    if (!clockLabel) return;
    engine::Node* labels[] = {clockLabel, meridiemLabel};
    if (finalBlink) {
        for (engine::Node* label : labels) {
            if (!label) continue;
            label->setColor(CounterDayClock::kClockWarningColor);
            // The slow blink repeats for ever, and left running it would go on changing the colour
            // during and after the flicker.
            label->stopAllActions();
            // The sequence goes to the normal colour first and ends on the warning colour, so the
            // label stays in the warning colour when the repeats are over.
            auto* blink = engine::Sequence::create(d::setColor(label, CounterDayClock::kClockColor),
                                                   engine::DelayTime::create(d::kFastBlinkSeconds),
                                                   d::setColor(label, CounterDayClock::kClockWarningColor),
                                                   engine::DelayTime::create(d::kFastBlinkSeconds), nullptr);
            auto* twice = engine::Repeat::create(blink, d::kFastBlinks);
            twice->setTag(d::kBlinkActionTag);
            label->runAction(twice);
        }
        // The slow blink has been stopped above, so the flag must not claim that it still runs.
        clockBlinking_ = false;
        return;
    }
    // Repeated calls leave the running blink alone. Starting another each time would stack
    // sequences that fight over the colour.
    if (clockBlinking_) return;
    clockBlinking_ = true;
    for (engine::Node* label : labels) {
        if (!label) continue;
        // Each label gets its own sequence, because an action belongs to the one node that runs
        // it. Both start together, so the time and its mark change colour in step.
        auto* blink = engine::Sequence::create(
            d::setColor(label, CounterDayClock::kClockWarningColor), engine::DelayTime::create(d::kSlowBlinkSeconds),
            d::setColor(label, CounterDayClock::kClockColor), engine::DelayTime::create(d::kSlowBlinkSeconds), nullptr);
        auto* forever = engine::RepeatForever::create(blink);
        forever->setTag(d::kBlinkActionTag);
        label->runAction(forever);
    }
}

void CounterHud::stopClockBlink() {
    // With the flag cleared, blinkClock() can start the slow blink again later.
    clockBlinking_ = false;
    for (engine::Node* label : {static_cast<engine::Node*>(clockLabel), static_cast<engine::Node*>(meridiemLabel)}) {
        if (!label) continue;
        label->stopAllActions();
        // Stopping the action may catch the label in the warning colour, so the normal one is put
        // back by hand.
        label->setColor(CounterDayClock::kClockColor);
    }
}

void CounterHud::setClockMeridiem(bool pm, bool twentyFourHours) {
    if (!meridiemLabel) return;
    // A 24-hour clock has no mark, so `pm` is ignored and the label is emptied, not hidden.
    if (twentyFourHours) {
        meridiemLabel->setString("");
        return;
    }
    meridiemLabel->setString(pm ? I18N::translate("PM", "Post Meridiem time mark for 12h time format")
                                : I18N::translate("AM", "Ante Meridiem time mark for 12h time format"));
    // The clock may have changed its width while the mark was empty or different, so it is placed
    // again.
    placeMeridiemLabel();
}

// ---- meters and badges ------------------------------------------------------------------------------------------

void CounterHud::refreshMeters() {
    if (moneyMeter) moneyMeter->refresh(0);
    if (gemMeter) gemMeter->refresh(0);
}

void CounterHud::refreshMoneyMeter() {
    if (moneyMeter) moneyMeter->refresh(0);
}

void CounterHud::showMenuBadge(bool shown) {
    if (!menuButton) return;
    if (engine::Node* badge = menuButton->getChildByTag(kBadgeTag)) badge->setVisible(shown);
}

void CounterHud::reloadTabletButton(const std::string& folder) {
    if (!tabletButton) return;
    // The pictures are swapped on the existing button, so its place, callback, badge and any
    // running wiggle are kept. PLIST means the names are sprite frames, not image files.
    tabletButton->loadTextures(folder + "ui/kitchen_mypad_button", folder + "ui/kitchen_mypad_button_pressed",
                               folder + "ui/kitchen_mypad_button", engine::ui::Widget::TextureResType::PLIST);
}

void CounterHud::showTabletNews(bool news) {
    namespace d = counterhud_detail;
    if (!tabletButton) return;
    // A second call with news would otherwise add another wiggle to the first. The rotation is
    // reset next, since a wiggle stopped in the middle of a turn leaves the button tilted.
    tabletButton->stopAllActions();
    tabletButton->setRotation(0.0f);
    if (news) {
        // The turns are relative and add up to zero (4 - 4 - 4 + 4 + 2 - 2 - 2 + 2), so the button
        // ends each round upright and does not drift. Eight turns of 0.05 s and the 2.1 s rest
        // make a round of 2.5 s.
        std::vector<engine::FiniteTimeAction*> wiggle;
        for (float turn : d::kWiggleTurns) wiggle.push_back(engine::RotateBy::create(d::kWiggleTurnSeconds, turn));
        wiggle.push_back(engine::DelayTime::create(d::kWiggleRestSeconds));
        tabletButton->runAction(engine::RepeatForever::create(engine::Sequence::create(wiggle)));
    }
    if (engine::Node* badge = tabletButton->getChildByTag(kBadgeTag)) badge->setVisible(news);
}

// Returns true only when a visible badge was hidden by this call, so a caller can tell the first
// dismissal from later ones. A missing meter, button or badge counts as nothing to dismiss.
bool CounterHud::dismissSaleBadge() {
    engine::Node* button = gemMeter ? gemMeter->getChildByName("AddCoinButton") : nullptr;
    engine::Node* badge = button ? button->getChildByName("notification") : nullptr;
    if (!badge || !badge->isVisible()) return false;
    badge->setVisible(false);
    return true;
}

// The position is in the coordinates of the meter's parent, and it is the origin when there is no
// meter.
engine::Vec2 CounterHud::gemMeterPosition() const { return gemMeter ? gemMeter->getPosition() : engine::Vec2(); }

engine::Vec2 CounterHud::moneyMeterPosition() const { return moneyMeter ? moneyMeter->getPosition() : engine::Vec2(); }

engine::Vec2 CounterHud::seasonalMeterPosition() const {
    return seasonalMeter ? seasonalMeter->getPosition() : engine::Vec2();
}

// ---- the right-hand column and the event columns ------------------------------------------------------------

void CounterHud::openEvents() {
    if (!eventButtons) return;
    eventButtons->slideIn(counterhud_detail::kEventSlideSeconds);
    if (openEventsArrow) openEventsArrow->setVisible(false);
    if (closeEventsArrow) closeEventsArrow->setVisible(true);
    // The arrows have changed places, so the row is laid out again from those now visible.
    layoutRightButtons();
}

void CounterHud::closeEvents() {
    if (!eventButtons) return;
    eventButtons->slideOut(counterhud_detail::kEventSlideSeconds);
    if (openEventsArrow) {
        openEventsArrow->setVisible(true);
        // While the column is folded away its badges cannot be seen, so the arrow that opens it
        // carries the news for them. It is read at the moment of closing.
        if (engine::Node* badge = openEventsArrow->getChildByTag(kBadgeTag))
            badge->setVisible(eventButtons->hasNotification());
    }
    if (closeEventsArrow) closeEventsArrow->setVisible(false);
    layoutRightButtons();
}

void CounterHud::refreshEventButtons() {
    if (!eventButtons) return;
    eventButtons->setVisible(true);
    // Folding is offered from two buttons up. With none or one, both arrows are hidden, and the
    // layout below lets the tablet move into their place at the edge.
    const bool several = eventButtons->getVisibleButtonCount() > 1;
    if (openEventsArrow) openEventsArrow->setVisible(false);
    if (closeEventsArrow) closeEventsArrow->setVisible(several);
    layoutRightButtons();
}

// Lets the counter add event buttons after build(). Without a column it returns false and `add` is
// not run; otherwise the column is laid out and the arrows are chosen again, since a second button
// is what brings out the closing arrow.
bool CounterHud::addToEventColumn(const std::function<void(CounterEventButtonLayer&)>& add) {
    if (!eventButtons) return false;
    add(*eventButtons);
    eventButtons->layoutButtons();
    refreshEventButtons();
    return true;
}

void CounterHud::refreshEventArrows() {
    if (!eventButtons) return;
    // The column is shown first and its visibility read afterwards, so the arrows match the result
    // and one of them is visible. Unlike refreshEventButtons(), this does not look at how many
    // buttons there are.
    eventButtons->showAll();
    if (openEventsArrow) openEventsArrow->setVisible(!eventButtons->isVisible());
    if (closeEventsArrow) closeEventsArrow->setVisible(eventButtons->isVisible());
}

void CounterHud::layoutRightButtons() {
    if (!counter_) return;
    const float width = counter_->getContentSize().width;
    float x = width - width * 0.01f;
    if (hasSafeAreaInsets()) {
        engine::Director* director = engine::Director::getInstance();
        const engine::Rect safe = director->getOpenGLView()->getSafeAreaRect();
        // The larger of the left and right insets is used, so the row keeps its distance whichever
        // side the cutout is on. In a 2000-wide window whose safe area runs from 90 to 1950 the
        // insets are 90 and 50, and 90 is taken. It replaces the one percent margin and is not
        // added to it.
        const float inset = std::max(safe.getMinX(), director->getWinSize().width - safe.getMaxX());
        x = width - inset;
    }
    for (engine::Node* button : rightButtons) {
        // Hidden buttons take up no room, so the row closes up when an arrow disappears.
        if (!button || !button->isVisible()) continue;
        button->setPositionX(x);
        // Each button is anchored at its right edge, so the next starts a button's drawn width and
        // a gap further left: on a counter 1000 wide, from 990 past an 80-wide button to 890.
        x -= button->getScaleX() * button->getContentSize().width + width * 0.02f;
    }
}

void CounterHud::fadeDrawerColumn(float kitchenX, float drawerWidth) {
    // The width is divided by below, so a drawer without one is turned away here.
    if (!drawerEventButtons || drawerWidth <= 0) return;
    if (kitchenX < 0) {
        // The column fades over the first sixth of the drawer's width as the kitchen moves left of
        // zero. With a drawer 600 wide, -50 gives an opacity of 127 after the cast, and -100 or
        // beyond gives 0. The cap keeps the value within the byte it is cast to.
        const float opacity = 255.0f - std::min(std::fabs(kitchenX / (drawerWidth / 6.0f)) * 255.0f, 255.0f);
        drawerEventButtons->setOpacity(static_cast<uint8_t>(opacity));
        // A column that has faded out completely is hidden as well, not just left transparent.
        drawerEventButtons->setVisible(opacity > 0);
    } else {
        drawerEventButtons->setVisible(true);
        drawerEventButtons->setOpacity(255);
    }
}

void CounterHud::showDrawerColumn(bool shown) {
    if (!drawerEventButtons) return;
    if (shown) drawerEventButtons->showAll();
    else drawerEventButtons->hideAll();
}

// ---- shown and hidden ----------------------------------------------------------------------------------------

void CounterHud::setVisibleForPhoto(bool visible) {
    // This is a copy, so adding the event column and the ticket for one call does not make `nodes`
    // grow each time.
    std::vector<engine::Node*> hidden = nodes;
    if (eventButtons) hidden.push_back(eventButtons);
    if (orderTicket) hidden.push_back(orderTicket);
    counter_scene::hideOrRestore(hidden, visible);
    // The drawer's column is given the flag directly, apart from the list above.
    if (drawerEventButtons) drawerEventButtons->setVisible(visible);
}

void CounterHud::setShownForKitchen(bool shown) {
    if (shown_ == shown) return;
    // The kitchen button's timed check reads this flag too, so that button follows the HUD
    // although it is not in the list. A direct call to setVisibleForPhoto() does not change the
    // flag.
    shown_ = shown;
    setVisibleForPhoto(shown);
}

void CounterHud::showDialogBanner(const std::string& text, bool inKitchen) {
    // There is one banner at a time: the old one goes before the new one is made.
    hideDialogBanner();
    // The kitchen's lessons speak while the kitchen is open: the banner then keeps off its stations.
    dialogBanner_ = addDialogBanner(counter_, text, counterhud_detail::kBannerZ, "dialogBanner",
                                    inKitchen ? DialogBannerPlace::KitchenWall : DialogBannerPlace::Bottom);
}

void CounterHud::hideDialogBanner() {
    if (!dialogBanner_) return;
    dialogBanner_->removeFromParent();
    // Removal lets the scene release the node, so the pointer is cleared at once. It also makes a
    // second call do nothing.
    dialogBanner_ = nullptr;
}

void CounterHud::showExtraMoneyMeter() {
    // A second money meter is laid exactly over the HUD's own by copying its anchor, scale and
    // position. It is not in `nodes`, so hiding the HUD leaves it on screen.
    if (extraMoneyMeter_ || !moneyMeter) return;
    extraMoneyMeter_ = MoneyMeter::create(false, true, nullptr, false);
    if (!extraMoneyMeter_) return;
    extraMoneyMeter_->setAnchorPoint(moneyMeter->getAnchorPoint());
    extraMoneyMeter_->setScale(moneyMeter->getScale());
    extraMoneyMeter_->setPosition(moneyMeter->getPosition());
    counter_->addChild(extraMoneyMeter_, counterhud_detail::kExtraMeterZ);
}

void CounterHud::showExtraCoinMeter() {
    // The gem meter's counterpart to the above: one copy at a time, made from the HUD's own meter
    // and likewise left out of `nodes`.
    if (extraCoinMeter_ || !gemMeter) return;
    extraCoinMeter_ = CoinMeter::create(false, true, nullptr, false);
    if (!extraCoinMeter_) return;
    extraCoinMeter_->setAnchorPoint(gemMeter->getAnchorPoint());
    extraCoinMeter_->setScale(gemMeter->getScale());
    extraCoinMeter_->setPosition(gemMeter->getPosition());
    counter_->addChild(extraCoinMeter_, counterhud_detail::kExtraMeterZ);
}

void CounterHud::hideExtraMoneyMeter() {
    if (!extraMoneyMeter_) return;
    // The red arrow is a child of the counter, not of this meter, so it stays until hideRedArrow()
    // is called.
    extraMoneyMeter_->removeFromParent();
    extraMoneyMeter_ = nullptr;
}

void CounterHud::hideExtraCoinMeter() {
    if (!extraCoinMeter_) return;
    extraCoinMeter_->removeFromParent();
    extraCoinMeter_ = nullptr;
}

void CounterHud::showRedArrow() {
    // The arrow is placed from the extra money meter, so showExtraMoneyMeter() has to come first.
    if (!extraMoneyMeter_ || redArrow_) return;
    redArrow_ = engine::Sprite::createWithSpriteFrameName("ui/red_arrow");
    if (!redArrow_) return;
    redArrow_->setName("redArrow");
    // The bounding box has the meter's scale worked in, which its content size would lack.
    const engine::Size meter = extraMoneyMeter_->getBoundingBox().size;
    const engine::Vec2 at = extraMoneyMeter_->getPosition();
    redArrow_->setAnchorPoint(engine::Vec2(0.5f, 0));
    // The picture is anchored at its bottom middle and turned upside down, so it hangs below its
    // position.
    redArrow_->setRotation(180.0f);
    // For a meter 200 by 60 placed at (700, 900) the arrow goes to (630, 810): 70 to the left and
    // 90 down.
    redArrow_->setPosition(at.x - 0.35f * meter.width, at.y - 1.5f * meter.height);
    const float h = meter.height;
    // The moves are relative and cancel out, so the arrow does not wander: with a height of 60 it
    // goes up 12, down 24 and up 12 in 1.6 s. The easing slows it at the top and bottom and lets
    // it pass the middle at speed.
    auto* bob = engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveBy::create(0.4f, engine::Vec2(0, 0.2f * h))),
        engine::EaseSineInOut::create(engine::MoveBy::create(0.8f, engine::Vec2(0, -0.4f * h))),
        engine::EaseSineIn::create(engine::MoveBy::create(0.4f, engine::Vec2(0, 0.2f * h))), nullptr);
    redArrow_->runAction(engine::RepeatForever::create(bob));
    counter_->addChild(redArrow_, counterhud_detail::kExtraMeterZ);
}

void CounterHud::hideRedArrow() {
    if (!redArrow_) return;
    redArrow_->removeFromParent();
    redArrow_ = nullptr;
}

void CounterHud::askToQuit(const std::function<void()>& onQuit) {
    namespace d = counterhud_detail;
    // A second Escape answers the open question with "Resume", as the night's does.
    if (auto* open = dynamic_cast<CustomizedPopupLayer*>(counter_->getChildByName("quitPopup"))) {
        // The close button is pressed in code, so Escape takes the same way out as "Resume". A
        // popup already closing is left alone.
        if (AdvButton* close = open->getCloseButton(); close && !open->isClosing()) close->performClick();
        return;
    }
    CustomizedPopupLayer* popup = d::QuitConfirmation::create();
    if (!popup) return;
    // The search at the top of this method finds an open question by this name; without it a
    // second Escape would stack another popup.
    popup->setName("quitPopup");
    const CSVManager* lines = CSVManager::getInstance();
    popup->addText(engine::TextHAlignment::CENTER, lines->getPopupLine("mid_game_quit_confirmation_body_1"));
    popup->addColoredText(engine::TextHAlignment::CENTER, lines->getPopupLine("mid_game_quit_explanation_body_2"),
                          d::kWarningText);
    popup->addText(engine::TextHAlignment::CENTER, lines->getPopupLine("mid_game_quit_explanation_body_3"));
    popup->addGreenAndRedButtons(I18N::translate("Quit", "Title for positive button in confirmation popup"), onQuit,
                                 I18N::translate("Resume", "Title for negative button in confirmation popup"), [popup] {
                                     if (AdvButton* close = popup->getCloseButton()) close->performClick();
                                 });
    // The corner button is hidden but not removed: "Resume" and a second Escape both press it.
    popup->hideCloseButton();
    // The popup is made at least as wide as the settings frame. The width is set before layout(),
    // which comes next, and keeps its default if the frame is not loaded.
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ui/frames/settings_frame"))
        popup->minimumWidth = static_cast<int>(frame->getOriginalSize().width);
    popup->layout();
    popup->setOpacity(0);
    popup->runAction(engine::FadeIn::create(d::kPopupFadeSeconds));
    counter_->addChild(popup, d::kPopupZ);
}

void CounterHud::showAvatarButton(const std::string& avatar, const std::function<void()>& onTap) {
    namespace d = counterhud_detail;
    // The button is made on the first call and just shown again later, so the avatar and callback
    // passed to a later call are not used.
    if (!counter_ || (avatarButton && avatarButton->isVisible())) return;
    if (!avatarButton) {
        const engine::Size size = counter_->getContentSize();
        float x = size.width * 0.01f;
        if (hasSafeAreaInsets()) {
            engine::Director* director = engine::Director::getInstance();
            const engine::Rect safe = director->getOpenGLView()->getSafeAreaRect();
            // The larger inset is taken, as in layoutRightButtons(), so the avatar on the left
            // keeps the same distance from its edge as the row on the right.
            x = std::max(safe.getMinX(), director->getWinSize().width - safe.getMaxX());
        }
        // The HUD button's frame supplies the size, so the avatar matches the other top buttons.
        const engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("ui/hudbutton_top_normal");
        avatarButton = SocialAvatarViewItem::create(avatar, frame ? frame->getOriginalSize() : engine::Size());
        if (!avatarButton) return;
        avatarButton->setName("own_avatar");
        avatarButton->setAnchorPoint(engine::Vec2(0, 1));
        avatarButton->setPosition(x, size.height);
        avatarButton->setScale(getAspectScale());
        avatarButton->setCascadeOpacityEnabled(true);
        avatarButton->setCallback(onTap);
        counter_->addChild(avatarButton, d::kHudZ);
    }
    avatarButton->setVisible(true);
}

void CounterHud::addKitchenButton(const std::function<bool()>& mayShow) {
    namespace d = counterhud_detail;
    AdvButton* button =
        AdvButton::create("ui/yellowbutton_normal", "ui/yellowbutton_pressed", "ui/yellowbutton_normal");
    // The drawer's close button lends its scale, place and z order, so build() must have made it.
    if (!counter_ || !button || !drawerTab) return;
    button->setName("kitchenPreparationButton");
    const engine::Color4B caption(d::kButtonText, 255);
    button->setTitle(I18N::translate("Kitchen", "Button label for arranging the kitchen's topping containers"),
                     d::fontName(), 0.5f, caption, caption);
    button->setBaseScale(drawerTab->getScale());
    button->setPosition(drawerTab->getPosition());
    button->setClickCallback([button](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        // The tap goes out as a custom event and not through Actions; whoever opens the kitchen
        // listens for that name.
        button->getEventDispatcher()->dispatchCustomEvent("kitchen_preparation");
    });
    // Between orders the player may open the kitchen to rearrange its containers; while an order is taken
    // (its ticket shows), its boxes wait on the counter or the drawer is out, the button steps aside. The first
    // day's lessons have the screen to themselves.
    auto refresh = [this, button, mayShow](float) {
        const bool ordering = orderTicket && orderTicket->isVisible();
        // The three conditions are tested in turn, so `mayShow` is not asked while the HUD is
        // hidden or a ticket is out. It must not be empty, because it is called without a test.
        button->setVisible(shown_ && !ordering && mayShow());
    };
    // The first check runs at once, so the button does not appear for a quarter of a second when
    // it should be hidden.
    refresh(0.0f);
    // The check goes on while the button is hidden, and that is how it comes back without being
    // told.
    button->schedule(refresh, d::kKitchenButtonRefresh, "kitchen_preparation_button");
    counter_->addChild(button, drawerTab->getLocalZOrder());
}

void CounterHud::playGemGain(engine::Node* from, int amount, const engine::Vec2& position) {
    if (!gemMeter || !from || !gemMeter->getParent()) return;
    // `position` is in the coordinates of `from`. It goes through world coordinates into those of
    // the meter's parent, where the gain animation starts.
    const engine::Vec2 at = gemMeter->getParent()->convertToNodeSpace(from->convertToWorldSpace(position));
    gemMeter->playGainAnimation(amount, at.x, at.y);
}

void CounterHud::showDeliveryReminder(int tag) {
    namespace d = counterhud_detail;
    if (!counter_) return;
    const engine::Size size = counter_->getContentSize();
    auto* panel = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kReminderFrame);
    if (!panel) return;
    panel->setName("deliveryReminder");
    panel->setScale(d::kReminderScale);
    // The sizes are halved because the strip is drawn at twice its size. On a counter of 1200 by
    // 900 it is 400 by 30 here and 800 by 60 on screen: two thirds of the width and a fifteenth of
    // the height.
    panel->setPreferredSize(engine::Size(size.width * 4 / 6 * 0.5f, size.height * 4 / 6 / 10 * 0.5f));
    panel->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    // The label is a child of the strip and fades with it only through this setting.
    panel->setCascadeOpacityEnabled(true);
    panel->setOpacity(0);
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const engine::Size panelSize = panel->getContentSize();
    // The height used is the unscaled one, so half of it is a quarter of the drawn height: the
    // 60-high strip above floats 15 over the bottom edge.
    panel->setPosition(origin.x + size.width * 0.5f, origin.y + panelSize.height * 0.5f);
    // Left alone, the strip lives for 4.6 s and then removes itself, so no pointer to it is kept.
    panel->runAction(
        engine::Sequence::create(engine::FadeIn::create(d::kReminderFade), engine::DelayTime::create(d::kReminderShown),
                                 engine::FadeOut::create(d::kReminderFade), engine::RemoveSelf::create(), nullptr));
    // The listener compares this tag to know whether the strip is still open. Since -1 marks a
    // closing one, a caller must pass some other number.
    panel->setTag(tag);
    counter_->addChild(panel, d::kReminderZ);

    auto* touches = engine::EventListenerTouchOneByOne::create();
    // A tap that closes the strip is used up and does not reach the counter beneath it.
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [panel, tag](engine::Touch* touch, engine::Event*) {
        if (panel->getTag() != tag || !panel->getParent()) return false;
        // The touch is brought into the strip's own coordinates, which undoes its scale, so it can
        // be compared with the unscaled content size.
        const engine::Vec2 local = panel->convertToNodeSpace(touch->getLocation());
        const engine::Size box = panel->getContentSize();
        if (local.x < 0 || local.y < 0 || local.x > box.width || local.y > box.height) return false;
        // From here on the strip counts as closed: further taps during its short fade fall through
        // to what lies below.
        panel->setTag(-1);
        // The timed sequence has to stop first, or its own fade and removal would run against the
        // quick one.
        panel->stopAllActions();
        panel->runAction(engine::Sequence::create(engine::FadeTo::create(d::kReminderTapFade, 0),
                                                  engine::RemoveSelf::create(), nullptr));
        return true;
    };
    // The listener is bound to the strip and goes when it is removed, so the pointer held in the
    // callback is not used after that.
    counter_->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, panel);

    const std::string text = I18N::translate("Your Duvire order will be picked up soon.", "Duvire reminder");
    AdvLabel* label =
        AdvLabel::create(getFontName(getGameLanguageCode(false), false), text, engine::TextHAlignment::CENTER);
    if (!label) return;
    label->setFontSize(panelSize.height * 0.33f);
    label->setDimensions(panelSize.width * 0.95f, panelSize.height);
    // The text is shrunk when a translation does not fit the box of 0.95 of the strip's width, so
    // it is neither cut off nor spills over.
    label->setOverflow(engine::Label::Overflow::SHRINK);
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setColor(d::kReminderText);
    label->setAnchorPoint(engine::Vec2::ZERO);
    // The text box is a little narrower than the strip; this keeps it in the middle.
    label->setPosition(panelSize.width * 0.025f, 0);
    panel->addChild(label);
}
