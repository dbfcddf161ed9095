/*
 * Turns a cost cell into a kind and amount, then into a price list: "SC:250" becomes a single
 * funds price of 250.
 */
#include "core/CostText.h"

#include "core/GeneralUtils.h"

CostText parseCostText(const std::string& text) {
    CostText cost;
    // "SC:5" is the shortest cost; "SC:" has no amount and stays kNone.
    if (text.size() < 4) return cost;
    const std::string currency = text.substr(0, 2);
    if (currency == "SC") cost.kind = CostText::kFunds;
    else if (currency == "HC") cost.kind = CostText::kGems;
    else return cost;
    // The third character only separates the currency from the amount.
    cost.amount = stringToInt(text.substr(3));
    return cost;
}

PriceList costToPriceList(const CostText& cost) {
    if (cost.kind == CostText::kFunds) return PriceList{{Price::kFunds, cost.amount}};
    if (cost.kind == CostText::kGems) return PriceList{{Price::kGems, cost.amount}};
    return PriceList{};
}
