// The tablet's "Pie Chart" page: a review site about the player's own shop. The shop card (map picture, the
// average stars, the number of reviews, the editable shop name, price mark, kind and age) stands under the
// header; below it one card per remembered pizza, with the customer's stars, text and name and a picture of
// the very pizza served. Building it writes the shop's overall rating.
#include <algorithm>
#include <cmath>

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "engine/services/Director.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "game/achievements/AchievementSystem.h"
#include "game/GameManager.h"
#include "game/ScreenLinks.h"
#include "game/reviews/ReviewSystem.h"
#include "game/reviews/ZuzuzRecipe.h"
#include "quests/MypadLayer.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "ui/LabelMarkup.h"
#include "game/RestaurantTitle.h"
#include "ui/MacroText.h"

namespace mypadreviews_detail {
constexpr const char* kMainBase = "MyPad Layer Sprites/review_mainbase";
constexpr const char* kHeaderBase = "MyPad Layer Sprites/review_headerbase";
constexpr const char* kCardFrame = "MyPad Layer Sprites/review_frame";
constexpr const char* kFullStar = "MyPad Layer Sprites/review_fullstar";
constexpr const char* kEmptyStar = "MyPad Layer Sprites/review_emptystar";
constexpr const char* kWindowPrefix = "MyPad Layer Sprites/review_pizzawindow_";
constexpr const char* kWindowFrame = "MyPad Layer Sprites/review_pizzawindow_frame";
constexpr const char* kExteriorFrame = "MyPad Layer Sprites/exterior_frame";
constexpr const char* kExteriorMask = "MyPad Layer Sprites/exterior_mask";
constexpr const char* kMap = "MyPad Layer Sprites/review_map";
constexpr const char* kExteriorPanel = "MyPad Layer Sprites/playerexterior_panel";
constexpr const char* kPencil = "MyPad Layer Sprites/editpencil";
constexpr const char* kDot = "MyPad Layer Sprites/review_dot";
constexpr const char* kTile = "MyPad_Apps/innerbg_pinkchecker";
constexpr const char* kBackSound = "Audio/Button Back";
// The shop's name is typed in the engine's plain sans face.
constexpr const char* kNameFont = "Arial";
constexpr const char* kRenameStat = "rename_store";
constexpr const char* kStarsStat = "piechart_stars";
const engine::Color3B kTitleColour(201, 103, 94);
const engine::Color3B kTextColour(102, 12, 56);
const engine::Color3B kCountColour(79, 23, 29);
const engine::Color3B kAgeColour(255, 187, 183);
// The order is part of the meaning: windowColourForKind takes entry kind - 1, and the word found
// is glued to kWindowPrefix to name a sprite frame. Moving or removing a word changes the window
// of records already kept.
constexpr const char* kWindowColours[] = {"white",  "black", "brown", "gold",   "red", "orange",
                                          "yellow", "green", "blue",  "purple", "pink"};

// Layouts below are fractions of a frame's own size, so this asks the sprite cache for it. The
// fallback keeps the sums usable when the cache gives no frame.
engine::Size frameSize(const std::string& name, const engine::Size& fallback) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
    return frame ? frame->getOriginalSize() : fallback;
}
}  // namespace mypadreviews_detail

namespace {
// These two texts count with a plain "%d" (the numbered forms are for the tables' lines).
std::string withNumber(const std::string& text, int number) {
    // Only the first "%d" is replaced, as plain text and not through a format call, so other
    // percent signs in a translation do no harm. "%d Reviews" with 12 gives "12 Reviews"; a text
    // without the mark comes back unchanged.
    std::string out = text;
    const size_t at = out.find("%d");
    if (at != std::string::npos) out.replace(at, 2, std::to_string(number));
    return out;
}
}  // namespace

std::optional<int> MypadLayer::averageRating(const std::vector<int>& stars) {
    if (stars.empty()) return std::nullopt;
    double sum = 0;
    for (int s : stars) sum += s;
    return static_cast<int>(sum / static_cast<double>(stars.size()) + 0.5);
}

std::string MypadLayer::windowColourForKind(int kind) {
    namespace d = mypadreviews_detail;
    // Kinds count from 1, so 1 is "white" and 11 is "pink". Numbers outside the table, such as 0
    // or 12, fall back to "brown" before the array is touched.
    if (kind < 1 || kind > static_cast<int>(std::size(d::kWindowColours))) return "brown";
    return d::kWindowColours[kind - 1];
}

// The text is laid out first because it alone can raise the card's height. The stars, name and
// pizza window are then placed down from that final height, while their offsets still use
// base.height, so they keep their distance from the top edge on a tall card. Returns null when the
// card's frame cannot be made.
engine::Node* MypadLayer::buildReviewCard(const ZuzuzRecipe& record, const engine::Size& base) {
    namespace d = mypadreviews_detail;
    engine::ui::Scale9Sprite* card = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kCardFrame);
    if (!card) return nullptr;
    card->setPreferredSize(base);
    card->setAnchorPoint(engine::Vec2(0.5f, 0));
    card->setCascadeOpacityEnabled(true);
    card->setName("review_card");
    const std::string language = getGameLanguageCode(false);
    const std::string font = getFontName(language, false);
    const float fontSize = 0.135f * 0.85f * base.height;

    const ReviewEntry entry = ReviewSystem::getInstance()->getReview(record.stars, record.reviewId);
    // The review's text macros name the customer's own words; the text itself is the table's, not the player's.
    const std::string text = macroText(entry.text, record.voiceClass == 1);
    float height = base.height;
    if (AdvLabel* label = AdvLabel::create(font, text)) {
        label->setAnchorPoint(engine::Vec2(0, 1));
        label->setFontSize(fontSize);
        label->setColor(d::kTextColour);
        // The width is fixed and the height left open, so the text wraps and the label grows
        // downwards. Starting at 0.3 of the card's width, it ends at 0.98, just inside the right
        // edge.
        label->setDimensions(0.68f * base.width, 0);
        label->setOverflow(engine::Label::Overflow::RESIZE_HEIGHT);
        const bool cjk = language == "ko" || language == "ja" || language == "zh-TW" || language == "zh-CN";
        // Negative spacing draws the lines closer together, more strongly for the four Korean,
        // Japanese and Chinese codes. It changes the label's height, so it has to be set before
        // the height is measured.
        label->setLineSpacing(engine::Director::getInstance()->getContentScaleFactor() * (cjk ? -8.0f : -2.0f));
        label->setPosition(0.3f * base.width, 0.605f * base.height);
        label->setName("text");
        card->addChild(label);
        // The anchor is the label's top left corner, so its lower edge is its y less its height.
        // Font size, width and spacing must all be set by now, or the measured height would be
        // wrong.
        const float bottom = label->getPositionY() - label->getContentSize().height;
        // A long review makes its card taller rather than running out of it.
        if (bottom < 0.1f * base.height) {
            // With a base height of 150 the text starts at 90.75. If it is 100 high, its bottom is
            // at -9.25 and grow is 15 + 9.25 = 24.25. The card becomes 174.25 high and the label
            // moves up by the same amount, so the text ends at 15, a tenth of the base height
            // above the card's edge.
            const float grow = 0.1f * base.height - bottom;
            height += grow;
            card->setPreferredSize(engine::Size(base.width, height));
            label->setPositionY(label->getPositionY() + grow);
        }
    }
    // Five stars are always tried, and those with an index below record.stars are full: a rating
    // of 3 gives three full and two empty. A star that cannot be made leaves its place free, since
    // each position comes from the index.
    for (int i = 0; i < 5; ++i) {
        engine::Sprite* star =
            engine::Sprite::createWithSpriteFrameName(i < record.stars ? d::kFullStar : d::kEmptyStar);
        if (!star) continue;
        star->setAnchorPoint(engine::Vec2(0, 0.5f));
        star->setPosition((0.3f + 0.053f * i) * base.width, height - 0.306f * base.height);
        star->setScale(0.86f);
        star->setName(i < record.stars ? "full_star" : "empty_star");
        card->addChild(star);
    }
    // The name may be the player's own shop name: its brackets are shown, never read as markup.
    if (AdvLabel* name = AdvLabel::create(font, escapeLabelMarkup(record.reviewerName))) {
        name->setAnchorPoint(engine::Vec2(0, 0.5f));
        name->setPosition(0.3f * base.width, height - 0.12f * base.height);
        name->setFontSize(fontSize);
        name->setColor(d::kTextColour);
        name->setName("name");
        card->addChild(name);
    }
    const std::string windowName = d::kWindowPrefix + windowColourForKind(record.windowStyle);
    engine::ui::Scale9Sprite* window = engine::ui::Scale9Sprite::createWithSpriteFrameName(windowName);
    if (window) {
        // The size comes from the shared window frame, so windows of different colours match. The
        // window's own size serves only when that frame is not found.
        const engine::Size windowSize = d::frameSize(d::kWindowFrame, window->getOriginalSize());
        window->setPreferredSize(windowSize);
        window->setAnchorPoint(engine::Vec2(0, 1));
        // Both offsets are taken from the base height, which gives the same margin on the left and
        // at the top.
        window->setPosition(0.054f * base.height, height - 0.054f * base.height);
        // Brings the window to 26 percent of the card's width. The check avoids dividing by a zero
        // width.
        if (windowSize.width > 0) window->setScale(0.26f * base.width / windowSize.width);
        window->setName(windowName);
        card->addChild(window);
        // The picture is a child of the window, so it is centred in the window's unscaled size and
        // shrinks along with it. A null result leaves the window without a picture.
        if (engine::Node* pizza = screen_links::call(&screen_links::Slots::reviewPizzaPicture, record, windowSize)) {
            pizza->setPosition(windowSize.width / 2, windowSize.height / 2);
            pizza->setName("pizza");
            window->addChild(pizza);
        }
    }
    return card;
}

// Must run before buildShopCard, which reads the count and average set here. Cards are queued in
// record order, and the page stacks the queue upwards, so the first record ends up lowest.
void MypadLayer::buildReviewCards() {
    namespace d = mypadreviews_detail;
    const engine::Size base = d::frameSize(d::kMainBase, engine::Size(560, 150));
    std::vector<int> stars;
    for (const ZuzuzRecipe& record : ZuzuzReviewHistory::getInstance()->records) {
        engine::Node* card = buildReviewCard(record, base);
        // A record without a card is left out of the star list too, so the count and average cover
        // just the reviews that are shown.
        if (!card) continue;
        reviewItems_.push_back(card);
        stars.push_back(record.stars);
    }
    reviewCount_ = static_cast<int>(stars.size());
    ratingSum_ = 0;
    for (int s : stars) ratingSum_ += s;
    // Without a review the shop keeps the rating it had.
    if (const std::optional<int> average = averageRating(stars)) {
        // The new average goes to three places: the member that the shop card draws, the profile,
        // and the achievement stat. The save comes last so that it includes the new rating.
        averageRating_ = *average;
        PlayerProfile::getInstance()->setOverallRating(static_cast<uint32_t>(*average));
        AchievementSystem::getInstance()->setStat(static_cast<uint32_t>(*average), true, d::kStarsStat);
        PlayerProfile::getInstance()->save();
    }
}

engine::Node* MypadLayer::buildShopCard() {
    namespace d = mypadreviews_detail;
    const engine::Size f = d::frameSize(d::kHeaderBase, engine::Size(560, 220));
    engine::ui::Scale9Sprite* card = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kCardFrame);
    if (!card) return nullptr;
    card->setPreferredSize(f);
    card->setAnchorPoint(engine::Vec2(0.5f, 0));
    card->setCascadeOpacityEnabled(true);
    card->setName("shop_card");
    const std::string language = getGameLanguageCode(false);
    const std::string font = getFontName(language, false);
    // The small texts are 62 percent of the name's font size, which is 0.26 of the card's height.
    const float small = 0.62f * 0.26f * f.height;

    const engine::Size e = d::frameSize(d::kExteriorFrame, engine::Size(0.25f * f.width, 0.7f * f.height));
    const engine::Vec2 pictureAt(0.841f * f.width, 0.536f * f.height);
    engine::ui::Scale9Sprite* mask = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kExteriorMask);
    if (mask) {
        mask->setPreferredSize(e);
        mask->setAnchorPoint(engine::Vec2(0, 0));
        // The mask acts as a stencil: with the threshold at 0.5, the map is drawn only where the
        // mask is more than half opaque. The node is given the mask's size so that its centre
        // anchor lands on pictureAt.
        engine::ClippingNode* picture = engine::ClippingNode::create(mask);
        picture->setContentSize(e);
        picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        picture->setAlphaThreshold(0.5f);
        picture->setPosition(pictureAt);
        if (engine::Sprite* map = engine::Sprite::createWithSpriteFrameName(d::kMap)) {
            const float h = map->getContentSize().height;
            // The map is scaled to one and a half times the mask's height, so it overfills the
            // opening from top to bottom and the stencil cuts off the rest.
            if (h > 0) map->setScale(1.5f * e.height / h);
            map->setPosition(e.width / 2, e.height / 2);
            picture->addChild(map);
        }
        card->addChild(picture);
    }
    // A first value for the picture's left edge, from its centre and width. It stands if the panel
    // below cannot be made; otherwise the panel's real bounds replace it.
    float pictureLeft = pictureAt.x - e.width / 2;
    if (engine::ui::Scale9Sprite* panel = engine::ui::Scale9Sprite::createWithSpriteFrameName(d::kExteriorPanel)) {
        panel->setPreferredSize(e);
        panel->setPosition(pictureAt);
        panel->setName("exterior");
        // Order 2 puts the panel above the map and also above the name field and pencil, which are
        // added at order 1.
        card->addChild(panel, 2);
        pictureLeft = panel->getBoundingBox().getMinX();
    }
    for (int i = 0; i < 5; ++i) {
        // averageRating_ is not reset when there are no reviews, so the count is tested as well;
        // otherwise an old average could light stars beside a count of 0.
        const bool full = i < averageRating_ && reviewCount_ > 0;
        engine::Sprite* star = engine::Sprite::createWithSpriteFrameName(full ? d::kFullStar : d::kEmptyStar);
        if (!star) continue;
        star->setPosition((0.055f + 0.066f * i) * f.width, 0.478f * f.height);
        star->setName(full ? "full_star" : "empty_star");
        card->addChild(star);
    }
    if (AdvLabel* count = AdvLabel::create(
            font, withNumber(I18N::translate("%d Reviews", "Review count on the tablet's shop card"), reviewCount_))) {
        count->setAnchorPoint(engine::Vec2(0, 0.5f));
        count->setPosition(0.364f * f.width, 0.455f * f.height);
        count->setColor(d::kCountColour);
        count->setFontSize(small);
        count->setName("review_count");
        card->addChild(count);
    }

    // shopName_ holds the last accepted name. onShopNameEvent compares the typed text with it and
    // puts it back when the field is left empty.
    shopName_ = RestaurantTitle(*PlayerProfile::getInstance()).get();
    shopNameField_ = engine::ui::TextField::create("", d::kNameFont, 0.26f * f.height);
    if (shopNameField_) {
        shopNameField_->setString(shopName_);
        shopNameField_->setAnchorPoint(engine::Vec2(0, 0.5f));
        shopNameField_->setPosition(0.027f * f.width, 0.8f * f.height);
        shopNameField_->setTextColor(engine::Color4B(102, 12, 56, 255));
        shopNameField_->setCursorEnabled(true);
        // Touch stays off until onEditPencil turns it on, so a tap on the name itself does not
        // start an edit.
        shopNameField_->setTouchEnabled(false);
        shopNameField_->setMaxLength(kMaxShopNameLetters);
        shopNameField_->setMaxLengthEnabled(true);
        shopNameField_->setName("shop_name");
        shopNameField_->addEventListener(
            [this](engine::Ref* field, engine::ui::TextField::EventType type) { onShopNameEvent(field, type); });
        card->addChild(shopNameField_, 1);
    }
    editPencil_ = AdvButton::create(d::kPencil, d::kPencil, d::kPencil);
    if (editPencil_) {
        editPencil_->setName("edit_name");
        editPencil_->setAnchorPoint(engine::Vec2(0, 0.5f));
        editPencil_->hoverScaleEnabled = false;
        editPencil_->setClickSound(d::kBackSound);
        // The pencil follows the end of the name. Without a field it uses the position the field
        // would have had.
        const engine::Size pencil = editPencil_->getContentSize();
        const float fieldRight =
            shopNameField_ ? shopNameField_->getPositionX() + shopNameField_->getContentSize().width : 0.027f * f.width;
        editPencil_->setPosition(
            fieldRight + 0.5f * pencil.width,
            (shopNameField_ ? shopNameField_->getPositionY() : 0.8f * f.height) - 0.1f * pencil.height);
        editPencil_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) onEditPencil();
        });
        card->addChild(editPencil_, 1);
        // The room for the name is the picture's left edge less a small margin and the pencil's
        // width. With the fallback sizes and a pencil 40 wide, that is 400.96 - 12.88 - 40, cut to
        // 348.
        shopNameRoom_ = static_cast<int>(pictureLeft - 0.023f * f.width - pencil.width);
    }

    if (engine::Sprite* dot = engine::Sprite::createWithSpriteFrameName(d::kDot)) {
        dot->setPosition(0.064f * f.width, 0.218f * f.height);
        card->addChild(dot);
    }
    if (AdvLabel* price = AdvLabel::create(getBitmapFontName(language, false), "$", engine::TextHAlignment::CENTER)) {
        price->setPosition(0.037f * f.width, 0.228f * f.height);
        price->setColor(d::kTextColour);
        price->setFontSize(small);
        card->addChild(price);
    }
    AdvLabel* kind = AdvLabel::create(font, I18N::translate("Zuzuz", "Shop kind on the tablet's shop card"));
    // The width of the shop kind depends on the language, so the age text starts from its measured
    // right edge. If that label is missing, the age starts from this left edge instead.
    float kindRight = 0.08f * f.width;
    if (kind) {
        kind->setAnchorPoint(engine::Vec2(0, 0.5f));
        kind->setPosition(0.08f * f.width, 0.228f * f.height);
        kind->setColor(d::kTextColour);
        kind->setFontSize(small);
        kind->setName("shop_kind");
        card->addChild(kind);
        kindRight += kind->getContentSize().width;
    }
    if (AdvLabel* age = AdvLabel::create(
            font, withNumber(I18N::translate("Opened %d days ago.",
                                             "Description, how long our shop is opened. %d holds place for days "
                                             "amount number."),
                             static_cast<int>(PlayerProfile::getInstance()->getDay())))) {
        age->setAnchorPoint(engine::Vec2(0, 0.5f));
        age->setPosition(kindRight + 0.025f * f.width, 0.228f * f.height);
        age->setColor(d::kAgeColour);
        age->setFontSize(small);
        age->setName("shop_age");
        card->addChild(age);
    }
    return card;
}

// Items are stacked from the bottom up, so reviewItems_ is filled in reverse of what the player
// sees: reviews, then shop card, then header.
engine::Node* MypadLayer::buildReviewsPage(float pageWidth, float pageHeight) {
    namespace d = mypadreviews_detail;
    // Old pointers must go first, since whatever is in the list gets measured and added to the new
    // page.
    reviewItems_.clear();
    buildReviewCards();
    engine::Node* header = buildPageHeader(
        pageWidth, pageHeight, I18N::translate("Pie Chart", "Pie Chart icon caption, keep it short as possible"),
        d::kTitleColour, false);
    engine::Node* shop = buildShopCard();
    const float gap = 0.06f * d::frameSize(d::kHeaderBase, engine::Size(560, 220)).height;
    if (shop) reviewItems_.push_back(shop);
    reviewItems_.push_back(header);
    // One gap below the stack and one above each item: heights of 100 and 50 with a gap of 10 give
    // 10 + 110 + 60 = 180.
    float content = gap;
    for (engine::Node* item : reviewItems_) content += item->getContentSize().height + gap;
    // The inner area is never lower than the page, so a short list still fills it.
    const float inner = std::max(content, pageHeight);
    engine::ui::ScrollView* view = createScrollPage(engine::Size(pageWidth, pageHeight), engine::Size(pageWidth, inner),
                                                    d::kTile, engine::Color3B::WHITE);
    if (!view) return nullptr;
    view->setName("reviews_page");
    engine::ui::Layout* container = view->getInnerContainer();
    // A short stack is pushed up against the top: a page of 600 with content of 400 and a gap of
    // 10 starts at 210, and its last item ends at 590. Content taller than the page makes the
    // first term smaller than the gap, so the stack starts at the gap.
    float y = std::max(pageHeight - content + gap, gap);
    for (engine::Node* item : reviewItems_) {
        // y is the item's lower edge, so each item needs the bottom centre anchor, whatever it was
        // built with.
        item->setAnchorPoint(engine::Vec2(0.5f, 0));
        item->setPosition(0.5f * pageWidth, y);
        container->addChild(item, 1);
        y += item->getContentSize().height + gap;
    }
    // The newest reviews are the first a player sees: the page opens at its top.
    view->jumpToTop();
    return view;
}

// Touch is enabled before the keyboard is attached. The pencil stays hidden during the edit, and
// onShopNameEvent brings it back.
void MypadLayer::onEditPencil() {
    if (!shopNameField_) return;
    shopNameField_->setTouchEnabled(true);
    shopNameField_->attachWithIME();
    if (editPencil_) editPencil_->setVisible(false);
}

void MypadLayer::onShopNameEvent(engine::Ref* field, engine::ui::TextField::EventType type) {
    // Only the end of typing counts, so the name is stored once per edit and not at each letter.
    if (field != shopNameField_ || type != engine::ui::TextField::EventType::DETACH_WITH_IME) return;
    const std::string typed = shopNameField_->getString();
    // A changed name is stored and counted as a rename. The same name does nothing, and an empty
    // one restores the old text.
    if (!typed.empty() && typed != shopName_) {
        RestaurantTitle(*PlayerProfile::getInstance()).set(typed);
        shopName_ = typed;
        AchievementSystem::getInstance()->setStat(1, true, mypadreviews_detail::kRenameStat);
    } else if (typed.empty()) {
        shopNameField_->setString(shopName_);
    }
    shopNameField_->setTouchEnabled(false);
    if (editPencil_) {
        // The field's width is read again here because the name may have changed since the pencil
        // was placed.
        editPencil_->setVisible(true);
        editPencil_->setPosition(shopNameField_->getPositionX() + shopNameField_->getContentSize().width,
                                 shopNameField_->getPositionY());
    }
}
