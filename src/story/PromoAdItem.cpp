/*
 * Builds a card from fixed parts once and refills it for each ad. init creates the picture, frame,
 * two labels and button, and fails if one is missing, so setAd can use them all unchecked. setAd
 * first picks the tier's frame and then places everything by that frame's size. Sprite frames are
 * looked up in the shared cache; the card loads no sheet itself.
 */
#include "story/PromoAdItem.h"

#include <string>

#include "core/CSVManager.h"
#include "core/LanguageUtils.h"
#include "core/NumberFormat.h"
#include "core/Price.h"
#include "core/SystemInfoUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "game/story/PromoAdWeek.h"

namespace promo_ad_item_detail {
constexpr const char* kPlaceholder = "PlaceHolderBox.ccz";
const engine::Color3B kText(79, 23, 29);
const engine::Color4B kCaption(38, 18, 73, 255);
constexpr float kFontShare = 0.06f;
constexpr float kButtonWidth = 2.15f, kButtonHeight = 0.72f;

AdvLabel* label(engine::Node* parent, const char* name) {
    AdvLabel* made = AdvLabel::create(getFontName(getGameLanguageCode(false), false), "");
    if (!made) return nullptr;
    made->setName(name);
    made->setColor(kText);
    parent->addChild(made, 2);
    return made;
}
}  // namespace promo_ad_item_detail

PromoAdItem* PromoAdItem::create(int slot) { return engine::createAndInit<PromoAdItem>(slot); }

bool PromoAdItem::init(int slot) {
    namespace d = promo_ad_item_detail;
    if (!engine::Node::init()) return false;
    slot_ = slot;
    setName("promoAd" + std::to_string(slot));
    setCascadeOpacityEnabled(true);
    // Until the week's ad is set, the card is the plain placeholder box.
    picture_ = engine::Sprite::create(d::kPlaceholder);
    frame_ = engine::Sprite::create(d::kPlaceholder);
    if (!picture_ || !frame_) return false;
    picture_->setName("picture");
    frame_->setName("frame");
    addChild(picture_.get(), 0);
    addChild(frame_.get(), 1);
    title_ = d::label(this, "title");
    text_ = d::label(this, "text");
    button_ = AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "");
    if (!title_ || !text_ || !button_) return false;
    button_->setName("buy");
    button_->setScale9Enabled(true);
    // The natural height is read before resizing, because both new sides derive from it: a height
    // of 100 gives 215 by 72.
    const float height = button_->getContentSize().height;
    button_->setContentSize(engine::Size(d::kButtonWidth * height, d::kButtonHeight * height));
    button_->setClickSound("Audio/Button Back");
    addChild(button_.get(), 3);
    return true;
}

void PromoAdItem::setAd(const PromoAdInfo& ad, bool free, const std::function<void()>& onPurchase) {
    namespace d = promo_ad_item_detail;
    // A tier outside the range hides the card and returns before ad_ is stored, so getAd() keeps
    // returning the previous ad.
    if (ad.tier < 0 || ad.tier >= PromoAdInfo::kTierCount) {
        setVisible(false);
        return;
    }
    setVisible(true);
    ad_ = ad;
    const int32_t price = PromoAdWeek::price(ad.tier, free);
    const auto chances = CSVManager::getInstance()->getPromoAdChances();
    // If the table has fewer rows than there are tiers, the name stays empty. When the lookup
    // below finds nothing, the frame keeps the picture it already had.
    const std::string frameName = size_t(ad.tier) < chances.size() ? chances[size_t(ad.tier)].frameName : std::string();
    if (engine::SpriteFrame* frame =
            engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("promoAds/" + frameName + "_frame"))
        frame_->setSpriteFrame(frame);
    // Hidden first, so that a refilled card does not show the previous ad's picture when the new
    // ad has no key or its picture is not found.
    picture_->setVisible(false);
    if (!ad.key.empty()) {
        if (engine::SpriteFrame* picture =
                engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite("promoAds/ad_" + ad.key)) {
            picture_->setSpriteFrame(picture);
            picture_->setVisible(true);
        }
    }
    // Read after the frame was changed, since the tiers' frames may differ in size. For a frame of
    // 400 by 500, the font is 30, the title sits at (-20, 185), and the text box is about 310 by
    // 87.
    const engine::Size size = frame_->getContentSize();
    title_->setString(ad.title);
    title_->setFontSize(d::kFontShare * size.height);
    title_->setPosition(-0.05f * size.width, 0.37f * size.height);
    text_->setString(ad.text);
    text_->setFontSize(d::kFontShare * size.height);
    text_->setDimensions(0.776f * size.width, 0.174f * size.height);
    text_->setOverflow(engine::Label::Overflow::SHRINK);
    text_->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    text_->setPosition(0, -0.333f * size.height);

    // The frame ends at half its height below the centre, so at 0.7 the button hangs beneath it:
    // for a height of 500, at -350 against an edge at -250.
    button_->setPosition(engine::Vec2(0, -0.7f * size.height));
    button_->setEnabled(true);
    button_->setTitle(formatPrice({{Price::kFunds, price}}), getBitmapFontName(getGameLanguageCode(false), false), 0.5f,
                      d::kCaption, d::kCaption);
    // onPurchase is captured by copy, so it outlives this call. It may be empty; a press then does
    // nothing.
    button_->setClickCallback([onPurchase](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED && onPurchase) onPurchase();
    });
}
