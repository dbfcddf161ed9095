#pragma once
// What the session counters have in common: the time attack's (RecurringEventCounterLayer), the food truck's and
// the castle's (EventCounterLayer) and the calm mode's (ZenCounterLayer). Each is a counter scene of its own with
// the shop view, the kitchen in its drawer, a software cursor, boxes dragged onto the customer and a big order
// ticket grown out of its small one; none of them keeps a stock or a day. This base carries those parts once,
// with the answers the three give the kitchen and the customers alike; each scene adds its HUD, its customers'
// rules and its ending.
#include <functional>
#include <string>

#include "characters/CharacterDelegate.h"
#include "counter/CounterSharedBoxDrag.h"
#include "counter/CounterSharedCursor.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "game/CustomerVisit.h"
#include "kitchen/KitchenDelegate.h"
#include "ui/MouseHoverEventListener.h"
#include "ui/PromptLayer.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine
class AdvButton;
class BigTicketLayer;
class Character;
class CoinMeter;
class CounterEventButtonLayer;
class DrawerLayer;
class ExpandMenuButton;
class KitchenLayer;
class MoneyMeter;
class ShopInteriorController;

class SessionCounterBase : public engine::Layer,
                           public KitchenDelegate,
                           public CharacterDelegate,
                           public MouseHoverEventListener {
public:
    // Where the scenes' layers sit: the drawer under the HUD, the dialog banner over it, the quit question above.
    static constexpr int kDrawerZ = 2;
    static constexpr int kHudZ = 3;
    static constexpr int kMenuZ = 4;
    static constexpr int kBannerZ = 5;
    static constexpr int kQuitPromptZ = 100;
    static constexpr const char* kShareEvent = "SHARE_INTERIOR";
    // The Cashier hands the boxes over this long after the kitchen is done.
    static constexpr float kCashierDelay = 0.9f;
    // How long a customer takes to walk in or out.
    static constexpr float kWalkSeconds = 0.75f;
    // The happiness frame's face while the customer is content.
    static constexpr const char* kHappyFace = "Counter/UI2_happiness_happy";

    ShopInteriorController* getShopInterior() const { return interior_; }
    DrawerLayer* getDrawer() const { return drawer_; }
    KitchenLayer* getKitchen() const { return kitchen_; }

    // `action` runs when a touch on the button is let go over it.
    static void onRelease(AdvButton* button, const std::function<void()>& action);
    // HUD labels in Japanese and Korean run a tenth smaller to fit the same frames.
    static float hudFontFactor();

    // The big order ticket grown out of the small one, with what the customer at the counter said; a tap closes
    // it back into the small one.
    void showBigTicket();
    void hideBigTicket();

    // ==== what the kitchen asks (KitchenDelegate), alike in every session counter ================================
    // Toppings cost nothing and use no stock.
    void onToppingsUsed(int, int) override {}
    void onToppingUsed(int) override {}
    void setCursor(int cursorKind, int toppingId) override;
    int getCursorKind() override { return cursor_.kind(); }
    // Straight into the funds; the meter shows it on its next refresh.
    void addFunds(int amount) override;
    void refreshMypadDevice() override {}
    engine::RenderTexture* captureScreen() override;
    int getInteriorKind() override;
    void showDialogBanner(std::string text) override;
    void hideDialogBanner() override;
    void showMoneyMeter() override {}
    void showCoinMeter() override {}
    void hideMoneyMeter() override {}
    void hideCoinMeter() override {}
    void showRedArrow() override {}
    void hideRedArrow() override {}
    int getCurrentCustomerKind() override;
    CustomerVisit getCurrentVisit() override;
    void unlockKitchenInput() override;
    void resetKitchenFlags() override;
    engine::Vec2 getMoneyMeterPosition() override { return engine::Vec2(); }
    engine::Vec2 getMeterPositionB() override { return engine::Vec2(); }
    void shakeEventProp() override {}
    void onDeliveryBoxClosed(bool) override {}
    // The keys belong to the kitchen while its drawer is open.
    bool isKeyboardEnabled() override;

    // ==== what the customers ask (CharacterDelegate) =============================================================
    void replaceCounterPlant(int decorationId) override;

    // ==== the pointer (MouseHoverEventListener) ==================================================================
    void onHoverStart() override;
    void onHoverEnd() override;
    void onMouseMove(float x, float y) override;

protected:
    SessionCounterBase() = default;

    // The HUD's small order ticket the big one grows out of and closes into (null when the HUD has none).
    virtual engine::Node* orderTicketButton() const = 0;
    // The customer at the counter, or null.
    Character* currentCustomer() const;
    // With the Cashier upgrade on, `serve` hands the boxes over by itself kCashierDelay after the kitchen is done.
    void letTheCashierServe(const std::function<void()>& serve);
    // The customer placed at the counter walks in, then idles and, first in the queue, speaks.
    void walkIn(Character* customer);

    // The HUD's top right corner: the menu button, whose column opens the settings and asks to quit (`onHome`),
    // the gem and money meters right to left beside it, and the column of event buttons.
    struct HudCorner {
        ExpandMenuButton* menu = nullptr;
        CoinMeter* gemMeter = nullptr;
        MoneyMeter* moneyMeter = nullptr;
        CounterEventButtonLayer* eventButtons = nullptr;
    };
    struct MenuLook {
        std::string normal, pressed, dropdown;
    };
    // The menu and the meters from the top right corner `at` leftwards, `gap` apart, at `scale`; the menu's column
    // opens with its buttons at most `margin` apart.
    void addMenuAndMeters(HudCorner& corner, const MenuLook& look, float scale, engine::Vec2 at, float margin,
                          float gap, const std::function<void()>& onHome);
    // The event buttons' column at `scale`, hanging from `top`; null when it cannot be made.
    CounterEventButtonLayer* addEventColumn(float top, float scale = 1.0f);
    // The small order ticket hanging from `at` (its top left corner), hidden until an order is taken; a tap opens
    // the big one.
    AdvButton* addOrderTicket(engine::Vec2 at);
    // The happiness frame's face for the customer's mood: happy, so-so or mad (other moods leave it).
    static void showMoodFace(engine::Sprite* face, int mood);

    // The counter boxes' drag, one touch: picked up (the grabbing hand; false when the touch is not on a resting
    // box), moved, and let go: true when they reached the customer (the scene then serves the order); dropped
    // elsewhere they slide back, and after any drag the arrow comes back.
    bool pickUpBoxes(engine::Touch* touch);
    void moveBoxes(engine::Touch* touch);
    bool dropBoxes();

    ShopInteriorController* interior_ = nullptr;
    DrawerLayer* drawer_ = nullptr;
    KitchenLayer* kitchen_ = nullptr;
    CounterCursor cursor_;
    CounterBoxDrag boxDrag_;
    BigTicketLayer* bigTicket_ = nullptr;
    engine::Node* dialogBanner_ = nullptr;
    // The open quit question (it leaves its parent when answered or closed).
    engine::RefPtr<PromptLayer> quitPrompt_;
    CustomerVisit currentVisit_;
    // The reaction line the served customer says.
    std::string reactionLineId_;
};
