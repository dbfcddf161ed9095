/*
 * Shows the warmer's pizzas in a row of slot buttons and lets the player pick some to serve or, in
 * the kitchen, to throw away. The slots show the warmer's own pizza nodes, not copies, so each
 * pizza is taken from its old parent before it enters a slot and is released again before serving,
 * discarding or closing is finished. picks_ (by slot number), picked_ and the check marks describe
 * one selection and have to change together, which onSlotClicked() and unpick() take care of.
 * Delivery mode takes its limit from the active order, kitchen mode from setNeededCount().
 */
#include "kitchen/WarmerInventoryView.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "core/I18nUtils.h"
#include "core/LanguageUtils.h"
#include "core/SystemInfoUtils.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Scale9Sprite.h"
#include "game/quests/DeliveryManager.h"
#include "kitchen/Zuzuz.h"
#include "kitchen/ZuzuzWarmer.h"
#include "quests/DuvireViewItem.h"
#include "quests/TutorialSystem.h"

namespace warmer_inventory_detail {

// The picked count's colour, a green that says "taken".
const engine::Color3B kPickedColor(92, 133, 67);
// Used for the description, the needed count, the lesson banner and the Serve caption.
const engine::Color3B kTextColor(79, 23, 29);
constexpr const char* kSlotNormal = "ui/purple-panel";
constexpr const char* kSlotPicked = "ui/green-panel";
constexpr const char* kBackSound = "Audio/Button Back";
// The slots: three in the top row and two under the first two, 0.265 of the window wide, 0.281 apart.
constexpr float kSlotSize = 0.265f, kSlotPitch = 0.281f, kSlotTopY = 0.603f;
// A stored pizza fills 0.85 of its slot.
constexpr float kPizzaFill = 0.85f;
// Font size and Y are shares of the window's height, X is a share of its width. X marks the right
// edge of the needed count, since that label is anchored at its bottom right corner.
constexpr float kCountFont = 0.062f, kCountX = 0.921f, kCountY = 0.235f;
// The Serve button's width is counted in widths of its own normal frame, not of the window.
constexpr float kButtonY = 0.134f, kServeWidthInWidths = 2.9f, kCaptionHeight = 0.42f;
constexpr float kKitchenServeX = 0.689f, kDiscardX = 0.189f;
constexpr float kBannerHeight = 0.1f;

// An unknown frame gives an empty size instead of a null access.
engine::Size frameSize(const std::string& name) {
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameForSprite(name);
    return frame ? frame->getOriginalSize() : engine::Size();
}

int tutorialStep() { return TutorialSystem::getInstance()->step; }

// How many pizzas the delivery order being picked up wants: one in the first delivery's lesson, else the
// active order's; none without one.
int deliveryLimit() {
    if (tutorialStep() == WarmerInventoryView::kFirstDeliveryStep) return 1;
    const std::optional<DeliveryOrder> active = DeliveryManager::getInstance()->getActiveOrder();
    return active ? static_cast<int>(active->pizzas.size()) : 0;
}

// The delivery order's card beside the popup: the lesson's one pepperoni, else the accepted order; none
// without an order.
constexpr const char* kOrderRowFrame = "ui/whitebgpanel";
// The gap is a share of the card's own width, not of the window's.
constexpr float kOrderRowScale = 1.3f, kOrderRowGap = 0.05f;

// The lesson's card is made up here with zero index, payment and time, so it needs no order in the
// delivery manager.
DuvireViewItem* makeOrderRow() {
    if (tutorialStep() == WarmerInventoryView::kFirstDeliveryStep) {
        const std::string pepperoni =
            I18N::translate("Pepperoni", "Zuzuz's title for Pepperoni Zuzuz for HowTo dialog");
        return DuvireViewItem::create(0, 0, 0, {pepperoni}, DuvireViewItem::kAccepted, nullptr, kOrderRowFrame);
    }
    const std::optional<DeliveryOrder> active = DeliveryManager::getInstance()->getActiveOrder();
    if (!active) return nullptr;
    return DuvireViewItem::create(active->index, active->payment, active->dueTime, active->pizzas, active->state,
                                  nullptr, kOrderRowFrame);
}

// The card beside the warmer only tells what the order pays: no "In Progress" panel, the reward across the card.
DuvireViewItem* deliveryOrderRow() {
    DuvireViewItem* card = makeOrderRow();
    if (card) card->stretchRewardPanel();
    return card;
}

// Sixteen characters hold the slash, the sign and digits of a 32-bit int and the closing zero.
std::string slashCount(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "/%d", n);
    return text;
}

}  // namespace warmer_inventory_detail

// The callback and the warmer are stored before initialisation, because initWithMode() already
// builds the slots from the warmer's pizzas.
WarmerInventoryView* WarmerInventoryView::create(ServeCallback onServe, ZuzuzWarmer* warmer, bool deliveryMode) {
    auto* popup = new WarmerInventoryView();
    popup->onServe_ = std::move(onServe);
    popup->warmer_ = warmer;
    return engine::autoreleaseIfInit(popup, [&](WarmerInventoryView* p) { return p->initWithMode(deliveryMode); });
}

// The listener's callback holds a bare pointer to this popup, so it must not outlive it. It is
// null when initialisation failed before registering it.
WarmerInventoryView::~WarmerInventoryView() {
    if (kitchenClosedListener_) getEventDispatcher()->removeEventListener(kitchenClosedListener_.get());
}

// The mode is stored first since the contents depend on it, and the base popup is initialised
// before buildContents(), which places everything in its window.
bool WarmerInventoryView::initWithMode(bool deliveryMode) {
    namespace d = warmer_inventory_detail;
    deliveryMode_ = deliveryMode;
    const PopupConfig config{d::frameSize(SIZE_FRAME), "", !deliveryMode, WINDOW_FRAME, RIBBON_FRAME};
    if (!PopupView::init(config)) return false;
    setName("warmerInventory");
    // A kitchen that closes takes its warmer's popup with it, as if its close button were pressed.
    kitchenClosedListener_ = getEventDispatcher()->addCustomEventListener(
        KITCHEN_CLOSED_EVENT,
        [this](engine::EventCustom*) { close(getCloseButton(), engine::ui::Widget::TouchEventType::ENDED); });
    buildContents();
    return true;
}

// Places its parts by shares of the window's width and height. The order matters near the end: the
// count labels exist before their texts are set, and the Serve button exists before the lesson
// turns it off.
void WarmerInventoryView::buildContents() {
    namespace d = warmer_inventory_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const float w = window->getContentSize().width, h = window->getContentSize().height;
    const std::string language = getGameLanguageCode(false);

    if (engine::Sprite* bar = engine::Sprite::createWithSpriteFrameName("ui/itembar_pizzawarmer")) {
        bar->setPosition(0.184f * w, 0.846f * h);
        bar->setScale(1.15f);
        window->addChild(bar);
    }
    const std::string description =
        deliveryMode_ ? I18N::translate("Select pizzas from the warmer.", "Description for warmer inventory")
                      : I18N::translate("Pizzas stored inside the warmer.", "Description for warmer inventory");
    if (AdvLabel* label = AdvLabel::create(getFontName(language, false), description, engine::TextHAlignment::LEFT,
                                           int(0.537f * w))) {
        label->setName("description");
        label->setFontSize(0.062f * h);
        label->setColor(d::kTextColor);
        label->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        label->setPosition(0.336f * w, 0.846f * h);
        window->addChild(label);
    }
    buildSlots(w, h);

    // The text given here is only a start value; setNeededCount() below replaces it, and delivery
    // mode replaces it once more.
    neededLabel_ = AdvLabel::create(getFontName(language, true), "/5", engine::TextHAlignment::RIGHT);
    pickedLabel_ = AdvLabel::create(getFontName(language, true), "0", engine::TextHAlignment::RIGHT);
    if (neededLabel_ && pickedLabel_) {
        neededLabel_->setName("neededCount");
        neededLabel_->setFontSize(d::kCountFont * h);
        neededLabel_->setColor(d::kTextColor);
        neededLabel_->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
        neededLabel_->setPosition(d::kCountX * w, d::kCountY * h);
        window->addChild(neededLabel_.get());
        pickedLabel_->setName("pickedCount");
        pickedLabel_->setFontSize(d::kCountFont * h);
        pickedLabel_->setColor(d::kPickedColor);
        pickedLabel_->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
        window->addChild(pickedLabel_.get());
        // Run after both labels are in place, because the picked count is positioned from the
        // needed count's width.
        setNeededCount(needed_);
    }

    if (deliveryMode_) {
        if (getDimLayer()) getDimLayer()->setVisible(false);
        hideCloseButton();
        // The order being picked for hangs left of the window as the delivery app's card shows it.
        if (DuvireViewItem* row = d::deliveryOrderRow()) {
            row->setName("deliveryOrder");
            // Anchored at its top right corner, the card ends just left of the window and lines up
            // with its top edge. A card 400 wide gets x = -20.
            row->setAnchorPoint(engine::Vec2(1.0f, 1.0f));
            row->setScale(d::kOrderRowScale);
            row->setPosition(-d::kOrderRowGap * row->getContentSize().width, h);
            window->addChild(row);
        }
        // Delivery mode shows the order's size here instead of needed_, the same number
        // pickLimit() enforces. The picked count is refreshed afterwards because the new text may
        // have another width.
        if (neededLabel_) neededLabel_->setString(d::slashCount(d::deliveryLimit()));
        refreshPickedLabel();
        const engine::Size visible = getContentSize();
        // Moves the window to the right to make room for the card. With a window 400 wide,
        // anchored at its middle, in a view of 1000, x is 790 and a margin of 10 stays on the
        // right.
        window->setPositionX(visible.width - 1.05f * w / 2.0f);
    }
    buildButtons(w, h);

    if (!deliveryMode_ && d::tutorialStep() == kWarmerLessonStep) {
        if (AdvLabel* banner =
                AdvLabel::create(getFontName(language, false),
                                 I18N::translate("There are a total of 5 slots for storing pizzas.", "Duvire tutorial"),
                                 engine::TextHAlignment::CENTER, int(0.9f * w))) {
            banner->setName("warmerBanner");
            banner->setFontSize(d::kBannerHeight * 0.5f * h);
            banner->setColor(d::kTextColor);
            banner->setPosition(0.5f * w, 0.05f * h);
            window->addChild(banner, 10);
        }
    }
    // buildButtons() leaves Serve enabled in delivery mode; in the lesson it waits until
    // onSlotClicked() has counted a pick.
    if (deliveryMode_ && d::tutorialStep() == kFirstDeliveryStep && serveButton_) serveButton_->setEnabled(false);
}

// Fills slots_, checkMarks_ and picks_ in step, one entry per slot, so that one index serves all
// three and also the warmer's pizza list.
void WarmerInventoryView::buildSlots(float w, float h) {
    namespace d = warmer_inventory_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const float side = d::kSlotSize * w;
    const size_t stored = warmer_ ? warmer_->pizzas.size() : 0;
    for (int i = 0; i < kSlots; ++i) {
        engine::ui::Button* slot = engine::ui::Button::create(d::kSlotNormal, d::kSlotPicked, d::kSlotNormal,
                                                              engine::ui::Widget::TextureResType::PLIST);
        if (!slot) {
            // A slot that could not be made still takes its place in the lists; otherwise the
            // later slots would no longer match their pizzas.
            slots_.emplace_back();
            checkMarks_.emplace_back();
            picks_[i] = false;
            continue;
        }
        slot->setScale9Enabled(true);
        slot->setContentSize(engine::Size(side, side));
        slot->setName("slot");
        // The tag is the slot's index, which onSlotClicked() uses to find the pick and the pizza.
        slot->setTag(i);
        // Slot 0 lies one pitch left of the middle. Slot 4 has column 4 % 3 - 1 = 0 and row 4 / 3
        // = 1, so it stands in the middle, one pitch lower. Both directions use the window's
        // width, which keeps the spacing equal.
        slot->setPosition(engine::Vec2(0.5f * w + float(i % 3 - 1) * d::kSlotPitch * w,
                                       d::kSlotTopY * h - float(i / 3) * d::kSlotPitch * w));
        slot->addTouchEventListener([this](engine::Ref* sender, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED)
                onSlotClicked(static_cast<engine::ui::Button*>(sender));
        });
        if (size_t(i) < stored) {
            Zuzuz* pizza = warmer_->pizzas[size_t(i)].get();
            // A node can have only one parent, so the pizza leaves its old one first. Passing
            // false keeps its actions and callbacks, as the pizza goes on living.
            if (pizza->getParent()) pizza->removeFromParentAndCleanup(false);
            pizza->setOpacity(255);
            pizza->setPosition(side / 2.0f, side / 2.0f);
            // Scaled by its radius rather than its content size: in a slot 200 wide, a pizza of
            // radius 100 gets 0.85 * 200 / 200 = 0.85. A radius of 0 would divide by zero and
            // leaves the scale at 1.
            const float diameter = 2.0f * pizza->radius;
            pizza->setScale(diameter > 0 ? d::kPizzaFill * side / diameter : 1.0f);
            pizza->setVisible(true);
            slot->addChild(pizza, 1);
        } else {
            slot->setEnabled(false);
        }
        picks_[i] = false;
        engine::Sprite* check = engine::Sprite::createWithSpriteFrameName(CHECK_FRAME);
        if (check) {
            check->setName("checkMark");
            check->setPosition(side / 6.0f, side * 5.0f / 6.0f);
            check->setVisible(false);
            // Order 2 draws the mark over the pizza, which has order 1.
            slot->addChild(check, 2);
        }
        // The mark may be null; the entry is added all the same, and users of the list test it.
        checkMarks_.emplace_back(check);
        slots_.emplace_back(slot);
        window->addChild(slot);
    }
}

// Serve is made in both modes, Discard only in the kitchen, so discardButton_ stays null in
// delivery mode.
void WarmerInventoryView::buildButtons(float w, float h) {
    namespace d = warmer_inventory_detail;
    engine::ui::Scale9Sprite* window = getWindow();
    const std::string font = getBitmapFontName(getGameLanguageCode(false), false);
    const engine::Color4B caption(d::kTextColor, 255);

    serveButton_ = AdvButton::create("ui/greenbutton_normal", "ui/greenbutton_pressed", "ui/greenbutton_disabled");
    if (serveButton_) {
        serveButton_->setName("serve");
        serveButton_->setScale9Enabled(true);
        const engine::Size natural = d::frameSize("ui/greenbutton_normal");
        serveButton_->setContentSize(engine::Size(d::kServeWidthInWidths * natural.width, natural.height));
        serveButton_->setTitle(I18N::translate("Serve", "Button label for serving and closing warmer inventory"), font,
                               d::kCaptionHeight, caption, caption);
        serveButton_->setClickSound(d::kBackSound);
        serveButton_->setPosition((deliveryMode_ ? 0.5f : d::kKitchenServeX) * w, d::kButtonY * h);
        // In the kitchen Serve starts disabled, as nothing is picked yet; the first pick enables
        // it.
        serveButton_->setEnabled(deliveryMode_);
        serveButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) onServe();
        });
        serveButton_->updateLayout();
        window->addChild(serveButton_.get());
    }
    if (deliveryMode_) return;
    discardButton_ = AdvButton::create("ui/redbutton_normal", "ui/redbutton_pressed", "ui/redbutton_normal");
    if (discardButton_) {
        discardButton_->setName("discard");
        discardButton_->setIcon("ui/trash_icon");
        discardButton_->setClickSound(d::kBackSound);
        discardButton_->setPosition(d::kDiscardX * w, d::kButtonY * h);
        discardButton_->setClickCallback([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED) onDiscard();
        });
        discardButton_->updateLayout();
        window->addChild(discardButton_.get());
    }
}

// Null both for an index out of range and for a slot whose button could not be made.
engine::ui::Button* WarmerInventoryView::getSlot(int index) const {
    return index >= 0 && size_t(index) < slots_.size() ? slots_[size_t(index)].get() : nullptr;
}

// A count of 0 or less shows the number of slots, yet pickLimit() treats it as 0: the label then
// tells the warmer's capacity and no slot can be picked.
void WarmerInventoryView::setNeededCount(int count) {
    namespace d = warmer_inventory_detail;
    needed_ = count;
    if (neededLabel_) neededLabel_->setString(d::slashCount(count > 0 ? count : kSlots));
    refreshPickedLabel();
}

// Asked anew on each click, so a change of the active order or of the needed count applies to the
// next pick.
int WarmerInventoryView::pickLimit() const {
    if (deliveryMode_) return warmer_inventory_detail::deliveryLimit();
    return std::max(0, needed_);
}

// Toggles one slot. Taking a pick back is possible at any time, while a new pick needs a stored
// pizza and room under the limit. With a limit of 2 and two picks, a tap on a third slot does
// nothing until one is released.
void WarmerInventoryView::onSlotClicked(engine::ui::Button* slot) {
    namespace d = warmer_inventory_detail;
    if (!slot || slot->getName() != "slot") return;
    const int i = slot->getTag();
    if (i < 0 || i >= kSlots) return;
    if (picks_[i]) {
        unpick(i);
    } else {
        // A slot beyond the stored pizzas holds nothing to pick.
        if (!warmer_ || size_t(i) >= warmer_->pizzas.size() || picked_ >= pickLimit()) return;
        slot->loadTextureNormal(d::kSlotPicked, engine::ui::Widget::TextureResType::PLIST);
        ++picked_;
        picks_[i] = true;
        if (checkMarks_[size_t(i)]) checkMarks_[size_t(i)]->setVisible(true);
    }
    refreshPickedLabel();
    // After the first click the button follows the selection in both modes: on with at least one
    // pick, off with none.
    if (serveButton_) serveButton_->setEnabled(picked_ > 0);
}

// Call it only for a picked slot with a valid index: the counter goes down without a check, so a
// second call for the same slot would make it too low.
void WarmerInventoryView::unpick(int index) {
    namespace d = warmer_inventory_detail;
    if (engine::ui::Button* slot = getSlot(index))
        slot->loadTextureNormal(d::kSlotNormal, engine::ui::Widget::TextureResType::PLIST);
    --picked_;
    picks_[index] = false;
    if (checkMarks_[size_t(index)]) checkMarks_[size_t(index)]->setVisible(false);
}

void WarmerInventoryView::refreshPickedLabel() {
    if (!pickedLabel_ || !neededLabel_) return;
    pickedLabel_->setString(std::to_string(picked_));
    const engine::Vec2 needed = neededLabel_->getPosition();
    // Both labels are anchored on the right, so the picked count ends 1.05 label widths left of
    // the needed count's right edge. With a label 40 wide at x = 400 that is 358, 2 before the
    // slash label begins.
    pickedLabel_->setPosition(needed.x - 1.05f * neededLabel_->getContentSize().width, needed.y);
}

// Only takes the pizzas out of the slots. The warmer's references keep them alive, and cleanup is
// off so that they can be shown elsewhere.
void WarmerInventoryView::detachPizzas() {
    if (!warmer_) return;
    for (const engine::RefPtr<Zuzuz>& pizza : warmer_->pizzas)
        if (pizza->getParent()) pizza->removeFromParentAndCleanup(false);
}

// Disables the button and detaches the pizzas before the callback, so the receiver gets nodes
// without a parent. The callback is handed the whole map, in which slots that were not picked
// stand as false.
void WarmerInventoryView::onServe() {
    if (isClosing()) return;
    if (serveButton_) serveButton_->setEnabled(false);
    detachPizzas();
    // Keep the popup alive through the callback, which moves the picked pizzas out of the warmer.
    engine::RefPtr<WarmerInventoryView> self(this);
    if (onServe_) onServe_(picks_);
    // Closes the way a tap on the close button would, even when no callback was set.
    close(getCloseButton(), engine::ui::Widget::TouchEventType::ENDED);
}

// Throws away the picked pizzas and keeps the popup open. The indices are collected first and
// removed in one call, because removing pizzas one by one would shift the later ones to other
// indices during the loop.
void WarmerInventoryView::onDiscard() {
    if (!warmer_ || isClosing()) return;
    std::map<int, bool> dropped;
    for (const auto& [index, picked] : picks_) {
        if (!picked || size_t(index) >= warmer_->pizzas.size()) continue;
        Zuzuz* pizza = warmer_->pizzas[size_t(index)].get();
        if (pizza->getParent()) pizza->removeFromParentAndCleanup(false);
        // Writes to the map being walked, which is fine here: the key already exists, so no entry
        // is added or removed.
        unpick(index);
        dropped[index] = true;
    }
    if (serveButton_) serveButton_->setEnabled(picked_ > 0);
    warmer_->removePizzas(dropped);
    // The pizzas left move up to the first slots: the slots show the warmer as it is now.
    for (auto& [index, picked] : picks_) picked = false;
    // Refills the slots from the front. With three pizzas and the first one dropped, the other two
    // move to slots 0 and 1 and slot 2 is disabled. A pizza may still hang in its former slot, so
    // it is detached first; its scale still fits because all slots have the same size.
    for (size_t i = 0; i < slots_.size(); ++i) {
        engine::ui::Button* slot = slots_[i].get();
        if (!slot) continue;
        const float side = slot->getContentSize().width;
        if (i < warmer_->pizzas.size()) {
            Zuzuz* pizza = warmer_->pizzas[i].get();
            if (pizza->getParent()) pizza->removeFromParentAndCleanup(false);
            pizza->setPosition(side / 2.0f, side / 2.0f);
            slot->addChild(pizza, 1);
            slot->setEnabled(true);
        } else {
            slot->setEnabled(false);
        }
    }
    refreshPickedLabel();
}

// Releases the pizzas before the popup and its slots go away. In the two warmer lessons closing
// moves the tutorial on, whether or not a pizza was served.
void WarmerInventoryView::onPopupClosed() {
    detachPizzas();
    const int step = warmer_inventory_detail::tutorialStep();
    if (step == kWarmerLessonStep || step == kFirstDeliveryStep) TutorialSystem::getInstance()->nextStep();
}
