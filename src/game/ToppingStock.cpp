#include "game/ToppingStock.h"

#include <algorithm>
#include <string>

#include "core/PlayerProfile.h"
#include "engine/base/Log.h"
#include "game/ToppingAmountListener.h"

namespace topping_stock_detail {
constexpr const char* kStockKeyPrefix = "ZUZUZ_TOPPING_AMOUNT_";
}  // namespace topping_stock_detail

const char* ToppingStock::stockName(int32_t toppingId) {
    using namespace topping_stock_detail;
    switch (toppingId) {
    case 0: return "tomato_sauce";
    case 1: return "pesto_sauce";
    case 6: return "olive";
    case 7: return "onion";
    case 8: return "pepper";
    case 13: return "basil";
    case 14: return "eggplant";
    case 18: return "garlic";
    case 19: return "sliced_tomato";
    case 20: return "jalapeno";
    case 25: return "avocado";
    case 26: return "truffle";
    case 27: return "figs";
    case 28: return "zucchini";
    case 29: return "artichoke";
    default: return "";
    }
}

int32_t ToppingStock::amount(const PlayerProfile& profile, int32_t toppingId) {
    using namespace topping_stock_detail;
    return profile.getLong(std::string(kStockKeyPrefix) + stockName(toppingId), 0);
}

void ToppingStock::setAmount(PlayerProfile& profile, int32_t toppingId, int32_t amount) {
    using namespace topping_stock_detail;
    const std::string name = stockName(toppingId);
    if (name.empty()) {
        engine::log("Useless call");
        return;
    }
    // The stock is kept unsigned: a negative amount would come back as a huge stock, so it is kept as none.
    if (amount < 0) {
        engine::log("Negative stock %d for topping %d kept as 0", amount, toppingId);
        amount = 0;
    }
    profile.setToppingAmount(name, static_cast<uint32_t>(amount));
    // Told from a copy of the list, so a listener may add or remove listeners (itself included) while it is
    // told: every listener still listed when its turn comes is told once, one removed before its turn is not
    // told, and one added meanwhile waits for the next change.
    const std::vector<ToppingAmountListener*> listeners = listeners_;
    for (ToppingAmountListener* listener : listeners)
        if (std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end())
            listener->onToppingAmountChanged(toppingId);
}

void ToppingStock::addListener(ToppingAmountListener* listener) {
    using namespace topping_stock_detail;
    if (listener) listeners_.push_back(listener);
}

void ToppingStock::removeListener(ToppingAmountListener* listener) {
    using namespace topping_stock_detail;
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

bool ToppingStock::takeOne(PlayerProfile& profile, int32_t toppingId, bool stockLimited) {
    if (!stockLimited) return false;
    const int32_t stock = amount(profile, toppingId);
    if (stock <= 0) return false;
    setAmount(profile, toppingId, stock - 1);
    return true;
}
