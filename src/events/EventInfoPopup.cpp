/*
 * Shows explanation pages for the game's events inside one popup. create makes a window with an
 * empty scroll view and a stand-by title, and one of the page methods then fills it: it sets the
 * title, appends headers, bodies, bullets and spacers as rows, and calls layoutRows last to place
 * them. The rows and their summed height are shared by all these steps and are not cleared here,
 * so a popup is meant for a single page. The pass page goes its own way, hiding the window and
 * drawing straight on the popup.
 */
#include "events/EventInfoPopup.h"

#include <algorithm>

#include "core/CSVManager.h"
#include "core/CalendarDates.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/RemoteConfig.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "engine/services/Director.h"
#include "engine/services/GLView.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "game/events/CurrentGenericEvent.h"
#include "game/events/GenericEventProgress.h"
#include "game/seasons/SeasonCalendar.h"
#include "ui/MacroText.h"

const engine::Color3B EventInfoPopup::kTextColor(79, 23, 29);

namespace event_info_popup_detail {

constexpr int64_t kDaySeconds = 86400;
constexpr float kScrollWidth = 0.94f;
constexpr float kScrollHeight = 0.92f;
constexpr float kRowWidth = 0.94f;
// The three text sizes are shares of the scroll view's height, not the window's. A window 600 high
// has a view of 552, so headers are about 35.9, bodies 30.4 and bullets 27.6.
constexpr float kHeaderSize = 0.065f;
constexpr float kBodySize = 0.055f;
constexpr float kBulletSize = 0.05f;
constexpr float kSpacerHeight = 0.05f;
// The egg hunt is this many seconds long; it hides 30 eggs.
constexpr int kEggHuntSeconds = 30;
// The eggs and the seconds are both 30, so swapping them in showEggHuntPage would go unnoticed
// until one of the numbers changes. The text expects eggs first.
constexpr int kEggHuntEggs = 30;
// The Easter page counts its three lanes.
constexpr int kEasterLanes = 3;
// The three-day page: the challenge lasts two days beyond the first, over three task steps.
constexpr int kThreeDayArgA = 2;
constexpr int kThreeDayArgB = 3;
// The pass explanation: text size and label width, fractions of the screen.
constexpr float kPassTextSize = 0.04f;
// Each of the pass page's three columns wraps at a quarter of the screen's width.
constexpr float kPassLabelWidth = 0.25f;

std::string fontName() { return getFontName(getGameLanguageCode(false), false); }

}  // namespace event_info_popup_detail

EventInfoPopup* EventInfoPopup::create(const engine::Size& size) {
    return engine::autoreleaseIfInit(new EventInfoPopup(), [&](EventInfoPopup* p) { return p->initWithSize(size); });
}

// Leaves the popup ready for rows but empty; the title given here stands until a page method
// replaces it. It fails when the window or the scroll view is absent, because the row builders use
// both without testing them again.
bool EventInfoPopup::initWithSize(const engine::Size& size) {
    namespace d = event_info_popup_detail;
    if (!PopupView::init(PopupConfig{size, "(placeholder)", true, WINDOW_FRAME, RIBBON_FRAME})) return false;
    setCascadeOpacityEnabled(true);
    scrollView_ = engine::ui::ScrollView::create();
    if (!scrollView_ || !getWindow()) return false;
    scrollView_->setName("infoScroll");
    scrollView_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    scrollView_->setScrollBarEnabled(false);
    const engine::Size window = getWindow()->getContentSize();
    scrollView_->setAnchorPoint(engine::Vec2(0, 0));
    scrollView_->setContentSize(engine::Size(window.width * d::kScrollWidth, window.height * d::kScrollHeight));
    // Half of the leftover space goes on each side. A window of 1000 by 600 holds a view of 940 by
    // 552, which starts at (30, 24).
    scrollView_->setPosition(engine::Vec2((window.width - scrollView_->getContentSize().width) * 0.5f,
                                          (window.height - scrollView_->getContentSize().height) * 0.5f));
    getWindow()->addChild(scrollView_.get());
    return true;
}

std::string EventInfoPopup::popupLine(const std::string& key) const {
    return CSVManager::getInstance()->getPopupLine(key);
}

// Makes the text of a header, body or bullet row. The width is fixed and the height left at 0 so
// that it follows the wrapped text; addRow reads that height, so the text has to be in place
// before the row is added.
AdvLabel* EventInfoPopup::makeRowLabel(const std::string& text, float fontSize, float widthLimit) {
    AdvLabel* label =
        AdvLabel::create(event_info_popup_detail::fontName(), "", engine::TextHAlignment::LEFT, int(widthLimit));
    if (!label) return nullptr;
    label->setFontSize(fontSize);
    // Every row is as wide as the page, so the rows share one edge: the left, or in a right-to-left language
    // (the label mirrors the alignment) the right; a row only as wide as its text would sit centred.
    label->setDimensions(widthLimit, 0.0f);
    label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
    label->setColor(kTextColor);
    label->setString(text);
    return label;
}

// Adds the row to the page and its height to the running total, but gives it no vertical place
// yet: that has to wait for layoutRows, which needs the total. A null row is ignored, so a failed
// part leaves no gap.
void EventInfoPopup::addRow(engine::Node* row) {
    if (!row || !scrollView_) return;
    scrollView_->addChild(row);
    rows_.push_back(row);
    pageHeight_ += row->getContentSize().height;
}

void EventInfoPopup::addHeader(const std::string& text) {
    namespace d = event_info_popup_detail;
    const engine::Size view = scrollView_->getContentSize();
    AdvLabel* label = makeRowLabel(text, view.height * d::kHeaderSize, view.width * d::kRowWidth);
    if (!label) return;
    label->setPositionX(view.width * 0.5f);
    addRow(label);
}

void EventInfoPopup::addBody(const std::string& text) {
    namespace d = event_info_popup_detail;
    const engine::Size view = scrollView_->getContentSize();
    // Body text passes through macroText before it is laid out, unlike headers and bullets, whose
    // text is used as it comes.
    AdvLabel* label = makeRowLabel(macroText(text, true), view.height * d::kBodySize, view.width * d::kRowWidth);
    if (!label) return;
    label->setPositionX(view.width * 0.5f);
    addRow(label);
}

// Makes a row whose text is moved aside by two dot widths to leave room for the dot. The dot is a
// child of the label and so follows it when layoutRows sets the row's height on the page.
void EventInfoPopup::addBullet(const std::string& text) {
    namespace d = event_info_popup_detail;
    const engine::Size view = scrollView_->getContentSize();
    engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName("ui/ads_dot");
    const engine::Size dotSize = dot ? dot->getContentSize() : engine::Size();
    const float fontSize = view.height * d::kBulletSize;
    // Narrowing by two dot widths and shifting the middle by one keeps the far edge in line with
    // the other rows. In a view 940 wide with a dot of 10, a normal row spans 28.2 to 911.8 and a
    // bullet's text 48.2 to 911.8.
    AdvLabel* label = makeRowLabel(text, fontSize, view.width * d::kRowWidth - 2.0f * dotSize.width);
    if (!label) return;
    // The dot leads the first line: on its left, or on its right where the text runs right to left.
    const bool rightToLeft = isArabicLanguage(getGameLanguageCode(false));
    label->setPositionX(view.width * 0.5f + (rightToLeft ? -dotSize.width : dotSize.width));
    if (dot) {
        dot->setName("bulletDot");
        // This is measured from the label's own left edge. The dot's middle lies one and a half
        // dot widths outside the text: at -15 for a dot of 10, or at the label's width plus 15
        // when the text runs right to left.
        const float x = rightToLeft ? label->getContentSize().width + 1.5f * dotSize.width : -1.5f * dotSize.width;
        // Counting down from the label's top keeps the dot at the first line however many lines
        // the text wraps to. A label 60 high with text size 27.6 and a dot of 10 puts it at 60 -
        // 13.8 - 10 = 36.2.
        dot->setPosition(engine::Vec2(x, label->getContentSize().height - fontSize * 0.5f - dotSize.height));
        label->addChild(dot);
    }
    addRow(label);
}

void EventInfoPopup::addSpacer() {
    namespace d = event_info_popup_detail;
    engine::Node* spacer = engine::Node::create();
    if (!spacer) return;
    // The gap is 5% of the window's height rather than the view's: 30 in a window 600 high.
    spacer->setContentSize(
        engine::Size(scrollView_->getContentSize().width, getWindow()->getContentSize().height * d::kSpacerHeight));
    addRow(spacer);
}

// Places the rows from top to bottom once the page is complete. A row added later would have no
// place until this runs again, so page methods call it after their last row.
void EventInfoPopup::layoutRows() {
    const engine::Size view = scrollView_->getContentSize();
    // A short page is stretched to the view's height so that it begins at the top instead of the
    // bottom. With a view of 552 and rows of 30, 30 and 36, the middles land at 537, 507 and 474.
    const float height = std::max(pageHeight_, view.height);
    scrollView_->setInnerContainerSize(engine::Size(view.width, height));
    float y = height;
    for (engine::Node* row : rows_) {
        const float rowHeight = row->getContentSize().height;
        // Half the height is taken before placing and half after, because the position given to a
        // row is that of its middle.
        y -= rowHeight * 0.5f;
        row->setPositionY(y);
        y -= rowHeight * 0.5f;
    }
    // Done after the inner size is set, since the top of the page depends on it.
    scrollView_->jumpToTop();
}

void EventInfoPopup::setPageTitle(const std::string& key) {
    if (AdvLabel* title = getTitleLabel()) title->setString(popupLine(key));
}

// Gives the month and day in the language's own pattern, or an empty string for a time of zero or
// less, which here stands for a date that could not be read.
std::string EventInfoPopup::dateText(int64_t time) {
    if (time <= 0) return std::string();
    return formatLocalized(CSVManager::getInstance()->getMiscLine("date_mmdd"), formatMonthNumber(time),
                           formatDayOfMonth(time));
}

// Turns a start and an end into the day count and the two dates a schedule line shows. The end is
// exclusive: it is the first second after the event. Missing or reversed dates give a default
// Window with no texts filled in.
EventInfoPopup::Window EventInfoPopup::describeWindow(int64_t start, int64_t end) {
    namespace d = event_info_popup_detail;
    // An unreadable date would otherwise wrap the day count round the 32-bit range.
    if (start <= 0 || end <= 0 || end <= start) return Window{};
    Window window;
    // Rounds up to whole days. Exactly 7 days is 604800 seconds, and 604799 / 86400 is 6, plus 1
    // makes 7; one second more would already count as 8.
    window.days = uint32_t((end - 1 - start) / d::kDaySeconds + 1);
    window.startText = dateText(start);
    // One second is taken off so that the last day of the event is shown. An end at midnight on 8
    // April reads as 7 April.
    window.endText = dateText(end - 1);
    return window;
}

// Builds the page of the event that is running now. The schedule part depends on the event's
// variant, while the quest part and the active tasks are the same for every variant.
void EventInfoPopup::showGenericEventPage() {
    namespace d = event_info_popup_detail;
    const GenericEventInfo event = CurrentGenericEvent::getInstance().info();
    const CSVManager* lines = CSVManager::getInstance();
    setPageTitle(event.titleKey);
    addRibbonDecoration(event.ribbonDecoration);
    // The event names its config keys, and the dates are read from those keys, so the same code
    // serves each event without dates written here.
    const Window window = describeWindow(getDateTimeThisYear(getRemoteConfigString(event.startDateKey)),
                                         getDateTimeThisYear(getRemoteConfigString(event.endDateKey)));
    addSpacer();
    addSpacer();
    if (event.infoVariant == "easter") {
        addHeader(popupLine("easter_event_info_title1"));
        // The values fill the text in this order: days, first day, last day, lanes. The translated
        // line has to expect them the same way.
        addBody(formatLocalized(popupLine("easter_event_info_body1_1"), window.days, window.startText, window.endText,
                                d::kEasterLanes));
        addSpacer();
        addBody(popupLine("easter_event_info_body1_2"));
        addSpacer();
        addBody(popupLine("easter_event_info_body1_3"));
        addSpacer();
        addHeader(popupLine("easter_event_info_title2"));
        addBody(popupLine("easter_event_info_body2_1"));
        addSpacer();
        addBody(popupLine("easter_event_info_body2_2"));
    } else {
        addHeader(popupLine("generic_event_quest_info_popup_header_event_schedule"));
        // The same first three values as on the Easter page, but the fourth is the event's name,
        // looked up by its title key.
        addBody(formatLocalized(popupLine("generic_event_quest_info_popup_body_event_schedule"), window.days,
                                window.startText, window.endText, lines->getMiscLine(event.titleKey)));
    }
    addSpacer();
    addHeader(popupLine("generic_event_quest_info_popup_header_event_quest"));
    addBody(popupLine("generic_event_quest_info_popup_body_event_quest"));
    // The keys are put together from the task's name, so each task that can be active needs a
    // header line and a body line ending in exactly that name.
    for (const GenericEventTask& task : GenericEventProgress::currentActiveTasks()) {
        addSpacer();
        addHeader(popupLine("generic_event_quest_info_popup_header_" + task.name));
        addBody(popupLine("generic_event_quest_info_popup_body_" + task.name));
    }
    // This last gap lets the final text scroll clear of the page's lower edge.
    addSpacer();
    layoutRows();
}

void EventInfoPopup::showTimeAttackPage() {
    const CSVManager* lines = CSVManager::getInstance();
    setPageTitle("time_attack_popup_title");
    addSpacer();
    addSpacer();
    // The pattern comes from the misc lines, while the title inserted into it comes from the popup
    // lines.
    addBody(formatLocalized(lines->getMiscLine("time_attack_popup_tutorial1"), popupLine("time_attack_popup_title")));
    addSpacer();
    addHeader(popupLine("time_attack_info_popup_title1"));
    // The dates come from the season calendar, which is built on the remote config, and then go
    // through the same window rules as the generic page: whole days rounded up and the last day
    // shown.
    const Window window =
        describeWindow(getDateTimeThisYear(SeasonCalendar(*RemoteConfig::getInstance()).getRecurringEventStartDate()),
                       getDateTimeThisYear(SeasonCalendar(*RemoteConfig::getInstance()).getRecurringEventEndDate()));
    addBody(formatLocalized(popupLine("generic_event_quest_info_popup_body_event_schedule_gmt"), window.days,
                            window.startText, window.endText, lines->getMiscLine("holiday_name_stpatricks")));
    addSpacer();
    addHeader(popupLine("time_attack_info_popup_title2"));
    // Lines without a spacer between them read as one paragraph: body2_1 with body2_2, and body2_3
    // with body2_4. The order of the calls is the order on the page.
    addBody(popupLine("time_attack_info_popup_body2_1"));
    addBody(popupLine("time_attack_info_popup_body2_2"));
    addSpacer();
    addBody(popupLine("time_attack_info_popup_body2_3"));
    addBody(popupLine("time_attack_info_popup_body2_4"));
    addSpacer();
    addBody(popupLine("time_attack_info_popup_body2_5"));
    addSpacer();
    addBody(popupLine("time_attack_info_popup_body2_6"));
    addSpacer();
    addHeader(popupLine("time_attack_info_popup_title3"));
    addBody(popupLine("time_attack_info_popup_body3_1"));
    addSpacer();
    addHeader(popupLine("time_attack_info_popup_title4"));
    addBody(popupLine("time_attack_info_popup_body4_2"));
    addSpacer();
    layoutRows();
}

void EventInfoPopup::showSummerPage() {
    const int64_t start = getDateTimeThisYear(getRemoteConfigString("SUMMER_23_START_DATE"));
    // The end is exclusive here too, so the bullet below shows the day of the second before it: an
    // end at midnight on 1 September reads as 31 August.
    const int64_t end = getNextOccurrenceTime(getRemoteConfigString("SUMMER_23_END_DATE"));
    setPageTitle("summer_generic_event_popup_title");
    addSpacer();
    addSpacer();
    addBody(popupLine("summer_event_info_popup_intro"));
    addSpacer();
    addBullet(formatLocalized(popupLine("summer_event_info_popup_intro_body"), dateText(start),
                              end > 0 ? dateText(end - 1) : std::string()));
    addSpacer();
    addBody(popupLine("summer_event_info_popup_session"));
    addSpacer();
    // The numbers are parts of text keys and not a sequence, so the jumps from 1 to 3 and from 3
    // to 5 are no gaps on the page.
    for (const char* key : {"summer_event_info_popup_session_body1", "summer_event_info_popup_session_body3",
                            "summer_event_info_popup_session_body5", "summer_event_info_popup_session_body6"})
        addBullet(popupLine(key));
    addSpacer();
    layoutRows();
    useSummerRibbon();
    addRibbonDecoration("summer_shells");
}

// Describes the challenge by its length rather than by dates, so this page reads no config and
// calls no describeWindow.
void EventInfoPopup::showThreeDayPage() {
    namespace d = event_info_popup_detail;
    setPageTitle("3day_event_title");
    addSpacer();
    addSpacer();
    addBody(popupLine("3day_event_description_new"));
    addSpacer();
    addHeader(popupLine("generic_event_quest_info_popup_header_event_schedule"));
    addBody(formatLocalized(popupLine("3day_event_quest_info_popup_body_event_schedule_new"), d::kThreeDayArgA,
                            d::kThreeDayArgB));
    // Each part yields a header and a body whose keys share the same ending, so adding a part
    // means adding both lines to the texts.
    for (const char* part : {"event_quest", "quest_days", "quest_unlock_toppings", "quest_happy_customers"}) {
        addSpacer();
        addHeader(popupLine(std::string("generic_event_quest_info_popup_header_") + part));
        addBody(popupLine(std::string("generic_event_quest_info_popup_body_") + part));
    }
    addSpacer();
    layoutRows();
}

void EventInfoPopup::showHalloweenPage() {
    setPageTitle("halloween_event_info_title");
    addSpacer();
    addSpacer();
    // Zero or less means there is no readable end, and the text then receives an empty string in
    // its place.
    const int64_t end = getNextOccurrenceTime(getRemoteConfigString("HALLOWEEN_23_END_DATE"));
    // The start date is shown exactly as configured.
    addBody(formatLocalized(popupLine("halloween_event_info_body_1"), getRemoteConfigString("HALLOWEEN_23_START_DATE"),
                            end > 0 ? dateText(end - 1) : std::string()));
    addSpacer();
    addHeader(popupLine("halloween_event_info_header_1"));
    addBody(popupLine("halloween_event_info_body_2"));
    for (const char* key : {"halloween_event_info_list_3", "halloween_event_info_list_4",
                            "halloween_event_info_list_steam5", "halloween_event_info_list_6"})
        addBullet(popupLine(key));
    addSpacer();
    addHeader(popupLine("halloween_event_info_header_2"));
    addBody(popupLine("halloween_event_info_body_3"));
    addBullet(popupLine("halloween_event_info_list_7"));
    addSpacer();
    layoutRows();
    addRibbonDecoration("bat_wing");
}

void EventInfoPopup::showEggHuntPage() {
    namespace d = event_info_popup_detail;
    setPageTitle("easter_egg_hunt_info_title1");
    addSpacer();
    addSpacer();
    // The eggs come before the seconds, as the text expects them.
    addBody(formatLocalized(popupLine("easter_egg_hunt_info_body1_1"), d::kEggHuntEggs, d::kEggHuntSeconds));
    addSpacer();
    addBody(popupLine("easter_egg_hunt_info_body1_2"));
    layoutRows();
}

// Draws the pass explanation across the whole screen, with no rows and no scrolling. Places are
// shares of the screen, except that the arrows and outer columns are measured from the middle
// picture.
void EventInfoPopup::showZuzuzPassPage() {
    namespace d = event_info_popup_detail;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size screen = director->getWinSize();
    float inset = 0.0f;
    if (hasSafeAreaInsets()) {
        const engine::Rect safe = director->getOpenGLView()->getSafeAreaRect();
        // The larger of the two side margins is used, whichever side it is on. On a screen 2400
        // wide with a safe area from 100 to 2360, the margins are 100 and 40, so the inset is 100.
        inset = std::max(screen.width - safe.getMaxX(), safe.getMinX());
    }
    if (getWindow()) getWindow()->setVisible(false);
    // The popup's own close button goes with the window, so the page brings its own, made further
    // down.
    if (AdvButton* close = getCloseButton()) close->setVisible(false);
    auto label = [&](const std::string& key, const engine::Vec2& at, float width) {
        AdvLabel* text = AdvLabel::create(d::fontName(), "", engine::TextHAlignment::CENTER, int(width));
        if (!text) return;
        text->setFontSize(screen.height * d::kPassTextSize);
        text->setColor(kTextColor);
        // Only the last line passes through macroText; the other texts are shown as they are
        // looked up.
        text->setString(key == "pizzapass_info_body_4" ? macroText(popupLine(key), true) : popupLine(key));
        text->setPosition(at);
        addChild(text, 2);
    };
    auto sprite = [&](const std::string& frame, const engine::Vec2& at) {
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame);
        if (picture) {
            picture->setPosition(at);
            addChild(picture, 2);
        }
        // The result is null when the picture could not be made, so callers test it before they
        // read its size.
        return picture;
    };
    if (AdvButton* close = AdvButton::create("ZuzuzPass/closebutton_normal", "ZuzuzPass/closebutton_pressed",
                                             "ZuzuzPass/closebutton_normal")) {
        close->setName("passInfoClose");
        close->setAnchorPoint(engine::Vec2(1, 1));
        close->setPosition(engine::Vec2(screen.width - inset, screen.height));
        close->setClickSound(CLICK_SOUND, CLICK_VOLUME);
        close->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            // Reacts to the end of a touch alone, so pressing down or sliding off does not close
            // the page.
            if (type == engine::ui::Widget::TouchEventType::ENDED) removeFromParent();
        });
        addChild(close, 3);
    }
    sprite("ZuzuzPass/info/chef_icon", engine::Vec2(screen.width * 0.5f, screen.height * 0.8f));
    label("pizzapass_info_title", engine::Vec2(screen.width * 0.5f, screen.height * 0.68f), 0.0f);
    engine::Sprite* level = sprite("ZuzuzPass/info/level", engine::Vec2(screen.width * 0.5f, screen.height * 0.5f));
    label("pizzapass_info_body_2", engine::Vec2(screen.width * 0.5f, screen.height * 0.35f),
          screen.width * d::kPassLabelWidth);
    // Everything beside the middle column depends on this picture's width, so without it the
    // arrows and both outer columns are left out.
    if (level) {
        const engine::Vec2 at = level->getPosition();
        const float half = level->getContentSize().width * 0.5f;
        engine::Sprite* left = sprite("ZuzuzPass/info/arrow", at);
        engine::Sprite* right = sprite("ZuzuzPass/info/arrow", at);
        if (left && right) {
            const float arrow = left->getContentSize().width;
            // The arrow's middle lies 0.8 arrow widths from the picture's edge, which leaves a gap
            // of 0.3. On a screen 1000 wide with a picture of 200 and arrows of 50, they stand at
            // 360 and 640.
            left->setPositionX(at.x - (half + arrow * 0.8f));
            right->setPositionX(at.x + half + arrow * 0.8f);
            if (engine::Sprite* quest = sprite("ZuzuzPass/info/quest", at)) {
                // Sprites are made at the centre and moved afterwards because their own width is
                // part of the sum. Continuing the example, a quest picture 100 wide lands at 360 -
                // (40 + 50) = 270.
                quest->setPositionX(left->getPositionX() - (arrow * 0.8f + quest->getContentSize().width * 0.5f));
                label("pizzapass_info_body_1", engine::Vec2(quest->getPositionX(), screen.height * 0.35f),
                      screen.width * d::kPassLabelWidth);
            }
            if (engine::Sprite* gift = sprite("ZuzuzPass/info/gift_box_icon", at)) {
                // Mirrors the left side: a gift 100 wide lands at 640 + 50 + 40 = 730, as far from
                // the middle as the quest picture.
                gift->setPositionX(right->getPositionX() + gift->getContentSize().width * 0.5f + arrow * 0.8f);
                label("pizzapass_info_body_3", engine::Vec2(gift->getPositionX(), screen.height * 0.35f),
                      screen.width * d::kPassLabelWidth);
            }
        }
    }
    label("pizzapass_info_body_4", engine::Vec2(screen.width * 0.5f, screen.height * 0.2f), 0.0f);
}

// Lays the window over another node by copying its scale and position. A position counts from the
// parent, so the two coincide on screen only if their parents share the same coordinates. A null
// node changes nothing.
void EventInfoPopup::matchWindow(engine::Node* node) {
    if (!node || !getWindow()) return;
    getWindow()->setScale(node->getScale());
    getWindow()->setPosition(node->getPosition());
}

void EventInfoPopup::onPopupClosed() {
    // The callback is optional; when none has been set, closing passes silently.
    if (closeCallback_) closeCallback_();
}
