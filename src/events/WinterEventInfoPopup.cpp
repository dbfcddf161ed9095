/*
 * Builds one vertically scrolling page of titled text inside a framed popup. init must set up the
 * base popup first, because buildPage measures the window it provides. buildPage queues spacers
 * and labels in content_ in reading order, then lays them out in two passes: one adds the nodes
 * and sums their heights, the other stacks them from the top down. datesText fills the first body
 * from the server's time and the configured dates, and being static it needs no popup.
 */
#include "events/WinterEventInfoPopup.h"

#include <algorithm>
#include <ctime>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "core/LocalizedFormat.h"
#include "core/RemoteConfig.h"
#include "engine/ui/ScrollView.h"
#include "events/GenericEventPopupParts.h"
#include "game/events/WinterFestivalRules.h"
#include "ui/AdvLabel.h"

namespace winter_event_info_detail {

namespace parts = generic_event_parts;
constexpr float kTitleSize = 0.065f;
constexpr float kBodySize = 0.055f;
constexpr float kSpacer = 0.05f;
// The gift sizes the festival's first section speaks of.
constexpr int kGiftSizes = 3;

// localtime_r reads the day in the device's time zone. tm_mon counts from 0, hence the + 1: 24
// December is passed on as 12 and 24.
std::string monthDayText(int64_t time) {
    const std::time_t t = std::time_t(time);
    std::tm local{};
    localtime_r(&t, &local);
    return formatLocalized(CSVManager::getInstance()->getMiscLine("date_mmdd"), local.tm_mon + 1, local.tm_mday);
}

}  // namespace winter_event_info_detail

WinterEventInfoPopup* WinterEventInfoPopup::create() { return engine::createAndInit<WinterEventInfoPopup>(); }

bool WinterEventInfoPopup::init() {
    namespace d = winter_event_info_detail;
    if (!PopupView::init(PopupConfig{d::parts::frameSize("ui/frames/shirts_frame"),
                                     I18N::translate("Winter Festival", "Title for winter event popup"), true,
                                     WINDOW_FRAME, RIBBON_FRAME}))
        return false;
    setName("winterEventInfo");
    setCascadeOpacityEnabled(true);
    buildPage();
    return true;
}

std::string WinterEventInfoPopup::datesText(int64_t now) {
    namespace d = winter_event_info_detail;
    const winter_festival::Span span = winter_festival::span(getRemoteConfigString("WINTER_22_START_DATE"),
                                                             getRemoteConfigString("WINTER_22_END_DATE"), now);
    return formatLocalized(CSVManager::getInstance()->getPopupLine("winter_event_info_body1_1"), span.days,
                           d::monthDayText(span.start), d::monthDayText(span.lastDay), d::kGiftSizes);
}

void WinterEventInfoPopup::buildPage() {
    namespace d = winter_event_info_detail;
    // A popup without a window is left with no page, and init still returns true.
    engine::ui::Scale9Sprite* window = getWindow();
    if (!window) return;
    const engine::Size size = window->getContentSize();
    scroll_ = engine::ui::ScrollView::create();
    if (!scroll_) return;
    scroll_->setName("winterInfoPage");
    scroll_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    const engine::Size view(0.94f * size.width, 0.92f * size.height);
    scroll_->setContentSize(view);
    scroll_->setAnchorPoint(engine::Vec2(0, 0));
    scroll_->setPosition(engine::Vec2(0.5f * (size.width - view.width), 0.5f * (size.height - view.height)));
    window->addChild(scroll_, 2);

    const CSVManager* lines = CSVManager::getInstance();
    auto spacer = [&] {
        engine::Node* gap = engine::Node::create();
        gap->setContentSize(engine::Size(view.width, d::kSpacer * size.height));
        content_.push_back(gap);
    };
    // Sizes are shares of the view's height, so body text on a 500 high view is made at 27.5. The
    // wrapping width is set before the label is queued, since the layout below reads the wrapped
    // height.
    auto text = [&](const std::string& string, float fontSize) {
        AdvLabel* label = d::parts::makeLabel(string, fontSize * view.height);
        if (!label) return;
        label->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER);
        label->setMaxLineWidth(0.94f * view.width);
        content_.push_back(label);
    };
    auto title = [&](const char* key) { text(lines->getPopupLine(key), d::kTitleSize); };
    auto body = [&](const std::string& string) { text(string, d::kBodySize); };
    spacer();
    title("winter_event_info_title1");
    spacer();
    body(datesText(int64_t(getServerTime())));
    spacer();
    title("winter_event_info_title2");
    spacer();
    body(lines->getPopupLine("winter_event_info_body2_1"));
    spacer();
    title("winter_event_info_title3");
    spacer();
    body(lines->getPopupLine("winter_event_info_body3_1"));
    spacer();
    body(lines->getPopupLine("winter_event_info_body3_2"));
    spacer();
    body(lines->getPopupLine("winter_event_info_body3_3"));

    totalHeight_ = 0.0f;
    for (engine::Node* node : content_) {
        node->setPosition(engine::Vec2(0.5f * view.width, 0));
        scroll_->addChild(node);
        totalHeight_ += node->getContentSize().height;
    }
    // The inner area is at least as tall as the view, so short text still starts at the top: 300
    // of text in a 500 view gives 500, with 200 left blank below.
    const float inner = std::max(totalHeight_, view.height);
    scroll_->setInnerContainerSize(engine::Size(view.width, inner));
    // y is the top edge of the next node. Each node is placed by its centre: from y = 1000 a 40
    // high node goes to 980, and the next one starts at 960.
    float y = inner;
    for (engine::Node* node : content_) {
        const float height = node->getContentSize().height;
        node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        node->setPosition(engine::Vec2(0.5f * view.width, y - 0.5f * height));
        y -= height;
    }
}
