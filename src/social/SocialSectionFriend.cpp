/*
 * Lays out a search bar, a search button and a vertical scroll view, and swaps the scroll view's
 * content between rows and a message, with a loading label added below when asked. init measures
 * the sprite frames once, and setRows uses those sizes to filter and stack the rows it is given.
 * The search button and the pull past the bottom only call back to the owner, which can answer
 * with another setRows. Content is dropped through removeEverything, which also resets the label
 * pointers that the query methods read.
 */
#include "social/SocialSectionFriend.h"

#include <algorithm>
#include <cmath>

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/art/SheetHolds.h"
#include "game/social/FriendRowRules.h"
#include "ui/AdvLabel.h"
#include "ui/PopupParts.h"

namespace social_section_friend_detail {

constexpr const char* kSheets[] = {"Social", "Portraits"};
const engine::Color3B kTextColour{79, 23, 29};
const engine::Color4B kCaptionColour{79, 23, 29, 255};
constexpr float kCaptionHeight = 0.45f;
// The empty text stands a little above the middle of the list, across most of its width.
constexpr float kMessageHeight = 0.55f;
constexpr float kMessageWidth = 0.9f;
// Share of the view's height given to the loading label: 22 in a view 440 high.
constexpr float kLoadingHeight = 0.05f;

// Gives 0 for a missing frame, so sizes built on it can be 0 too; init tests the row pitch before
// dividing by it.
float frameHeight(const std::string& frame) {
    engine::SpriteFrame* found = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(frame);
    return found ? found->getOriginalSize().height : 0.0f;
}

}  // namespace social_section_friend_detail

SocialSectionFriend* SocialSectionFriend::create(const engine::Size& size, const std::string& placeholder,
                                                 float searchInset) {
    return engine::createAndInit<SocialSectionFriend>(size, placeholder, searchInset);
}

// Gives back the sheets taken in init. The flag stays false when the base class failed to start,
// so nothing is unloaded that was not loaded.
SocialSectionFriend::~SocialSectionFriend() {
    if (!holdsSheets_) return;
    for (const char* sheet : social_section_friend_detail::kSheets) SheetHolds::getInstance()->unload(sheet);
}

bool SocialSectionFriend::init(const engine::Size& size, const std::string& placeholder, float searchInset) {
    namespace d = social_section_friend_detail;
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    for (const char* sheet : d::kSheets) SheetHolds::getInstance()->load(sheet);
    holdsSheets_ = true;
    size_ = size;
    setContentSize(size);
    setAnchorPoint(engine::Vec2::ZERO);
    setCascadeOpacityEnabled(false);
    margin_ = 0.5f * d::frameHeight("Social/button_close");
    searchHeight_ = d::frameHeight("Social/button_search_normal");
    rowHeight_ = 0.5f * d::frameHeight("portraits/avatar_1");

    // The bar takes what the inset, the button and one margin leave. At width 800 with no inset, a
    // search height of 50 and a margin of 10, it is 690 wide and the button covers 700 to 800.
    searchBar_ = SocialFriendSearchBar::create(
        engine::Size(size.width - searchInset - 2.0f * searchHeight_ - margin_, searchHeight_), placeholder);
    if (!searchBar_) return false;
    searchBar_->setName("search_bar");
    searchBar_->setPosition(engine::Vec2(searchInset, size.height - searchBar_->getContentSize().height));
    addChild(searchBar_.get());

    searchButton_ =
        popup_parts::makeButton("Social/button_search_normal", "Social/button_search_pressed",
                                engine::Size(2.0f * searchHeight_, searchHeight_),
                                CSVManager::getInstance()->getMiscLine("social_button_search"), d::kCaptionColour,
                                d::kCaptionHeight, 0.9f, 0.9f, "Social/button_search_normal");
    if (!searchButton_) return false;
    searchButton_->setName("search_button");
    searchButton_->setCascadeOpacityEnabled(true);
    const engine::Size bar = searchBar_->getContentSize();
    // This is the button's middle: searchHeight_ is half its width, as the button is twice as wide
    // as it is high.
    searchButton_->setPosition(engine::Vec2(searchBar_->getPositionX() + bar.width + margin_ + searchHeight_,
                                            searchBar_->getPositionY() + 0.5f * bar.height));
    // searchCallback_ is read at the click, so the owner may set or replace it after create;
    // without one the click does nothing.
    searchButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED && searchCallback_)
            searchCallback_(searchBar_->getText());
    });
    addChild(searchButton_.get());

    scrollView_ = engine::ui::ScrollView::create();
    if (!scrollView_) return false;
    scrollView_->setName("rows");
    scrollView_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    // The view under the search bar ends with a whole row: a longer list scrolls, none is cut at the bottom.
    const float room = size.height - searchHeight_ - margin_;
    const float pitch = rowHeight_ + margin_;
    const float wholeRows = pitch > 0 ? std::floor(room / pitch) : 0.0f;
    // When not even one row fits, or the pitch is 0, the view takes all the room instead of
    // shrinking to nothing.
    const float viewHeight = wholeRows >= 1 ? wholeRows * pitch : room;
    scrollView_->setContentSize(engine::Size(size.width, viewHeight));
    scrollView_->setAnchorPoint(engine::Vec2::ZERO);
    scrollView_->setBounceEnabled(true);
    // The height left over goes below the view, so its top stays one margin under the search bar:
    // 540 - 440 puts the bottom edge at 100.
    scrollView_->setPosition(engine::Vec2(0.0f, room - viewHeight));
    scrollView_->addEventListener([this](engine::Ref*, engine::ui::ScrollView::EventType type) {
        if (type == engine::ui::ScrollView::EventType::BOUNCE_BOTTOM && bottomReachedCallback) bottomReachedCallback();
    });
    addChild(scrollView_.get());
    return true;
}

// The two labels are held by RefPtr and would outlive their removal from the view. Setting them to
// null keeps isLoadingShown and getMessageText true to what is on screen.
void SocialSectionFriend::removeEverything() {
    scrollView_->removeAllChildrenWithCleanup(true);
    loadingLabel_ = nullptr;
    messageLabel_ = nullptr;
}

// Adds the text to whatever the scroll view holds, so both callers clear it first.
void SocialSectionFriend::showMessage(const std::string& text) {
    namespace d = social_section_friend_detail;
    const engine::Size view = scrollView_->getContentSize();
    messageLabel_ = AdvLabel::create(popup_parts::regularFont(), text, engine::TextHAlignment::CENTER,
                                     static_cast<int>(d::kMessageWidth * size_.width));
    if (!messageLabel_) return;
    messageLabel_->setName("message");
    messageLabel_->setFontSize(0.5f * searchBar_->getContentSize().height);
    messageLabel_->setColor(d::kTextColour);
    messageLabel_->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    messageLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    messageLabel_->setPosition(engine::Vec2(0.5f * view.width, d::kMessageHeight * view.height));
    scrollView_->addChild(messageLabel_.get());
}

// Rows are stacked from the top down in a content area whose y grows upwards. The vector's own
// references keep a row alive even when it is one of those removeEverything has just detached.
void SocialSectionFriend::setRows(std::vector<engine::RefPtr<SocialFriendViewItem>> rows, bool keepPosition,
                                  const std::string& filter, const std::string& emptyText) {
    // Has to be read before the inner size is changed below, as keepPosition works from the
    // difference.
    const float oldInnerHeight = scrollView_->getInnerContainerSize().height;
    removeEverything();
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&filter](const engine::RefPtr<SocialFriendViewItem>& row) {
                                  return !row || !friend_rows::nameHolds(row->getShownName(), filter);
                              }),
               rows.end());
    const float count = static_cast<float>(rows.size());
    // Each row brings one margin, so the last row keeps a gap below it: six rows of 100 with a
    // margin of 10 make 660.
    const float total = count * margin_ + count * rowHeight_;
    const float viewHeight = scrollView_->getContentSize().height;
    const float visible = viewHeight - margin_;
    // The content is at least as high as the view, which gives a short list room to be pushed up
    // to the top.
    scrollView_->setInnerContainerSize(engine::Size(size_.width, std::max(viewHeight, total)));
    if (rows.empty()) {
        showMessage(emptyText);
    } else {
        // A short list starts at the top of the view, not the bottom.
        float y = total - rowHeight_ + std::max(0.0f, visible - (total - margin_));
        // In a view 500 high, two rows of 100 with a margin of 10 have a total of 220, and y
        // starts at 120 + 280 = 400, so the first row's upper edge meets the top. For a total of
        // 660 the push is 0 and y starts at 560.
        for (const engine::RefPtr<SocialFriendViewItem>& row : rows) {
            row->setPosition(engine::Vec2(0.0f, y));
            scrollView_->addChild(row.get());
            y -= row->getContentSize().height + margin_;
        }
    }
    // Bouncing is what fires bottomReachedCallback, so a list that falls short of the view never
    // asks for more. Four rows with a total of 440 do not bounce where visible is 490.
    scrollView_->setBounceEnabled(visible <= total);
    if (keepPosition) {
        const engine::Vec2 at = scrollView_->getInnerContainerPosition();
        // New rows at the bottom lift the older ones within the content. When it grows from 800 to
        // 1200, an offset of -400 cancels the lift for a list that stood at its bottom, offset 0.
        scrollView_->setInnerContainerPosition(
            engine::Vec2(at.x, oldInnerHeight - scrollView_->getInnerContainerSize().height));
    }
}

void SocialSectionFriend::clearRows() {
    removeEverything();
    scrollView_->setInnerContainerSize(engine::Size(size_.width, scrollView_->getContentSize().height));
}

// The label hangs by its top left corner from the bottom edge of the content, so it comes into
// view when the list is pulled up past its end. The rows stay, and the next setRows, clearRows or
// showLoginHint removes it.
void SocialSectionFriend::showLoading() {
    namespace d = social_section_friend_detail;
    const engine::Size view = scrollView_->getContentSize();
    loadingLabel_ = AdvLabel::create(popup_parts::regularFont(),
                                     I18N::translate("loading...", "Status label for long network request"),
                                     engine::TextHAlignment::CENTER);
    if (!loadingLabel_) return;
    loadingLabel_->setName("loading");
    loadingLabel_->setDimensions(view.width, d::kLoadingHeight * view.height);
    loadingLabel_->setOverflow(engine::Label::Overflow::SHRINK);
    loadingLabel_->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    loadingLabel_->setColor(d::kTextColour);
    loadingLabel_->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
    loadingLabel_->setPosition(engine::Vec2::ZERO);
    scrollView_->addChild(loadingLabel_.get());
}

void SocialSectionFriend::showLoginHint() {
    removeEverything();
    // Shrinks the content back to the view, so the hint is centred in the visible part and no
    // scroll range is left from a longer list.
    scrollView_->setInnerContainerSize(engine::Size(size_.width, scrollView_->getContentSize().height));
    showMessage(CSVManager::getInstance()->getMiscLine("social_login_brindlex_account_2"));
    scrollView_->setBounceEnabled(false);
}

std::vector<SocialFriendViewItem*> SocialSectionFriend::getShownRows() const {
    std::vector<SocialFriendViewItem*> rows;
    // The loading and message labels are children of the same view; the cast leaves them out.
    for (engine::Node* child : scrollView_->getChildren())
        if (auto* row = dynamic_cast<SocialFriendViewItem*>(child)) rows.push_back(row);
    std::stable_sort(rows.begin(), rows.end(), [](const SocialFriendViewItem* a, const SocialFriendViewItem* b) {
        // A larger y is nearer the top, so descending order gives the rows as the player reads
        // them.
        return a->getPositionY() > b->getPositionY();
    });
    return rows;
}

std::string SocialSectionFriend::getMessageText() const {
    return messageLabel_ ? messageLabel_->getString() : std::string();
}
