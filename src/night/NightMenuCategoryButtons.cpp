/*
 * Builds a scrolling column of buttons in which the selected category can show a group of
 * sub-buttons beneath it. Styles must be set before buttons are added, because makeButton reads
 * them once, and added or removed buttons leave the rest in place until layoutButtons runs. A
 * category's release goes through selectCategory, which lays out the column, corrects the scroll
 * position, lets go of the other buttons and then sends the event; a sub-button's release sends it
 * without a layout. Both paths share the current keys and the fold flag. The height functions and
 * layoutButtons must count the same gaps, or the content no longer fits its container.
 */
#include "night/NightMenuCategoryButtons.h"

#include <algorithm>

#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

namespace night_category_detail {

// The frame whose height sets every button's size; buttons are this many heights wide.
constexpr const char* kSizingFrame = "ui/nightmenu_purplebutton_normal";
constexpr float kWidthPerHeight = 2.62f;
// ...or, when the column is wider, this share of its width, so that long captions read at their full size.
constexpr float kColumnWidthShare = 0.86f;
constexpr const char* kGroupBackground = "nightmenu_category_background";
// Captions: a fraction of the button's height (a category's larger than a sub-category's), in a box of these
// fractions of its size; a category's caption drops by a tenth of the height when pressed.
constexpr float kCaptionSize = 0.26f;
constexpr float kCategoryCaptionSize = 0.32f;
constexpr float kCategoryCaptionDrop = 0.1f;
constexpr float kCaptionBoxWidth = 0.92f;
constexpr float kCaptionBoxHeight = 0.9f;
// Lines of a two-line sub-category caption sit this share of their letters' size closer together.
constexpr float kSubCaptionLineSpacing = -0.1f;
// A sub-category button is this much narrower than its category, so the group reads as nested under it.
constexpr float kSubButtonWidthCut = 0.12f;
// The smallest gap an open group closes up to, as a share of the column's gap.
constexpr float kSmallestGroupGap = 0.3f;

// An icon drawn taller (or wider) than this share of its button's height is drawn smaller: the decoration
// categories' tiles are larger than the column's own icons and would stick out over the button's edges.
constexpr float kIconShareOfHeight = 0.8f;

engine::Color4B opaque(const engine::Color3B& color) { return engine::Color4B(color.r, color.g, color.b, 255); }

// Shrinks the button's icons (never enlarges them) so that they stay inside a button `height` tall; icons may
// be replaced after the button is made, so every layout checks again.
void fitIcons(AdvButton* button, float height) {
    // With a height of 60 the limit is 48, so an icon 96 units on its longer side gets a scale of
    // at most 0.5. One already at 0.4 keeps it, because the smaller scale wins; for the same
    // reason repeated layouts don't shrink an icon further.
    for (engine::Sprite* icon : {button->getIcon(), button->getSelectedIcon()}) {
        if (!icon) continue;
        const float side = std::max(icon->getContentSize().width, icon->getContentSize().height);
        // An icon without a size would make the division below divide by zero.
        if (side <= 0) continue;
        icon->setScale(std::min(icon->getScale(), kIconShareOfHeight * height / side));
    }
}

}  // namespace night_category_detail

// The column is autoreleased, so the caller must add it to a parent or retain it. A failed init
// deletes it here and gives null.
NightMenuCategoryButtons* NightMenuCategoryButtons::create(const engine::Size& viewSize, float spacing,
                                                           float buttonScale) {
    auto* column = new NightMenuCategoryButtons();
    if (column->initWithSize(viewSize, spacing, buttonScale)) {
        column->autorelease();
        return column;
    }
    delete column;
    return nullptr;
}

// Must succeed before any button is added: makeButton needs both the scroll view and buttonSize_
// from here.
bool NightMenuCategoryButtons::initWithSize(const engine::Size& viewSize, float spacing, float buttonScale) {
    namespace d = night_category_detail;
    if (!Node::init()) return false;
    setContentSize(viewSize);
    spacing_ = spacing;
    groupGap_ = 2 * spacing;
    buttonScale_ = buttonScale;

    scrollView_ = engine::ui::ScrollView::create();
    scrollView_->setContentSize(viewSize);
    scrollView_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    // Anchored by its top middle and placed at the top of the column, so the view fills exactly
    // the column's own area.
    scrollView_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    scrollView_->setPosition(engine::Vec2(viewSize.width / 2, viewSize.height));
    scrollView_->setBounceEnabled(true);
    scrollView_->setScrollBarEnabled(false);
    scrollView_->setInnerContainerSize(viewSize);
    addChild(scrollView_.get());

    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(d::kSizingFrame);
    const float height = frame ? frame->getOriginalSize().height : 60.0f;
    // buttonSize_ is kept unscaled, so the share of the column is divided by the scale that is
    // applied later. For a 400 wide view and a scale of 0.8 this is 0.86 * 400 / 0.8 = 430, which
    // shows as 344. A scale of zero or less skips the division and leaves the width to the height
    // rule.
    const float columnWidth = buttonScale > 0 ? d::kColumnWidthShare * viewSize.width / buttonScale : 0.0f;
    // With the fallback height of 60 the height rule gives 157.2, so a column width of 430 wins.
    buttonSize_ = engine::Size(std::max(d::kWidthPerHeight * height, columnWidth), height);
    return true;
}

// Replaces an earlier style of the same number. Buttons already made keep their look, since
// makeButton takes its own copy.
void NightMenuCategoryButtons::setButtonStyle(int32_t style, const std::string& normalFrame,
                                              const std::string& pressedFrame, const engine::Color3B& normalColor,
                                              const engine::Color3B& pressedColor) {
    styles_[style] = ButtonStyle{normalFrame, pressedFrame, normalColor, pressedColor};
}

// Shared by both kinds of button. The caller still has to record the button in its own list and
// set its callback; until then no layout or selection reaches it.
AdvButton* NightMenuCategoryButtons::makeButton(int32_t style, const std::string& key, const std::string& icon,
                                                const std::string& caption, bool newMark, float widthCut) {
    namespace d = night_category_detail;
    // The count check keeps an unknown style from being inserted into the map; such a button gets
    // empty frame names.
    const ButtonStyle look = styles_.count(style) ? styles_[style] : ButtonStyle();
    // Every style but the sub-button one counts as a category, so ADDED_CATEGORY_STYLE gets the
    // larger caption and the pressed drop too.
    const bool category = style != SUB_BUTTON_STYLE;
    // A category's pressed frame is also its disabled one.
    AdvButton* button = category ? AdvButton::create(look.normalFrame, look.pressedFrame, look.pressedFrame, false,
                                                     d::kCategoryCaptionDrop)
                                 : AdvButton::create(look.normalFrame, look.pressedFrame, "");
    if (!button) return nullptr;
    button->setScale9Enabled(true);
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(engine::Size(buttonSize_.width - widthCut, buttonSize_.height));
    button->setBaseScale(buttonScale_);
    button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    button->setTitle(caption, getFontName(getGameLanguageCode(false), true),
                     category ? d::kCategoryCaptionSize : d::kCaptionSize, d::opaque(look.normalColor),
                     d::opaque(look.pressedColor), d::kCaptionBoxWidth, d::kCaptionBoxHeight);
    button->setNotifyBadge(newMark);
    if (!icon.empty()) button->setIcon(icon, icon + "_pressed");
    // A sub-category's caption may take two lines (its button is narrower and its letters smaller).
    if (AdvLabel* label = category ? nullptr : button->getCaption()) {
        // For a button 60 high this is -0.1 * 0.26 * 60 = -1.56 units between lines.
        label->setLineSpacing(d::kSubCaptionLineSpacing * d::kCaptionSize * buttonSize_.height);
        label->enableWrap(true);
    }
    // The name is the button's only link to its key: layout, selection and removal all read it
    // back.
    button->setName(key);
    scrollView_->addChild(button);
    return button;
}

AdvButton* NightMenuCategoryButtons::addCategoryButton(const std::string& key, const std::string& icon,
                                                       const std::string& caption, bool newMark, int32_t style) {
    AdvButton* button = makeButton(style, key, icon, caption, newMark, 0.0f);
    if (!button) return nullptr;
    // Taken before the push, so it is the new button's own position. selectCategory compares these
    // numbers to tell whether the new choice lies further down than the old one.
    categoryIndex_[key] = int32_t(categoryButtons_.size());
    categoryButtons_.push_back(button);
    button->setClickCallback([this, button](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) onCategoryButtonReleased(button);
    });
    return button;
}

// The category need not exist yet, as its group is created on first use. layoutButtons shows the
// group only under a category button whose name equals categoryKey.
AdvButton* NightMenuCategoryButtons::addSubButton(const std::string& key, const std::string& icon,
                                                  const std::string& caption, bool newMark,
                                                  const std::string& categoryKey) {
    AdvButton* button = makeButton(SUB_BUTTON_STYLE, key, icon, caption, newMark,
                                   night_category_detail::kSubButtonWidthCut * buttonSize_.width);
    if (!button) return nullptr;
    button->setVisible(false);
    subButtons_[categoryKey].push_back(button);
    button->setClickCallback([this, button](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) onSubButtonReleased(button);
    });
    return button;
}

// Removes the first button with this key; an unknown key changes nothing. The gap it leaves closes
// at the next layoutButtons.
void NightMenuCategoryButtons::removeCategoryButton(const std::string& key) {
    const auto found = std::find_if(categoryButtons_.begin(), categoryButtons_.end(),
                                    [&](AdvButton* button) { return button->getName() == key; });
    if (found == categoryButtons_.end()) return;
    (*found)->removeFromParent();
    // Leaving its parent may free the button, so the raw pointer must not stay in the list for the
    // next layout to follow.
    categoryButtons_.erase(found);
}

void NightMenuCategoryButtons::removeSubButtons(const std::string& categoryKey) {
    auto group = subButtons_.find(categoryKey);
    if (group == subButtons_.end()) return;
    for (AdvButton* button : group->second) button->removeFromParent();
    // The emptied group stays in the map and counts as zero buttons, which the height functions
    // treat like no group at all.
    group->second.clear();
}

// The first button stands for all, since makeButton gives every button the same height. 60 units
// at a scale of 0.8 give 48.
float NightMenuCategoryButtons::scaledButtonHeight() const {
    if (categoryButtons_.empty()) return 0.0f;
    return categoryButtons_.front()->getContentSize().height * buttonScale_;
}

float NightMenuCategoryButtons::contentHeightFor(const std::string& category, bool collapsed) const {
    return topRoomFor(category, collapsed) + buttonsHeightFor(category, collapsed);
}

// The top margin takes only the space the buttons leave over. With a view of 600, buttons of 560
// and a margin of 80 the room is 40; once the buttons outgrow the view it is 0.
float NightMenuCategoryButtons::topRoomFor(const std::string& category, bool collapsed) const {
    const float free = getContentSize().height - buttonsHeightFor(category, collapsed);
    return std::clamp(free, 0.0f, topMargin_);
}

// Needs a spacing of zero or more, because the clamp's lower bound is a share of it and must not
// exceed the upper one.
float NightMenuCategoryButtons::groupSpacingFor(const std::string& category, bool collapsed) const {
    namespace d = night_category_detail;
    if (category.empty() || collapsed) return spacing_;
    const auto group = subButtons_.find(category);
    const float m = group == subButtons_.end() ? 0.0f : float(group->second.size());
    if (m < 1) return spacing_;
    // An open group closes up its gaps (never below a share of the column's) so that the whole column, the
    // categories under the group included, fits its view instead of leaving one cut at the bottom.
    const float n = float(categoryButtons_.size());
    const float h = scaledButtonHeight();
    const float fixed = (n + 1) * spacing_ + (n + m) * h;
    // Solves buttonsHeightFor for the group's gap: one above each of the m sub-buttons and two
    // below the last. With n = 5, m = 4, spacing 10, h = 48 and a view of 540, fixed is 60 + 432 =
    // 492 and the gap is 48 / 6 = 8. A view of 500 would give 1.33, which is raised to 3, and the
    // column then scrolls.
    const float fitting = (getContentSize().height - fixed) / (m + 2);
    return std::clamp(fitting, d::kSmallestGroupGap * spacing_, spacing_);
}

float NightMenuCategoryButtons::buttonsHeightFor(const std::string& category, bool collapsed) const {
    const float n = float(categoryButtons_.size());
    const float h = scaledButtonHeight();
    // One gap above each category and one below the last. layoutButtons steps down by these same
    // amounts, so a change to either must be made in both.
    float height = (n + 1) * spacing_ + n * h;
    if (!category.empty() && !collapsed) {
        const auto group = subButtons_.find(category);
        const float m = group == subButtons_.end() ? 0.0f : float(group->second.size());
        const float gap = groupSpacingFor(category, collapsed);
        if (m >= 1) height += m * gap + m * h + 2 * gap;
    }
    return height;
}

float NightMenuCategoryButtons::getContentHeight() const { return contentHeightFor(currentCategory_, collapsed_); }

void NightMenuCategoryButtons::layoutButtons(float x) {
    namespace d = night_category_detail;
    if (categoryButtons_.empty()) return;
    columnX_ = x;
    // Has to come before the buttons are placed: positions are measured from the container's
    // bottom, so y must start from the new height.
    scrollView_->setInnerContainerSize(engine::Size(getContentSize().width, getContentHeight()));
    const float h = scaledButtonHeight();
    // Positions are button centres, while x is the left edge. Sub-buttons share this centre, so
    // their narrower width is cut equally from both sides.
    const float centreX = x + categoryButtons_.front()->getContentSize().width * buttonScale_ / 2;
    float y = scrollView_->getInnerContainerSize().height - topRoomFor(currentCategory_, collapsed_);
    for (AdvButton* category : categoryButtons_) d::fitIcons(category, buttonSize_.height);
    for (const auto& [key, group] : subButtons_)
        for (AdvButton* sub : group) d::fitIcons(sub, buttonSize_.height);
    for (AdvButton* category : categoryButtons_) {
        y = y - spacing_ - h / 2;
        category->setPosition(engine::Vec2(centreX, y));
        y = y - h / 2;
        const std::string& key = category->getName();
        // Creates an empty group for a category that has none, so the code below needs no separate
        // case for it.
        std::vector<AdvButton*>& group = subButtons_[key];
        if (key != currentCategory_) {
            for (AdvButton* sub : group) sub->setVisible(false);
            continue;
        }
        // The selected category has nothing to show, either folded or without sub-buttons, so the
        // background goes too.
        if (collapsed_ || group.empty()) {
            for (AdvButton* sub : group) sub->setVisible(false);
            if (background_) background_->setVisible(false);
            continue;
        }
        const float top = y;
        const float gap = groupSpacingFor(key, collapsed_);
        for (AdvButton* sub : group) {
            y = y - gap - h / 2;
            sub->setPosition(engine::Vec2(centreX, y));
            sub->setVisible(true);
            y = y - h / 2;
        }
        // The extra room below the group is the 2 * gap that buttonsHeightFor adds.
        y = y - 2 * gap;
        // Made when a group first opens and reused for every later one. The order of -1 puts it
        // behind the buttons.
        if (!background_) {
            background_ = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kGroupBackground);
            background_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
            scrollView_->addChild(background_.get(), -1);
        }
        // It stands on y and reaches one gap above top, tucking its upper edge behind the category
        // button. Four sub-buttons of 48 with gaps of 8 span 4 * 56 + 16 = 240, so it is 248 high.
        background_->setPreferredSize(engine::Size(buttonSize_.width * buttonScale_, top - y + gap));
        background_->setPosition(engine::Vec2(centreX, y));
        background_->setVisible(true);
    }
}

// The fold flag flips only when the key is already selected. For another key it carries over,
// which is why onCategoryButtonReleased clears it before calling.
void NightMenuCategoryButtons::selectCategory(const std::string& key) {
    currentSubCategory_.clear();
    if (key == currentCategory_) collapsed_ = !collapsed_;
    // A scroll still running would move the container away from the position set below.
    scrollView_->stopOverallScroll();
    const auto indexed = categoryIndex_.find(key);
    const int32_t newIndex = indexed == categoryIndex_.end() ? -1 : indexed->second;
    const int32_t oldIndex = currentIndex_;
    // Read, like the two values below, before layoutButtons resizes the container. The fold flag
    // may already have flipped, but then the index is unchanged and the branch that uses this
    // height is not taken.
    const float heightBefore = contentHeightFor(currentCategory_, collapsed_);
    const float innerBefore = scrollView_->getInnerContainerSize().height;
    const engine::Vec2 positionBefore = scrollView_->getInnerContainerPosition();

    currentCategory_ = key;
    currentIndex_ = newIndex;
    layoutButtons(columnX_);
    const float innerAfter = scrollView_->getInnerContainerSize().height;
    const float viewHeight = scrollView_->getContentSize().height;
    // Keeps the container's top edge where it was. At -100 with a height growing from 700 to 900,
    // y becomes -300 and the top stays at 600.
    float y = positionBefore.y + (innerBefore - innerAfter);
    if (newIndex > oldIndex && viewHeight < heightBefore && !collapsed_) {
        // A group opening further down: scroll so that it shows, never past the end of the content.
        const auto group = subButtons_.find(key);
        const float m = group == subButtons_.end() ? 0.0f : float(group->second.size());
        const float groupGap = groupSpacingFor(key, collapsed_);
        const float gap = m >= 1 ? 2 * groupGap : 0.0f;
        // The new group pushes the pressed button up from the container's bottom by its whole
        // height, so the container is lowered by as much and the button stays under the pointer,
        // whatever closed above it. Four sub-buttons of 48 with gaps of 8 lower it by 240.
        y = positionBefore.y - (scaledButtonHeight() + groupGap) * m - gap;
        // At this position the container's top meets the view's top; any lower would show empty
        // space above the first button. A view of 540 over a content of 900 allows no less than
        // -360.
        y = std::max(y, viewHeight - innerAfter);
    }
    scrollView_->setInnerContainerPosition(engine::Vec2(positionBefore.x, y));
    refreshSelection();
    // Sent last, so that a listener finds the layout, scroll position and selection already
    // settled.
    sendShowPanel(key);
}

void NightMenuCategoryButtons::onCategoryButtonReleased(AdvButton* button) {
    const std::string key = button->getName();
    if (key != currentCategory_) {
        // selectCategory never presses a button itself, and refreshSelection hides the badge only
        // of one that is held, so this must come first.
        button->holdPressed();
        collapsed_ = false;
    }
    selectCategory(key);
}

// A first press selects the sub-button; pressing it again drops the choice and goes back to its
// category's panel. The group stays open either way.
void NightMenuCategoryButtons::onSubButtonReleased(AdvButton* button) {
    const std::string key = button->getName();
    if (key != currentSubCategory_) {
        currentSubCategory_ = key;
        button->holdPressed();
        sendShowPanel(key);
    } else {
        currentSubCategory_.clear();
        button->setHoldPressed(false);
        // A button doesn't know its category, so the groups are searched for the one that holds
        // it.
        for (const auto& [category, group] : subButtons_)
            if (std::find(group.begin(), group.end(), button) != group.end()) {
                sendShowPanel(category);
                break;
            }
    }
    refreshSelection();
}

// Nothing is asked here, and the button need not exist yet; a second condition for a key replaces
// the first.
void NightMenuCategoryButtons::setBadgeCondition(const std::string& key, const std::function<bool()>& condition) {
    badgeConditions_[key] = condition;
}

// Only lets go of buttons, never presses one, so the current keys must be up to date before the
// call.
void NightMenuCategoryButtons::refreshSelection() {
    for (AdvButton* category : categoryButtons_) {
        const std::string& key = category->getName();
        if (key == currentCategory_) {
            if (category->isHoldingPressed()) category->setNotifyBadge(false);
            continue;
        }
        // Read before the release below wipes it: the condition is asked only of a category losing
        // its held look, and the others keep the badge they have.
        const bool wasSelected = category->isHoldingPressed();
        category->setHoldPressed(false);
        const auto condition = badgeConditions_.find(key);
        // The last test skips an empty function, which would throw when called.
        if (wasSelected && condition != badgeConditions_.end() && condition->second)
            category->setNotifyBadge(condition->second());
    }
    for (const auto& [category, group] : subButtons_)
        for (AdvButton* sub : group)
            if (sub->getName() != currentSubCategory_) sub->setHoldPressed(false);
}

// Sends no event, so showing or hiding panels is left to the caller.
void NightMenuCategoryButtons::clearSelection() {
    currentCategory_.clear();
    currentSubCategory_.clear();
    // Below every real index, so the next category chosen counts as further down in
    // selectCategory.
    currentIndex_ = -1;
    collapsed_ = false;
    layoutButtons(columnX_);
    refreshSelection();
}

void NightMenuCategoryButtons::sendShowPanel(const std::string& key) {
    // Listeners read the key during the call; the string outlives it.
    std::string panel = key;
    // The pointer is good only until this call returns; a listener that needs the key later must
    // copy it.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(SHOW_PANEL_EVENT, panel.data());
}
