#include "game/story/VisitStay.h"

#include "game/GameManager.h"
#include "game/net/Analytics.h"
#include "game/money/Wallet.h"

namespace visits {

namespace visit_stay_detail {
constexpr int32_t kGems = 1;
constexpr int32_t kFirstStayPrice = 1;
}  // namespace visit_stay_detail

Price stayPrice() { return Price({{visit_stay_detail::kGems, GameManager::getInstance()->visitStayPriceGems}}); }

bool payForStay() {
    namespace d = visit_stay_detail;
    GameManager* rules = GameManager::getInstance();
    const int32_t price = rules->visitStayPriceGems;
    if (!Wallet::spendGems(Wallet::Posting::AnswerPrice, price)) return false;
    Analytics::getInstance()->logCurrencySpent(d::kGems, price);
    rules->visitStayPriceGems = price + 1;
    return true;
}

void resetStayPrice() { GameManager::getInstance()->visitStayPriceGems = visit_stay_detail::kFirstStayPrice; }

}  // namespace visits
