// Judging a finished pizza against an ordered one. Every number here is part of the game's balance: the
// counter pays and tips by the penalty, and customers comment on the lines' aspects.
#include <algorithm>
#include <cmath>
#include <set>

#include "core/PlayerProfile.h"
#include "core/ToppingInfo.h"
#include "engine/base/Log.h"
#include "engine/scene/ProgressTimer.h"
#include "game/DynamicDifficultySystem.h"
#include "game/GameManager.h"
#include "game/orders/OrderWords.h"
#include "kitchen/Zuzuz.h"
#include "core/CSVManager.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace zuzuz_rating_detail {

constexpr double kPi = 3.14159265358979323846;
// Wildcard id for "any topping". It lies above the ordinary ids 0 to 29, so each check on `t < 30`
// has to let it through by name or leave it out.
constexpr int kAny = 48;
// Expected pieces of a whole pizza: a spread of sauce or cheese counts 40 units, a topping 12.
constexpr int kExpectedSpread = 40;
// rateUnrequested divides by its own literal 12, so a change here does not reach it.
constexpr int kExpectedPieces = 12;
// The gap between neighbouring cuts below which a slicing counts as even.
constexpr float kEvenEnoughDegrees = 7.0f;
// The booster line in computeRatingTotals shows 95, which is 100 minus this grace; the two numbers
// have to be changed together.
constexpr int kHappyFolksGrace = 5;

// Bends the difficulty level along a quarter sine wave, so it rises fast at first and flattens
// near the top: level 0 gives 0, level 50 gives about 0.71 and level 100 gives 1. At level 50 that
// makes tolerance() 32 and separationFactor() 73. Days before kFirstDay count as level 0.
float strength() {
    const int32_t level = GameManager::getInstance()->getDay() < DynamicDifficultySystem::kFirstDay
                              ? 0
                              : DynamicDifficultySystem::getInstance()->getLevel();
    const float part = static_cast<float>(level) * 0.01f;
    return static_cast<float>(std::sin(static_cast<double>(part) * kPi / 2));
}
// How far the cut count may be off before it is a penalty: 50 for a beginner, 25 at the hardest.
int tolerance() { return static_cast<int>(std::trunc(50.0 - static_cast<double>(strength()) * 25.0)); }
// How hard mixed halves are judged: 10 for a beginner, 100 at the hardest.
int separationFactor() { return static_cast<int>(std::trunc(static_cast<double>(strength()) * 90.0 + 10.0)); }

// Only the first "%s" is replaced, and a label without one comes back before any name is looked
// up. That lets lines about the pizza as a whole pass topping id 30.
std::string labelFor(const std::string& label, int toppingId) {
    const size_t at = label.find("%s");
    if (at == std::string::npos) return label;
    std::string text = label;
    text.replace(at, 2, OrderWords::toppingName(toppingId, false, true, false));
    return text;
}

// The level orders the lines by stage, and computeRatingTotals depends on it: 0 is a raw
// measurement that gets averaged, 1 an average per topping or for slicing, 2 the average over
// toppings, 3 a penalty, booster or total, and 4 the final total. A penalty given level 0 would
// leak into the averages.
void addLine(RatingEntry& entry, const std::string& label, int kind, int toppingId, int level, int aspect,
             bool wrongHalf, float value) {
    RatingLine line;
    line.label = labelFor(label, toppingId);
    line.kind = kind;
    line.toppingId = toppingId;
    line.level = level;
    line.aspect = aspect;
    line.wrongHalf = wrongHalf;
    line.value = value;
    entry.lines.push_back(std::move(line));
}

bool contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

std::string shapeCodeOf(int toppingId) {
    return toppingId == kAny ? std::string("any") : GameManager::getInstance()->getToppingById(toppingId).code;
}

// The penalties for a pizza not baked well done when wished so, and for the other dough than the one ordered.
void rateBakeAndDough(RatingEntry& entry, bool notWellDone, bool wheatWish, bool wheatDough) {
    using L = RatingLine;
    // The value 110 is not a share of 100: computeRatingTotals adds whatever exceeds 100, so this
    // costs 10 points.
    if (notWellDone) addLine(entry, "Not well done penalty", L::kPenalty, 30, 3, L::kAspectNotWellDone, false, 110);
    if (wheatWish == wheatDough) return;
    if (wheatWish) addLine(entry, "Not wheat dough penalty", L::kPenalty, 30, 3, L::kAspectWantedWheat, false, 110);
    else addLine(entry, "Not regular dough penalty", L::kPenalty, 30, 3, L::kAspectWantedRegular, false, 110);
}

}  // namespace zuzuz_rating_detail

// Rates a pizza ordered as one piece. Requested toppings are measured first, then strays, baking,
// dough and slicing, each step only appending lines to the entry. The result's penalty runs from 0
// for a perfect pizza to 100 for a worthless one.
RatingEntry Zuzuz::rateWhole(std::vector<int> toppings, uint8_t slices, bool wellDoneWish, bool wheatWish,
                             int requiredFreezeLevel, bool judgeSlicing, std::string shapeName) {
    namespace d = zuzuz_rating_detail;
    using L = RatingLine;
    GameManager* manager = GameManager::getInstance();
    RatingEntry entry;
    // A value of 200 adds 100 points, so this line alone drives the final penalty to its ceiling
    // whatever the other lines say.
    if (bakeState > 2) d::addLine(entry, "Overcooked", L::kPenalty, 30, 3, L::kAspectOvercooked, false, 200);
    if (freezeLevel < requiredFreezeLevel)
        d::addLine(entry, "Unfrozen", L::kPenalty, 30, 3, L::kAspectNotFrozen, false, 200);
    bool anyAsked = false;
    for (int t : toppings) {
        // Ids from 30 up other than the sauce group and the wildcard have no pieces to measure and
        // are passed over.
        if (!(t < 30 || t == ToppingInfo::kSauceGroup || t == d::kAny)) continue;
        // Where the ordered shape has a picture for this topping, the picture match replaces both
        // the amount and the even-spread checks, since a drawn shape would fail the ordinary
        // placement pattern.
        if (!shapeName.empty() && hasToppingPicture(shapeName, d::shapeCodeOf(t))) {
            rateShape(t, entry, shapeName);
        } else if (t == d::kAny) {
            anyAsked = true;
        } else {
            const bool spread = manager->getToppingGroup(t) == ToppingInfo::kSauceGroup || t == ToppingInfo::kCheese ||
                                t == ToppingInfo::kSauceGroup;
            // The sauce group stands for whichever sauce was used, so it is held to the 40 units
            // of a spread like a named sauce.
            rateAmount(t, spread ? d::kExpectedSpread : d::kExpectedPieces, entry);
            // The zero vector means the whole pizza; rateDistribution also uses it to rule out the
            // wrong-half verdict.
            rateDistribution(t, entry, engine::Vec2::ZERO);
        }
    }
    // Once any topping is welcome, nothing on the pizza can be a stray, so the whole search is
    // skipped.
    if (!anyAsked) {
        const bool sauceGroupAsked = d::contains(toppings, ToppingInfo::kSauceGroup);
        for (int i = 0; i < 30; ++i) {
            if (d::contains(toppings, i)) continue;
            if (sauceGroupAsked && isSauce(i)) continue;  // any sauce will do
            rateUnrequested(i, entry);
        }
    }
    // Bake state 2 is the only one that satisfies a well-done wish: below it this penalty applies,
    // above it the overcooked one does.
    d::rateBakeAndDough(entry, wellDoneWish && bakeState < 2, wheatWish, wheatDough);
    if (judgeSlicing) rateSlicing(slices, entry);
    // Has to come last, because it averages the lines gathered so far.
    computeRatingTotals(entry);
    return entry;
}

// Rates a half-and-half pizza without knowing which side the player meant for which half. Findings
// that do not depend on the sides are collected once; then each cut is tried as the dividing line,
// both ways round, and the most favourable reading is returned.
RatingEntry Zuzuz::rateHalves(uint8_t slices, bool wellDoneWish, bool wheatWish, int requiredFreezeLevel,
                              bool judgeSlicing, std::pair<std::vector<int>, std::vector<int>> halves) {
    namespace d = zuzuz_rating_detail;
    using L = RatingLine;
    GameManager* manager = GameManager::getInstance();
    RatingEntry entry;
    if (freezeLevel < requiredFreezeLevel)
        d::addLine(entry, "Unfrozen", L::kPenalty, 30, 3, L::kAspectNotFrozen, false, 200);
    std::map<int, int> counts;
    // A topping named in both halves is counted twice, which below doubles the amount expected of
    // it.
    for (const std::vector<int>* half : {&halves.first, &halves.second})
        for (int t : *half)
            if (t != ToppingInfo::kNoTopping && t != d::kAny) ++counts[t];
    for (const auto& [id, count] : counts) {
        const bool sauceGroup =
            manager->getToppingGroup(id) == ToppingInfo::kSauceGroup || id == ToppingInfo::kSauceGroup;
        if (id >= 30 && !sauceGroup) continue;
        const int expected = sauceGroup || id == ToppingInfo::kCheese ? d::kExpectedSpread : d::kExpectedPieces;
        // Half a pizza's worth for each half that asks: a topping on one half needs 6 pieces,
        // while cheese on both needs 20 * 2 = 40 units.
        rateAmount(id, (expected / 2) * count, entry);
    }
    for (int i = 2; i < 30; ++i)
        if (!counts.count(i)) rateUnrequested(i, entry);
    d::rateBakeAndDough(entry, wellDoneWish && bakeState < 2, wheatWish, wheatDough);
    if (judgeSlicing) rateSlicing(slices, entry);

    bool judgingCut = false;
    // An uncut pizza borrows a cut so that the loop below has a dividing line. This must stay
    // after rateSlicing, which would otherwise count the borrowed cut as the player's.
    addJudgingCutIfUncut(judgingCut);
    RatingEntry best;
    // Starts below zero so that even a candidate scoring 0 replaces the empty entry.
    float bestScore = -1;
    for (const auto& cut : cuts) {
        // The two angles are half a turn apart and swap the halves. A cut at 90 degrees gives -270
        // and -90, so the directions (0, 1) and (0, -1).
        for (const float a : {-cut->getRotation() - 180.0f, -cut->getRotation()}) {
            const float rad = a * static_cast<float>(d::kPi) / 180.0f;
            const engine::Vec2 v(std::cos(rad), std::sin(rad));
            // Each reading works on its own copy, so the lines and totals of one direction never
            // mix with those of the next.
            RatingEntry candidate = entry;
            rateHalvesSeparation(halves.first, halves.second, candidate, v);
            // The first half is matched against the pattern for v and the second against the one
            // for the opposite direction, the same pairing of sides that rateHalvesSeparation
            // uses.
            for (int t : halves.first)
                if (t < 30 || t == ToppingInfo::kSauceGroup) rateDistribution(t, candidate, v);
            for (int t : halves.second)
                if (t < 30 || t == ToppingInfo::kSauceGroup) rateDistribution(t, candidate, -v);
            computeRatingTotals(candidate);
            const float score = std::min(100.0f - candidate.penalty, 100.0f);
            // The strict comparison keeps the earlier reading on a tie.
            if (score > bestScore) {
                bestScore = score;
                best = std::move(candidate);
            }
        }
    }
    // Only a borrowed cut is cleared; the flag protects cuts the player made.
    if (judgingCut) removeAllCuts();
    return best;
}

// Rates the pizza against each waiting order and returns the highest score. An empty second half
// marks a whole-pizza order. A penalty of 30 with a bonus of 10 gives 100 - 30 + 10 = 80, and no
// bonus lifts a score past 100. Without orders the result is 0.
float Zuzuz::getBestOrderScore() {
    float best = 0;
    for (const ZuzuzOrder& order : orders) {
        RatingEntry entry = order.secondHalf.empty()
                                ? rateWhole(order.firstHalf, order.slices, order.wellDone, order.wheatDough,
                                            order.requiredFreezeLevel, !order.anyCuts, order.cookOption)
                                : rateHalves(order.slices, order.wellDone, order.wheatDough, order.requiredFreezeLevel,
                                             !order.anyCuts, {order.firstHalf, order.secondHalf});
        entry.bonus = order.percent;
        best = std::max(best, std::min(100.0f - entry.penalty + static_cast<float>(entry.bonus), 100.0f));
    }
    return best;
}

// Scores only a shortage; pieces beyond the expected number cost nothing here.
void Zuzuz::rateAmount(int toppingId, int expected, RatingEntry& entry) {
    namespace d = zuzuz_rating_detail;
    using L = RatingLine;
    if (!(toppingId < 30 || toppingId == ToppingInfo::kSauceGroup) || expected <= 0) {
        engine::log("OOPS! Attempt to rate unvalid topping");
        return;
    }
    int n = pieceCount(toppingId);
    // For the sauce group, the pieces of every sauce are added up, so a mix of sauces can fill the
    // amount together.
    if (toppingId == ToppingInfo::kSauceGroup)
        for (int i = 0; i < 30; ++i)
            if (isSauce(i)) n += pieceCount(i);
    if (n < expected) {
        // Whole-number percentage of what is missing. With 5 of 12 pieces, 7 * 100 / 12 gives 58
        // and brings a penalty; with 6 it gives exactly 50, which does not. None at all is
        // penalised harder, by 20 points instead of 10.
        const float v = static_cast<float>(std::clamp((expected - n) * 100 / expected, 0, 100));
        d::addLine(entry, "%s amount", L::kAmount, toppingId, 0, L::kAspectNone, false, v);
        if (n == 0) d::addLine(entry, "Missing %s penalty", L::kPenalty, toppingId, 3, L::kAspectAmount, false, 120);
        else if (v > 50)
            d::addLine(entry, "%s amount penalty", L::kPenalty, toppingId, 3, L::kAspectAmount, false, 110);
    } else {
        // The zero line matters: it pulls down the topping's average. Amount 0 with distribution
        // 40 makes an overall rating of 20.
        d::addLine(entry, "%s amount", L::kAmount, toppingId, 0, L::kAspectNone, false, 0);
    }
}

// Counts how many spots of an ideal placement pattern have a piece close by, so clumped pieces
// score badly even when their number is right.
void Zuzuz::rateDistribution(int toppingId, RatingEntry& entry, engine::Vec2 direction) {
    namespace d = zuzuz_rating_detail;
    using L = RatingLine;
    const std::vector<engine::Vec2> spots = getPlacementPattern(direction);
    const int expected = static_cast<int>(spots.size());
    float q = radius * 0.85f / 3.0f;
    q = (q + q) * static_cast<float>(d::kPi);
    // Works out to roughly 0.22 of the pizza's radius: on a radius of 100, a piece within about 22
    // units of a spot covers it.
    const float hit = ((q + q) / 6.0f) * 0.25f * 1.5f;
    const float hitSquared = hit * hit;
    std::vector<int> looked;
    if (toppingId == ToppingInfo::kSauceGroup) {
        for (int i = 0; i < 30; ++i)
            if (isSauce(i)) looked.push_back(i);
    } else {
        looked.push_back(toppingId);
    }
    int hits = 0;
    for (const engine::Vec2& spot : spots) {
        // A spot counts once however many pieces surround it, while one piece may cover several
        // neighbouring spots.
        bool covered = false;
        for (int id : looked) {
            const auto found = pieces.find(id);
            if (found == pieces.end()) continue;
            for (const auto& piece : found->second)
                if (piece->getPosition().distanceSquared(spot) < hitSquared) {
                    covered = true;
                    break;
                }
            if (covered) break;
        }
        if (covered) ++hits;
    }
    // An empty pattern takes the 0 branch, which also avoids dividing by zero.
    const float f = hits < expected ? static_cast<float>(expected - hits) / static_cast<float>(expected) : 0.0f;
    // The square root goes easy on small gaps: half the spots missed gives about 29, three
    // quarters gives 50, where the penalty starts, and all of them gives 100.
    const float v = (1.0f - std::sqrt(1.0f - f)) * 100.0f;
    // On a half, covering fewer than half the spots is read as the topping lying on the wrong side
    // rather than being badly spread.
    if (direction.isZero() || hits >= expected / 2) {
        d::addLine(entry, "%s distribution", L::kDistribution, toppingId, 0, L::kAspectNone, false, v);
        if (v >= 50)
            d::addLine(entry, "%s distribution penalty", L::kPenalty, toppingId, 3, L::kAspectDistribution, false, 110);
    } else {
        // Filed as an amount with the wrong-half mark, yet still at level 0, so it enters the
        // topping's average like a distribution line would.
        d::addLine(entry, "%s distribution", L::kAmount, toppingId, 0, L::kAspectNone, true, v);
        if (v >= 50)
            d::addLine(entry, "%s distribution penalty", L::kPenalty, toppingId, 3, L::kAspectAmount, true, 110);
    }
}

// Compares the pieces with a picture by stretching the box around them over the grid, so the
// drawing's size and place on the pizza do not matter, only its form.
void Zuzuz::rateShape(int toppingId, RatingEntry& entry, std::string shapeName) {
    namespace d = zuzuz_rating_detail;
    using L = RatingLine;
    if (!(toppingId < 30 || toppingId == d::kAny)) {
        engine::log("OOPS! Attempt to rate unvalid topping");
        return;
    }
    if (shapeName == "aplus" && PlayerProfile::getInstance()->getCurrentLanguage() == "pt-BR") shapeName = "ten";
    const PictureGrid grid = getToppingPicture(shapeName, d::shapeCodeOf(toppingId));
    const size_t m = grid.size();
    std::vector<std::vector<uint8_t>> seen(m, std::vector<uint8_t>(m, 0));
    std::vector<int> looked;
    if (toppingId == d::kAny) {
        // The wildcard pools ids 3 to 29 into one drawing; pieces with ids 0 to 2 neither fill
        // cells nor widen the box.
        for (int i = 3; i < 30; ++i) looked.push_back(i);
    } else {
        looked.push_back(toppingId);
    }
    const engine::Rect bounds = getPiecePositionBounds(looked);
    const float w = bounds.size.width, h = bounds.size.height;
    const float mf = static_cast<float>(m);
    for (int id : looked) {
        const auto found = pieces.find(id);
        if (found == pieces.end() || m == 0) continue;
        for (const auto& piece : found->second) {
            const engine::Vec2 p = piece->getPosition();
            const float column = w > 0 ? (p.x - bounds.getMinX()) * mf / w : 0.0f;
            // Rows count from the top while y grows upwards, hence the flip. With 10 rows over a
            // height of 100, a piece 75 above the bottom gives 10 - 7.5 = 2.5 and lands in row 2.
            const float row = h > 0 ? mf - (p.y - bounds.getMinY()) * mf / h : mf;
            // A piece exactly on the right or bottom edge maps to m itself, one past the last
            // index, so this check is what keeps the write inside the grid.
            if (column >= 0 && column < mf && row >= 0 && row < mf)
                seen[static_cast<size_t>(row)][static_cast<size_t>(column)] = 1;
        }
    }
    int total = 0, matches = 0;
    for (size_t r = 0; r < m; ++r)
        for (size_t c = 0; c < m; ++c) {
            // A grid row shorter than the grid is read as empty past its end.
            const bool wanted = c < grid[r].size() && grid[r][c] != 0;
            const bool got = seen[r][c] != 0;
            // Total is the union of wanted and filled cells, so both gaps in the drawing and
            // pieces outside it lower the match.
            if (wanted || got) ++total;
            if (wanted && got) ++matches;
        }
    // With 10 wanted cells and 8 filled, 6 of them rightly, the union is 12 and the value 100 -
    // 600 / 12 = 50. The max avoids dividing by zero, and an empty comparison gives 100.
    const float v = 100.0f - static_cast<float>(matches) * 100.0f / static_cast<float>(std::max(total, 1));
    d::addLine(entry, "%s distribution", L::kDistribution, toppingId, 0, L::kAspectNone, false, v);
    if (v >= 70)
        d::addLine(entry, "%s distribution penalty", L::kPenalty, toppingId, 3, L::kAspectDistribution, false, 110);
}

// A stray topping gets a level 0 line under its own id and so becomes one more entry in the
// toppings average.
void Zuzuz::rateUnrequested(int toppingId, RatingEntry& entry) {
    namespace d = zuzuz_rating_detail;
    using L = RatingLine;
    const int n = pieceCount(toppingId);
    if (n <= 0) return;
    // Three pieces give 25, five give 41, and six reach 50 and the penalty line. That line's value
    // of 100 adds no points itself; it carries the aspect.
    const float v = static_cast<float>(std::min(n * 100 / 12, 100));
    d::addLine(entry, "Unrequested topping: %s", L::kUnrequested, toppingId, 0, L::kAspectNone, false, v);
    if (v >= 50)
        d::addLine(entry, "Unrequested topping: %s", L::kPenalty, toppingId, 3, L::kAspectUnrequested, false, 100);
}

// Each cut crosses the whole pizza, so c cuts make 2 * c slices. The number of slices and their
// evenness become separate level 0 lines, which are averaged later.
void Zuzuz::rateSlicing(int slices, RatingEntry& entry) {
    namespace d = zuzuz_rating_detail;
    using L = RatingLine;
    const int c = static_cast<int>(cuts.size());
    if (slices >= 2 && c == 0) {
        d::addLine(entry, "Slicing penalty", L::kPenalty, 30, 3, L::kAspectNotCut, false, 110);
        d::addLine(entry, "Slicing accuracy:", L::kSlicing, 30, 0, L::kAspectNone, false, 100);
        d::addLine(entry, "Slices amount:", L::kSlicing, 30, 0, L::kAspectNone, false, 100);
        return;
    }
    if (slices == 0 && c == 0) {
        d::addLine(entry, "Slices accuracy:", L::kSlicing, 30, 0, L::kAspectNone, false, 0);
        d::addLine(entry, "Slices amount:", L::kSlicing, 30, 0, L::kAspectNone, false, 0);
        return;
    }
    // No slices wanted but some cuts made would otherwise divide by zero.
    const int k = std::max(slices, 1);
    // Eight slices wanted and 2 cuts made gives |8 - 4| * 100 / 8 = 50: still within a beginner's
    // tolerance of 50, but a penalty line at the hardest, where it is 25.
    const int amount = std::clamp(std::abs(k - 2 * c) * 100 / k, 0, 100);
    if (amount > d::tolerance())
        d::addLine(entry, "Wrong number of cuts", L::kPenalty, 30, 3, L::kAspectCutCount, false, 100);
    d::addLine(entry, "Slices amount:", L::kSlicing, 30, 0, L::kAspectNone, false, static_cast<float>(amount));
    if (c > 0) {
        std::vector<float> rotations;
        for (const auto& cut : cuts) {
            float r = cut->getRotation();
            if (r < 0) r += 360;
            // A cut is a full line, so 200 degrees is the same cut as 20. Folding into half a turn
            // lets sorted neighbours be compared.
            if (r > 180) r -= 180;
            rotations.push_back(r);
        }
        std::sort(rotations.begin(), rotations.end());
        const float ideal = static_cast<float>(180 / c);
        float worst = 0;
        // Only the worst gap counts. Cuts at 0, 45, 100 and 135 have gaps of 45, 55 and 35 against
        // an ideal of 45, so the worst is 10 and the accuracy 10 * 100 / 45, about 22. A single
        // cut has no gap and reads as even.
        for (size_t i = 1; i < rotations.size(); ++i)
            worst = std::max(worst, std::fabs((rotations[i] - rotations[i - 1]) - ideal));
        float accuracy = std::min(std::max(worst * 100.0f / ideal, 0.0f), 100.0f);
        if (worst < d::kEvenEnoughDegrees) accuracy = 0;
        d::addLine(entry, "Slices accuracy:", L::kSlicing, 30, 0, L::kAspectNone, false, accuracy);
        if (accuracy > static_cast<float>(d::tolerance()))
            d::addLine(entry, "Cuts not even", L::kPenalty, 30, 3, L::kAspectUnevenCuts, false, 100);
    } else {
        d::addLine(entry, "Slicing penalty", L::kPenalty, 30, 3, L::kAspectNotCut, false, 110);
    }
}

// Measures how far toppings that belong to one half have strayed across the line along the
// direction, which must have length 1 for the distances below to hold.
void Zuzuz::rateHalvesSeparation(std::vector<int> firstHalf, std::vector<int> secondHalf, RatingEntry& entry,
                                 engine::Vec2 direction) {
    namespace d = zuzuz_rating_detail;
    using L = RatingLine;
    GameManager* manager = GameManager::getInstance();
    float sum = 0;
    int kinds = 0;
    const auto side = [&](const std::vector<int>& own, const std::vector<int>& other, bool below) {
        for (int t : own) {
            // A topping also asked for on the other half, by id or through its group, is at home
            // on both sides and cannot stray.
            if (t >= 30 || d::contains(other, t) || d::contains(other, manager->getToppingGroup(t))) continue;
            ++kinds;
            const auto found = pieces.find(t);
            if (found == pieces.end()) continue;
            for (const auto& piece : found->second) {
                const engine::Vec2 p = piece->getPosition();
                // The sign of this angle tells the side: the first half's pieces belong at
                // positive angles, the second half's at negative ones.
                const float angle = std::atan2(direction.cross(p), direction.dot(p));
                // Grows with the angle away from the direction: a piece 50 from the centre adds 50
                // at a right angle but under 1 at 10 degrees.
                if (below ? angle < 0 : angle > 0) sum += p.length() - p.dot(direction);
            }
        }
    };
    side(firstHalf, secondHalf, true);
    side(secondHalf, firstHalf, false);
    // Averaging over kinds and dividing by the radius makes pizzas comparable. A sum of 60 over 2
    // kinds on a radius of 100 is 0.3, so 3 for a beginner and 30 at the hardest.
    const float separation = sum != 0 && kinds != 0 && radius > 0
                                 ? ((sum / static_cast<float>(kinds)) / radius) * d::separationFactor()
                                 : 0.0f;
    d::addLine(entry, "Halves separation", L::kSeparation, 30, 0, L::kAspectNone, false, separation);
    if (separation > 50)
        d::addLine(entry, "Halves not well separated", L::kPenalty, 30, 3, L::kAspectHalves, false, 110);
}

// Condenses the gathered lines into averages, a weighted total and the final penalty, adding a
// line for each stage. Run it once per entry: a second run would average the earlier overall lines
// in again.
void Zuzuz::computeRatingTotals(RatingEntry& entry) {
    namespace d = zuzuz_rating_detail;
    using L = RatingLine;
    std::map<int, std::pair<float, int>> perTopping;
    float slicingSum = 0;
    int slicingCount = 0;
    for (const RatingLine& line : entry.lines) {
        if (line.level != 0) continue;
        if (line.kind == L::kSlicing) {
            slicingSum += line.value;
            ++slicingCount;
        } else if (line.toppingId != 30) {
            perTopping[line.toppingId].first += line.value;
            ++perTopping[line.toppingId].second;
        }
    }
    for (const auto& [id, sumCount] : perTopping)
        d::addLine(entry, "%s overall rating", L::kToppingOverall, id, 1, L::kAspectNone, false,
                   sumCount.first / static_cast<float>(sumCount.second));
    // Without lines, or with all at zero, the sum itself is the answer, which avoids 0 / 0.
    const float slicing =
        slicingCount > 0 && slicingSum > 0 ? slicingSum / static_cast<float>(slicingCount) : slicingSum;
    d::addLine(entry, "Slicing overall rating", L::kSlicing, 30, 1, L::kAspectNone, false, slicing);
    float averageSum = 0;
    int averageCount = 0;
    for (const RatingLine& line : entry.lines)
        if (line.kind == L::kToppingOverall || line.kind == L::kSeparation) {
            averageSum += line.value;
            ++averageCount;
        }
    const float average =
        averageCount > 0 && averageSum > 0 ? averageSum / static_cast<float>(averageCount) : averageSum;
    d::addLine(entry, "Toppings average rating", L::kToppingsAverage, 30, 2, L::kAspectNone, false, average);
    // An average of 20 with slicing at 50 gives 16 + 10 = 26.
    float total = average * 0.8f + slicing * 0.2f;
    d::addLine(entry, "Total rating", L::kTotal, 30, 3, L::kAspectNone, false, total);
    // The grace comes off before the penalties, so it softens small flaws but cannot run below
    // zero and offset a penalty.
    if (PlayerUpgrades(*CSVManager::getInstance(), *PlayerProfile::getInstance()).has("HappyFolks")) {
        d::addLine(entry, "Happy Folks Upgrade", L::kBooster, 30, 3, L::kAspectNone, false, 95);
        total = std::clamp(total - static_cast<float>(d::kHappyFolksGrace), 0.0f, 100.0f);
    }
    for (const RatingLine& line : entry.lines)
        if (line.kind == L::kPenalty) total = std::clamp(total - (100.0f - line.value), 0.0f, 100.0f);
    entry.penalty = total;
    d::addLine(entry, "Total rating w/boosters", L::kFinalTotal, 30, 4, L::kAspectNone, false, total);
}
