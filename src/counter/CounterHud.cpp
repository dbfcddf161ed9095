// The counter's HUD: the day panel with the sun meter and the clock, the happiness panel, the meters, the
// right-hand buttons, the order ticket and the drawer tab; the quit confirmation on Escape; the software cursor;
// and what the kitchen asks of the scene (banner, extra meters, red arrow, funds).
#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "characters/Character.h"
#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/AudioManager.h"
#include "core/PlayerProfile.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "counter/CounterEventButtonLayer.h"
#include "events/HalloweenPopup.h"
#include "events/RecurringEventPopup.h"
#include "events/SummerEventPopup.h"
#include "counter/CounterLayer.h"
#include "counter/CounterSharedScene.h"
#include "counter/DrawerLayer.h"
#include "decor/CounterQuestTablet.h"
#include "decor/ShopInteriorController.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/MotionActions.h"
#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventCustom.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/BuildSteps.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "game/days/DayRunState.h"
#include "game/days/DayScenes.h"
#include "game/money/DayLedger.h"
#include "game/seasons/SeasonCalendar.h"
#include "quests/MypadLayer.h"
#include "social/SocialAvatarViewItem.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CoinMeter.h"
#include "kitchen/KitchenLayer.h"
#include "ui/DialogBanner.h"
#include "ui/LayoutMarks.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/MoneyMeter.h"
#include "ui/PauseMenuLayer.h"
#include "ui/SceneCapture.h"
#include "game/days/ClockText.h"
#include "game/decor/DecorManager.h"

namespace counterhud_detail {
// The tablet lesson starts at the tablet button; its overlay goes before the tablet opens.
constexpr int kTabletTutorialStep = 3;
// While the delivery lesson runs (steps 3 to 11) the tablet shows its demonstration order.
constexpr int kFirstDemoStep = 3;
constexpr int kLastDemoStep = 11;
// The lesson that points at the tablet when it has just come, on to the Story app.
constexpr int kStoriesLessonStep = 86;

const engine::Color4B kShadow(79, 23, 29, 255);
const engine::Color4B kBodyText4(79, 23, 29, 255);
const engine::Color3B kWarningText(189, 40, 79);
constexpr float kPopupFadeSeconds = 0.3f;
constexpr int kPopupZ = 100;
constexpr int kHudZ = 10;
constexpr int kBannerZ = 5;
constexpr int kExtraMeterZ = 6;
constexpr float kEventSlideSeconds = 0.5f;
// Tips fill the jar: this many make it full.
constexpr float kFullTipJar = 3000.0f;
// The happiness panel's percentage: from past the face's well to inside the right border, in panel widths.
constexpr float kPatienceLeft = 0.52f;
constexpr float kPatienceRight = 0.94f;

std::string fontName() { return getFontName(getGameLanguageCode(false), false); }

engine::Label* makeLabel(const std::string& text, float fontSize) {
    AdvLabel* label = AdvLabel::create(fontName(), text);
    if (label) label->setFontSize(fontSize);
    return label;
}

AdvButton* makeHudButton(const std::string& icon) {
    AdvButton* button =
        AdvButton::create("ui/hudbutton_top_normal", "ui/hudbutton_top_pressed", "ui/hudbutton_top_normal");
    if (button) button->setIcon(icon, icon);
    return button;
}

// The sale the gem meter's badge marks, by the flag that remembers it was seen; none outside the sales.
constexpr const char* kPieDaySaleSeen = "HAS_SEEN_PIE_DAY_2022_SALE";
constexpr const char* kSummerItemsSeen = "HAS_SEEN_SUMMER_2022_IAP_ITEMS";
constexpr int kFirstSummerBadgeDay = 3;

std::string saleSeenKey(const SeasonCalendar& seasons) {
    if (seasons.isPieDay22Active()) return kPieDaySaleSeen;
    if (seasons.isSummer23Active()) return kSummerItemsSeen;
    return "";
}

bool saleBadgeShows(const SeasonCalendar& seasons, const PlayerProfile& profile, int day) {
    if (seasons.isPieDay22Active() && !profile.getBool(kPieDaySaleSeen, false)) return true;
    return seasons.isSummer23Active() && !profile.getBool(kSummerItemsSeen, false) && day >= kFirstSummerBadgeDay;
}

// The gem meter's add button: the whole meter takes the touch, and a sale not yet seen puts its badge at the
// meter's right end.
void addGemMeterButton(CoinMeter* meter, int day, const std::function<void()>& onRelease) {
    if (!meter) return;
    const engine::Size size = meter->getContentSize();
    engine::ui::Button* button = engine::ui::Button::create();
    button->setName("AddCoinButton");
    button->setScale9Enabled(true);
    button->setContentSize(size);
    button->setPosition(engine::Vec2(0.5f * size.width, 0.5f * size.height));
    button->addTouchEventListener([onRelease](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::BEGAN)
            AudioManager::getInstance()->playEffect("Audio/Button Forward");
        else if (type == engine::ui::Widget::TouchEventType::ENDED) onRelease();
    });
    // It lies over the meter's own number on purpose: the number is what it is a button on.
    LayoutMarks::allowOverlap(button);
    meter->addChild(button);
    if (saleBadgeShows(SeasonCalendar(*RemoteConfig::getInstance()), *PlayerProfile::getInstance(), day))
        meter->showAddButtonBadge();
}

// Runs `action` when a tap on the button completes.
void onRelease(AdvButton* button, const std::function<void()>& action) {
    button->setClickCallback([action](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) action();
    });
}

// The quit confirmation lets Escape through to the counter, which closes it: one question at a time.
class QuitConfirmation : public CustomizedPopupLayer {
public:
    static QuitConfirmation* create() { return engine::createAndInit<QuitConfirmation>(); }
    void onKeyPressed(engine::EventKeyboard::KeyCode, engine::Event*) override {}
};

}  // namespace counterhud_detail

// ---- building the HUD ---------------------------------------------------------------------------------------

void CounterLayer::buildHud() {
    buildDayPanel();
    buildHappinessPanel();
    buildRightButtons();
    hud_.nodes = {hud_.dayPanel,   hud_.happinessPanel,  hud_.menuButton,      hud_.gemMeter,
                  hud_.moneyMeter, hud_.openEventsArrow, hud_.closeEventsArrow};
    if (hud_.tabletButton) hud_.nodes.push_back(hud_.tabletButton);
    // Once the social app is open the player's own portrait leads to it from the counter too.
    if (PlayerProfile::getInstance()->isRizevadUnlocked()) {
        showAvatarButton();
        hud_.nodes.push_back(hud_.avatarButton);
    }
    hud_.nodes.erase(std::remove(hud_.nodes.begin(), hud_.nodes.end(), nullptr), hud_.nodes.end());
}

void CounterLayer::buildDayPanel() {
    namespace d = counterhud_detail;
    const engine::Size size = getContentSize();
    const float scale = getAspectScale();
    hud_.dayPanel = engine::Sprite::createWithSpriteFrameName("ui/HUD/day_full");
    if (!hud_.dayPanel) return;
    hud_.dayPanel->setName("dayPanel");
    hud_.dayPanel->setAnchorPoint(engine::Vec2(0, 1));
    hud_.dayPanel->setScale(scale);
    const engine::Size panel = hud_.dayPanel->getContentSize();
    const float margin = size.width * 0.01f;
    // Built one panel's width to the right; the day's start slides the panels into place.
    hud_.dayPanel->setPosition(margin + panel.width * scale, size.height - margin);
    addChild(hud_.dayPanel, d::kHudZ);

    if (auto* back = engine::Sprite::createWithSpriteFrameName("ui/HUD/UI2_sun_back")) {
        back->setPosition(panel.width * 0.182f, panel.height * 0.543f);
        hud_.dayPanel->addChild(back);
    }
    if (auto* sun = engine::Sprite::createWithSpriteFrameName("ui/HUD/sun")) {
        hud_.sunMeter = engine::ProgressTimer::create(sun);
        hud_.sunMeter->setName("sunMeter");
        hud_.sunMeter->setType(engine::ProgressTimer::Type::RADIAL);
        hud_.sunMeter->setReverseDirection(true);
        hud_.sunMeter->setPercentage(100.0f);
        hud_.sunMeter->setColor(CounterDayClock::kSunDayColor);
        hud_.sunMeter->setPosition(panel.width * 0.182f, panel.height * 0.543f);
        hud_.dayPanel->addChild(hud_.sunMeter);
    }

    std::string dayText = I18N::translate("DAY: %s1", "Label for the day of the month. %s1 is from 1-31");
    if (const size_t at = dayText.find("%s1"); at != std::string::npos) dayText.replace(at, 3, std::to_string(day));
    hud_.dayLabel = d::makeLabel(dayText, 0.45f * 0.78f * panel.height);
    hud_.dayLabel->setName("dayLabel");
    hud_.dayLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    hud_.dayLabel->setPosition(panel.width * 0.36f, panel.height * 0.804f);
    hud_.dayLabel->setColor(CounterDayClock::kClockColor);
    const float widest = panel.width * 0.59f;
    if (hud_.dayLabel->getContentSize().width > widest)
        hud_.dayLabel->setScale(widest / hud_.dayLabel->getContentSize().width);
    hud_.dayPanel->addChild(hud_.dayLabel);

    const std::string language = normalizeLanguageCode(getGameLanguageCode(false));
    const float clockFactor = (language == "ja" || language == "ko") ? 0.9f : 1.0f;
    hud_.clockLabel = d::makeLabel("9:00", 0.45f * panel.height * clockFactor);
    hud_.clockLabel->setName("clockLabel");
    hud_.clockLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    hud_.clockLabel->setPosition(panel.width * 0.36f, panel.height * 0.435f);
    hud_.clockLabel->setColor(CounterDayClock::kClockColor);
    hud_.clockLabel->enableShadow(d::kShadow, engine::Size(0, -4));
    hud_.dayPanel->addChild(hud_.clockLabel);

    hud_.meridiemLabel = d::makeLabel("AM", 0.35f * panel.height);
    hud_.meridiemLabel->setName("meridiemLabel");
    hud_.meridiemLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    hud_.meridiemLabel->setColor(CounterDayClock::kClockColor);
    hud_.meridiemLabel->enableShadow(d::kShadow, engine::Size(0, -3));
    hud_.dayPanel->addChild(hud_.meridiemLabel);
    placeMeridiemLabel();
}

void CounterLayer::buildHappinessPanel() {
    namespace d = counterhud_detail;
    if (!hud_.dayPanel) return;
    const float scale = getAspectScale();
    hud_.happinessPanel = engine::Sprite::createWithSpriteFrameName("Counter/UI2_happiness_frame");
    if (!hud_.happinessPanel) return;
    hud_.happinessPanel->setName("happinessPanel");
    hud_.happinessPanel->setAnchorPoint(engine::Vec2(0, 1));
    hud_.happinessPanel->setScale(scale);
    const float gap = getContentSize().width * 0.005f;
    hud_.happinessPanel->setPosition(
        hud_.dayPanel->getPositionX() + hud_.dayPanel->getContentSize().width * scale + gap,
        hud_.dayPanel->getPositionY());
    addChild(hud_.happinessPanel, d::kHudZ);
    const engine::Size panel = hud_.happinessPanel->getContentSize();
    hud_.happinessFace = engine::Sprite::createWithSpriteFrameName("Counter/UI2_happiness_happy");
    if (hud_.happinessFace) {
        hud_.happinessFace->setName("happinessFace");
        hud_.happinessFace->setPosition(panel.width * 0.28f, panel.height * 0.55f);
        hud_.happinessPanel->addChild(hud_.happinessFace);
    }
    hud_.patienceLabel = d::makeLabel("100%", 0.32f * panel.height);
    hud_.patienceLabel->setName("patienceLabel");
    hud_.patienceLabel->setColor(CounterDayClock::kClockColor);
    hud_.patienceLabel->enableShadow(d::kShadow, engine::Size(0, -3));
    // The percentage starts clear of the face's round well and keeps inside the panel's right border.
    hud_.patienceLabel->setAnchorPoint(engine::Vec2(0, 0.5f));
    hud_.patienceLabel->setPosition(panel.width * d::kPatienceLeft, panel.height * 0.57f);
    const float room = panel.width * (d::kPatienceRight - d::kPatienceLeft);
    if (hud_.patienceLabel->getContentSize().width > room)
        hud_.patienceLabel->setScale(room / hud_.patienceLabel->getContentSize().width);
    hud_.patienceLabel->setVisible(false);
    hud_.happinessPanel->addChild(hud_.patienceLabel);
}

void CounterLayer::buildRightButtons() {
    namespace d = counterhud_detail;
    const engine::Size size = getContentSize();
    const float scale = getAspectScale();
    const float margin = size.width * 0.01f;
    float right = size.width - margin;
    const float top = size.height - margin;

    hud_.menuButton = d::makeHudButton("ui/icon_menu");
    if (hud_.menuButton) {
        hud_.menuButton->setName("menuButton");
        hud_.menuButton->setClickSound("Audio/Button Forward", 1.0f);
        hud_.menuButton->setAnchorPoint(engine::Vec2(1, 1));
        hud_.menuButton->setBaseScale(scale);
        hud_.menuButton->setPosition(engine::Vec2(right, top));
        d::onRelease(hud_.menuButton, [this] { onMenuButton(); });
        if (auto* badge = engine::Sprite::createWithSpriteFrameName("ui/notification_Icon")) {
            badge->setTag(kBadgeTag);
            badge->setPosition(hud_.menuButton->getContentSize().width * 0.9f,
                               hud_.menuButton->getContentSize().height * 0.9f);
            badge->setVisible(false);
            hud_.menuButton->addChild(badge);
        }
        addChild(hud_.menuButton, d::kHudZ);
        right -= hud_.menuButton->getContentSize().width * scale + margin;
    }

    // The meters right to left from the menu button, each its width and a margin left of the one before.
    auto placeMeter = [&](engine::Node* meter, const char* name) {
        counter_scene::placeMeterLeftward(this, meter, name, scale, right, top, margin, d::kHudZ);
    };
    hud_.gemMeter = CoinMeter::create(false, true, nullptr, false);
    placeMeter(hud_.gemMeter, "gemMeter");
    counterhud_detail::addGemMeterButton(hud_.gemMeter, day, [this] { onAddCoinBadge(); });
    hud_.moneyMeter = MoneyMeter::create(false, true, nullptr, false);
    placeMeter(hud_.moneyMeter, "moneyMeter");

    // The event column's arrows and the tablet, in a row under the menu button, laid out from the right edge.
    const float y = hud_.menuButton ? top - hud_.menuButton->getContentSize().height * scale - margin : top;
    const float x = size.width - margin;
    hud_.openEventsArrow = d::makeHudButton("ui/icon_arrow_down");
    hud_.closeEventsArrow = d::makeHudButton("ui/icon_arrow_up");
    for (AdvButton* arrow : {hud_.openEventsArrow, hud_.closeEventsArrow}) {
        if (!arrow) continue;
        arrow->setAnchorPoint(engine::Vec2(1, 1));
        arrow->setBaseScale(scale);
        arrow->setPosition(engine::Vec2(x, y));
        addChild(arrow, d::kHudZ);
    }
    if (hud_.openEventsArrow) {
        hud_.openEventsArrow->setName("openEventsArrow");
        hud_.openEventsArrow->setVisible(false);
        d::onRelease(hud_.openEventsArrow, [this] { onOpenEventsButton(); });
        if (auto* badge = engine::Sprite::createWithSpriteFrameName("ui/notification_Icon")) {
            badge->setTag(kBadgeTag);
            badge->setPosition(hud_.openEventsArrow->getContentSize().width * 0.9f,
                               hud_.openEventsArrow->getContentSize().height * 0.9f);
            badge->setVisible(false);
            hud_.openEventsArrow->addChild(badge);
        }
    }
    if (hud_.closeEventsArrow) {
        hud_.closeEventsArrow->setName("closeEventsArrow");
        d::onRelease(hud_.closeEventsArrow, [this] { onCloseEventsButton(); });
    }
    hud_.rightButtons = {hud_.openEventsArrow, hud_.closeEventsArrow};

    if (day >= 2) {
        const std::string folder = PlayerProfile::getInstance()->getCurrentMyPadCase(true);
        hud_.tabletButton =
            AdvButton::create(folder + "ui/kitchen_mypad_button", folder + "ui/kitchen_mypad_button_pressed",
                              folder + "ui/kitchen_mypad_button");
        if (hud_.tabletButton) {
            hud_.tabletButton->setName("tabletButton");
            hud_.tabletButton->setAnchorPoint(engine::Vec2(1, 1));
            hud_.tabletButton->setBaseScale(scale);
            hud_.tabletButton->setPosition(engine::Vec2(x, y));
            d::onRelease(hud_.tabletButton, [this] { onTabletButton(); });
            if (auto* badge = engine::Sprite::createWithSpriteFrameName("ui/kitchen_mypad_notification")) {
                badge->setTag(kBadgeTag);
                badge->setPosition(hud_.tabletButton->getContentSize().width * 0.85f,
                                   hud_.tabletButton->getContentSize().height * 0.85f);
                badge->setVisible(false);
                hud_.tabletButton->addChild(badge);
            }
            addChild(hud_.tabletButton, d::kHudZ);
            hud_.rightButtons.push_back(hud_.tabletButton);
        }
    }

    // The small order ticket, shown when an order is taken; the drawer's close button, shown with the drawer.
    hud_.orderTicket = AdvButton::create("Counter/HUD_Ticket", "Counter/HUD_Ticket", "Counter/HUD_Ticket");
    if (hud_.orderTicket) {
        hud_.orderTicket->setName("orderTicket");
        hud_.orderTicket->setAnchorPoint(engine::Vec2(0, 1));
        hud_.orderTicket->setPosition(engine::Vec2(margin, size.height * 0.8f));
        hud_.orderTicket->setVisible(false);
        d::onRelease(hud_.orderTicket, [this] { showBigTicket(); });
        addChild(hud_.orderTicket, d::kHudZ);
    }
    hud_.drawerTab = AdvButton::create("ui/yellowbutton_normal", "ui/yellowbutton_pressed", "ui/yellowbutton_normal");
    if (hud_.drawerTab) {
        hud_.drawerTab->setName("drawerCloseButton");
        hud_.drawerTab->setTitle(I18N::translate("Close", "Title for close button"), d::fontName(), 0.5f, d::kBodyText4,
                                 d::kBodyText4);
        hud_.drawerTab->setBaseScale(0.9f * scale);
        hud_.drawerTab->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.08f));
        hud_.drawerTab->setVisible(false);
        d::onRelease(hud_.drawerTab, [this] {
            if (drawer) drawer->close(nullptr);
            hud_.drawerTab->setVisible(false);
        });
        addChild(hud_.drawerTab, d::kHudZ);
    }

    // The event column on the counter side, below the row of buttons.
    hud_.eventButtons = makeEventRow();
    if (hud_.eventButtons) {
        hud_.eventButtons->setName("eventButtons");
        const float rowHeight = hud_.closeEventsArrow ? hud_.closeEventsArrow->getContentSize().height * scale : 0.0f;
        const float columnX =
            hud_.closeEventsArrow ? x - hud_.closeEventsArrow->getContentSize().width * scale * 0.5f : x;
        hud_.eventButtons->setColumnTop(engine::Vec2(columnX, y - rowHeight - margin));
        addChild(hud_.eventButtons, d::kHudZ);
        // The column's order from the top; a builder whose event is not on adds nothing.
        CounterEventButtonLayer* column = hud_.eventButtons;
        column->addExtraTipButton();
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
        column->layoutButtons();
    }
    hud_.rightButtons.erase(std::remove(hud_.rightButtons.begin(), hud_.rightButtons.end(), nullptr),
                            hud_.rightButtons.end());
    refreshEventButtons();
}

CounterEventButtonLayer* CounterLayer::makeEventRow() { return CounterEventButtonLayer::create(); }

void CounterLayer::refreshMeters() {
    if (hud_.moneyMeter) hud_.moneyMeter->refresh(0);
    if (hud_.gemMeter) hud_.gemMeter->refresh(0);
}

// ---- the quit confirmation ----------------------------------------------------------------------------------

void CounterLayer::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) {
    namespace d = counterhud_detail;
    if (key != engine::EventKeyboard::KeyCode::KEY_ESCAPE) return;
    event->stopPropagation();
    // A second Escape answers the open question with "Resume", as the night's does.
    if (auto* open = dynamic_cast<CustomizedPopupLayer*>(getChildByName("quitPopup"))) {
        if (AdvButton* close = open->getCloseButton(); close && !open->isClosing()) close->performClick();
        return;
    }
    CustomizedPopupLayer* popup = d::QuitConfirmation::create();
    if (!popup) return;
    popup->setName("quitPopup");
    const CSVManager* lines = CSVManager::getInstance();
    popup->addText(engine::TextHAlignment::CENTER, lines->getPopupLine("mid_game_quit_confirmation_body_1"));
    popup->addColoredText(engine::TextHAlignment::CENTER, lines->getPopupLine("mid_game_quit_explanation_body_2"),
                          d::kWarningText);
    popup->addText(engine::TextHAlignment::CENTER, lines->getPopupLine("mid_game_quit_explanation_body_3"));
    popup->addGreenAndRedButtons(
        I18N::translate("Quit", "Title for positive button in confirmation popup"), [this] { quitDay(); },
        I18N::translate("Resume", "Title for negative button in confirmation popup"),
        [popup] {
            if (AdvButton* close = popup->getCloseButton()) close->performClick();
        });
    popup->hideCloseButton();
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("ui/frames/settings_frame"))
        popup->minimumWidth = static_cast<int>(frame->getOriginalSize().width);
    popup->layout();
    popup->setOpacity(0);
    popup->runAction(engine::FadeIn::create(d::kPopupFadeSeconds));
    addChild(popup, d::kPopupZ);
}

void CounterLayer::quitDay() {
    PlayerProfile::getInstance()->endProvisionalSession(false);
    DayRunState::getInstance().specialVisitorPending = false;
    DayScenes::goToTitleScene();
}

// ---- the cursor ---------------------------------------------------------------------------------------------

void CounterLayer::setCursor(int kind, int toppingId) { cursor_.set(this, kind, toppingId); }

void CounterLayer::onHoverStart() { setCursor(CounterCursor::kHand, CounterCursor::kNoTopping); }

void CounterLayer::onHoverEnd() { setCursor(CounterCursor::kArrow, CounterCursor::kNoTopping); }

void CounterLayer::onMouseMove(float x, float y) { cursor_.moveTo(x, y); }

// ---- money ----------------------------------------------------------------------------------------------------

DayLedger CounterLayer::ledger() { return DayLedger::getInstance(); }

void CounterLayer::refreshMoneyMeter() {
    if (hud_.moneyMeter) hud_.moneyMeter->refresh(0);
}

void CounterLayer::addFunds(int amount) {
    ledger().adjustFunds(amount);
    refreshMoneyMeter();
}

void CounterLayer::addTip(int amount) {
    const int tip = ledger().takeTip(amount);
    refreshMoneyMeter();
    if (!shopInterior) return;
    shopInterior->playTipJarAmount(tip);
    shopInterior->setTipJarLevel(
        std::min(100.0f, static_cast<float>(ledger().receipt().tips) * 100.0f / counterhud_detail::kFullTipJar));
}

void CounterLayer::updateCrowdForHour() {
    if (!shopInterior || clock_.dayLength() <= 0) return;
    const int stage = shopInterior->getStoryStage();
    if (stage != 4 && stage != 8) return;
    const std::string clock = ClockText::format(clock_.elapsed() / clock_.dayLength(), clock_.closingHour(), false);
    int hour = std::atoi(clock.substr(0, clock.find(':')).c_str());
    if (usesTwentyFourHourClock(getGameLanguageCode(false))) hour -= 12;
    shopInterior->setCrowdLevel(hour);
}

// ---- buttons and events ------------------------------------------------------------------------------------

void CounterLayer::refreshMenuBadge() {
    if (!hud_.menuButton) return;
    engine::Node* badge = hud_.menuButton->getChildByTag(kBadgeTag);
    if (!badge) return;
    const PlayerProfile* profile = PlayerProfile::getInstance();
    badge->setVisible(profile->getInt("prev_collectible_character_counter", 0) <
                          profile->getInt("collectible_character_counter", 0) ||
                      profile->getBool("recipe_has_new", false));
}

void CounterLayer::onMenuButton() { pushPauseMenu(!clock_.hasBegun()); }

PauseMenuLayer* CounterLayer::pushPauseMenu(bool dayNotStarted) {
    // The frozen picture behind the menu shows the counter as the screen does (the kitchen drawer clipped to its
    // panel) but without its own menu button: the menu's button stands in the same place.
    // Nor the column of buttons under it (the tablet, the event arrows and buttons): the menu's own buttons drop
    // down over that column, and a button half showing behind each of them reads as a second menu.
    engine::Vec2 position(getContentSize().width, getContentSize().height);
    std::vector<std::pair<engine::Node*, bool>> hidden;
    const auto hide = [&hidden](engine::Node* node) {
        if (!node) return;
        hidden.emplace_back(node, node->isVisible());
        node->setVisible(false);
    };
    if (hud_.menuButton) position = hud_.menuButton->getParent()->convertToWorldSpace(hud_.menuButton->getPosition());
    hide(hud_.menuButton);
    for (engine::Node* button : hud_.rightButtons) hide(button);
    hide(hud_.openEventsArrow);
    hide(hud_.closeEventsArrow);
    hide(hud_.eventButtons);
    engine::RenderTexture* picture = captureSceneToTexture(this);
    for (const auto& [node, shown] : hidden) node->setVisible(shown);
    const PauseMenuMode mode = dayNotStarted ? PauseMenuMode::DayNotStarted : PauseMenuMode::Day;
    PauseMenuLayer* menu = PauseMenuLayer::create(picture, false, position, mode, this);
    if (!menu) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(menu);
    engine::Director::getInstance()->pushScene(scene);
    pauseMenu_ = menu;
    return menu;
}

void CounterLayer::onOpenEventsButton() {
    if (!hud_.eventButtons) return;
    hud_.eventButtons->slideIn(counterhud_detail::kEventSlideSeconds);
    if (hud_.openEventsArrow) hud_.openEventsArrow->setVisible(false);
    if (hud_.closeEventsArrow) hud_.closeEventsArrow->setVisible(true);
    layoutRightButtons();
}

void CounterLayer::onCloseEventsButton() {
    if (!hud_.eventButtons) return;
    hud_.eventButtons->slideOut(counterhud_detail::kEventSlideSeconds);
    if (hud_.openEventsArrow) {
        hud_.openEventsArrow->setVisible(true);
        if (engine::Node* badge = hud_.openEventsArrow->getChildByTag(kBadgeTag))
            badge->setVisible(hud_.eventButtons->hasNotification());
    }
    if (hud_.closeEventsArrow) hud_.closeEventsArrow->setVisible(false);
    layoutRightButtons();
}

void CounterLayer::refreshEventArrows() {
    if (!hud_.eventButtons) return;
    hud_.eventButtons->showAll();
    if (hud_.openEventsArrow) hud_.openEventsArrow->setVisible(!hud_.eventButtons->isVisible());
    if (hud_.closeEventsArrow) hud_.closeEventsArrow->setVisible(hud_.eventButtons->isVisible());
}

void CounterLayer::onTabletButton() {
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    if (tutorial->step == counterhud_detail::kTabletTutorialStep) tutorial->clearOverlayNodes();
    openTablet("");
}

bool CounterLayer::openTablet(const std::string& startPage) {
    namespace d = counterhud_detail;
    const int step = TutorialSystem::getInstance()->step;
    const bool demo = step >= d::kFirstDemoStep && step <= d::kLastDemoStep;
    // The counter stays alive under the tablet until the tablet's close says it is done with it.
    retain();
    engine::RenderTexture* snapshot = captureScreen();
    engine::Scene* tablet = nullptr;
    {
        // Its sheets decode on the side; the tablet comes on stage once their pages are in.
        engine::Texture2D::DeferScope deferPixels;
        tablet = MypadLayer::createScene(
            snapshot, demo, getClockText(), getMeterPositionA(), getMoneyMeterPosition(),
            [this] {
                refreshTabletButton();
                refreshMypadDevice();
                autorelease();
            },
            startPage, false, false);
    }
    if (!tablet) {
        release();
        return false;
    }
    engine::Director::getInstance()->pushScene(tablet);
    if (step == counterhud_detail::kStoriesLessonStep) watchTabletLessonAfterClosing();
    return true;
}

void CounterLayer::reloadTabletButton() {
    if (!hud_.tabletButton) return;
    const std::string folder = PlayerProfile::getInstance()->getCurrentMyPadCase(true);
    hud_.tabletButton->loadTextures(folder + "ui/kitchen_mypad_button", folder + "ui/kitchen_mypad_button_pressed",
                                    folder + "ui/kitchen_mypad_button", engine::ui::Widget::TextureResType::PLIST);
}

void CounterLayer::refreshMypadDevice() {
    if (shopInterior && shopInterior->getMypadDevice()) shopInterior->getMypadDevice()->refresh();
}

engine::Node* CounterLayer::findTabletDevice() const { return shopInterior ? shopInterior->getMypadDevice() : nullptr; }

void CounterLayer::onAddCoinBadge() {
    engine::Node* button = hud_.gemMeter ? hud_.gemMeter->getChildByName("AddCoinButton") : nullptr;
    engine::Node* badge = button ? button->getChildByName("notification") : nullptr;
    if (!badge || !badge->isVisible()) return;
    badge->setVisible(false);
    const std::string seen = counterhud_detail::saleSeenKey(SeasonCalendar(*RemoteConfig::getInstance()));
    if (!seen.empty()) PlayerProfile::getInstance()->setBool(seen, true, false);
}

void CounterLayer::openShareDialog() {
    // Two quiet pictures, no flash nor camera sound: the shop without its HUD, then the shop with its HUD but
    // without the drawer and the customer, so the share dialog can show the room on its own. Each picture, and
    // the dialog's build, takes a frame of its own.
    auto withoutHud = std::make_shared<engine::RefPtr<engine::RenderTexture>>();
    auto emptyRoom = std::make_shared<engine::RefPtr<engine::RenderTexture>>();
    engine::runOneAFrame(
        this, {[this, withoutHud] {
                   setHudVisibleForPhoto(false);
                   *withoutHud = captureScreen();
                   setHudVisibleForPhoto(true);
               },
               [this, emptyRoom] {
                   Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr;
                   std::vector<std::pair<engine::Node*, bool>> hidden;
                   for (engine::Node* node : {static_cast<engine::Node*>(drawer), static_cast<engine::Node*>(customer),
                                              customer ? static_cast<engine::Node*>(customer->getBubble()) : nullptr}) {
                       if (!node) continue;
                       hidden.emplace_back(node, node->isVisible());
                       node->setVisible(false);
                   }
                   *emptyRoom = captureScreen();
                   for (const auto& [node, visible] : hidden) node->setVisible(visible);
               },
               [this, withoutHud, emptyRoom] { pushShareScene(emptyRoom->get(), withoutHud->get()); }});
}

void CounterLayer::openDeepLink() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const std::string link = profile->getString("deep_link", "");
    // The generic events' links open the event's popup while the column shows the event's button.
    static const char* const kShortEventLinks[] = {"vday22",       "stpatricks23", "earth23",
                                                   "mothersday23", "childrens23",  "autumn22"};
    const bool longEvent = link == "easter23";
    const bool shortEvent =
        std::find(std::begin(kShortEventLinks), std::end(kShortEventLinks), link) != std::end(kShortEventLinks);
    if ((longEvent || shortEvent) && hud_.eventButtons && hud_.eventButtons->findButton("GENERIC_EVENT")) {
        hud_.eventButtons->openGenericEventPopup(longEvent);
    } else if (link == "pizzapass1") {
        // The pass's link opens its screen while the column shows the pass's button.
        if (hud_.eventButtons && hud_.eventButtons->findButton("ZUZUZ_PASS_ENTRANCE"))
            hud_.eventButtons->openZuzuzPass();
    } else if (link == "summer23") {
        // The summer hub opens over the counter, where sessions cannot be entered.
        if (hud_.eventButtons && hud_.eventButtons->findButton("SUMMER_23"))
            if (engine::Scene* hub =
                    SummerEventPopup::createScene(captureScreen(), false, getMeterPositionA(), getMoneyMeterPosition()))
                engine::Director::getInstance()->pushScene(hub);
    } else if (link == "grandpi1") {
        // The time attack's window over the counter, in a scene of its own (no sessions from here).
        if (hud_.eventButtons && hud_.eventButtons->findButton("RECURRING_EVENT"))
            if (engine::Scene* popup = RecurringEventPopup::createScene(captureScreen(), true, getMeterPositionA(),
                                                                        getMoneyMeterPosition()))
                engine::Director::getInstance()->pushScene(popup);
    } else if (link == "winter22") {
        if (hud_.eventButtons && hud_.eventButtons->findButton("WINTER_22")) openSkinsMenu();
    } else if (link == "halloween23") {
        // The Halloween link opens the night map while the column shows its button.
        if (hud_.eventButtons && hud_.eventButtons->findButton("HALLOWEEN")) {
            if (engine::Scene* map = HalloweenPopup::createScene(false, getMeterPositionA(), getMoneyMeterPosition()))
                engine::Director::getInstance()->pushScene(map);
        }
    }
    // Any other link ("lunar23" among them) opens nothing; it is used up all the same.
    profile->setString("deep_link", "", false);
    profile->save();
}

void CounterLayer::onStarterBundlePurchased(engine::EventCustom* event) {
    // The goods are already the player's; the shop shows them arrive.
    const auto* itemId = event ? static_cast<const std::string*>(event->getUserData()) : nullptr;
    if (!itemId) return;
    int32_t funds = 0;
    std::vector<DecorItemInfo> decorations;
    for (const auto& [kind, amount] : CSVManager::getInstance()->getIapStoreItem(*itemId).rewards) {
        if (kind == "GEMS") continue;
        if (kind == "FUNDS") {
            funds = amount;
            continue;
        }
        DecorItemInfo item = DecorManager::getInstance()->getItemOfSubtype(kind, amount);
        if (!item.category.empty()) decorations.push_back(std::move(item));
    }
    if (shopInterior) {
        if (!decorations.empty()) shopInterior->applyPurchasedItems(decorations);
        if (funds > 0) shopInterior->playTipJarAmount(funds);
    }
    refreshMoneyMeter();
    if (hud_.gemMeter) hud_.gemMeter->refresh(0);
    if (hud_.eventButtons) hud_.eventButtons->removeButton("START_BUNDLE");
}

// ---- what the kitchen asks --------------------------------------------------------------------------------

void CounterLayer::enterKitchenMode() {
    if (hud_.shown) return;
    hud_.shown = true;
    setHudVisibleForPhoto(true);
}

void CounterLayer::leaveKitchenMode() {
    if (!hud_.shown) return;
    hud_.shown = false;
    setHudVisibleForPhoto(false);
}

void CounterLayer::showDialogBanner(std::string text) {
    hideDialogBanner();
    // The kitchen's lessons speak while the kitchen is open: the banner then keeps off its stations.
    const bool inKitchen = kitchen && kitchen->isKitchenOpen();
    hud_.dialogBanner = addDialogBanner(this, text, counterhud_detail::kBannerZ, "dialogBanner",
                                        inKitchen ? DialogBannerPlace::KitchenWall : DialogBannerPlace::Bottom);
}

void CounterLayer::hideDialogBanner() {
    if (!hud_.dialogBanner) return;
    hud_.dialogBanner->removeFromParent();
    hud_.dialogBanner = nullptr;
}

void CounterLayer::showMoneyMeter() {
    if (hud_.extraMoneyMeter || !hud_.moneyMeter) return;
    hud_.extraMoneyMeter = MoneyMeter::create(false, true, nullptr, false);
    if (!hud_.extraMoneyMeter) return;
    hud_.extraMoneyMeter->setAnchorPoint(hud_.moneyMeter->getAnchorPoint());
    hud_.extraMoneyMeter->setScale(hud_.moneyMeter->getScale());
    hud_.extraMoneyMeter->setPosition(hud_.moneyMeter->getPosition());
    addChild(hud_.extraMoneyMeter, counterhud_detail::kExtraMeterZ);
}

void CounterLayer::showCoinMeter() {
    if (hud_.extraCoinMeter || !hud_.gemMeter) return;
    hud_.extraCoinMeter = CoinMeter::create(false, true, nullptr, false);
    if (!hud_.extraCoinMeter) return;
    hud_.extraCoinMeter->setAnchorPoint(hud_.gemMeter->getAnchorPoint());
    hud_.extraCoinMeter->setScale(hud_.gemMeter->getScale());
    hud_.extraCoinMeter->setPosition(hud_.gemMeter->getPosition());
    addChild(hud_.extraCoinMeter, counterhud_detail::kExtraMeterZ);
}

void CounterLayer::hideMoneyMeter() {
    if (!hud_.extraMoneyMeter) return;
    hud_.extraMoneyMeter->removeFromParent();
    hud_.extraMoneyMeter = nullptr;
}

void CounterLayer::hideCoinMeter() {
    if (!hud_.extraCoinMeter) return;
    hud_.extraCoinMeter->removeFromParent();
    hud_.extraCoinMeter = nullptr;
}

void CounterLayer::showRedArrow() {
    if (!hud_.extraMoneyMeter || hud_.redArrow) return;
    hud_.redArrow = engine::Sprite::createWithSpriteFrameName("ui/red_arrow");
    if (!hud_.redArrow) return;
    hud_.redArrow->setName("redArrow");
    const engine::Size meter = hud_.extraMoneyMeter->getBoundingBox().size;
    const engine::Vec2 at = hud_.extraMoneyMeter->getPosition();
    hud_.redArrow->setAnchorPoint(engine::Vec2(0.5f, 0));
    hud_.redArrow->setRotation(180.0f);
    hud_.redArrow->setPosition(at.x - 0.35f * meter.width, at.y - 1.5f * meter.height);
    const float h = meter.height;
    auto* bob = engine::Sequence::create(
        engine::EaseSineOut::create(engine::MoveBy::create(0.4f, engine::Vec2(0, 0.2f * h))),
        engine::EaseSineInOut::create(engine::MoveBy::create(0.8f, engine::Vec2(0, -0.4f * h))),
        engine::EaseSineIn::create(engine::MoveBy::create(0.4f, engine::Vec2(0, 0.2f * h))), nullptr);
    hud_.redArrow->runAction(engine::RepeatForever::create(bob));
    addChild(hud_.redArrow, counterhud_detail::kExtraMeterZ);
}

void CounterLayer::hideRedArrow() {
    if (!hud_.redArrow) return;
    hud_.redArrow->removeFromParent();
    hud_.redArrow = nullptr;
}
