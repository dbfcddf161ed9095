// One-off visitors: the neighbour who greets the new shop on the first day, and the delivery man who brings
// what the player bought.
#include "characters/Character.h"
#include "core/PlayerProfile.h"

namespace character_visitor_hooks_detail {

// The tablet is among the deliveries when the purchased upgrades list it.
constexpr const char* kUpgradeKind = "U";
constexpr int32_t kTabletUpgrade = 24;

}  // namespace character_visitor_hooks_detail

using namespace character_visitor_hooks_detail;

void Character::doRevovureCheckFirstrun() {
    sayLine(PlayerProfile::getInstance()->isTutorialCompleted() ? "revovure_day1_ausure" : "revovure_day1_force");
}

void Character::doGetPurchasedItems() {
    if (!delegate) return;
    bool tablet = false;
    for (const auto& [kind, id] : PlayerProfile::getInstance()->getRecentlyPurchasedItems())
        tablet |= kind == kUpgradeKind && id == kTabletUpgrade;
    delegate->showPurchasedItems(tablet, true);
}
