#pragma once
// The arrival of a reward collected in the summer hub or the three-day event: funds count up in the popup's
// money meter, gems in its gem meter, and any other prize flies up to ten copies of its icon from its slot to
// the top-right corner of the screen, each chiming as it lands. Changes no game state.
#include <cstdint>
#include <string>

namespace engine {
class Node;
}
class PopupView;

// `popup` owns the meters (either may be missing); `icon` is the reward's icon in the popup (nothing happens
// without one); `shownAmount` is the amount as the player reads it, `meterAmount` what the meter counts up.
void playRewardFly(PopupView* popup, engine::Node* icon, const std::string& kind, int32_t shownAmount,
                   int32_t meterAmount);
