// Money and gems that characters hand over at the counter or take from the player: gifts and tips, gems,
// investments, the bug spray's fine and the winter candies' exchange. Each floats its amount over the tip jar
// and books it into the day's accounts.
#include "characters/Character.h"
#include "core/I18nUtils.h"
#include "core/PlayerProfile.h"
#include "counter/CounterLayer.h"
#include "decor/ShopInteriorController.h"
#include "game/GameManager.h"
#include "game/money/DayLedger.h"
#include "game/net/Analytics.h"
#include "ui/CoinMeter.h"
#include "ui/FloatingTextLayer.h"
#include "ui/MoneyMeter.h"
#include "game/money/Wallet.h"

namespace countergiftsmoney_detail {

constexpr int32_t kCandyValue = 100;

}  // namespace countergiftsmoney_detail

void CounterLayer::giveFunds(int amount) {
    const int money = ledger().takeGift(amount);
    hud_.refreshMoneyMeter();
    if (shopInterior) shopInterior->playTipJarEffect(money, false);
    Analytics::getInstance()->logCurrencyEarned(0, money);
}

void CounterLayer::giveTips(int amount) { addTip(amount); }

void CounterLayer::giveGems(int amount) {
    // A negative gift is a payment, and gems are never paid below nothing.
    if (amount < 0) {
        takeGems(-amount);
        return;
    }
    Wallet::grantGems(Wallet::Posting::Gift, amount);
    Analytics::getInstance()->logCurrencyEarned(1, amount);
    if (hud_.gemMeter) hud_.gemMeter->refresh(0);
    if (Character* customer = shopInterior ? shopInterior->getCurrentCustomer() : nullptr) {
        const engine::Size size = customer->getContentSize();
        hud_.playGemGain(customer, amount, engine::Vec2(size.width / 2, size.height / 2));
    }
}

void CounterLayer::takeFunds(int amount) {
    if (!ledger().payInvestment(amount)) {
        FloatingTextLayer::show(I18N::translate("Not Enough Funds", "Not Enough Funds popup title"));
        return;
    }
    hud_.refreshMoneyMeter();
    if (shopInterior) shopInterior->playTipJarEffect(-amount, false);
}

void CounterLayer::takeGems(int amount) {
    // Gems never go below nothing: a player short of them pays none and is told so.
    if (!Wallet::spendGems(Wallet::Posting::AnswerPrice, amount)) {
        showNotEnoughGems(Price{{Price::kGems, amount}});
        return;
    }
    Analytics::getInstance()->logCurrencySpent(Price::kGems, amount);
    if (hud_.gemMeter) hud_.gemMeter->refresh(0);
    if (shopInterior) shopInterior->playTipJarEffect(-amount, true);
}

void CounterLayer::showNotEnoughGems(const Price& /*price*/) {
    FloatingTextLayer::show(
        I18N::translate("Not enough Zuzuz Gems.",
                        "text appears when player wants to buy something, but there's not enough Zuzuz Gems."));
}

void CounterLayer::chargeBugSpray() {
    ledger().payInfestationFine();
    hud_.refreshMoneyMeter();
    if (shopInterior) shopInterior->playTipJarEffect(-DayLedger::kInfestationFine, false);
}

void CounterLayer::exchangeWintermints() {
    PlayerProfile* profile = PlayerProfile::getInstance();
    const int32_t candies = profile->getWinter2022Candies();
    if (candies > 0) {
        const int money = candies * countergiftsmoney_detail::kCandyValue;
        ledger().takeOtherIncome(money);
        hud_.refreshMoneyMeter();
        if (shopInterior) shopInterior->playTipJarEffect(money, false);
        profile->setWinter2022Candies(0);
    }
    profile->setDuzaderExchangedWintermints(true);
}
