/*
 * Builds a popup with two pages in one window, a message and a list, and switches between them by
 * visibility alone. Setup records the window and view sizes at full height, fills the list, then
 * renders the first body; that order matters, because fitting a body measures against the full
 * sizes and the list's height. Opening a message renders its markup, shrinks or grows the shared
 * window to the taller of the two pages, and renders again. Rows carry only a message id, which is
 * looked up in the server's list at the tap.
 */
#include "events/EventNotificationView.h"

#include <algorithm>
#include <vector>

#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "events/EventNotificationViewMarkup.h"
#include "events/GenericEventPopupParts.h"
#include "game/net/ServerAPI.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/HyperlinkLabel.h"
#include "ui/LabelMarkup.h"

namespace event_notification_view_detail {
namespace parts = generic_event_parts;
constexpr const char* kBackSound = "Audio/Button Back";
constexpr const char* kRowFrame = "ui/char_collection_panelframe";
constexpr const char* kRowPressedFrame = "ui/char_collection_panelframe_pressed";
// Content sizes do not include this scale, so makePageView multiplies by it again to learn how far
// up the button reaches.
constexpr float kButtonScale = 0.7f;
// The shortest the pages' views become when the window shrinks to a short message, as a share of their full height.
constexpr float kLeastViewShare = 0.3f;

std::string messagesTitle() { return I18N::translate("Messages", "Title for messages popup"); }
std::string shownTitle(const std::string& title) { return title.empty() ? "***" : title; }

// One row of a rendered body, with the indent it hangs at.
struct Row {
    // Not owned here: the scroll view's inner container holds the node while its position is
    // worked out.
    engine::Node* node;
    float indent;
};

}  // namespace event_notification_view_detail

EventNotificationView* EventNotificationView::create(NotificationInfo message, bool showList) {
    return engine::createAndInit<EventNotificationView>(message, showList);
}

bool EventNotificationView::init(const NotificationInfo& message, bool openOnList) {
    namespace d = event_notification_view_detail;
    const engine::Size size = d::parts::frameSize(kWindowSizeFrame);
    // The server's title shows letter for letter.
    if (!PopupView::init(PopupConfig{size, escapeLabelMarkup(d::shownTitle(message.title)), false, THICKER_WINDOW_FRAME,
                                     RIBBON_FRAME}))
        return false;
    setName("eventNotificationView");
    // An id of 0 gets no seen mark, and fillList likewise shows such a message as unopened. Both
    // narrow the id to int, so they ask about the same number.
    if (message.id != 0) PlayerProfile::getInstance()->setNotificationSeen(int(message.id));
    engine::ui::Scale9Sprite* window = getWindow();
    if (!window) return false;
    messagePage_ = engine::Node::create();
    messagePage_->setName("messagePage");
    listPage_ = engine::Node::create();
    listPage_->setName("listPage");
    listPage_->setVisible(false);
    window->addChild(messagePage_.get(), 5);
    window->addChild(listPage_.get(), 5);

    AdvButton* toList = makeCloseCaptionButton();
    AdvButton* leave = makeCloseCaptionButton();
    if (!toList || !leave) return false;
    toList->setName("showListButton");
    leave->setName("closeInboxButton");
    d::parts::onRelease(toList, [this] { showList(); });
    d::parts::onRelease(leave, [this] {
        // Gone at once, freed after the frame: the tap that closes it is still running.
        retain();
        // The extra reference taken above outlives removeFromParent and is given back later;
        // without it the removal could destroy the popup, and this callback with it, in mid-call.
        autorelease();
        removeFromParent();
    });
    messagePage_->addChild(toList);
    listPage_->addChild(leave);
    messageView_ = makePageView(messagePage_.get(), toList);
    listView_ = makePageView(listPage_.get(), leave);
    // Taken before anything is fitted. fitPages works out each new size from these two values, so
    // recording them from a shrunk window would make every later window too short.
    fullWindow_ = window->getContentSize();
    fullViewHeight_ = messageView_->getContentSize().height;
    // Must come before showBody, which fits the window to listHeight_ as well as to the message.
    fillList();
    showBody(message.body);
    if (openOnList) showList();
    return true;
}

AdvButton* EventNotificationView::makeCloseCaptionButton() {
    namespace d = event_notification_view_detail;
    AdvButton* button = AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_normal");
    if (!button) return nullptr;
    button->pressSinkFraction = 0.1f;
    button->setClickSound(d::kBackSound, 1.0f);
    button->setScale9Enabled(true);
    // Only the width is stretched: a frame of 100 by 60 becomes 290 by 60, and the base scale then
    // applies to both.
    const engine::Size natural = button->getContentSize();
    button->setContentSize(engine::Size(2.9f * natural.width, natural.height));
    button->setBaseScale(d::kButtonScale);
    const engine::Color4B dark(d::parts::kDarkText, 255);
    button->setTitle(I18N::translate("Close", "Button caption, keep short as possible"), d::parts::fontName(), 0.4f,
                     dark, dark, 0.9f, 0.9f);
    button->updateLayout();
    const engine::Size window = getWindow()->getContentSize();
    button->setPosition(engine::Vec2(0.5f * window.width, 0.15f * window.height));
    return button;
}

// Makes a view that starts just above the page's button and ends at 0.9 of the window's height.
// With a window 800 high and a button 60 high, the button sits at 120, the view's bottom at 120 +
// 60 * 0.6 * 0.7 = 145.2, and the view is 574.8 tall.
engine::ui::ScrollView* EventNotificationView::makePageView(engine::Node* page, AdvButton* button) {
    namespace d = event_notification_view_detail;
    const engine::Size window = getWindow()->getContentSize();
    const float y = button->getPositionY() + button->getContentSize().height * 0.6f * d::kButtonScale;
    engine::ui::ScrollView* view = engine::ui::ScrollView::create();
    view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    view->setAnchorPoint(engine::Vec2(0.5f, 0));
    view->setPosition(engine::Vec2(0.5f * window.width, y));
    // The floor of 1 keeps the height positive; fitPages does nothing when the full view height is
    // 0 or less.
    view->setContentSize(engine::Size(0.9f * window.width, std::max(1.0f, 0.9f * window.height - y)));
    page->addChild(view);
    return view;
}

void EventNotificationView::fillList() {
    namespace d = event_notification_view_detail;
    const std::vector<NotificationInfo> inbox = ServerAPI::getInstance()->getNotifications();
    const engine::Size view = listView_->getContentSize();
    const float W = 0.95f * view.width, K = 0.11f * W, G = 0.1f * K;
    // One gap above the first row and one under each row. For a view 1000 wide, W is 950, K 104.5
    // and G 10.45, so three rows take 10.45 + 3 * 114.95 = 355.3.
    listHeight_ = G + float(inbox.size()) * (K + G);
    // Never shorter than the view, so that a short list hangs from the top instead of resting at
    // the bottom.
    const float height = std::max(listHeight_, view.height);
    listView_->setInnerContainerSize(engine::Size(view.width, height));
    const PlayerProfile* profile = PlayerProfile::getInstance();
    const engine::Color4B dark(d::parts::kDarkText, 255);
    float top = height - G;
    for (const NotificationInfo& message : inbox) {
        AdvButton* row = AdvButton::create(d::kRowFrame, d::kRowPressedFrame, d::kRowFrame);
        // A row that cannot be made leaves no hole: `top` has not moved, so the next row takes its
        // place.
        if (!row) continue;
        row->setName("messageRow");
        row->setScale9Enabled(true);
        row->setContentSize(engine::Size(W, K));
        row->setAnchorPoint(engine::Vec2(0.5f, 1));
        row->hoverScaleEnabled = false;
        row->setTitle(escapeLabelMarkup(message.title), d::parts::fontName(), 0.5f, dark, dark, 0.9f, 0.9f);
        const bool seen = message.id != 0 && profile->isNotificationSeen(int(message.id));
        row->setIcon(seen ? kOpenIcon : kClosedIcon, seen ? kOpenIcon : kClosedIcon);
        // The tag is the row's only link to its message; onMessageRowClicked compares it with ids
        // narrowed the same way.
        row->setTag(int(message.id));
        row->setClickCallback([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) onMessageRowClicked(sender);
        });
        row->setPosition(engine::Vec2(0.5f * view.width, top));
        listView_->getInnerContainer()->addChild(row);
        top -= K + G;
    }
    listView_->jumpToTop();
}

// Escapes server titles before they reach the label. showList sets the game's own translated title
// directly instead.
void EventNotificationView::setShownTitle(const std::string& title) {
    if (AdvLabel* label = getTitleLabel()) label->setString(escapeLabelMarkup(title));
}

// Shows the rows as init built them, without asking the server again. The window needs no new fit,
// since showBody already allowed for the list's height.
void EventNotificationView::showList() {
    messagePage_->setVisible(false);
    listPage_->setVisible(true);
    if (AdvLabel* label = getTitleLabel()) label->setString(event_notification_view_detail::messagesTitle());
}

// False also while the list page has not been made yet.
bool EventNotificationView::isListShown() const { return listPage_ && listPage_->isVisible(); }

void EventNotificationView::onMessageRowClicked(engine::Ref* sender) {
    auto* row = dynamic_cast<AdvButton*>(sender);
    if (!row) return;
    row->setIcon(kOpenIcon, kOpenIcon);
    // The list may have been replaced since the row was made: then the row only looks opened.
    for (const NotificationInfo& message : ServerAPI::getInstance()->getNotifications()) {
        // The first message with the row's id wins, should two share one.
        if (int(message.id) != row->getTag()) continue;
        showMessage(message);
        return;
    }
}

void EventNotificationView::showMessage(const NotificationInfo& message) {
    setShownTitle(event_notification_view_detail::shownTitle(message.title));
    showBody(message.body);
    messagePage_->setVisible(true);
    listPage_->setVisible(false);
}

void EventNotificationView::showBody(const std::string& body) {
    // Rendered at the full size first, to learn how tall it stands; then again in the window fitted to it.
    fitPages(fullViewHeight_);
    // renderMarkup only adds nodes, so the old body, and later the measuring pass, must be cleared
    // first or the texts would lie over each other.
    messageView_->getInnerContainer()->removeAllChildren();
    const float height = renderMarkup(messageView_.get(), body);
    // The taller page decides, so switching pages never resizes the window. With a full view of
    // 600, a message of 150 and a list of 355.3, the view becomes 355.3 tall.
    fitPages(std::max(height, listHeight_));
    messageView_->getInnerContainer()->removeAllChildren();
    renderMarkup(messageView_.get(), body);
}

// Sets the view height to `contentHeight`, held between 0.3 of the full height and the full
// height, and takes the same difference off the window. With a full view of 600, a content of 100
// gives 180 and the window loses 420; a content of 900 gives 600 and the page scrolls.
void EventNotificationView::fitPages(float contentHeight) {
    namespace d = event_notification_view_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    if (!window || fullViewHeight_ <= 0) return;
    const float viewHeight = std::clamp(contentHeight, d::kLeastViewShare * fullViewHeight_, fullViewHeight_);
    // The buttons and the views keep their places from the window's bottom; its top comes down.
    window->setPreferredSize(engine::Size(fullWindow_.width, fullWindow_.height - (fullViewHeight_ - viewHeight)));
    // The message is rendered anew into its view; the list's rows keep hanging from the top of theirs.
    for (engine::ui::ScrollView* view : {messageView_.get(), listView_.get()}) {
        const engine::Size size = view->getContentSize();
        view->setContentSize(engine::Size(size.width, viewHeight));
        const engine::Size inner = view->getInnerContainerSize();
        // The list's container must hold all its rows even when the view is shorter. The message's
        // starts at the view's height, and renderMarkup enlarges it as needed.
        const float height = std::max(view == listView_.get() ? listHeight_ : 0.0f, viewHeight);
        // Positions count from the container's bottom, so a change of its height must be added to
        // each row to keep its distance from the top. When 600 becomes 355.3, a first row at
        // 589.55 moves to 344.85, still 10.45 below the top.
        for (engine::Node* row : view->getInnerContainer()->getChildren())
            row->setPositionY(row->getPositionY() + height - inner.height);
        view->setInnerContainerSize(engine::Size(inner.width, height));
        view->jumpToTop();
    }
    layoutHeader();
}

// Makes labels for the parsed lines first, collecting rows and their total height, and places them
// in a second loop, because the container's height is known only then. Sizes derive from the
// view's width: at 1000, W is 950, an indent step 47.5, the gap 9.5 and the font size 40.375.
float EventNotificationView::renderMarkup(engine::ui::ScrollView* view, const std::string& text) {
    namespace d = event_notification_view_detail;
    using Kind = inbox_markup::Segment::Kind;
    if (!view) return 0;
    const engine::Size V = view->getContentSize();
    const float W = 0.95f * V.width, unit = 0.05f * W, gap = 0.01f * W, F = 0.85f * unit;
    const std::string font = d::parts::fontName();
    std::vector<d::Row> rows;
    // Starts with the gap above the first row; each row then adds its height and one gap. Two rows
    // of 50 with a gap of 9.5 come to 128.5.
    float running = gap;
    for (const inbox_markup::Line& line : inbox_markup::parse(text)) {
        const float indent = float(line.indent) * unit;
        // Reset for each line, so a segment never joins a row of the line before.
        engine::Node* previous = nullptr;
        bool previousIsLink = false;
        // How wide the row's nodes stand side by side so far: a follower joins only while it fits.
        float rowWidth = 0;
        for (size_t k = 0; k < line.segments.size(); ++k) {
            const inbox_markup::Segment& segment = line.segments[k];
            // Blanks that end a label take no room in its width: before the next piece of the row they are
            // written as no-break spaces, which do.
            std::string shown = escapeLabelMarkup(segment.text);
            if (k + 1 < line.segments.size()) {
                size_t blanks = 0;
                for (; !shown.empty() && shown.back() == ' '; ++blanks) shown.pop_back();
                for (; blanks > 0; --blanks) shown += "\u00A0";
            }
            AdvLabel* node = nullptr;
            if (segment.kind == Kind::Link) {
                node = HyperlinkLabel::create(font, shown, segment.address, F);
                if (!node) continue;
                node->setAnchorPoint(engine::Vec2(0, 1));
            } else {
                // The wrap width gives up the indent, so indented text still ends at the same
                // right edge as text without one.
                node = AdvLabel::create(font, shown, engine::TextHAlignment::LEFT, int(W - indent));
                if (!node) continue;
                node->setFontSize(F);
                node->setColor(d::parts::kDarkText);
                node->setAlignment(engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP);
                node->setAnchorPoint(engine::Vec2(0, 1));
                if (segment.kind == Kind::Bullet) {
                    if (engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName("ui/ads_dot")) {
                        const float height = node->getContentSize().height;
                        const int lines = std::max(1, node->getStringNumLines());
                        // Centres the dot on the first line of a wrapped text: with a height of
                        // 120 and 3 lines it sits at 120 - 20 = 100. As the label's child, two dot
                        // widths left of its edge, it moves along when the row is placed.
                        dot->setPosition(
                            engine::Vec2(-2.0f * dot->getContentSize().width, height - height / float(lines) * 0.5f));
                        node->addChild(dot);
                    }
                }
            }
            bool joined = false;
            // A link after text, or text after a link, continues the row while the row still fits.
            if (previous && previousIsLink != (segment.kind == Kind::Link)) {
                // Lifts the wrap limit, so that the width measured next is that of the text
                // unwrapped.
                node->setMaxLineWidth(0);
                const float width = node->getContentSize().width;
                if (auto* before = dynamic_cast<AdvLabel*>(previous); before && !previousIsLink) {
                    before->setMaxLineWidth(0);
                    // Unwrapping may have widened the text before. The larger value is kept
                    // because rowWidth may already count several joined pieces, not just the last
                    // one.
                    rowWidth = std::max(rowWidth, before->getContentSize().width);
                }
                // With W at 950, a link of 300 joins a row of 400 and makes it 700; a text of 260
                // after it would reach 960 and starts a new row.
                if (W > rowWidth + width) {
                    const engine::Size at = previous->getContentSize();
                    // The top right corner of the previous node, in that node's own coordinates.
                    // Joined pieces form a chain of children, so only the first is kept in `rows`,
                    // and placing it moves the whole chain.
                    node->setPosition(engine::Vec2(at.width, at.height));
                    previous->addChild(node);
                    rowWidth += width;
                    joined = true;
                } else {
                    // The join failed, so the wrap limits lifted for measuring go back on; the
                    // earlier text returns to the wrapped height that `running` already counted.
                    if (auto* before = dynamic_cast<AdvLabel*>(previous); before && !previousIsLink)
                        before->setMaxLineWidth(W - indent);
                    if (segment.kind != Kind::Link) node->setMaxLineWidth(W - indent);
                }
            }
            if (!joined) {
                rows.push_back({node, segment.kind == Kind::Link ? 0.0f : indent});
                view->getInnerContainer()->addChild(node);
                running += node->getContentSize().height + gap;
                rowWidth = node->getContentSize().width;
            }
            previous = node;
            previousIsLink = segment.kind == Kind::Link;
        }
    }
    // At least the view's height, so a short body hangs from the top.
    const float height = std::max(running, V.height);
    view->setInnerContainerSize(engine::Size(V.width, height));
    float y = height;
    for (const d::Row& row : rows) {
        // Half the width left over by W is the left margin: 25 for a view 1000 wide. With a height
        // of 600 and a gap of 9.5 the first row's top is at 590.5; if it is 50 tall, the next
        // one's is at 531.
        row.node->setPosition(engine::Vec2((V.width - W) * 0.5f + row.indent, y - gap));
        y = y - gap - row.node->getContentSize().height;
    }
    view->jumpToTop();
    // The lines' own height, not the container's: that one is never below the view's height, so
    // showBody could not tell from it that a message is short.
    return running;
}
