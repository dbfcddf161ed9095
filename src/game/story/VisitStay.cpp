/*
 * Prices, charges and resets paid stays through one shared number in AnswerPrices, so the price
 * shown and the price charged agree.
 */
#include "game/dialogue/AnswerPrices.h"
#include "game/story/VisitStay.h"

#include "game/GameManager.h"
#include "game/net/Analytics.h"
#include "game/money/Wallet.h"

namespace visits {

namespace visit_stay_detail {
constexpr int32_t kGems = 1;
constexpr int32_t kFirstStayPrice = 1;
}  // namespace visit_stay_detail

Price stayPrice() { return Price({{visit_stay_detail::kGems, AnswerPrices::getInstance().visitStayPriceGems}}); }

bool payForStay() {
    namespace d = visit_stay_detail;
    const int32_t price = AnswerPrices::getInstance().visitStayPriceGems;
    if (!Wallet::spendGems(Wallet::Posting::AnswerPrice, price)) return false;
    Analytics::getInstance()->logCurrencySpent(d::kGems, price);
    // Raised only after the gems are spent, so a refused payment keeps its price; from 1, three
    // stays cost 1, 2 and 3.
    AnswerPrices::getInstance().visitStayPriceGems = price + 1;
    return true;
}

void resetStayPrice() { AnswerPrices::getInstance().visitStayPriceGems = visit_stay_detail::kFirstStayPrice; }

}  // namespace visits
