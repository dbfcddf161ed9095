/*
 * Collects content as rows of nodes and turns them into a sized window. The add methods create
 * their nodes and hand them to addContentRow(), which parents them to the window and records them
 * in rows_; nothing has a position until layout() walks rows_. That makes the order of calls
 * matter: title, prefix and rows first, layout() last. The countdown runs beside this on a timer,
 * which rewrites its label until the time is up.
 */
#include "ui/CustomizedPopupLayer.h"

#include <algorithm>

#include "core/LanguageUtils.h"
#include "core/NumberFormat.h"
#include "core/RemoteConfig.h"
#include "core/SystemInfoUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"

const engine::Color3B CustomizedPopupLayer::TEXT_COLOR(79, 23, 29);
// The warning red a shade deeper, so the countdown reads at 4.5:1 on the cream window.
const engine::Color3B CustomizedPopupLayer::COUNTDOWN_COLOR(165, 28, 62);

namespace customized_popup_detail {
// Scheduling and unscheduling must use the same key, or the countdown's timer would keep running
// after the end.
constexpr const char* kTimerKey = "timerUpdate";
constexpr float kTimerInterval = 0.5f;
// In close-button widths: side and top margin, gap between rows, gap between nodes in a row, bottom margin.
constexpr float kMargin = 0.75f, kRowGap = 0.2f, kNodeGap = 0.4f, kBottomMargin = 0.6f;
// The tallest window, as a share of the screen's height.
constexpr float kTallest = 0.75f;
// The widest a title may make the window, as a share of the screen's width.
constexpr float kWidest = 0.9f;
constexpr float kSingleCaption = 0.4f, kPairCaption = 0.38f;
// A share of the close button's height: a button 100 high gives text of size 32.
constexpr float kTextSize = 0.32f;

std::string fontName() { return getFontName(getGameLanguageCode(false), false); }
// Also true for classes derived from Label. layout() uses it to tell nodes that wrap from nodes
// that need a fixed width.
bool isLabel(engine::Node* node) { return dynamic_cast<engine::Label*>(node) != nullptr; }
}  // namespace customized_popup_detail

CustomizedPopupLayer* CustomizedPopupLayer::create() { return engine::createAndInit<CustomizedPopupLayer>(); }

CustomizedPopupLayer::~CustomizedPopupLayer() {
    // Runs while the popup is being destroyed, so the callback must not keep or use a pointer to
    // it.
    if (dismissCallback_) dismissCallback_();
}

// The 100 by 100 size only lasts until layout() sets the real one.
bool CustomizedPopupLayer::init() {
    // The title label always exists; the ribbon shows once a title is set.
    if (!PopupView::init(PopupConfig{engine::Size(100, 100), "(placeholder)", true, WINDOW_FRAME, RIBBON_FRAME}))
        return false;
    // The label holds the initial text until setTitle() is called, so layout() has to check the
    // ribbon's visibility too, not just whether the title is empty.
    if (getRibbon()) getRibbon()->setVisible(false);
    return true;
}

void CustomizedPopupLayer::setTitle(const std::string& text) {
    if (getRibbon() && !text.empty()) getRibbon()->setVisible(true);
    if (getTitleLabel()) getTitleLabel()->setString(text);
}

void CustomizedPopupLayer::addContentNode(engine::Node* node) { addContentRow({node}); }

// Null nodes are skipped, so callers can pass on the result of a failed create unchecked.
void CustomizedPopupLayer::addContentRow(const std::vector<engine::Node*>& nodes) {
    std::vector<engine::RefPtr<engine::Node>> row;
    for (engine::Node* node : nodes) {
        if (!node) continue;
        getWindow()->addChild(node);
        row.emplace_back(node);
    }
    // A row without nodes is dropped, because layout() would still add a gap for it.
    if (!row.empty()) rows_.push_back(std::move(row));
}

AdvLabel* CustomizedPopupLayer::addText(engine::TextHAlignment alignment, const std::string& text) {
    return addColoredText(alignment, text, TEXT_COLOR);
}

AdvLabel* CustomizedPopupLayer::addColoredText(engine::TextHAlignment alignment, const std::string& text,
                                               const engine::Color3B& color) {
    namespace d = customized_popup_detail;
    AdvLabel* label = AdvLabel::create(d::fontName(), text, alignment);
    if (!label) return nullptr;
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Uses the button's height, while layout() takes its spacing from the button's width.
    label->setFontSize(d::kTextSize * getCloseButton()->getContentSize().height);
    label->setColor(color);
    // Wrapping has no width to work with yet; layout() sets it once the window's width is known.
    label->enableWrap(true);
    addContentNode(label);
    return label;
}

AdvLabel* CustomizedPopupLayer::addCountdown(int64_t endTime, float fontFactor) {
    namespace d = customized_popup_detail;
    AdvLabel* label =
        AdvLabel::create(getBitmapFontName(getGameLanguageCode(false), false), "", engine::TextHAlignment::CENTER);
    if (!label) return nullptr;
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setFontSize(fontFactor * getCloseButton()->getContentSize().height);
    label->setColor(COUNTDOWN_COLOR);
    addContentNode(label);
    // The popup tracks one countdown: this label and end time are what updateCountdown() works on.
    countdownLabel_ = label;
    countdownEnd_ = endTime;
    // Fills the label at once, so that it is not blank until the first tick and layout() measures
    // real text. Set countdownPrefix before adding the countdown, or this first text lacks it.
    updateCountdown();
    // A label hidden by the first update means the time is out of range. The update's unschedule
    // came before this line, so starting the timer now would leave it running for nothing.
    if (countdownLabel_->isVisible()) schedule([this](float) { updateCountdown(); }, d::kTimerInterval, d::kTimerKey);
    return label;
}

void CustomizedPopupLayer::updateCountdown() {
    namespace d = customized_popup_detail;
    if (!countdownLabel_) return;
    // The cast keeps the subtraction signed, so an end time already past gives a negative number.
    const int64_t remaining = countdownEnd_ - int64_t(getServerTime());
    // Ends at 0 or below: the clock may skip past the end second between two updates.
    if (remaining <= 0 || remaining > LONGEST_COUNTDOWN) {
        // With 31449600 seconds left the time shows; with 31449601 or with 0 the label is emptied,
        // hidden and no longer updated. layout() does not look at visibility, so the row keeps its
        // place.
        countdownLabel_->setString("");
        countdownLabel_->setVisible(false);
        unschedule(d::kTimerKey);
        return;
    }
    const std::string text = formatCountdown(remaining, false);
    countdownLabel_->setString(countdownPrefix.empty() ? text : countdownPrefix + " " + text);
}

// Shared by the button methods. Returns nullptr when the button cannot be created, and leaves
// adding it to a row to the caller.
AdvButton* CustomizedPopupLayer::makeButton(const std::string& normal, const std::string& pressed,
                                            const std::string& disabled, const std::string& caption, float captionScale,
                                            const std::function<void()>& callback) {
    AdvButton* button = AdvButton::create(normal, pressed, disabled, false, 0.1f);
    if (!button) return nullptr;
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(normal);
    // The size follows the normal picture: one 100 high gives a button 80 high and 200 wide.
    // Without a frame the button's own height is used instead.
    const float height = 0.8f * (frame ? frame->getOriginalSize().height : button->getContentSize().height);
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(2.5f * height, height));
    button->setClickSound(CLICK_SOUND, CLICK_VOLUME);
    const engine::Color4B color(TEXT_COLOR, 255);
    button->setTitle(caption, customized_popup_detail::fontName(), captionScale, color, color, 0.75f, 0.75f);
    // The callback is copied into the handler, so it may outlive the caller's variable. It runs on
    // release inside the button, and an empty one is ignored.
    button->setClickCallback([callback](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED && callback) callback();
    });
    return button;
}

AdvButton* CustomizedPopupLayer::addGreenButton(const std::string& caption, const std::function<void()>& callback) {
    // The normal picture doubles as the disabled one, so disabling this button does not change its
    // look.
    AdvButton* button = makeButton("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_normal", caption,
                                   customized_popup_detail::kSingleCaption, callback);
    addContentNode(button);
    return button;
}

AdvButton* CustomizedPopupLayer::addGreenButtonWithDisabledLook(const std::string& caption,
                                                                const std::function<void()>& callback) {
    // No callback is passed here, because the handler below needs the button's pointer, which
    // exists only after this call.
    AdvButton* button = makeButton("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_disabled",
                                   caption, customized_popup_detail::kSingleCaption, nullptr);
    if (!button) return nullptr;
    // The button holds this handler, so a plain pointer is enough; a counted reference would make
    // the button keep itself alive.
    button->setClickCallback([button, callback](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        // Disabling comes before the callback, so the callback can enable the button again, for
        // example to allow another try.
        button->setEnabled(false);
        if (callback) callback();
    });
    addContentNode(button);
    return button;
}

std::pair<AdvButton*, AdvButton*> CustomizedPopupLayer::addGreenAndRedButtons(
    const std::string& greenCaption, const std::function<void()>& greenCallback, const std::string& redCaption,
    const std::function<void()>& redCallback) {
    namespace d = customized_popup_detail;
    AdvButton* green = makeButton("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_normal",
                                  greenCaption, d::kPairCaption, greenCallback);
    AdvButton* red = makeButton("ui/redbutton_normal", "ui/redbutton_pressed", "ui/redbutton_normal", redCaption,
                                d::kPairCaption, redCallback);
    if (green) green->autoReleaseDelay = 0.5f;
    if (red) red->autoReleaseDelay = 0.5f;
    // If one button could not be created, the row holds just the other, centred, and the returned
    // pair has a nullptr in its place.
    addContentRow({green, red});
    return {green, red};
}

std::pair<AdvButton*, AdvButton*> CustomizedPopupLayer::addGreenAndYellowButtons(
    const std::string& greenCaption, const std::function<void()>& greenCallback, const std::string& yellowCaption,
    const std::function<void()>& yellowCallback) {
    namespace d = customized_popup_detail;
    // Built like the green and red pair, except that both buttons keep AdvButton's own
    // autoReleaseDelay.
    AdvButton* green = makeButton("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_normal",
                                  greenCaption, d::kPairCaption, greenCallback);
    AdvButton* yellow = makeButton("ui/yellowbutton_normal", "ui/yellowbutton_pressed", "ui/yellowbutton_normal",
                                   yellowCaption, d::kPairCaption, yellowCallback);
    addContentRow({green, yellow});
    return {green, yellow};
}

// Works in three steps that depend on each other: fix the window's width, wrap the texts to it and
// measure the rows, then place the rows from the top down.
void CustomizedPopupLayer::layout() {
    namespace d = customized_popup_detail;
    const float cw = getCloseButton()->getContentSize().width;
    // A close button 80 wide gives a margin of 60, a row gap of 16, a node gap of 32 and a bottom
    // margin of 48.
    const float m = d::kMargin * cw, g = d::kRowGap * cw, h = d::kNodeGap * cw, b = d::kBottomMargin * cw;
    // The bounding box includes a node's scale, so scaled nodes take up the room they show.
    auto width = [](engine::Node* node) { return node->getBoundingBox().size.width; };
    auto height = [](engine::Node* node) { return node->getBoundingBox().size.height; };

    // Texts wrap to the window, so only the nodes before a row's first text set its width.
    float widest = 0;
    for (const auto& row : rows_) {
        float sum = 0;
        for (size_t i = 0; i < row.size() && !d::isLabel(row[i].get()); ++i) sum += (i ? h : 0) + width(row[i].get());
        widest = std::max(widest, sum);
    }
    // Two buttons 200 wide need 200 + 32 + 200 = 432, and with margins of 60 the window becomes
    // 552.
    float windowWidth = std::max(2 * m + widest, float(minimumWidth));
    // A title widens the window until its ribbon holds it between the close buttons' room (a narrow window
    // left the title no width at all).
    if (getRibbon() && getRibbon()->isVisible() && getTitleLabel() && !getTitleLabel()->getString().empty()) {
        AdvLabel* title = getTitleLabel();
        // Undoes any earlier scale and wrapping, so that the title's natural width is measured.
        title->setScale(1.0f);
        title->setDimensions(0, 0);
        const engine::SpriteFrame* ribbon = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(RIBBON_FRAME);
        const float ribbonWidth = ribbon ? ribbon->getOriginalSize().width : 0.0f;
        const float screenWidth = engine::Director::getInstance()->getVisibleSize().width;
        const float needed = title->getContentSize().width + ribbonWidth + 2 * cw;
        // The cap limits the title's demand alone. On a screen 600 wide it asks for at most 540,
        // and a window already 552 wide for its rows stays so.
        windowWidth = std::max(windowWidth, std::min(needed, d::kWidest * screenWidth));
    }
    // Without a title, the first row's texts also keep clear of the close button in the window's top corner.
    const bool titled =
        getRibbon() && getRibbon()->isVisible() && getTitleLabel() && !getTitleLabel()->getString().empty();
    // Must come before the measuring below, since wrapping changes a text's height; 0 leaves that
    // height free. In a 552 window without a title, first-row texts get 552 - 160 = 392 and later
    // ones 432.
    for (size_t r = 0; r < rows_.size(); ++r)
        for (const auto& node : rows_[r])
            if (auto* label = dynamic_cast<engine::Label*>(node.get()))
                label->setDimensions(windowWidth - 2 * (r == 0 && !titled ? std::max(m, cw) : m), 0);

    std::vector<float> rowWidths, rowHeights;
    float contentHeight = 0;
    for (const auto& row : rows_) {
        float rowWidth = 0, rowHeight = 0;
        for (size_t i = 0; i < row.size(); ++i) {
            rowWidth += (i ? h : 0) + width(row[i].get());
            rowHeight = std::max(rowHeight, height(row[i].get()));
        }
        // Gaps lie between rows only: heights of 50 and 80 make 50 + 16 + 80 = 146, and a window
        // 48 + 60 + 146 = 254 high.
        contentHeight += (rowHeights.empty() ? 0 : g) + rowHeight;
        rowWidths.push_back(rowWidth);
        rowHeights.push_back(rowHeight);
    }
    const float windowHeight = b + m + contentHeight;
    getWindow()->setPreferredSize(engine::Size(windowWidth, windowHeight));
    layoutHeader();

    // y runs downwards from the top margin. In the 254 window it starts at 194, the rows centre on
    // 169 and 88, and the last one ends at 48, the bottom margin.
    float y = windowHeight - m;
    for (size_t r = 0; r < rows_.size(); ++r) {
        y -= rowHeights[r] / 2;
        float x = (windowWidth - rowWidths[r]) / 2;
        for (const auto& node : rows_[r]) {
            const float w = width(node.get());
            const engine::Vec2 anchor = node->getAnchorPoint();
            const float hgt = height(node.get());
            // Centre the node's box on (x + w/2, y) whatever its anchor.
            node->setPosition(x + w * anchor.x, y + hgt * (anchor.y - 0.5f));
            x += w + h;
        }
        y -= rowHeights[r] / 2 + g;
    }

    const float visibleHeight = engine::Director::getInstance()->getVisibleSize().height;
    // Shrinks the window as a whole, so the positions above stay valid: with 720 visible the limit
    // is 540, and a window 900 high is scaled to 0.6.
    if (windowHeight > d::kTallest * visibleHeight) getWindow()->setScale(d::kTallest * visibleHeight / windowHeight);
}

void CustomizedPopupLayer::onPopupClosed() {
    // Needs both the flag and the function. The callback from setCallback() is separate and runs
    // in the destructor.
    if (closeCallbackEnabled && closeCallback) closeCallback();
}
