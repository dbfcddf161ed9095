/*
 * Builds a popup that shows an interior cut to the screen's shape, with a title above and one
 * button below. Both variants first choose the button's look and then share initCommon(), which
 * sets up the window before adding clip, title and button to it. The price variant afterwards
 * scales the finished window down if it is too tall. Releasing the button runs the caller's
 * callback; the caption variant then removes itself, while the price variant stays open.
 */
#include "ui/InteriorPreviewLayer.h"

#include <algorithm>

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "core/NumberFormat.h"
#include "core/Price.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/services/Director.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/CustomizedPopupLayer.h"

namespace interior_preview_detail {
// The interior fills at most this share of the window's height (at the screen's shape) and of its width.
constexpr float kInteriorHeightShare = 0.566f, kInteriorWidthShare = 0.85f;
constexpr float kClipY = 0.539f, kTitleY = 0.9f, kButtonY = 0.142f;
constexpr float kTitleWidthShare = 0.9f;
// The button is this many of its frame's heights wide; its caption takes this share of its height.
constexpr float kButtonWidthInHeights = 2.56f, kCaptionHeight = 0.45f;
// A price or select window never takes more than this share of the screen's height.
constexpr float kPriceWindowMaxHeight = 0.75f;
const engine::Color4B kSelectCaptionColor(38, 18, 73, 255);

// Gives the frame's original size, not the trimmed one, or 0 when the frame is not in the cache.
float frameHeight(const char* name) {
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
    return frame ? frame->getOriginalSize().height : 0.0f;
}
}  // namespace interior_preview_detail

InteriorPreviewLayer* InteriorPreviewLayer::create(engine::Node* interior, const std::string& title,
                                                   const std::string& caption, const ButtonCallback& onButton) {
    return engine::autoreleaseIfInit(new InteriorPreviewLayer(), [&](InteriorPreviewLayer* popup) {
        return popup->initWithCaption(interior, title, caption, onButton);
    });
}

InteriorPreviewLayer* InteriorPreviewLayer::createWithPrice(engine::Node* interior, bool selectMode, const Costs& costs,
                                                            const std::string& title, const ButtonCallback& onButton) {
    return engine::autoreleaseIfInit(new InteriorPreviewLayer(), [&](InteriorPreviewLayer* popup) {
        return popup->initWithPrice(interior, selectMode, costs, title, onButton);
    });
}

InteriorPreviewLayer::~InteriorPreviewLayer() {
    // The callback is moved to a local and the member emptied before the call, so nothing can run
    // it a second time. The popup is already being destroyed here, so the callback must not use
    // it.
    if (onClose_) {
        const std::function<void()> onClose = std::move(onClose_);
        onClose_ = nullptr;
        onClose();
    }
}

bool InteriorPreviewLayer::initWithCaption(engine::Node* interior, const std::string& title, const std::string& caption,
                                           const ButtonCallback& onButtonCallback) {
    const engine::Color4B color(CustomizedPopupLayer::TEXT_COLOR, 255);
    const ButtonLook look{"ui/greenbutton_normal",
                          "ui/greenbutton_pressed",
                          caption,
                          getFontName(getGameLanguageCode(false), false),
                          0.8f,
                          0.7f,
                          color};
    return initCommon(interior, title, onButtonCallback, look, true);
}

bool InteriorPreviewLayer::initWithPrice(engine::Node* interior, bool selectMode, const Costs& costs,
                                         const std::string& title, const ButtonCallback& onButtonCallback) {
    namespace d = interior_preview_detail;
    const std::string language = getGameLanguageCode(false);
    ButtonLook look;
    // Select mode ignores the costs: the button carries the translated word and no price.
    if (selectMode) {
        look = ButtonLook{"ui/nightmenu_board_yellow_button_normal",
                          "ui/nightmenu_board_yellow_button_pressed",
                          I18N::translate("Select", "Button label to select the decoration"),
                          getFontName(language, false),
                          0.9f,
                          0.9f,
                          d::kSelectCaptionColor};
    } else {
        // "Free!" is a plain word; a price carries currency icons and digits, which the bitmap font draws.
        const bool free = Price(costs).isFree();
        look = ButtonLook{"ui/greenbutton_normal",
                          "ui/greenbutton_pressed",
                          formatPrice(costs),
                          free ? getFontName(language, false) : getBitmapFontName(language, false),
                          0.8f,
                          0.7f,
                          engine::Color4B(CustomizedPopupLayer::TEXT_COLOR, 255)};
    }
    // The window and its size exist only after this, so the height check below has to follow it.
    if (!initCommon(interior, title, onButtonCallback, look, false)) return false;

    engine::ui::Scale9Sprite* window = getWindow();
    const float height = window->getContentSize().height;
    const engine::Director* director = engine::Director::getInstance();
    // Scaling the window takes its children along, so the layout inside keeps its proportions.
    // With a screen 1000 high and a window of 900, the limit is 750 and the scale 750 / 900 =
    // 0.83; a window of 700 stays as it is.
    if (height > d::kPriceWindowMaxHeight * director->getWinSize().height)
        window->setScale(d::kPriceWindowMaxHeight * director->getVisibleSize().height / height);
    return true;
}

bool InteriorPreviewLayer::initCommon(engine::Node* interior, const std::string& title,
                                      const ButtonCallback& onButtonCallback, const ButtonLook& look,
                                      bool closesOnButton) {
    namespace d = interior_preview_detail;
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(SIZE_FRAME);
    const engine::Size size = frame ? frame->getOriginalSize() : engine::Size();
    if (!PopupView::init(PopupConfig{size, "", true, WINDOW_FRAME, RIBBON_FRAME})) return false;
    onButton = onButtonCallback;
    closesOnButton_ = closesOnButton;
    setCascadeOpacityEnabled(true);
    engine::ui::Scale9Sprite* window = getWindow();
    // Clip, title and button are placed as shares of these, so a different size frame moves them
    // along with the window.
    const float w = size.width, h = size.height;

    // The interior at the screen's shape, as large as the window allows, its top centred in the clip.
    float titleWidth = d::kTitleWidthShare * w;
    // A missing interior or one without width is skipped, which keeps the divisions below away
    // from zero; the popup then has a title and a button but no clip.
    const float interiorWidth = interior ? interior->getContentSize().width : 0.0f;
    if (interior && interiorWidth > 0) {
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        // The height the interior would have at the screen's shape: 2048 wide on a 1024 by 768
        // screen gives 1536. In a window of 1000 by 800 the height then allows 452.8 / 1536 =
        // 0.295 and the width 850 / 2048 = 0.415; the smaller one wins, and the clip becomes about
        // 604 by 453.
        const float aspectHeight = visible.height * interiorWidth / visible.width;
        const float scale =
            std::min(d::kInteriorHeightShare * h / aspectHeight, d::kInteriorWidthShare * w / interiorWidth);
        interior->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        interior->setScale(scale);
        const engine::Size clipSize(scale * interiorWidth, scale * aspectHeight);
        engine::ClippingRectangleNode* clip =
            engine::ClippingRectangleNode::create(engine::Rect(0, 0, clipSize.width, clipSize.height));
        clip->setContentSize(clipSize);
        clip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        clip->setCascadeOpacityEnabled(true);
        clip->setPosition(0.5f * w, d::kClipY * h);
        clip->setName("interiorClip");
        // With its top edge on the clip's top edge, an interior taller than the screen's shape
        // loses its lower part, not its upper one.
        interior->setPosition(0.5f * clipSize.width, clipSize.height);
        clip->addChild(interior);
        window->addChild(clip);
        clip_ = clip;
        // Ties the title to the interior as shown instead of the whole window: a clip 604 wide
        // leaves it about 543.
        titleWidth = d::kTitleWidthShare * scale * interiorWidth;
    }

    AdvLabel* titleLabel =
        AdvLabel::create(getFontName(getGameLanguageCode(false), false), title, engine::TextHAlignment::CENTER);
    if (titleLabel) {
        titleLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        titleLabel->enableWrap(false);
        // With wrapping off, a title too long for the width is made smaller instead of running
        // onto a second line.
        titleLabel->setOverflow(engine::Label::Overflow::SHRINK);
        titleLabel->setDimensions(titleWidth, 0);
        titleLabel->setPosition(0.5f * w, d::kTitleY * h);
        titleLabel->setColor(CustomizedPopupLayer::TEXT_COLOR);
        titleLabel->setName("previewTitle");
        window->addChild(titleLabel);
        title_ = titleLabel;
    }

    AdvButton* button = AdvButton::create(look.normalFrame, look.pressedFrame, "");
    if (button) {
        const float buttonHeight = d::frameHeight(look.normalFrame);
        button->setScale9Enabled(true);
        // Scale9 mode, switched on just above, lets the frame stretch to this shape: a frame 100
        // high makes a button of 256 by 100.
        button->setContentSize(engine::Size(d::kButtonWidthInHeights * buttonHeight, buttonHeight));
        button->setPosition(0.5f * w, d::kButtonY * h);
        button->setClickSound(CLICK_SOUND, CLICK_VOLUME);
        button->setBright(true);
        button->setTitle(look.caption, look.font, d::kCaptionHeight, look.color, look.color, look.boxWidth,
                         look.boxHeight);
        button->setName("previewButton");
        // Reacts to the release alone; the other touch events of the button pass without effect.
        button->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) onButtonReleased();
        });
        window->addChild(button);
        button_ = button;
    }
    return true;
}

void InteriorPreviewLayer::onButtonReleased() {
    // The callback or the removal below may drop the scene's reference; the popup stays alive to the end.
    engine::RefPtr<InteriorPreviewLayer> keep(this);
    // The callback comes before the removal, so it is handed a popup that this method has not yet
    // detached. It may remove the popup itself, which is why the reference above is needed for
    // reading closesOnButton_ afterwards.
    if (onButton) onButton(this);
    if (closesOnButton_) removeFromParent();
}
