#pragma once
// What the kitchen asks of the scene that opened it. The kitchen (KitchenLayer) never knows which scene that
// is: the day's counter, the calm mode, the food truck, Time Attack, the castle night or the chapter-5 shop
// each derive from this interface as an extra base and pass themselves to KitchenLayer::create. Charging
// toppings and dough, moving money, the mouse cursor, tutorial banners and arrows, the customer being served
// and the hand-over of the finished pizzas all go through here. The slot order is fixed: five operations have
// a body of their own, the rest each scene must answer.
//
// Cursor kinds for setCursor: 0 arrow, 1 pointing hand, 2 grabbing hand, 3 the selected topping's cursor.
// Topping id 30 means "no topping"; passed to a charging operation it stands for the dough.
// Scene modes of getExtraOption: 0 day's counter, 1 castle night, 2 Time Attack, 3 food truck, 4 calm mode,
// 5 chapter-5 shop.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "game/CustomerVisit.h"
#include "game/orders/RatingEntry.h"

namespace engine {
class RenderTexture;
}

class KitchenDelegate {
public:
    virtual ~KitchenDelegate() = default;

    // 0: toppings placed by hand (a dropped piece, a brush step); the scene charges or takes stock.
    virtual void onToppingsUsed(int toppingId, int amount) = 0;
    // 1: one unit placed by a helper, or (id 30) a dough put on a pizza spot.
    virtual void onToppingUsed(int toppingId) = 0;
    // 2: swap the software cursor; the kind and id already shown change nothing.
    virtual void setCursor(int cursorKind, int toppingId) = 0;
    // 3: the order is done; the scene serves, pays and tips from the entries.
    virtual void onZuzuzFinished(std::vector<RatingEntry> ratings) = 0;
    // 4: adds the amount to the funds (negative subtracts) and refreshes the money meter.
    virtual void addFunds(int amount) = 0;
    // 5: daily-quest progress was booked; refresh the tablet's badge.
    virtual void refreshMypadDevice() {}
    // 6: a picture of the whole window for a full-screen popup's background.
    virtual engine::RenderTexture* captureScreen() { return nullptr; }
    // 7: the scene's shop-interior kind, stored with each made pizza.
    virtual int getInteriorKind() { return 3; }
    // 8: the cursor kind last set through slot 2.
    virtual int getCursorKind() = 0;
    // 9: whether the idle hint timer may run in a guided order.
    virtual bool canShowKitchenHints() = 0;
    // 10: an order was completed with a pizza taken from the warmer.
    virtual void onZuzuzBoxed(bool fromWarmer) = 0;
    // 11: an in-kitchen tutorial step ended: the scene shows its widgets again.
    virtual void enterKitchenMode() = 0;
    // 12: an in-kitchen tutorial step starts: the scene hides its widgets.
    virtual void leaveKitchenMode() = 0;
    // 13, 14: a tutorial banner over the scene, until hidden.
    virtual void showDialogBanner(std::string text) = 0;
    virtual void hideDialogBanner() = 0;
    // 15 to 18: extra meters for tutorial steps about prices.
    virtual void showMoneyMeter() = 0;
    virtual void showCoinMeter() = 0;
    virtual void hideMoneyMeter() = 0;
    virtual void hideCoinMeter() = 0;
    // 19, 20: a red arrow pointing at the scene.
    virtual void showRedArrow() = 0;
    virtual void hideRedArrow() = 0;
    // 21: the kind of the customer being served; 3 when nobody is.
    virtual int getCurrentCustomerKind() { return 3; }
    // 22: a copy of the visit being served; an empty visit when nobody is.
    virtual CustomerVisit getCurrentVisit() { return CustomerVisit(); }
    // 23: the kitchen may take input again after a tutorial step locked it.
    virtual void unlockKitchenInput() = 0;
    // 24: clear the scene's kitchen-busy flag and the kitchen's cutscene latch.
    virtual void resetKitchenFlags() = 0;
    // 25 to 27: where the scene's meters stand (zero when it has none).
    virtual engine::Vec2 getMeterPositionA() = 0;
    virtual engine::Vec2 getMoneyMeterPosition() = 0;
    virtual engine::Vec2 getMeterPositionB() = 0;
    // 28: a pizza was dropped on the cutting table; the scene may shake a story prop.
    virtual void shakeEventProp() = 0;
    // 29: a pizza carrying the story ring was boxed.
    virtual void onDeliveryBoxClosed(bool ringBoxed) = 0;
    // 30: whether the kitchen may act on keys now.
    virtual bool isKeyboardEnabled() = 0;
    // 31: the scene mode (see above).
    virtual int getExtraOption() = 0;
};
