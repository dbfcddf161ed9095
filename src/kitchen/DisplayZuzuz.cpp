/*
 * Edits a pizza half by half for display, keeping three records in step: the piece sprites, the
 * painted halves and the topping slots. Sauce and cheese go through the painted halves, while
 * piece toppings are looked up in the slots. Both kinds of removal end in removeTagged(), which
 * picks sprites by their area tag.
 */
#include "kitchen/DisplayZuzuz.h"

#include "core/ToppingInfo.h"

DisplayZuzuz* DisplayZuzuz::createFromCodes(std::string codes) {
    return engine::autoreleaseIfInit(new DisplayZuzuz(),
                                     [&](DisplayZuzuz* z) { return z->initFromCodes(true, codes, std::string()); });
}

DisplayZuzuz* DisplayZuzuz::createFromOrder(const ZuzuzOrder& order) {
    return engine::autoreleaseIfInit(new DisplayZuzuz(), [&](DisplayZuzuz* z) {
        // The qualified call runs the plain sprite setup directly, whatever init() a class in
        // between may define; the order is read after that succeeds.
        return z->engine::Sprite::init() && z->initFromOrder(order, true);
    });
}

bool DisplayZuzuz::isOnLeft() const {
    // Uses find() because looking up with [] would add an empty record for cheese.
    const auto found = paintedHalves.find(ToppingInfo::kCheese);
    return found != paintedHalves.end() && found->second.leftDone;
}

bool DisplayZuzuz::isOnRight() const {
    const auto found = paintedHalves.find(ToppingInfo::kCheese);
    return found != paintedHalves.end() && found->second.rightDone;
}

void DisplayZuzuz::spreadOnHalves(int toppingId, bool left, bool right) {
    const PaintedHalves halves = paintedHalves[toppingId];
    // Each half is laid separately, even when both are asked for, so that removeFromHalves() can
    // later take one off by its tag.
    if (left && !halves.leftDone) spreadSauceOrCheese(toppingId, kLeftHalf, false, true);
    if (right && !halves.rightDone) spreadSauceOrCheese(toppingId, kRightHalf, false, true);
}

void DisplayZuzuz::removeTagged(int toppingId, int tag) {
    const auto found = pieces.find(toppingId);
    if (found == pieces.end()) return;
    // Counts down so that a removal can't shift the pieces still to be visited. With tags 3, 2, 3
    // and tag 3 asked for, index 2 goes first, then index 0.
    for (size_t i = found->second.size(); i-- > 0;)
        if (found->second[i]->getTag() == tag) removePieceSprite(toppingId, i);
}

void DisplayZuzuz::removeFromHalves(int toppingId, bool left, bool right) {
    // Held by reference, so clearing a flag below changes the stored record and lets that half be
    // spread again.
    PaintedHalves& halves = paintedHalves[toppingId];
    if (halves.leftDone && left) {
        removeTagged(toppingId, kLeftHalf);
        halves.leftDone = false;
    }
    if (halves.rightDone && right) {
        removeTagged(toppingId, kRightHalf);
        halves.rightDone = false;
    }
}

void DisplayZuzuz::ensureToppingOnHalves(int toppingId, bool left, bool right) {
    for (const ToppingSlot& slot : toppingSlots)
        if ((left && slot.leftToppingId == toppingId) || (right && slot.rightToppingId == toppingId)) return;
    // Both halves together become one whole-pizza handful, not two half ones. With neither half
    // asked for, the area is 0 and nothing is added.
    const int area = left && right ? kWholePizza : left ? kLeftHalf : right ? kRightHalf : 0;
    if (area != 0) addToppingHandful(toppingId, area, false, true);
}

void DisplayZuzuz::removeToppingFromHalves(int toppingId, bool left, bool right) {
    const int tag = left && right ? kWholePizza : left ? kLeftHalf : right ? kRightHalf : 0;
    for (ToppingSlot& slot : toppingSlots) {
        if (left && slot.leftToppingId == toppingId) {
            removeTagged(toppingId, tag);
            slot.leftToppingId = ToppingInfo::kNoTopping;
            paintedHalves[toppingId].leftDone = false;
            return;
        }
        if (right && slot.rightToppingId == toppingId) {
            removeTagged(toppingId, tag);
            slot.rightToppingId = ToppingInfo::kNoTopping;
            paintedHalves[toppingId].rightDone = false;
            return;
        }
    }
}

void DisplayZuzuz::setDough(bool wheat) {
    wheatDough = wheat;
    if (crust) crust->setSpriteFrame("Zuzuz" + doughSuffix(wheat) + "_Cooked_Crust");
}

void DisplayZuzuz::setSauces(int leftSauce, int rightSauce) {
    // Both sauces go first, which also clears their painted flags; otherwise spreadOnHalves()
    // would skip a half still marked as done. Pesto on the left and 30 on the right leaves pesto
    // on the left half and no sauce on the right.
    for (int sauce : {ToppingInfo::kPestoSauce, ToppingInfo::kTomatoSauce}) removeFromHalves(sauce, true, true);
    if (leftSauce != ToppingInfo::kNoTopping) spreadOnHalves(leftSauce, true, false);
    if (rightSauce != ToppingInfo::kNoTopping) spreadOnHalves(rightSauce, false, true);
}
