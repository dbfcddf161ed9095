/*
 * Puts the advert together in one pass: the picture's original size sets the window's size, and
 * the captions and the button are then placed as shares of that window. PopupView's init has to
 * succeed first, because the window the children are added to comes from it. Destroying the popup
 * hands control back to its opener through the callback.
 */
#include "ui/MacroText.h"
#include "ui/ShirtMerchPopup.h"

#include "core/CSVManager.h"
#include "core/I18nUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Application.h"
#include "platform/GameSettings.h"
#include "ui/PopupParts.h"

namespace shirt_merch_popup_detail {
struct Text {
    const char* key;                            // a popup line, or "" for the translated "New!"
    float boxWidth, boxHeight, fontSize, x, y;  // window shares; a font size of 0 keeps the label's own
};
// In a window 1000 wide and 800 high, the second row gets a box of 374 by 104, a font size of 40
// and its centre at (768, 458.4).
constexpr Text kTexts[] = {{"", 0.304f, 0.287f, 0, 0.768f, 0.683f},
                           // Kept above the key chains' name, which stands just under it.
                           {"merch_popup_shirt_body_2", 0.374f, 0.13f, 0.05f, 0.768f, 0.573f},
                           {"merch_popup_item_tshirts", 0.15f, 0.06f, 0, 0.148f, 0.86f},
                           {"merch_popup_item_keychains", 0.15f, 0.06f, 0, 0.83f, 0.501f},
                           {"merch_popup_item_stickers", 0.15f, 0.06f, 0, 0.478f, 0.119f}};
}  // namespace shirt_merch_popup_detail

ShirtMerchPopup* ShirtMerchPopup::create() { return engine::createAndInit<ShirtMerchPopup>(); }

ShirtMerchPopup::~ShirtMerchPopup() {
    if (onClosed) {
        // The callback moves to a local first, so what it captured stays alive during the call
        // without depending on the dying popup's member.
        const std::function<void()> closed = std::move(onClosed);
        closed();
    }
}

bool ShirtMerchPopup::init() {
    namespace d = shirt_merch_popup_detail;
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(PICTURE);
    const engine::Size size = frame ? frame->getOriginalSize() : engine::Size();
    CSVManager* lines = CSVManager::getInstance();
    if (!PopupView::init(PopupConfig{size, lines->getPopupLine("merch_popup_title"), true, PICTURE, RIBBON_FRAME}))
        return false;
    setName("merchPopup");
    setCascadeOpacityEnabled(true);
    // Starts invisible; with the cascade set above, the opener's fade on this node carries the
    // window and its contents along.
    setOpacity(0);
    engine::ui::Scale9Sprite* window = getWindow();
    const float W = window->getContentSize().width, H = window->getContentSize().height;
    for (const d::Text& entry : d::kTexts) {
        // An empty key is the marker for the translated mark and is never looked up as a popup
        // line.
        const std::string text =
            *entry.key ? lines->getPopupLine(entry.key) : I18N::translate("New!", "mark on newly unlocked character");
        AdvLabel* label = AdvLabel::create(popup_parts::regularFont(), macroText(text), engine::TextHAlignment::CENTER);
        if (!label) continue;
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        label->setColor(engine::Color3B(255, 255, 255));
        if (entry.fontSize > 0) label->setFontSize(entry.fontSize * H);
        label->setDimensions(entry.boxWidth * W, entry.boxHeight * H);
        // A translation too long for its box is drawn smaller instead of spilling over the
        // picture.
        label->setOverflow(engine::Label::Overflow::SHRINK);
        label->setPosition(entry.x * W, entry.y * H);
        window->addChild(label);
    }
    // No address, no button: the advert alone is still worth a look.
    const std::string shop = platform::GameSettings::getInstance().merchShopUrl();
    if (shop.empty()) return true;
    shopButton_ = popup_parts::makeButton(
        "ui/greenbutton_normal", "ui/greenbutton_pressed", engine::Size(0.289f * W, 0.133f * H),
        lines->getPopupLine("merch_popup_button"), popup_parts::darkCaption(), 0.45f, 0.9f, 0.9f);
    if (shopButton_) {
        shopButton_->setName("shop");
        shopButton_->setPosition(engine::Vec2(0.798f * W, 0.144f * H));
        // The address is captured by value, since the callback outlives this function's local.
        shopButton_->setClickCallback([shop](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) {
                if (engine::Application* app = engine::Application::getInstance()) app->openURL(shop);
            }
        });
        window->addChild(shopButton_.get(), 1);
    }
    return true;
}
