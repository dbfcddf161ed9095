// The travelling gadget seller: he sells the oven glue, the bug spray and the lock on the spot, charging the
// gadget's price through the counter, and on his next visit asks whether the player used what he sold.
#include "characters/Character.h"
#include "core/CSVManager.h"
#include "core/GeneralUtils.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"
#include "game/GardenGadgets.h"
#include "ui/FloatingTextLayer.h"

namespace character_gadget_hooks_detail {

constexpr const char* kGlueFlag = "CH4_PURCHASED_PRICE_GLUE";
constexpr const char* kSprayFlag = "CH4_PURCHASED_PRICE_SPRAY";
constexpr const char* kLockFlag = "CH4_PURCHASED_PRICE_LOCK";
// The glue holds the oven together for one to three more days.
constexpr uint32_t kGlueDaysMost = 3;

bool bought(const char* flag) { return PlayerProfile::getInstance()->getBool(flag, false); }

}  // namespace character_gadget_hooks_detail

using namespace character_gadget_hooks_detail;

void Character::sellGadget(const char* gadget, const char* flag, const char* line) {
    PlayerProfile* profile = PlayerProfile::getInstance();
    GameManager* rules = GameManager::getInstance();
    // The price as the night shop sells the same gadget. A player short of it buys nothing, is told so, and
    // the seller goes on his way.
    const int32_t price = GardenGadgets(*CSVManager::getInstance(), *profile).item(gadget).number4;
    if (profile->getFunds() < price) {
        FloatingTextLayer::show(I18N::translate("Not Enough Funds", "Not Enough Funds popup title"));
        chainAction("do:dismiss");
        return;
    }
    profile->setDrPrice(gadget, rules->getDay());
    if (std::string(flag) == kGlueFlag)
        profile->setLastOvenRepair(profile->getLastOvenRepair() + static_cast<uint32_t>(randomInt(kGlueDaysMost)) + 1);
    profile->setBool(flag, true, false);
    sayLine(line);
    if (delegate) delegate->takeFunds(price);
}

void Character::doPurchasePriceGlue() { sellGadget("oven_glue", kGlueFlag, "Price_Visit2_3"); }
void Character::doPurchasePriceSpray() { sellGadget("bugs_spray", kSprayFlag, "Price_Visit3_4"); }
void Character::doPurchasePriceLock() { sellGadget("lock", kLockFlag, "Price_Visit4_5"); }

void Character::doTrustAndCheckIfPurchasedPriceGlue() {
    sayLine(bought(kGlueFlag) ? "Price_Visit3_2_used_glue_and_trust" : "Price_Visit3_2_not_used_glue_and_trust");
}

void Character::doSuspectAndCheckIfPurchasedPriceGlue() {
    sayLine(bought(kGlueFlag) ? "Price_Visit3_2_used_glue_and_suspect" : "Price_Visit3_2_not_used_glue_and_suspect");
}

void Character::doCheckIfPurchasedPriceSpray() {
    sayLine(bought(kSprayFlag) ? "Price_Visit4_3_bug" : "Price_Visit4_3");
}
