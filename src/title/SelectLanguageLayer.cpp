/*
 * Shows the languages as check boxes in a two-column scrolling list and reports a changed choice
 * when the popup closes. init sets up the window first, because buildList takes its measures from
 * it. A touch on a box goes through selectRow, which rewrites the ticks and records the row in
 * selected_. onPopupClosed then weighs that row against initial_, the row ticked at opening, to
 * decide whether the callback runs.
 */
#include "title/SelectLanguageLayer.h"

#include <algorithm>
#include <cmath>

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/settings/SettingsRules.h"
#include "ui/CustomizedPopupLayer.h"
#include "ui/TouchEffectManager.h"

namespace select_language_detail {
// Shares of the window's height: the distance between rows, and how far the first row's centre
// lies below the top of the list.
constexpr float kRowStep = 0.145f, kRowTop = 0.075f;
constexpr float kCaptionWidth = 0.3f;
}  // namespace select_language_detail

SelectLanguageLayer* SelectLanguageLayer::create(const std::function<void(const std::string&)>& callback) {
    return engine::createAndInit<SelectLanguageLayer>(callback);
}

SelectLanguageLayer::~SelectLanguageLayer() = default;

bool SelectLanguageLayer::init(const std::function<void(const std::string&)>& callback) {
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("ui/frames/settings_frame");
    const engine::Size size = frame ? frame->getOriginalSize() : engine::Size(560, 420);
    if (!PopupView::init(PopupConfig{size,
                                     I18N::translate("Language", "Label for language select button in settings menu"),
                                     true, WINDOW_FRAME, RIBBON_FRAME}))
        return false;
    setName("selectLanguage");
    callback_ = callback;
    setCascadeOpacityEnabled(true);
    buildList();
    return true;
}

void SelectLanguageLayer::buildList() {
    namespace d = select_language_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    const float m = 0.086f * w;
    const int count = settings_rules::kLanguageCount;
    // Rounds half up, so the left column takes the odd row: 15 languages give 7.5 + 0.5 = 8 rows,
    // with 8 names on the left and 7 on the right.
    const int rows = int(std::trunc(count * 0.5f + 0.5f));

    scroll_ = engine::ui::ScrollView::create();
    scroll_->setName("languageList");
    scroll_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    scroll_->setContentSize(engine::Size(w - m, h - 1.5f * m));
    scroll_->setPosition(engine::Vec2(m, 0.5f * m));
    scroll_->setScrollBarEnabled(false);
    scroll_->setBounceEnabled(true);
    scroll_->setInertiaScrollEnabled(true);
    // Eight rows need 8 * 0.145 + 0.075 = 1.235 window heights. The content is never made shorter
    // than the view, so a short list still starts at the top.
    const float inner = std::max(scroll_->getContentSize().height, (float(rows) * d::kRowStep + d::kRowTop) * h);
    scroll_->setInnerContainerSize(engine::Size(scroll_->getContentSize().width, inner));
    window->addChild(scroll_.get(), 1);

    const auto& languages = settings_rules::languageRows();
    for (int i = 0; i < count; ++i) {
        const bool left = i < rows;
        // Heights count down from the top of the content, and the right column starts again at the
        // top: with 8 rows, index 8 gives 8 % 8 = 0.
        const float y = inner - (float(i % rows) * d::kRowStep + d::kRowTop) * h;
        auto* box =
            engine::ui::CheckBox::create("ui/checkbox_back", "ui/checkbox_back", "ui/checkbox_mark", "ui/checkbox_back",
                                         "ui/checkbox_mark", engine::ui::Widget::TextureResType::PLIST);
        if (!box) continue;
        box->setName(std::string("language_") + languages[size_t(i)].code);
        box->setTag(i);
        box->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        // The shares are measured across the window, but the list itself starts at m, so m is
        // taken off again. The same holds for the captions below.
        box->setPosition(engine::Vec2((left ? 0.474f : 0.94f) * w - m, y));
        // The box has already switched its own tick when this is heard; selectRow sets the ticks
        // afresh from the row.
        box->addEventListener([this, i](engine::Ref*, engine::ui::CheckBox::EventType) { selectRow(i); });
        scroll_->getInnerContainer()->addChild(box);
        boxes_.emplace_back(box);

        // The font is looked up by the row's own language, not the game's current one, because
        // each name is written in its own script.
        const std::string font = getFontName(languages[size_t(i)].code, false);
        if (AdvLabel* caption = AdvLabel::create(font, languages[size_t(i)].caption, engine::TextHAlignment::LEFT)) {
            caption->setName(std::string("languageName_") + languages[size_t(i)].code);
            caption->setColor(CustomizedPopupLayer::TEXT_COLOR);
            caption->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            caption->setPosition(engine::Vec2((left ? 0.086f : 0.552f) * w - m, y));
            if (i != 0) {  // the Arabic name keeps its natural width
                caption->enableWrap(false);
                caption->setDimensions(d::kCaptionWidth * w, 0);
                caption->setOverflow(engine::Label::Overflow::SHRINK);
            }
            scroll_->getInnerContainer()->addChild(caption);
        }
    }
    // Both start on the same row, so closing without a new choice compares equal rows.
    initial_ = selected_ = settings_rules::preselectedLanguageRow(getGameLanguageCode(false));
    for (size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setSelected(int(i) == selected_);
    TouchEffectManager::getInstance()->attach(this);
}

engine::ui::CheckBox* SelectLanguageLayer::getCheckBox(int row) const {
    return row >= 0 && row < int(boxes_.size()) ? boxes_[size_t(row)].get() : nullptr;
}

void SelectLanguageLayer::selectRow(int row) {
    if (row < 0 || row >= int(boxes_.size())) return;
    // Touching the ticked row keeps it ticked: one row is always chosen.
    for (size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setSelected(int(i) == row);
    selected_ = row;
}

void SelectLanguageLayer::onPopupClosed() {
    TouchEffectManager::getInstance()->detach();
    const auto chosen = settings_rules::chosenLanguage(initial_, selected_);
    // The callback is moved out and the member cleared before the call, so a second close finds
    // nothing to run and the function stays alive even if it brings the popup down.
    auto callback = std::move(callback_);
    callback_ = nullptr;
    if (chosen && callback) callback(*chosen);
}

void SelectLanguageLayer::onMouseScroll(float scrollY) {
    if (!scroll_) return;
    const float view = scroll_->getContentSize().height;
    const float range = scroll_->getInnerContainerSize().height - view;
    const float step = std::trunc(view / 5.0f);
    // Turns a fifth of the view into a percentage of the scrollable range: a view of 400 over
    // content of 600 gives a step of 80 in a range of 200, so 40 percent. With nothing to scroll
    // it is 0, which avoids the division and ends the method below.
    const float delta = range > 0 ? step * 100.0f / range : 0.0f;
    const float percent = scroll_->getScrolledPercentVertical();
    float target;
    if (scrollY < 0 && percent > 0) target = percent - delta;
    else if (scrollY > 0 && percent < 100) target = percent + delta;
    else return;
    if (delta <= 0) return;
    // A step past an end stops there: from 90 percent, 40 more gives 130, which becomes 100.
    scroll_->scrollToPercentVertical(std::clamp(target, 0.0f, 100.0f), 0.2f, true);
}
