/*
 * Offers the week's three promotional ads as cards and passes the player's choice on to
 * PromoAdWeek. init() keeps the callback, checks that the week has ads, opens the popup and calls
 * buildContent(), which gives each card a click handler leading to purchaseAd(). A purchase ends
 * by clicking the popup's close button. In week 1 the tutorial is also set to its lesson step and
 * one card is highlighted. The callback runs from the destructor, so a popup that fails in init()
 * reports back in the same way as one that was closed.
 */
#include "story/Ch4PromoAdLayer.h"

#include <optional>
#include <string>

#include "core/AudioManager.h"
#include "core/I18nUtils.h"
#include "game/SheetHolds.h"
#include "story/StoryPopupScene.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/services/Director.h"
#include "game/story/PromoAdWeek.h"
#include "quests/TutorialHints.h"
#include "quests/TutorialOverlay.h"

namespace ch4_promo_ad_detail {
constexpr const char* kSheet = "Promotional Ads";
// Only this frame's size is used: it sets the size of the popup, while the visible window is drawn
// with WINDOW_FRAME.
constexpr const char* kSizeFrame = "ui/frames/frame_ch4_promo_ad";
const engine::Color3B kText(79, 23, 29);
// The lesson's cut-out is a little larger than the card.
constexpr float kHighlightGrowth = 1.1f;
// The hand lies above the overlay, so the darkening does not cover it.
constexpr int kOverlayZ = 99, kHandZ = 101;
// The window takes at most three quarters of the screen.
constexpr float kScreenShare = 0.75f;

using story_popup_scene::frameSize;
}  // namespace ch4_promo_ad_detail

Ch4PromoAdLayer* Ch4PromoAdLayer::create(int week, bool showCloseButton, const engine::Vec2& gemMeterPosition,
                                         const engine::Vec2& fundsMeterPosition, const std::function<void()>& onDone) {
    return engine::createAndInit<Ch4PromoAdLayer>(week, showCloseButton, gemMeterPosition, fundsMeterPosition, onDone);
}

Ch4PromoAdLayer::~Ch4PromoAdLayer() {
    // Listeners are removed by the event's name, without keeping a handle for each one.
    engine::Director::getInstance()->getEventDispatcher()->removeCustomEventListeners(PromoAdWeek::kAdChangedEvent);
    if (sheetLoaded_)
        if (SheetHolds* holds = SheetHolds::getExistingInstance()) holds->unload(ch4_promo_ad_detail::kSheet);
    // Last, so whatever the visitor does next finds the chooser gone.
    if (onDone_) {
        // Moved to a local first, so the member is already empty while the callback runs.
        std::function<void()> done = std::move(onDone_);
        done();
    }
}

bool Ch4PromoAdLayer::init(int week, bool showCloseButton, const engine::Vec2& gemMeterPosition,
                           const engine::Vec2& fundsMeterPosition, const std::function<void()>& onDone) {
    namespace d = ch4_promo_ad_detail;
    // Stored before the first way out of init(): the destructor of a popup that failed can then
    // still run it, and the visitor is not left waiting.
    onDone_ = onDone;
    PromoAdWeek::recordRefresh();
    // buildContent() dereferences the same lookup without a test, so this check must stay ahead of
    // it.
    if (!PromoAdWeek::adsOfWeek(week)) {
        // A boss week past the table's end offers nothing; the visitor simply goes on.
        engine::logOnce("promo_ads_no_week", "Promotional ads: week %d has no ads, nothing to choose", week);
        return false;
    }
    const PopupConfig config{d::frameSize(d::kSizeFrame),
                             I18N::translate("Promotional Ads", "Title for promotional ads"), showCloseButton,
                             WINDOW_FRAME, RIBBON_FRAME};
    if (!PopupView::init(config)) return false;
    setName("promoAds");
    SheetHolds::getInstance()->load(d::kSheet);
    // Set only after the load, so the two failures above leave the destructor nothing to unload.
    sheetLoaded_ = true;
    buildContent(week, gemMeterPosition, fundsMeterPosition);
    return true;
}

void Ch4PromoAdLayer::buildContent(int week, const engine::Vec2& gemMeterPosition,
                                   const engine::Vec2& fundsMeterPosition) {
    namespace d = ch4_promo_ad_detail;
    addCoinMeter(gemMeterPosition, 0);
    addMoneyMeter(fundsMeterPosition, 0);
    engine::ui::Scale9Sprite* window = getWindow();
    const float W = window->getContentSize().width, H = window->getContentSize().height;
    const std::string text =
        I18N::translate("Select one to promote your pizzeria", "Label description for promotional ad");
    if (AdvLabel* label =
            AdvLabel::create(getFontName(getGameLanguageCode(false), false), text, engine::TextHAlignment::CENTER)) {
        label->setName("description");
        label->setColor(d::kText);
        label->setFontSize(0.05f * H);
        // The text gets a fixed box and SHRINK makes a long translation smaller to fit it, instead
        // of letting it run down into the cards.
        label->setDimensions(0.8f * W, 0.13f * H);
        label->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
        label->setOverflow(engine::Label::Overflow::SHRINK);
        label->setLineSpacing(-0.01f * H);
        label->setPosition(0.5f * W, 0.85f * H);
        window->addChild(label);
    }
    for (int slot = 0; slot < PromoAdWeek::kSlots; ++slot) {
        cards_[size_t(slot)] = PromoAdItem::create(slot);
        // A card that could not be made leaves its slot empty; the loop below and getCard() allow
        // for that.
        if (!cards_[size_t(slot)]) continue;
        // Puts the three card positions at 0.2, 0.5 and 0.8 of the window's width.
        cards_[size_t(slot)]->setPosition((0.2f + 0.3f * float(slot)) * W, 0.52f * H);
        window->addChild(cards_[size_t(slot)].get());
    }
    const PromoAdWeek::Ads ads = *PromoAdWeek::adsOfWeek(week);
    const bool free = PromoAdWeek::isFreeWeek(week);
    // Each opening offers the week's three again, none of them bought.
    for (int slot = 0; slot < PromoAdWeek::kSlots; ++slot) {
        PromoAdItem* card = cards_[size_t(slot)].get();
        if (!card) continue;
        // A copy, which the click handler captures by value: the handler runs long after this loop
        // and the local `ads` are gone.
        const PromoAdInfo ad = ads[size_t(slot)];
        card->setAd(ad, free, [this, slot, free, ad] { purchaseAd(slot, free, ad); });
    }
    PromoAdWeek::recordOpening(ads);
    // Has to come before the lesson below, because the hint measures the card on screen and would
    // miss its target if the window were rescaled afterwards.
    fitToScreen(d::kScreenShare, 0);
    if (week == 1) {
        TutorialSystem* tutorial = TutorialSystem::getInstance();
        // The step is set outright instead of advanced, so the lesson starts here whatever step
        // was current. purchaseAd() looks for the same value to move on.
        tutorial->step = kLessonStep;
        tutorial->active = true;
        // Slots count from 0, so this is the middle card.
        showPromoAdHint(1);
    }
}

PromoAdItem* Ch4PromoAdLayer::getCard(int slot) const {
    // Null for a slot outside the range as well as for a card that could not be made.
    return slot >= 0 && slot < PromoAdWeek::kSlots ? cards_[size_t(slot)].get() : nullptr;
}

void Ch4PromoAdLayer::showPromoAdHint(int slot) {
    namespace d = ch4_promo_ad_detail;
    PromoAdItem* card = getCard(slot);
    if (!card || !card->getFrame()) return;
    // The card as the player sees it: its frame and the price button hanging below it.
    engine::Rect box = card->getFrame()->getBoundingBox();
    if (AdvButton* button = card->getButton()) box = box.unionWithRect(button->getBoundingBox());
    // Both corners go through world space into this layer's space, which takes in the scale of the
    // card and the window. The overlay and hand are children of the layer and need its
    // coordinates.
    const engine::Vec2 low = convertToNodeSpace(card->convertToWorldSpace(box.origin));
    const engine::Vec2 high =
        convertToNodeSpace(card->convertToWorldSpace(box.origin + engine::Vec2(box.size.width, box.size.height)));
    // Growing the size around an unchanged centre spreads the extra evenly: a card 200 wide gets a
    // cut-out of 220, 10 more on each side.
    const engine::Size size((high.x - low.x) * d::kHighlightGrowth, (high.y - low.y) * d::kHighlightGrowth);
    TutorialOverlay* overlay = TutorialOverlay::create((low + high) * 0.5f, size, nullptr);
    std::vector<engine::Node*> nodes;
    if (overlay) {
        addChild(overlay, d::kOverlayZ);
        nodes.push_back(overlay);
    }
    if (AdvButton* button = card->getButton()) {
        const engine::Vec2 target = convertToNodeSpace(button->convertToWorldSpace(
            engine::Vec2(button->getContentSize().width, button->getContentSize().height) * 0.5f));
        if (engine::Sprite* hand = showTutorialHand({target}, 0)) {
            // The hand is a child of the layer and inherits neither scale, so both are multiplied
            // in to match the button's size on screen.
            hand->setScale(card->getScale() * getWindow()->getScale());
            addChild(hand, d::kHandZ);
            nodes.push_back(hand);
        }
    }
    TutorialSystem::getInstance()->addOverlayNodes(nodes);
}

void Ch4PromoAdLayer::purchaseAd(int slot, bool free, const PromoAdInfo& ad) {
    // Once the popup is closing, a tap on another card is ignored; otherwise a second ad could be
    // bought before the popup is gone.
    if (isClosing()) return;
    TutorialSystem* tutorial = TutorialSystem::getInstance();
    // Tested by step and not by week, so a purchase outside the lesson leaves the tutorial where
    // it is.
    if (tutorial->step == kLessonStep) tutorial->nextStep();
    PromoAdWeek::buy(slot, ad, free);
    AudioManager::getInstance()->playEffect("Audio/Buying upgrades");
    if (AdvButton* close = getCloseButton()) close->performClick();
}
