/*
 * Carries the parts the session counters share and ties them to the scene's own pointers. Touches
 * on the boxes go through `boxDrag_`, whose results also set the cursor; taps on the small ticket
 * lead to `showBigTicket`, and the sheet's own tap leads back to `hideBigTicket`. Answers to the
 * kitchen and the customers are read from `interior_`, `drawer_`, `kitchen_` and `currentVisit_`.
 * Those pointers start null and nothing here fills them, so the methods that use them check first
 * and fall back to a default or do nothing.
 */
#include "counter/CounterSharedSessionBase.h"

#include "characters/Character.h"
#include "core/AudioManager.h"
#include "core/LanguageUtils.h"
#include "core/ScreenHelpers.h"
#include "core/SystemInfoUtils.h"
#include "counter/BigTicketLayer.h"
#include "counter/CounterEventButtonLayer.h"
#include "counter/CounterSharedScene.h"
#include "counter/CounterSharedTickets.h"
#include "counter/DrawerLayer.h"
#include "decor/ShopInteriorController.h"
#include "engine/events/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "game/GameManager.h"
#include "game/money/DayLedger.h"
#include "kitchen/KitchenLayer.h"
#include "ui/AdvButton.h"
#include "ui/CoinMeter.h"
#include "ui/DialogBanner.h"
#include "ui/ExpandMenuButton.h"
#include "ui/MoneyMeter.h"
#include "title/SettingsLayer.h"
#include "core/CSVManager.h"
#include "core/PlayerProfile.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace countersharedsessionbase_detail {

constexpr const char* kMehFace = "Counter/UI2_happiness_meh";
constexpr const char* kMadFace = "Counter/UI2_happiness_mad";
// Settings open one step above the menu, over a half-dark shade.
constexpr int kSettingsZ = SessionCounterBase::kMenuZ + 1;
constexpr uint8_t kSettingsShade = 127;

}  // namespace countersharedsessionbase_detail

// ---- the HUD's corner ------------------------------------------------------------------------------------------------

void SessionCounterBase::addMenuAndMeters(HudCorner& corner, const MenuLook& look, float scale, engine::Vec2 at,
                                          float margin, float gap, const std::function<void()>& onHome) {
    namespace d = countersharedsessionbase_detail;
    // The right edge of the next free place in the row. The menu and each meter that gets made
    // move it left; one that cannot be made leaves no hole.
    float right = at.x;
    const float top = at.y;
    corner.menu = ExpandMenuButton::create(getContentSize().height * 0.6f, margin, look.normal, look.pressed);
    if (ExpandMenuButton* menu = corner.menu) {
        menu->setName("menu");
        menu->setMenuScale(scale);
        menu->setIcon("ui/icon_menu");
        // The size on screen after scaling, used below to step past the menu: 100 wide at scale
        // 0.5 with gap 10 moves `right` from 1000 to 940.
        const engine::Size button = menu->getContentSize() * scale;
        // The menu hangs from its top-right corner, in the HUD's corner.
        menu->setPosition(right, top);
        // Builds one entry of the menu's column. The pressed picture's name is derived from the
        // normal one, so a dropdown look needs a second frame ending in "_pressed".
        auto subButton = [&](const char* name, const char* icon, const std::function<void()>& action) {
            AdvButton* sub = AdvButton::create(look.dropdown, look.dropdown + "_pressed", look.dropdown);
            if (!sub) return;
            sub->setName(name);
            sub->setIcon(icon, icon);
            sub->setClickSound("Audio/Button Forward", 1.0f);
            onRelease(sub, [menu, action] {
                // The column folds up before the action runs, so it is already closed when the
                // settings or the quit question appear.
                menu->setExpanded(false, false);
                action();
            });
            menu->addSubButton(sub);
        };
        subButton("settingsButton", "ui/settings_icon_white", [this] {
            auto* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, d::kSettingsShade));
            if (engine::Node* settings = SettingsLayer::create(shade)) addChild(settings, d::kSettingsZ);
        });
        subButton("homeButton", "ui/home_icon_white", onHome);
        addChild(menu, kMenuZ);
        right -= button.width + gap;
    }
    auto placeMeter = [&](engine::Node* meter, const char* name) {
        counter_scene::placeMeterLeftward(this, meter, name, scale, right, top, gap, kHudZ);
    };
    auto tapSound = [] { AudioManager::getInstance()->playEffect("Audio/Button Forward"); };
    // The gem meter is placed first and so sits next to the menu, with the money meter to its
    // left.
    corner.gemMeter = CoinMeter::create(false, true, tapSound, false);
    placeMeter(corner.gemMeter, "gemMeter");
    corner.moneyMeter = MoneyMeter::create(false, true, tapSound, false);
    placeMeter(corner.moneyMeter, "moneyMeter");
}

void SessionCounterBase::showMoodFace(engine::Sprite* face, int mood) {
    namespace d = countersharedsessionbase_detail;
    if (!face) return;
    // Several moods share a face: 0 and 4 are happy, 1, 5 and 6 so-so, 2 mad. Mood 3, like others
    // not listed, keeps the frame the face already has.
    switch (mood) {
    case 0:
    case 4: face->setSpriteFrame(std::string(kHappyFace)); break;
    case 1:
    case 5:
    case 6: face->setSpriteFrame(std::string(d::kMehFace)); break;
    case 2: face->setSpriteFrame(std::string(d::kMadFace)); break;
    default: break;
    }
}

CounterEventButtonLayer* SessionCounterBase::addEventColumn(float top, float scale) {
    CounterEventButtonLayer* column = CounterEventButtonLayer::create();
    if (!column) return nullptr;
    column->setName("eventButtons");
    column->setScale(scale);
    // The offset is counted from the full scene height: `top` equal to the height gives y 0, and a
    // `top` 40 lower gives -40, which shifts the whole column down by 40.
    column->setPosition(0, top - getContentSize().height);
    column->layoutButtons();
    addChild(column, kHudZ);
    return column;
}

AdvButton* SessionCounterBase::addOrderTicket(engine::Vec2 at) {
    AdvButton* ticket = AdvButton::create("Counter/HUD_Ticket", "Counter/HUD_Ticket", "Counter/HUD_Ticket");
    if (!ticket) return nullptr;
    ticket->setName("orderTicket");
    // The anchor lies 95% of the way up the left edge, so a ticket 100 tall reaches 5 above `at`.
    ticket->setAnchorPoint(engine::Vec2(0, 0.95f));
    ticket->setPosition(at);
    ticket->setVisible(false);
    onRelease(ticket, [this] { showBigTicket(); });
    addChild(ticket, kHudZ);
    return ticket;
}

// `button` must not be null; callers here check it first. The action is copied into the callback,
// so the caller's function object need not outlive this call.
void SessionCounterBase::onRelease(AdvButton* button, const std::function<void()>& action) {
    button->setClickCallback([action](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED) action();
    });
}

float SessionCounterBase::hudFontFactor() {
    const std::string language = normalizeLanguageCode(getGameLanguageCode(false));
    return language == "ja" || language == "ko" ? 0.9f : 1.0f;
}

// ---- the big ticket --------------------------------------------------------------------------------------------------

void SessionCounterBase::showBigTicket() {
    // A set `bigTicket_` means the sheet is open, so another tap does not stack a second one. If
    // the sheet cannot be made the pointer stays null and a later tap tries again.
    if (bigTicket_ || !interior_) return;
    Character* customer = currentCustomer();
    if (!customer) return;
    bigTicket_ = counter_tickets::openBigTicket(this, customer, orderTicketButton(), getContentSize().height,
                                                [this] { hideBigTicket(); });
}

void SessionCounterBase::hideBigTicket() {
    if (!bigTicket_) return;
    bigTicket_->close(orderTicketButton());
    // Cleared as soon as the closing starts: a second hide then does nothing, and `showBigTicket`
    // may open a new sheet.
    bigTicket_ = nullptr;
}

// ---- the box drag ------------------------------------------------------------------------------------------------------

bool SessionCounterBase::pickUpBoxes(engine::Touch* touch) {
    // The cursor changes only once the drag has been accepted; a refused touch leaves it alone and
    // returns false.
    if (!boxDrag_.began(interior_, touch->getLocation())) return false;
    setCursor(CounterCursor::kGrab, CounterCursor::kNoTopping);
    return true;
}

void SessionCounterBase::moveBoxes(engine::Touch* touch) { boxDrag_.moved(interior_, touch); }

bool SessionCounterBase::dropBoxes() {
    const CounterBoxDrag::Drop drop = boxDrag_.ended(interior_);
    // `None` leaves the cursor as it is, so letting go without a drag does not replace a hand or
    // topping look with the arrow.
    if (drop != CounterBoxDrag::Drop::None) setCursor(CounterCursor::kArrow, CounterCursor::kNoTopping);
    return drop == CounterBoxDrag::Drop::OnCustomer;
}

// ---- the kitchen's, the customers' and the pointer's answers ----------------------------------------------------------

void SessionCounterBase::setCursor(int kind, int toppingId) { cursor_.show(this, kind, toppingId); }

void SessionCounterBase::onHoverStart() { setCursor(CounterCursor::kHand, CounterCursor::kNoTopping); }

void SessionCounterBase::onHoverEnd() { setCursor(CounterCursor::kArrow, CounterCursor::kNoTopping); }

void SessionCounterBase::onMouseMove(float x, float y) { cursor_.moveTo(x, y); }

void SessionCounterBase::addFunds(int amount) { DayLedger::getInstance().adjustFunds(amount); }

engine::RenderTexture* SessionCounterBase::captureScreen() {
    // The screenshot is passed as a function because it has to be taken while the drawer's
    // clipping is off.
    return counter_scene::captureWithoutDrawerClip(drawer_, [this] { return takeScreenshot(); });
}

int SessionCounterBase::getInteriorKind() {
    return interior_ ? interior_->getVenueKind() : KitchenDelegate::getInteriorKind();
}

void SessionCounterBase::showDialogBanner(std::string text) {
    // The old banner goes first, since `dialogBanner_` can hold just one and the earlier node
    // would otherwise stay on screen with no pointer to remove it by.
    hideDialogBanner();
    // The kitchen's lessons speak while the kitchen is open: the banner then keeps off its stations.
    const bool inKitchen = kitchen_ && kitchen_->isKitchenOpen();
    dialogBanner_ = addDialogBanner(this, text, kBannerZ, "dialogBanner",
                                    inKitchen ? DialogBannerPlace::KitchenWall : DialogBannerPlace::Bottom);
}

void SessionCounterBase::hideDialogBanner() {
    if (!dialogBanner_) return;
    dialogBanner_->removeFromParent();
    dialogBanner_ = nullptr;
}

Character* SessionCounterBase::currentCustomer() const { return interior_ ? interior_->getCurrentCustomer() : nullptr; }

void SessionCounterBase::letTheCashierServe(const std::function<void()>& serve) {
    // The upgrade is checked when the wait starts, not when it ends. `serve` is copied into the
    // timer because the caller's reference may be gone 0.9 seconds later.
    if (!PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).isActive("Cashier")) return;
    scheduleOnce([serve](float) { serve(); }, kCashierDelay, "cashier_serve");
}

void SessionCounterBase::walkIn(Character* customer) {
    customer->playEnterAnimation(
        [this, customer] {
            customer->startIdleAnimation();
            // The queue is looked at on arrival, not when the walk starts. A customer with others
            // in the queue only idles here.
            if (interior_ && interior_->getCustomerQueue().size() == 1) customer->replayCurrentDialogue(false);
        },
        0.0f, kWalkSeconds);
}

int SessionCounterBase::getCurrentCustomerKind() {
    // `currentVisit_` is not cleared in this class and may outlast its customer, so it counts only
    // while someone is at the counter.
    if (!currentCustomer()) return KitchenDelegate::getCurrentCustomerKind();
    return currentVisit_.gender;
}

CustomerVisit SessionCounterBase::getCurrentVisit() {
    // As with the kind above, an empty counter gives a default visit, not the stored one.
    if (!currentCustomer()) return CustomerVisit();
    return currentVisit_;
}

void SessionCounterBase::unlockKitchenInput() {
    if (drawer_) drawer_->unlock();
}

void SessionCounterBase::resetKitchenFlags() {
    if (kitchen_) kitchen_->setCutsceneLatch(false);
}

// False as well before the drawer exists, so keys do nothing until then.
bool SessionCounterBase::isKeyboardEnabled() { return drawer_ && drawer_->isOpen(); }

void SessionCounterBase::replaceCounterPlant(int decorationId) {
    if (interior_) interior_->replaceCounterPlantItem(decorationId);
}
