#pragma once
// Staying longer in a chapter-5 visit costs gems: the first stay of a run of the game costs the visit's stay
// price (1 when the visit scene opens), every paid stay raises it by one. The dialogue's "stay" answer pays
// through here; the visit scene then lets its host say the stay line.
#include "core/Price.h"

namespace visits {

// What a stay costs now, as a price in gems.
Price stayPrice();
// Pays the stay when the player has the gems: charges them, notes the spending and raises the price (true).
// With too few gems nothing changes (false).
bool payForStay();
// A visit scene opens with stays at their first price.
void resetStayPrice();

}  // namespace visits
