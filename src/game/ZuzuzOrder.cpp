/*
 * Builds ordered pizzas, looks toppings up in them and writes them as bracketed code text.
 * hasTopping and orderHasSauceAndCheese share one plain search over a half's id list. An empty
 * second half means that the first half stands for the whole pizza, so the text then has no "|"
 * and the sauce and cheese test looks at one half only.
 */
#include "game/ZuzuzOrder.h"

#include <algorithm>
#include <utility>

#include "core/ToppingInfo.h"

namespace zuzuzorder_detail {

bool contains(const std::vector<int32_t>& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void appendCodes(std::string& out, const std::vector<int32_t>& ids, const ZuzuzOrder::ToppingCodeOf& codeOf) {
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) out += ", ";
        out += ids[i] == ToppingInfo::kNoTopping ? std::string("NONE") : codeOf(ids[i]);
    }
}

}  // namespace zuzuzorder_detail

ZuzuzOrder::ZuzuzOrder(std::vector<int32_t> firstHalfIds, std::vector<int32_t> secondHalfIds, uint8_t sliceCount,
                       bool wellDoneWish, bool wheatWish, std::string cookOptionName, bool anyCutsWish,
                       bool isHouseSpecial, int32_t percentValue)
    : firstHalf(std::move(firstHalfIds)),
      secondHalf(std::move(secondHalfIds)),
      cookOption(std::move(cookOptionName)),
      slices(sliceCount),
      wellDone(wellDoneWish),
      wheatDough(wheatWish),
      anyCuts(anyCutsWish),
      houseSpecial(isHouseSpecial),
      percent(percentValue) {}

bool ZuzuzOrder::hasTopping(int32_t id) const {
    // The wheat wish is a flag of its own, so this id can be ordered without standing in either
    // half.
    if (id == ToppingInfo::kWheatDough && wheatDough) return true;
    return zuzuzorder_detail::contains(firstHalf, id) || zuzuzorder_detail::contains(secondHalf, id);
}

std::string ZuzuzOrder::toCodeString(const ToppingCodeOf& codeOf) const {
    std::string out = "[";
    zuzuzorder_detail::appendCodes(out, firstHalf, codeOf);
    if (!secondHalf.empty()) {
        out += "|";
        zuzuzorder_detail::appendCodes(out, secondHalf, codeOf);
    }
    // These parts hold for the whole pizza, so they come after both halves: tms and ch on wheat
    // dough in 8 slices gives "[tms, ch, wt, 8]". The well done and any-cuts wishes are not
    // written, so orders that differ only in those give the same text.
    if (wheatDough) out += ", wt";
    if (!cookOption.empty()) out += ", @" + cookOption;
    if (slices != kDefaultSlices) out += ", " + std::to_string(slices);
    out += "]";
    return out;
}

bool orderHasSauceAndCheese(const ZuzuzOrder& order) {
    const auto hasBoth = [](const std::vector<int32_t>& half) {
        return zuzuzorder_detail::contains(half, ToppingInfo::kTomatoSauce) &&
               zuzuzorder_detail::contains(half, ToppingInfo::kCheese);
    };
    if (!hasBoth(order.firstHalf)) return false;
    return order.secondHalf.empty() || hasBoth(order.secondHalf);
}
