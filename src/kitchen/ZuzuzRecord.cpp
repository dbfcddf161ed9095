// The made-pizza record of a pizza and its own code text, which the kitchen keeps beside the order's.
#include <algorithm>
#include <cmath>

#include "core/ToppingInfo.h"
#include "engine/scene/ProgressTimer.h"
#include "game/GameManager.h"
#include "kitchen/Zuzuz.h"

namespace zuzuz_record_detail {

constexpr float kPositionScale = 127.0f;
// Six cuts are the text's silent default, so the count is left out for them.
constexpr size_t kSilentCutCount = 6;

// A position as a signed byte: a piece past the rim is held at the rim instead of wrapping round.
int8_t positionByte(float coordinate, float radius) {
    if (radius <= 0) return 0;
    const float scaled = std::trunc(coordinate / radius * kPositionScale);
    return static_cast<int8_t>(std::clamp(scaled, -kPositionScale, kPositionScale));
}

// The text's code of a topping: the first code of the code table (in byte order, so the upper-case ones
// first) that names it.
std::string textCodeOf(int toppingId) {
    for (const auto& [code, id] : GameManager::getToppingCodeMap())
        if (id == toppingId) return code;
    return "";
}

std::string joined(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) text += (text.empty() ? "" : ",") + textCodeOf(id);
    return text;
}

}  // namespace zuzuz_record_detail

ZuzuzRecipe Zuzuz::toRecipe() const {
    namespace d = zuzuz_record_detail;
    ZuzuzRecipe recipe;
    recipe.wheatDough = wheatDough;
    recipe.extraFlag = false;
    for (const auto& cut : cuts) {
        int r = static_cast<int>(cut->getRotation());
        r %= 360;
        if (r < 0) r += 360;
        recipe.cuts.push_back(static_cast<uint8_t>(r / 2));
    }
    for (const auto& [id, list] : pieces) {
        const int key = genericSauceOrdered && isSauce(id) ? ToppingInfo::kSauceGroup : id;
        for (const auto& piece : list) {
            const engine::Vec2 p = piece->getPosition();
            recipe.toppingPositions[key].emplace_back(d::positionByte(p.x, radius), d::positionByte(p.y, radius));
        }
    }
    recipe.bakeState = bakeState;
    return recipe;
}

std::string Zuzuz::toCodeString() {
    namespace d = zuzuz_record_detail;
    const size_t realCuts = cuts.size();
    bool judgingCut = false;
    addJudgingCutIfUncut(judgingCut);

    struct Split {
        std::vector<int> sideOne, sideTwo;
        int clean = 0;
    };
    std::vector<Split> splits;
    for (const auto& cut : cuts) {
        const float a = std::fmod(cut->getRotation() + 360.0f, 360.0f);
        Split split;
        for (const auto& [id, list] : pieces) {
            if (list.empty()) continue;
            int n1 = 0, n2 = 0;
            for (const auto& piece : list) {
                const engine::Vec2 p = piece->getPosition();
                const float degrees = std::atan2(p.y, p.x) * 180.0f / 3.14159265358979f;
                const float angle = std::fmod(360.0f - degrees, 360.0f);
                const float dd = std::fmod(angle - a + 360.0f, 360.0f);
                if (dd > 180) ++n1;
                else ++n2;
            }
            const float f1 = static_cast<float>(n1), f2 = static_cast<float>(n2);
            if (n1 > n2 && f2 / f1 < 0.5f) {
                split.sideOne.push_back(id);
                ++split.clean;
            } else if (n2 > n1 && f1 / f2 < 0.5f) {
                split.sideTwo.push_back(id);
                ++split.clean;
            } else {
                split.sideOne.push_back(id);
                split.sideTwo.push_back(id);
            }
        }
        splits.push_back(std::move(split));
    }
    if (judgingCut) removeAllCuts();

    const Split* best = nullptr;
    for (const Split& split : splits)
        if (split.clean > 0 && (!best || split.clean > best->clean)) best = &split;
    const Split& used = best ? *best : splits.front();
    std::string text = "[" + d::joined(used.sideOne);
    if (wheatDough) text += std::string(used.sideOne.empty() ? "" : ",") + "wt";
    if (best) text += "|" + d::joined(used.sideTwo);
    if (realCuts != d::kSilentCutCount) text += "," + std::to_string(2 * realCuts);
    return text + "]";
}
