/*
 * Builds the card shown before a purchase from the item kind, its texts and a ready price caption.
 * Initialisation loads the sprite sheets, sizes the window from the kind's frame, stores the texts
 * and callback, and then fills the window. The common parts are made first with default places,
 * and a switch on the kind then moves them, shows the description or adds the topping picture. A
 * finished tap on the price button runs the stored callback, and the destructor gives back the
 * sheets that initialisation loaded.
 */
#include "night/PurchasePreviewLayer.h"

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/GameManager.h"
#include "game/SheetHolds.h"
#include "kitchen/Zuzuz.h"

namespace purchase_preview_detail {
const engine::Color3B kTextColor(79, 23, 29);
// Button width as a multiple of its height: a normal frame 50 high gives a button 128 wide.
constexpr float kButtonWidthInHeights = 2.56f;
// The topping id with a ready-made picture of its own, which gets no pizza or container drawn over
// it.
constexpr int32_t kWheatDough = 32;

// Matches whole codes, so a bare "zh" is not counted. The answer only lowers the description on
// upgrade cards.
bool isEastAsian(const std::string& language) {
    return language == "zh-CN" || language == "zh-TW" || language == "ja" || language == "ko";
}
}  // namespace purchase_preview_detail

PurchasePreviewLayer* PurchasePreviewLayer::create(int32_t kind, int32_t itemId, const std::string& priceText,
                                                   const std::string& title, const std::string& description,
                                                   const ConfirmCallback& onConfirm) {
    return engine::autoreleaseIfInit(new PurchasePreviewLayer(), [&](PurchasePreviewLayer* popup) {
        return popup->initWithItem(kind, itemId, priceText, title, description, onConfirm);
    });
}

// Mirrors the loads in initWithItem. It reads `kind` again to decide about "Zuzuz", so the public
// field must keep its value after initialisation or loads and unloads no longer pair up.
PurchasePreviewLayer::~PurchasePreviewLayer() {
    if (!sheetsLoaded_) return;
    SheetHolds* holds = SheetHolds::getInstance();
    if (kind == KIND_TOPPING) holds->unload("Zuzuz");
    holds->unload("Preview Sprites");
}

// Both upgrade kinds, and a kind not listed here, share the upgrade frame.
std::string PurchasePreviewLayer::frameForKind(int32_t kind) {
    switch (kind) {
    case KIND_PIZZA_BOX: return "ui/frames/frame_box_confirm";
    case KIND_TOPPING: return "ui/frames/frame_topping_confirm";
    default: return "ui/frames/frame_upgrade_confirm";
    }
}

// A large upgrade on a 400 by 300 frame gets a 500 by 375 window; other kinds keep the frame's
// size.
float PurchasePreviewLayer::sizeFactorForKind(int32_t kind) { return kind == KIND_LARGE_UPGRADE ? 1.25f : 1.0f; }

bool PurchasePreviewLayer::initWithItem(int32_t previewKind, int32_t itemId, const std::string& priceText,
                                        const std::string& titleText, const std::string& descriptionText,
                                        const ConfirmCallback& confirm) {
    kind = previewKind;
    SheetHolds* holds = SheetHolds::getInstance();
    // The sheets are held before buildContent creates sprites by frame name, since a lookup in a
    // sheet not yet loaded would find nothing.
    if (kind == KIND_TOPPING) holds->load("Zuzuz");
    holds->load("Preview Sprites");
    // Set before the popup's own init, so that when init fails the destructor still releases the
    // sheets.
    sheetsLoaded_ = true;
    const engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(frameForKind(kind));
    const engine::Size size = (frame ? frame->getOriginalSize() : engine::Size()) * sizeFactorForKind(kind);
    if (!PopupView::init(PopupConfig{size, "", true, WINDOW_FRAME, RIBBON_FRAME})) return false;
    // Title and description must be stored before buildContent, which reads them from the fields.
    // The callback is read at the moment of the tap.
    title = titleText;
    description = descriptionText;
    onConfirm = confirm;
    setCascadeOpacityEnabled(true);
    buildContent(itemId, priceText);
    return true;
}

// Places are fractions of the window's size, so one layout serves frames of different sizes. A
// label or button that could not be made is skipped and the rest of the card is still built.
void PurchasePreviewLayer::buildContent(int32_t itemId, const std::string& priceText) {
    namespace d = purchase_preview_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    const std::string language = getGameLanguageCode(false);
    const std::string font = getFontName(language, false);

    AdvLabel* titleLabel = AdvLabel::create(font, title, engine::TextHAlignment::CENTER);
    if (titleLabel) {
        titleLabel->setPosition(0.5f * w, 0.9f * h);
        titleLabel->setColor(d::kTextColor);
        titleLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        titleLabel->setName("previewTitle");
        window->addChild(titleLabel, 2);
    }
    AdvLabel* descriptionLabel = AdvLabel::create(font, description, engine::TextHAlignment::CENTER);
    if (descriptionLabel) {
        descriptionLabel->setColor(d::kTextColor);
        descriptionLabel->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        descriptionLabel->setFontSize(0.66f * descriptionLabel->getFontSize());
        // Read back after the reduction, so the spacing follows the smaller size: a font of 40
        // becomes 26.4 and its spacing -2.64.
        const float fontSize = descriptionLabel->getFontSize();
        // Lines pulled a little together, never onto each other.
        descriptionLabel->setLineSpacing(-0.1f * fontSize);
        descriptionLabel->setName("previewDescription");
        // Stays hidden unless an upgrade kind gives it a width and a place below.
        descriptionLabel->setVisible(false);
        window->addChild(descriptionLabel, 2);
    }

    priceButton_ = AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "");
    if (priceButton_) {
        const engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("ui/greenbutton_normal");
        const float height = frame ? frame->getOriginalSize().height : 0.0f;
        priceButton_->setScale9Enabled(true);
        priceButton_->setContentSize(engine::Size(d::kButtonWidthInHeights * height, height));
        priceButton_->setPosition(0.5f * w, 0.142f * h);
        priceButton_->setClickSound(CLICK_SOUND, CLICK_VOLUME);
        priceButton_->setBright(true);
        // "Free!" is a plain word; a price carries the currency icons, which the bitmap font draws.
        const bool free =
            priceText ==
            I18N::translate("Free!", "Label for an upgrade that is available at no cost to the user ($0.00)");
        const engine::Color4B color(d::kTextColor, 255);
        // The free test compares text, so the caption has to equal the translation of "Free!"
        // under this same context. A different wording would be drawn with the bitmap font.
        priceButton_->setTitle(priceText, free ? font : getBitmapFontName(language, false), 0.45f, color, color, 0.8f,
                               0.7f);
        priceButton_->setName("priceButton");
        priceButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type != engine::ui::Widget::TouchEventType::ENDED || !onConfirm) return;
            // The callback may remove the popup from its parent. This extra reference keeps the
            // popup, and the callback stored in it, alive until the call returns.
            engine::RefPtr<PurchasePreviewLayer> keep(this);
            onConfirm(this);
        });
        window->addChild(priceButton_.get(), 3);
    }

    // A kind without a case keeps the default places, with the title at 0.9 and the button at
    // 0.142 of the height.
    switch (kind) {
    case KIND_UPGRADE:
    case KIND_LARGE_UPGRADE:
        if (priceButton_) priceButton_->setPositionY(0.305f * h);
        if (titleLabel) {
            titleLabel->setPositionY(0.758f * h);
            // With wrapping off and a box one and a half font sizes tall, a long title shrinks to
            // fit on one line instead of breaking.
            titleLabel->enableWrap(false);
            titleLabel->setDimensions(0.85f * w, 1.5f * titleLabel->getFontSize());
            titleLabel->setOverflow(engine::Label::Overflow::SHRINK);
        }
        if (descriptionLabel) {
            descriptionLabel->setMaxLineWidth(0.83f * w);
            // In a window 600 high, East Asian text sits at 348.6 and other text at 369.6.
            descriptionLabel->setPosition(0.5f * w, (d::isEastAsian(language) ? 0.581f : 0.616f) * h);
            descriptionLabel->setVisible(true);
        }
        break;
    case KIND_PIZZA_BOX:
        if (priceButton_) priceButton_->setPositionY(0.302f * h);
        if (titleLabel) {
            titleLabel->setPositionY(0.679f * h);
            titleLabel->setMaxLineWidth(0.78f * w);
        }
        break;
    case KIND_TOPPING:
        if (priceButton_) priceButton_->setPositionY(0.16f * h);
        if (titleLabel) titleLabel->setPositionY(0.894f * h);
        buildToppingPreview(itemId);
        break;
    default: break;
    }
}

// Puts the background picture in the window, then the pizza and the container as its children, so
// they move and fade with it. Without the picture the card keeps its title and button.
void PurchasePreviewLayer::buildToppingPreview(int32_t itemId) {
    namespace d = purchase_preview_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    previewSprite = engine::Sprite::createWithSpriteFrameName(itemId == d::kWheatDough ? "previews/toppingpreview_wheat"
                                                                                       : "previews/toppingpreview");
    if (!previewSprite) return;
    previewSprite->setCascadeOpacityEnabled(true);
    previewSprite->setPosition(0.5f * w, 0.556f * h);
    previewSprite->setName("toppingPreview");
    window->addChild(previewSprite, 1);
    if (itemId == d::kWheatDough) return;

    // Children are placed in their parent's space, so the fractions below are of the picture, not
    // the window.
    const engine::Size preview = previewSprite->getContentSize();
    // An unknown id gives the "none" record, whose code is used as it is.
    const std::string code = GameManager::getInstance()->getToppingById(itemId).code;
    if (Zuzuz* pizza = Zuzuz::createFromCodes(true, "[sa, ch, " + code + ", 6]", "")) {
        pizza->setScale(0.559f);
        pizza->setPosition(0.68f * preview.width, 0.55f * preview.height);
        pizza->setName("previewPizza");
        previewSprite->addChild(pizza);
    }
    // The same code picks the container: a code "xy" asks for "containers/topping_xy".
    engine::Sprite* container = engine::Sprite::createWithSpriteFrameName("containers/topping_" + code);
    if (container) {
        // Anchored at the bottom centre, so the container stands on its position whatever its
        // height.
        container->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        container->setScale(0.6f);
        container->setPosition(0.227f * preview.width, 0.197f * preview.height);
        container->setName("previewContainer");
        previewSprite->addChild(container);
    }
}
