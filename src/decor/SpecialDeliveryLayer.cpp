/*
 * Lays out a letter on top of the common popup window and hands control back through a callback
 * when it closes. createScene wraps the popup that create makes in a scene, and initWithLetter
 * does the building: window size first, then the backdrop, then seal, texts and knot. Positions
 * are shares of the window's size, so the whole letter scales with the frame it is measured from.
 * The callback waits in onClosed_ until onPopupClosed takes it out and runs it.
 */
#include "decor/SpecialDeliveryLayer.h"

#include <algorithm>

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "engine/ui/Scale9Sprite.h"
#include "ui/CustomizedPopupLayer.h"

namespace special_delivery_detail {
// The letter is a little larger than the pause menu's frame.
constexpr float kLetterScale = 1.35f;
}  // namespace special_delivery_detail

// The popup is told it has a scene of its own before it is added to that scene. If either object
// is missing the result is null, so the caller must test it before showing it.
engine::Scene* SpecialDeliveryLayer::createScene(engine::Node* background, const std::function<void()>& onClosed) {
    engine::Scene* scene = engine::Scene::create();
    SpecialDeliveryLayer* popup = create(background, onClosed);
    if (!scene || !popup) return nullptr;
    popup->shownAsScene = true;
    scene->addChild(popup);
    return scene;
}

SpecialDeliveryLayer* SpecialDeliveryLayer::create(engine::Node* background, const std::function<void()>& onClosed) {
    return engine::autoreleaseIfInit(new SpecialDeliveryLayer(), [&](SpecialDeliveryLayer* popup) {
        return popup->initWithLetter(background, onClosed);
    });
}

bool SpecialDeliveryLayer::initWithLetter(engine::Node* background, const std::function<void()>& onClosed) {
    // The frame serves only as a measure, giving a window 1.35 times its untrimmed size. It must
    // be in the frame cache by now, because its size is read at once.
    const engine::Size frame = engine::SpriteFrameCache::getInstance()
                                   ->getSpriteFrameForSprite("ui/frames/pausemenu_frame")
                                   ->getOriginalSize();
    const float k = special_delivery_detail::kLetterScale;
    if (!PopupView::init(
            PopupConfig{engine::Size(k * frame.width, k * frame.height), "", true, WINDOW_FRAME, RIBBON_FRAME}))
        return false;
    background_ = background;
    onClosed_ = onClosed;
    setCascadeOpacityEnabled(true);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (background_) {
        const engine::Size own = background_->getContentSize();
        // The larger ratio makes the backdrop cover the screen without distortion. For a screen of
        // 1000 by 600 and a backdrop of 500 by 400 the ratios are 2 and 1.5, so it becomes 1000 by
        // 800 and overhangs in height. An empty size is left unscaled to avoid dividing by zero.
        if (own.width > 0 && own.height > 0)
            background_->setScale(std::max(visible.width / own.width, visible.height / own.height));
        background_->setPosition(0.5f * visible.width, 0.5f * visible.height);
        addChild(background_, -1);
    }

    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width;
    const float h = window->getContentSize().height;
    // The association's seal sits at the foot of the letter, left of the signature, clear of the words.
    engine::Sprite* logo = engine::Sprite::createWithSpriteFrameName("MyPad/mypad_ziv_logo");
    logo->setPosition(0.2f * w, 0.17f * h);
    logo->setName("logo");
    window->addChild(logo);

    const std::string font = getFontName(getGameLanguageCode(false), false);
    // The three texts share font, colour, size and wrapping width and differ in alignment and
    // height. A height of 0 lets a text take as many lines as it needs. A label that cannot be
    // made comes back null, so each caller checks before placing it.
    auto makeLabel = [&](const std::string& text, engine::TextHAlignment align, engine::TextVAlignment valign,
                         float height, const char* name) {
        AdvLabel* label = AdvLabel::create(font, text, align);
        if (!label) return label;
        label->setColor(CustomizedPopupLayer::TEXT_COLOR);
        label->setFontSize(0.05f * h);
        label->setDimensions(0.84f * w, height);
        label->setAlignment(align, valign);
        label->setName(name);
        window->addChild(label, 1);
        return label;
    };
    greeting_ = makeLabel(I18N::translate("Dear Ovenist!", "Header in Special Delivery Popup"),
                          engine::TextHAlignment::LEFT, engine::TextVAlignment::CENTER, 0, "greeting");
    if (greeting_) {
        greeting_->setAnchorPoint(engine::Vec2(0, 0.5f));
        // The left edge is the fixed point, so the text box runs from 0.08 to 0.92 of the window's
        // width.
        greeting_->setPosition(0.08f * w, 0.78f * h);
    }
    body_ = makeLabel(I18N::translate("Greetings from the World Zuzuz Association (ZIV). We want to welcome you into "
                                      "the wonderful world of pizza. Here is a MyPad where you can compete in "
                                      "international pizza challenges to win rewards to grow your business. Enjoy!",
                                      "Body in Special Delivery Popup"),
                      engine::TextHAlignment::LEFT, engine::TextVAlignment::TOP, 0.4f * h, "body");
    if (body_) {
        // Between the greeting and the seal: a longer translation shrinks rather than running over them.
        body_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // With a height of 0.4h centred at 0.5h, the body covers 0.3h to 0.7h, between the
        // greeting's centre at 0.78h and the seal's at 0.17h.
        body_->setPosition(0.5f * w, 0.5f * h);
        body_->setOverflow(engine::Label::Overflow::SHRINK);
    }
    signature_ = makeLabel(I18N::translate("Sincerely,\nZIV.", "Footer in Special Delivery Popup"),
                           engine::TextHAlignment::RIGHT, engine::TextVAlignment::CENTER, 0, "signature");
    if (signature_) {
        // Anchored on the right, so signatures of different lengths all end at 0.88 of the width.
        signature_->setAnchorPoint(engine::Vec2(1, 0.5f));
        signature_->setPosition(0.88f * w, 0.22f * h);
    }

    engine::Sprite* knot = engine::Sprite::createWithSpriteFrameName("MyPad/mypad_letter_knot");
    const float kw = knot->getContentSize().width;
    knot->setAnchorPoint(engine::Vec2(0, 1));
    // The knot overlaps the window's top-left corner by design of its offset: a knot 100 wide
    // sticks out 2 to the left and 2 above. At level 2 it also lies over the texts.
    knot->setPosition(-0.02f * kw, h + 0.02f * kw);
    window->addChild(knot, 2);
    return true;
}

// The callback is moved to a local and the member cleared before the call, so a second close finds
// nothing to run. The local also keeps the function alive if the callback leads to this popup
// being destroyed.
void SpecialDeliveryLayer::onPopupClosed() {
    if (!onClosed_) return;
    const std::function<void()> callback = std::move(onClosed_);
    onClosed_ = nullptr;
    callback();
}
