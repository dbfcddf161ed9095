/*
 * Lays out a question window from the outside in: the buttons take a strip at the bottom, the
 * picture takes its share at the top, and what remains becomes textArea_, which placeText fills
 * with the label. A later addTitle takes its height out of the same area and places the text
 * again. A tap on either button goes through answer(), which reports the choice and then closes by
 * way of the close button, the same route Escape takes without reporting anything.
 */
#include "ui/PromptLayer.h"

#include <algorithm>

#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "ui/CustomizedPopupLayer.h"

namespace prompt_layer_detail {
// Button size and places, in window widths; the captions' size and box.
constexpr float kButtonWidth = 0.34f, kButtonHeight = 0.1292f;
// The two places add up to 1, so the buttons mirror each other about the middle. At a width of
// 0.34 they leave a gap of 0.71 - 0.29 - 0.34 = 0.08 window widths between them.
constexpr float kDeclineX = 0.29f, kAcceptX = 0.71f, kButtonRise = 1.3f;
constexpr float kCaptionScale = 0.45f, kCaptionBoxWidth = 0.8f, kCaptionBoxHeight = 0.9f;
// The text's share of the window width, and how much its lines tighten (in font sizes).
constexpr float kTextWidth = 0.85f, kLineTightening = 0.25f;
}  // namespace prompt_layer_detail

PromptLayer* PromptLayer::create(const std::string& text, const std::string& acceptCaption,
                                 const std::string& declineCaption, const AnswerCallback& callback,
                                 const std::string& pictureFile, const engine::Size& contentSize, float textScale,
                                 bool closeButtonShown) {
    return engine::createAndInit<PromptLayer>(text, acceptCaption, declineCaption, callback, pictureFile, contentSize,
                                              textScale, closeButtonShown);
}

bool PromptLayer::init(const std::string& text, const std::string& acceptCaption, const std::string& declineCaption,
                       const AnswerCallback& callback, const std::string& pictureFile, const engine::Size& contentSize,
                       float textScale, bool closeButtonShown) {
    namespace d = prompt_layer_detail;
    engine::Size size = contentSize;
    // One side at zero or below replaces both: a width given without a height is not kept.
    if (size.width <= 0 || size.height <= 0)
        size = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(DEFAULT_FRAME)->getOriginalSize();
    if (!PopupView::init(PopupConfig{size, "", closeButtonShown, WINDOW_FRAME, RIBBON_FRAME})) return false;
    callback_ = callback;
    // Kept above zero because placeText divides by it.
    textScale_ = textScale > 0 ? textScale : 1.0f;
    setCascadeOpacityEnabled(true);

    engine::ui::Scale9Sprite* window = getWindow();
    window->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    window->setCascadeOpacityEnabled(true);
    window->setOpacity(255);
    const float W = size.width, H = size.height;
    // Half of this height stays free at the top of the window, whether or not the close button is
    // shown.
    const float ch = getCloseButton()->getContentSize().height;

    if (!declineCaption.empty()) {
        declineButton_ = makeAnswerButton("ui/redbutton_normal", "ui/redbutton_pressed", declineCaption, false);
        if (declineButton_) declineButton_->setPositionX(d::kDeclineX * W);
    }
    if (!acceptCaption.empty()) {
        acceptButton_ = makeAnswerButton("ui/greenbutton_normal", "ui/greenbutton_pressed", acceptCaption, true);
        if (acceptButton_) acceptButton_->setPositionX(d::kAcceptX * W);
    }
    // True when exactly one button exists, because its twin had no caption or could not be made;
    // the one left moves to the middle.
    if (bool(acceptButton_) != bool(declineButton_))
        (acceptButton_ ? acceptButton_ : declineButton_)->setPositionX(W / 2);

    // With W = 1000, H = 800 and a close button 100 high, a button is 129.2 high, the strip below
    // the text is 258.4 and 800 - 50 - 258.4 = 491.6 is left. Without buttons the strip is only as
    // high as the margin at the top.
    const float buttonHeight = d::kButtonHeight * W;
    const float bottom = (acceptButton_ || declineButton_) ? 2 * buttonHeight : ch / 2;
    float free = H - ch / 2 - bottom;
    if (!pictureFile.empty()) {
        // A picture that cannot be made takes no room. One 200 high in the example above is
        // centred at 800 - 110 - 50 = 640 and takes 220, its own height plus a twentieth above and
        // below, leaving 271.6 for the text.
        if (engine::Sprite* picture = engine::Sprite::create(pictureFile)) {
            const float height = picture->getContentSize().height;
            picture->setPosition(W / 2, H - 0.55f * height - ch / 2);
            window->addChild(picture, 1);
            free -= 1.1f * height;
        }
    }
    // A picture too tall for the window gives an area of height zero, not a negative one.
    textArea_ = engine::Rect(0, bottom, W, std::max(free, 0.0f));

    const std::string language = getGameLanguageCode(false);
    AdvLabel* label = AdvLabel::create(getFontName(language, false), applyLineBreakRules(text, language),
                                       engine::TextHAlignment::CENTER);
    if (!label) return false;
    // Chinese is written without spaces between words, so lines must be able to break between
    // characters.
    label->setLineBreakWithoutSpace(isChineseLanguage(language));
    label->setColor(CustomizedPopupLayer::TEXT_COLOR);
    label->setOverflow(engine::Label::Overflow::SHRINK);
    // Negative spacing pulls the lines together: a font size of 40 gives -10.
    label->setLineSpacing(-d::kLineTightening * label->getFontSize());
    label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    label->setName("text");
    window->addChild(label);
    // Stored before placeText, which works on the member.
    textLabel_ = label;
    placeText();
    return true;
}

// Fits the label to the current textArea_, so it has to run again whenever that area changes. The
// dimensions are divided by the scale because the scale is applied on top of them: at W = 1000 and
// scale 0.5 the label is 1700 wide in its own units and covers 850 of the window. The height stays
// at 1 or more even when nothing is left of the area.
void PromptLayer::placeText() {
    namespace d = prompt_layer_detail;
    const float W = getWindow()->getContentSize().width;
    textLabel_->setScale(textScale_);
    textLabel_->setPosition(W / 2, textArea_.getMidY());
    textLabel_->setDimensions(d::kTextWidth * W / textScale_, std::max(textArea_.size.height, 1.0f) / textScale_);
}

AdvButton* PromptLayer::makeAnswerButton(const std::string& normal, const std::string& pressed,
                                         const std::string& caption, bool answerValue) {
    namespace d = prompt_layer_detail;
    AdvButton* button = AdvButton::create(normal, pressed, normal);
    if (!button) return nullptr;
    const float W = getWindow()->getContentSize().width;
    button->setScale9Enabled(true);
    button->setContentSize(engine::Size(d::kButtonWidth * W, d::kButtonHeight * W));
    // Reads back the size set just above, so the size has to come first.
    button->setPositionY(d::kButtonRise * button->getContentSize().height);
    button->setCascadeOpacityEnabled(true);
    button->setClickSound(CLICK_SOUND, CLICK_VOLUME);
    const engine::Color4B color(CustomizedPopupLayer::TEXT_COLOR, 255);
    button->setTitle(caption, getFontName(getGameLanguageCode(false), false), d::kCaptionScale, color, color,
                     d::kCaptionBoxWidth, d::kCaptionBoxHeight);
    // The callback holds plain pointers: an owning reference to the button inside its own callback
    // would keep the button alive for good.
    button->setClickCallback([this, button, answerValue](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) answer(button, answerValue);
    });
    getWindow()->addChild(button);
    return button;
}

void PromptLayer::answer(AdvButton* button, bool accepted) {
    // One answer per prompt: the other button stays tappable while the prompt fades out.
    if (isClosing()) return;
    button->setEnabled(false);
    // Called before closing starts, so the receiver still finds the prompt open.
    if (callback_) callback_(accepted);
    getCloseButton()->performClick();
}

// Works once and only after init: a second title, or a call without a text label, changes nothing.
// The title hangs from the top edge of textArea_ and its scaled height is then cut off the area.
// With an area from 258.4 to 530 and a title 60 high at scale 0.5, the height drops from 271.6 to
// 241.6 and the text centres in what is below 500.
void PromptLayer::addTitle(const std::string& text, float scale) {
    if (titleLabel_ || !textLabel_) return;
    AdvLabel* title =
        AdvLabel::create(getFontName(getGameLanguageCode(false), true), text, engine::TextHAlignment::CENTER);
    if (!title) return;
    const float W = getWindow()->getContentSize().width;
    title->setColor(CustomizedPopupLayer::TEXT_COLOR);
    title->setScale(scale);
    title->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    title->setPosition(W / 2, textArea_.getMaxY());
    title->setName("promptTitle");
    getWindow()->addChild(title);
    titleLabel_ = title;
    textArea_.size.height = std::max(textArea_.size.height - title->getContentSize().height * scale, 0.0f);
    placeText();
}

void PromptLayer::onKeyPressed(engine::EventKeyboard::KeyCode key, engine::Event* event) {
    if (key != engine::EventKeyboard::KeyCode::KEY_ESCAPE) return;
    // Stopped before the closing check, so an Escape pressed while the prompt fades out does not
    // travel on either.
    if (event) event->stopPropagation();
    if (isClosing()) return;
    if (AdvButton* close = getCloseButton()) close->performClick();
}
