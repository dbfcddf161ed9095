/*
 * Builds and refreshes a topping card, with its container picture, stock gauge, category badges,
 * medallion and skin chooser. initWithTopping stores the id and gauge flag, builds the container
 * if no icon was given, and ends in updateLook. updateLook sets the plain bought or unbought state
 * and then calls updateStock, which reads the profile's stock and may override the button and
 * checkmark. Skin selection is switched on afterwards and takes over the buy button.
 */
#include "game/ToppingStock.h"
#include "game/orders/OrderWords.h"
#include "night/NMVItemToppings.h"

#include <algorithm>

#include "core/CSVManager.h"
#include "night/SkinsMenuPopup.h"
#include "engine/scene/Scene.h"
#include "engine/services/Director.h"
#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/LocalizedFormat.h"
#include "core/PlayerProfile.h"
#include "core/SystemInfoUtils.h"
#include "game/decor/DecorManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "game/GameManager.h"
#include "ui/AdvButton.h"
#include "ui/AdvLabel.h"
#include "game/toppings/PlayerToppings.h"
#include "ui/MacroText.h"

namespace nmv_item_toppings_detail {

// Toppings the story hands over at a chapter-2 step: (topping id, the step that makes it new).
constexpr int32_t kStoryToppings[][2] = {{11, 6}, {13, 10}, {9, 14}, {12, 14}, {32, 18}, {10, 22}};
// Both ends are included, so ids 15 to 20 can carry the new mark at any story step.
constexpr int32_t kFirstNewTopping = 15, kLastNewTopping = 20;
// The sauces fill a gauge of 6000, every other topping one of 960.
constexpr int32_t kSauceCapacity = 6000, kToppingCapacity = 960;
// A prefix: updateStock appends the topping's code to form the full content key.
constexpr const char* kBulkFlag = "can_bulk_purchase_topping_";

// Looks at the id alone and ignores the story step. It decides where the new mark goes, not
// whether there is one.
bool isStoryTopping(int32_t id) {
    for (const auto& pair : kStoryToppings)
        if (pair[0] == id) return true;
    return false;
}

engine::Color4B opaque(const engine::Color3B& color) { return engine::Color4B(color, 255); }

}  // namespace nmv_item_toppings_detail

NMVItemToppings* NMVItemToppings::create(const std::string& iconName, const std::string& toppingName,
                                         const std::string& description, const Price& price, bool unlocked,
                                         int32_t toppingId, bool stockGauge) {
    return engine::autoreleaseIfInit(new NMVItemToppings(), [&](NMVItemToppings* row) {
        return row->initWithTopping(iconName, toppingName, description, price, unlocked, toppingId, stockGauge);
    });
}

// Rounds up, so any stock above zero lights at least one segment. A topping has 960 / 10 = 96
// units to a segment: stock 0 gives 95 / 96 = 0, stock 96 gives 191 / 96 = 1 and stock 97 gives
// 192 / 96 = 2. A sauce has 600 units to a segment.
int32_t NMVItemToppings::litSegments(int32_t toppingId, int32_t stock) {
    namespace d = nmv_item_toppings_detail;
    const bool sauce = toppingId == ToppingInfo::kTomatoSauce || toppingId == ToppingInfo::kPestoSauce;
    const int32_t segment = (sauce ? d::kSauceCapacity : d::kToppingCapacity) / kSegments;
    // A stock past the gauge's capacity (961 to 1000 for a topping) still lights only the ten it has.
    return std::clamp((stock - 1 + segment) / segment, 0, kSegments);
}

// The size of the next bulk purchase: the full batch, or just the room left below the limit. At or
// above the limit it is 0, which updateStock takes as the sign to show the "max" caption.
int32_t NMVItemToppings::bulkUnits(int32_t stock) { return std::max(0, std::min(kBulkUnits, kStockLimit - stock)); }

// Counts down by story step: two days at the first plant lady step, one at the second. Any other
// step, including an empty one, counts as three.
int32_t NMVItemToppings::bulkLockDays() {
    const std::string step = PlayerProfile::getInstance()->getStoryProgress("truffle_season_story");
    if (step == "trunk1_plantlady1") return 2;
    if (step == "trunk1_plantlady2") return 1;
    return 3;
}

// An empty result means that the group has no badge, and addCategoryBadges skips it.
std::string NMVItemToppings::badgeFrameForGroup(int32_t group) {
    switch (group) {
    case 34: return "ui/topping_category_meat";
    case 40: return "ui/topping_category_seafood";
    case 41: return "ui/topping_category_fungi";
    case 35: return "ui/topping_category_fruit";
    case 36: return "ui/topping_category_veggie";
    case 44: return "ui/topping_category_white";
    case 42: return "ui/topping_category_red";
    case 43: return "ui/topping_category_green";
    case 45: return "ui/topping_category_spicy";
    case 46: return "ui/topping_category_stinky";
    default: return "";
    }
}

bool NMVItemToppings::initWithTopping(const std::string& iconName, const std::string& toppingName,
                                      const std::string& description, const Price& price, bool unlocked,
                                      int32_t toppingId, bool stockGauge) {
    namespace d = nmv_item_toppings_detail;
    if (!initRow(iconName, toppingName, description, price, unlocked, false, false, 1.0f)) return false;
    // The id and the gauge flag must be in place before buildContainer, which picks the picture by
    // the id and adds the gauge by the flag.
    toppingId_ = toppingId;
    stockGauge_ = stockGauge;
    if (iconName.empty()) buildContainer();
    placeCheckmarkAtButton();

    const uint32_t progress = PlayerProfile::getInstance()->getChapter2Progress();
    bool qualifies = price.isFree() || (toppingId >= d::kFirstNewTopping && toppingId <= d::kLastNewTopping);
    // A story topping counts at its exact step only: id 11 qualifies at progress 6, but not at 5
    // or 7. Free toppings and the id range above qualify whatever the progress.
    for (const auto& pair : d::kStoryToppings)
        if (pair[0] == toppingId && int32_t(progress) == pair[1]) qualifies = true;
    if (qualifies &&
        !PlayerToppings(*GameManager::getInstance(), *PlayerProfile::getInstance()).isAvailable(toppingId)) {
        // Created just to measure the mark, so that it can be placed half its own size in from the
        // edges.
        engine::Sprite* probe = engine::Sprite::createWithSpriteFrameName("ui/notify_icon");
        const engine::Size mark = probe ? probe->getContentSize() : engine::Size();
        const engine::Size card = getContentSize();
        // On a story topping the mark's height follows the buy button instead of the card's top
        // edge. With the button's centre at 40 and a mark 20 high, y is 2 * 40 - 10 = 70.
        if (d::isStoryTopping(toppingId) && buyButton_)
            addNewMark(card.width - mark.width / 2, 2 * buyButton_->getPositionY() - mark.height / 2);
        else addNewMark(card.width - mark.width / 2, card.height - mark.height / 2);
    }
    // Comes after the new mark is added, because an unlocked row hides that mark here.
    updateLook(unlocked, false);
    return true;
}

void NMVItemToppings::buildContainer() {
    const float W = getContentSize().width, H = getContentSize().height;
    container_ = engine::Sprite::createWithSpriteFrameName("containers/topping_container");
    if (!container_) return;
    container_->setPosition(0.5f * W, 0.79f * H);
    container_->setScale(0.68f);
    container_->setName("container");
    // Lets the grey that setLocked puts on the container reach the picture inside it.
    container_->setCascadeColorEnabled(true);
    addChild(container_.get(), 1);
    const engine::Size box = container_->getContentSize();

    if (toppingId_ == ToppingInfo::kWheatDough) {
        // Four dough pieces in a two-by-two grid, the second row mirrored.
        for (int piece = 0; piece < 4; ++piece) {
            const int column = piece % 2, row = piece / 2;
            char frame[40];
            // The two frames alternate like a chequerboard: pieces 0 to 3 use 01, 02, 02, 01. The
            // buffer of 40 easily holds the 22 characters and the terminator.
            std::snprintf(frame, sizeof frame, "containers/dough_wt_%02d", (column + row) % 2 + 1);
            engine::Sprite* dough = engine::Sprite::createWithSpriteFrameName(frame);
            if (!dough) continue;
            dough->setScale(0.6f);
            dough->setFlippedX(row == 1);
            dough->setPosition((0.31f + 0.38f * column) * box.width, (0.38f + 0.3f * row) * box.height);
            dough->setName("dough");
            container_->addChild(dough);
        }
    } else {
        const ToppingInfo topping = GameManager::getInstance()->getToppingById(toppingId_);
        toppingPicture_ = engine::Sprite::createWithSpriteFrameName("containers/topping_" + topping.keyName);
        if (toppingPicture_) {
            // Anchored at its bottom centre, so the picture stands on the container's lower edge
            // whatever its height.
            toppingPicture_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
            toppingPicture_->setPosition(box.width / 2, 0);
            toppingPicture_->setName("toppingPicture");
            container_->addChild(toppingPicture_.get());
        }
    }
    // The gauge hangs on the container, so a row that was given an icon has no gauge nodes even
    // when stockGauge_ is set. updateStock still runs for such a row, hence its null checks.
    if (stockGauge_) buildGauge();
}

void NMVItemToppings::buildGauge() {
    const engine::Size box = container_->getContentSize();
    // Dough has no single topping picture, so the container's own height stands in for it.
    const float pictureHeight = toppingPicture_ ? toppingPicture_->getContentSize().height : box.height;
    gaugeBase_ = engine::Sprite::createWithSpriteFrameName("ui/toppingcontainer_bar_base");
    if (gaugeBase_) {
        const engine::Size base = gaugeBase_->getContentSize();
        gaugeBase_->setPosition(box.width - base.width / 2, 0.42f * pictureHeight);
        gaugeBase_->setName("gaugeBase");
        container_->addChild(gaugeBase_.get(), 2);
        // Segments are stacked from the bottom up, from 0.08 to 0.917 of the base's height. The
        // order matters, as updateStock lights them by index from the first.
        for (int i = 0; i < kSegments; ++i) {
            engine::Sprite* segment = engine::Sprite::createWithSpriteFrameName("ui/toppingcontainer_bar");
            segment->setPosition(base.width / 2, (0.08f + 0.093f * i) * base.height);
            segment->setColor(kGaugeFull);
            segment->setName("segment");
            gaugeBase_->addChild(segment);
            segments_.push_back(segment);
        }
    }
    // The text is a placeholder until updateStock runs at the end. With wrapping off and SHRINK
    // on, a long amount gets smaller and stays on one line within the container's width.
    amountLabel_ = AdvLabel::create(subtitleFont(), "1000/1000", engine::TextHAlignment::CENTER);
    if (amountLabel_) {
        amountLabel_->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        amountLabel_->enableWrap(false);
        amountLabel_->setDimensions(box.width, 0.2f * box.height);
        amountLabel_->setOverflow(engine::Label::Overflow::SHRINK);
        amountLabel_->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        amountLabel_->setPosition(box.width / 2, 0);
        amountLabel_->setName("amountLabel");
        container_->addChild(amountLabel_.get(), 2);
    }
    bulkLabel_ = AdvLabel::create(subtitleFont(), "+", engine::TextHAlignment::CENTER);
    if (bulkLabel_ && buyButton_) {
        const engine::Size button = buyButton_->getContentSize();
        bulkLabel_->setFontSize(0.8f * bulkLabel_->getFontSize());
        bulkLabel_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        bulkLabel_->enableWrap(false);
        bulkLabel_->setDimensions(button.width, button.height);
        bulkLabel_->setOverflow(engine::Label::Overflow::SHRINK);
        bulkLabel_->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::BOTTOM);
        // Anchored at its bottom centre and set half a button height above the button's position,
        // so the text sits just over the button.
        bulkLabel_->setPosition(buyButton_->getPositionX(), buyButton_->getPositionY() + button.height / 2);
        bulkLabel_->setName("bulkLabel");
        addChild(bulkLabel_.get(), 3);
    }
    updateStock();
}

void NMVItemToppings::setBuyCaption(const std::string& text) {
    if (!buyButton_) return;
    // An icon left on the button, such as the lock from showBulkLock, would otherwise stay beside
    // the words.
    buyButton_->clearIcon();
    buyButton_->setTitle(text, subtitleFont(), kCaptionSize, nmv_item_toppings_detail::opaque(kBoardText),
                         nmv_item_toppings_detail::opaque(kBoardText), kBuyCaptionBox, kBuyCaptionBox);
}

void NMVItemToppings::showBulkLock() {
    if (bulkLabel_) bulkLabel_->setVisible(false);
    // Taken before setDescription, which may create the label. Only a label that was missing until
    // now gets its size here; an existing one keeps its own.
    const bool fresh = !descriptionLabel_;
    // The number of days is put into the line first, and macroText then works on the finished
    // sentence.
    const std::string line =
        formatLocalized(CSVManager::getInstance()->getPopupLine("rizevad_locked_day"), bulkLockDays());
    setDescription(macroText(line));
    if (descriptionLabel_) {
        if (fresh) descriptionLabel_->setDimensions(0.9f * getContentSize().width, 0.31f * getContentSize().height);
        descriptionLabel_->setColor(kDarkText);
    }
    if (checkmark_) checkmark_->setVisible(false);
    if (buyButton_) {
        // The lock replaces the caption, and the button is both disabled and dimmed so that it
        // neither reacts nor looks ready.
        buyButton_->removeTitle();
        buyButton_->setIcon("nightmenu_button_lock", "", 0.04f);
        buyButton_->setEnabled(false);
        buyButton_->setBright(false);
    }
}

// Reads the stock afresh on each call, so it can be called whenever the stock may have changed.
// Rows without a gauge return at once and keep what updateLook set.
void NMVItemToppings::updateStock() {
    namespace d = nmv_item_toppings_detail;
    if (!stockGauge_) return;
    const GameManager* manager = GameManager::getInstance();
    const int32_t stock = ToppingStock::amount(*PlayerProfile::getInstance(), toppingId_);
    if (amountLabel_) {
        amountLabel_->setString(std::to_string(stock) + "/" + std::to_string(kStockLimit));
        amountLabel_->setColor(stock <= kLowStock ? kWarning : kDarkText);
    }
    const ToppingInfo topping = manager->getToppingById(toppingId_);
    if (!PlayerProfile::getInstance()->isStoryContentLocked(d::kBulkFlag + topping.code)) {
        showBulkLock();
    } else {
        const int32_t units = bulkUnits(stock);
        if (buyButton_) {
            buyButton_->setEnabled(units > 0);
            buyButton_->setBright(units > 0);
            // Full stock: the button is disabled just above, yet shown again, because updateLook
            // hides it on an unlocked row. It then serves as a "max" sign in the checkmark's
            // place.
            if (units <= 0) {
                if (checkmark_) checkmark_->setVisible(false);
                buyButton_->setVisible(true);
                setBuyCaption(CSVManager::getInstance()->getMiscLine("max"));
            }
        }
        if (bulkLabel_) {
            bulkLabel_->setString("+" + std::to_string(units));
            bulkLabel_->setColor(kBoardText);
            bulkLabel_->setVisible(units > 0);
        }
    }
    const int32_t lit = litSegments(toppingId_, stock);
    if (gaugeBase_) gaugeBase_->setVisible(true);
    // Six or more segments use the full colour, three to five the half colour and fewer the low
    // one. For a topping with 96 units to a segment, stock up to 192 is low, 193 to 480 is half
    // and 481 upwards is full.
    const engine::Color3B color = lit > 5 ? kGaugeFull : (lit >= 3 ? kGaugeHalf : kGaugeLow);
    for (int32_t i = 0; i < int32_t(segments_.size()); ++i) {
        segments_[i]->setVisible(i < lit);
        // Lit segments all take the same colour, so the whole bar changes at once when the stock
        // crosses a threshold.
        if (i < lit) segments_[i]->setColor(color);
    }
}

void NMVItemToppings::updateLook(bool unlocked, bool animate) {
    if (locked) return;
    if (checkmark_) checkmark_->setVisible(unlocked);
    if (buyButton_) {
        buyButton_->setVisible(!unlocked && !owned);
        if (buyButton_->isVisible()) {
            buyButton_->setEnabled(true);
            buyButton_->setBright(true);
        }
    }
    // Must follow the lines above: they enable the button and show the checkmark without regard to
    // stock, and updateStock then corrects both. In the other order a button disabled for full
    // stock would be enabled again.
    updateStock();
    if (unlocked) {
        if (animate) popCheckmark();
        if (newMark_) newMark_->setVisible(false);
    }
}

void NMVItemToppings::setLocked(const std::string& message) {
    NMVItem::setLocked(message);
    if (container_) container_->setColor(kLockedGrey);
    // Covers the badges present now. Those added later are greyed in addCategoryBadges, so the two
    // calls may come in either order.
    for (const auto& badge : badges_) badge->setColor(kLockedGrey);
}

// Stacks badges down the card's left side in the order of the topping's groups. It adds to badges_
// without clearing it, so call it once per row.
void NMVItemToppings::addCategoryBadges() {
    const float W = getContentSize().width, H = getContentSize().height;
    float y = 0.98f * H;
    for (const int32_t group : GameManager::getInstance()->getToppingById(toppingId_).groups) {
        const std::string frame = badgeFrameForGroup(group);
        if (frame.empty()) continue;
        engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(frame);
        if (!badge) continue;
        badge->setAnchorPoint(engine::Vec2(0.0f, 1.0f));
        badge->setScale(0.5f);
        badge->setPosition(0.05f * W, y);
        badge->setName("badge");
        if (locked) badge->setColor(kLockedGrey);
        addChild(badge, 4);
        badges_.push_back(badge);
        // Badges are drawn at half size and spaced by 0.6 of their full height: one 100 high takes
        // up 50, and the next starts 60 lower, leaving a gap of 10. Skipped groups use no space.
        y -= 0.6f * badge->getContentSize().height;
    }
}

// Replaces whatever an earlier call put here, so passing two empty strings just clears the
// medallion and the note.
void NMVItemToppings::showMedallion(const std::string& frameName, const std::string& text) {
    const float W = getContentSize().width, H = getContentSize().height;
    // Detached before the pointer is dropped, since afterwards there would be no handle left to
    // remove the old node with.
    if (medallion_) medallion_->removeFromParent();
    medallion_ = nullptr;
    if (noteLabel_) noteLabel_->removeFromParent();
    noteLabel_ = nullptr;
    // An empty frame name is a note line alone.
    if (!frameName.empty()) {
        medallion_ = engine::Sprite::createWithSpriteFrameName(frameName);
        if (medallion_) {
            medallion_->setPosition(0.5f * W, 0.4f * H);
            medallion_->setName("medallion");
            addChild(medallion_.get(), 2);
        }
    }
    if (text.empty()) return;
    noteLabel_ = AdvLabel::create(subtitleFont(), text, engine::TextHAlignment::CENTER);
    if (!noteLabel_) return;
    noteLabel_->setFontSize(0.06f * H * 0.65f);
    // Centred where the note goes, and no taller than the room it has above the card's button.
    const float noteY = 0.25f * H + 0.012f * H;
    float noteHeight = 0.31f * H;
    if (buyButton_) {
        const float buttonTop = buyButton_->getBoundingBox().getMaxY() + 0.01f * H;
        // The note is centred on noteY, so it may reach down as far as buttonTop and equally far
        // up, hence the doubling. On a card 400 high, noteY is 104.8; a button ending at 80 gives
        // a buttonTop of 84 and a height of 2 * 20.8 = 41.6 instead of 124. A button reaching to
        // noteY or higher leaves the height unchanged.
        if (buttonTop < noteY) noteHeight = std::min(noteHeight, 2 * (noteY - buttonTop));
    }
    noteLabel_->setDimensions(0.8f * W, noteHeight);
    noteLabel_->enableWrap(true);
    noteLabel_->setLineSpacing(0);
    noteLabel_->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    noteLabel_->setOverflow(engine::Label::Overflow::SHRINK);
    noteLabel_->setPosition(0.5f * W, noteY);
    noteLabel_->setColor(kBoardText);
    noteLabel_->setName("medallionText");
    addChild(noteLabel_.get(), 2);
}

// Turns the buy button into a Select button that opens the skin chooser. Call it after updateLook,
// which would hide the button again on an unlocked row.
void NMVItemToppings::enableSkinSelection(const std::vector<DecorItemInfo>& skins) {
    // Kept in the row because the click handler reads the list later, when the chooser is opened.
    skins_ = skins;
    if (checkmark_) checkmark_->setVisible(false);
    if (buyButton_) {
        buyButton_->setVisible(true);
        buyButton_->setEnabled(true);
        buyButton_->setBright(true);
        setBuyCaption(I18N::translate("Select", "Button label to select the decoration"));
        buyButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            // The handler gets every phase of a touch; acting on the release alone opens one
            // chooser per tap.
            if (type != engine::ui::Widget::TouchEventType::ENDED) return;
            engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
            SkinsMenuPopup* chooser = scene ? SkinsMenuPopup::create(toppingId_, skins_) : nullptr;
            if (!chooser) return;
            chooser->setName("skinsMenu");
            // The counted reference keeps the row alive for as long as the chooser holds its
            // callback, so a selection can still refresh it.
            engine::RefPtr<NMVItemToppings> self(this);
            chooser->onSelected = [self] { self->refreshSkin(); };
            scene->addChild(chooser, kChooserZOrder);
        });
    }
    refreshSkin();
}

// Starts from the topping's plain name and picture and replaces both when a skin is set; skin id 0
// means none. It runs once when selection is enabled and again after each choice.
void NMVItemToppings::refreshSkin() {
    const GameManager* manager = GameManager::getInstance();
    const int32_t skin = PlayerToppings(*manager, *PlayerProfile::getInstance()).itemSkinId(toppingId_);
    std::string name = OrderWords::toppingName(toppingId_, false, false, false);
    std::string picture = manager->getToppingById(toppingId_).iconFrame;
    if (skin != 0) {
        const DecorItemInfo item = DecorManager::getInstance()->getItemOfSubtype("TOPPING_SKIN", skin);
        name = I18N::translateNoComment(item.label);
        picture = item.spriteName;
    }
    if (container_) {
        // The old picture is found by its node name and removed first, or the pictures would pile
        // up with each choice.
        if (engine::Node* old = container_->getChildByName("skinPicture")) old->removeFromParent();
        engine::Sprite* shown = engine::Sprite::createWithSpriteFrameName("icons/" + picture);
        if (shown) {
            shown->setName("skinPicture");
            shown->setPosition(container_->getContentSize().width / 2, container_->getContentSize().height / 2);
            container_->addChild(shown, 1);
        }
    }
    // The plain picture is hidden, not removed, so that it does not show behind the skin.
    if (toppingPicture_) toppingPicture_->setVisible(false);
    if (nameLabel_) nameLabel_->setString(name);
}
