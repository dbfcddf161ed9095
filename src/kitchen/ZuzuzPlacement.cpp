// How toppings get onto a pizza: sauce and cheese spread in rings of brush dabs, piece toppings as handfuls
// in a fixed pattern around a jittered centre, pictures on a grid, and the undo history of all of it.
#include <cmath>

#include "core/AudioManager.h"
#include "core/GeneralUtils.h"
#include "core/PlayerProfile.h"
#include "core/ToppingInfo.h"
#include "engine/actions/Actions.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/ProgressTo.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Director.h"
#include "game/GameManager.h"
#include "kitchen/Zuzuz.h"
#include "core/CSVManager.h"
#include "game/toppings/PlayerToppings.h"
#include "game/upgrades/PlayerUpgrades.h"

namespace zuzuz_placement_detail {

constexpr float kPi = 3.14159265358979f;
// The spread covers this part of the radius in five rings.
constexpr float kSpreadReach = 0.85f;
constexpr int kSpreadRings = 5;
constexpr float kDabDelay = 0.015f;
constexpr float kHandfulPieceDelay = 0.15f;
// Later handfuls sit at most this part of the radius off centre, so several of them do not pile up.
constexpr float kHandfulJitter = 0.085f;
// Draws from 0 to 199 are mapped to factors from -1 to 0.99.
constexpr int kJitterSteps = 200;
// A free-hand run of brush dabs is taken back this many dabs at a time.
constexpr int kDabsPerUndo = 5;

// Links a topping to the upgrade that places it automatically. Several toppings may share one
// upgrade, as the sauces do, and a topping without a row has no helper.
struct HelperRow {
    int toppingId;
    const char* upgrade;
};
constexpr HelperRow kHelpers[] = {
    {0, "AutoSaucer"},         {1, "AutoSaucer"},      {38, "AutoSaucer"},   {2, "AutoCheeser"},   {3, "PepeponiBuddy"},
    {4, "SausageBuddy"},       {5, "MushroomBuddy"},   {6, "OliveBuddy"},    {7, "OnionBuddy"},    {8, "PepperBuddy"},
    {9, "BaconBuddy"},         {10, "PineappleBuddy"}, {11, "AnchovyBuddy"}, {12, "HamBuddy"},     {13, "BasilBuddy"},
    {14, "EggplantBuddy"},     {15, "ShrimpBuddy"},    {16, "CornBuddy"},    {17, "ChickenBuddy"}, {18, "GarlicBuddy"},
    {19, "SlicedTomatoBuddy"}, {20, "JalapenoBuddy"},  {25, "AvocadoBuddy"}, {26, "TruffleBuddy"}, {27, "FigsBuddy"},
    {28, "ZucchiniBuddy"},     {29, "ArtichokeBuddy"},
};

// The code stored in undo records: 1 for the left half, 2 for the right, 0 for the whole pizza.
int areaCodeOf(int area) { return area == Zuzuz::kLeftHalf ? 1 : area == Zuzuz::kRightHalf ? 2 : 0; }

// Asking about the whole pizza always gives false, so a whole placement is not held back by halves
// already done. The lookup uses find so that merely asking adds no entry.
bool halfAlreadyDone(const std::map<int, PaintedHalves>& painted, int id, int area) {
    const auto found = painted.find(id);
    if (found == painted.end()) return false;
    return (area == Zuzuz::kLeftHalf && found->second.leftDone) ||
           (area == Zuzuz::kRightHalf && found->second.rightDone);
}

// A whole placement marks both halves, which then blocks later placements on either half until an
// undo clears the marks.
void markHalves(std::map<int, PaintedHalves>& painted, int id, int area) {
    PaintedHalves& halves = painted[id];
    if (area == Zuzuz::kWholePizza || area == Zuzuz::kLeftHalf) halves.leftDone = true;
    if (area == Zuzuz::kWholePizza || area == Zuzuz::kRightHalf) halves.rightDone = true;
}

}  // namespace zuzuz_placement_detail

// Adds all dabs at once; when animated, they start hidden and a queued action reveals them one by
// one. Piece counts, the undo record and the event are therefore complete before the player has
// seen the spread finish.
void Zuzuz::spreadSauceOrCheese(int toppingId, int area, bool animated, bool notify) {
    namespace d = zuzuz_placement_detail;
    if (d::halfAlreadyDone(paintedHalves, toppingId, area)) return;
    const int id = toppingId == ToppingInfo::kSauceGroup ? equippedSauce() : toppingId;
    const bool cheese = id == ToppingInfo::kCheese;
    // The right half runs from -90 to 90 degrees, the left from 90 to 270, and the whole pizza
    // starts at 0.
    const float a0 = area == kRightHalf ? -d::kPi / 2 : area == kLeftHalf ? d::kPi / 2 : 0.0f;
    const float extent = area == kWholePizza ? 2 * d::kPi : d::kPi;
    const float reach = radius * d::kSpreadReach;
    const float ringStep = reach / d::kSpreadRings;

    std::vector<engine::FiniteTimeAction*> steps;
    if (animated) {
        // Counted now rather than when the action starts, so undoLastPlacement already refuses
        // while the reveal is pending.
        ++runningPlacements;
        activeToppingId = id;
        steps.push_back(engine::CallFunc::create([this, cheese] {
            int& running = cheese ? runningCheeseSpreads : runningSauceSpreads;
            // Overlapping spreads share one sound: the first to start plays it and the last to end
            // stops it.
            if (running == 0)
                (cheese ? autoCheeseSoundId : autoSauceSoundId) =
                    AudioManager::getInstance()->playEffect(cheese ? "Audio/autocheese" : "Audio/autosauce");
            ++running;
        }));
    }
    const int piecesBefore = pieceCount(id);
    int count = 0;
    for (float r = 0; r < reach; r += ringStep) {
        // Rounding the number of steps up keeps neighbouring dabs no further apart than the rings.
        // On the ring at one ringStep, 6.28 becomes 7 steps of about 51 degrees. The centre is
        // handled apart because its radius of 0 would mean dividing by zero.
        const float step = r == 0 ? 2 * d::kPi : 2 * d::kPi / std::ceil(2 * d::kPi * r / ringStep);
        for (float a = a0 + step; a <= a0 + extent - step / 2; a += step) {
            engine::Sprite* piece = nullptr;
            addPiece(id, false, false, &piece, engine::Vec2(std::cos(a) * r, std::sin(a) * r));
            // Counts attempts, including those that yield no sprite; undoLastPlacement limits
            // itself to the pieces really there.
            ++count;
            if (!piece) continue;
            if (animated) {
                piece->setVisible(false);
                // The counted reference keeps the sprite valid for the queued step even if it is
                // taken off the pizza first.
                engine::RefPtr<engine::Sprite> held(piece);
                steps.push_back(engine::CallFunc::create([held] { held->setVisible(true); }));
                steps.push_back(engine::DelayTime::create(d::kDabDelay));
            } else {
                piece->setTag(area);
            }
        }
    }
    // Only animated spreads enter the undo history and send the event; the others just leave their
    // pieces, tagged with the area.
    if (animated) {
        lastRecordedTopping = id;
        undoRecords.push_back({id, piecesBefore, count, d::areaCodeOf(area)});
        // Must be the last step: once no placement is running, it frees activeToppingId and so
        // makes undo possible again.
        steps.push_back(engine::CallFunc::create([this, cheese] {
            if (--runningPlacements <= 0) activeToppingId = ToppingInfo::kNoTopping;
            int& running = cheese ? runningCheeseSpreads : runningSauceSpreads;
            if (--running == 0) AudioManager::getInstance()->stopEffect(cheese ? autoCheeseSoundId : autoSauceSoundId);
        }));
        runAction(engine::Sequence::create(steps));
        lastPlacedCounts[id] = count;
        if (notify) {
            // The event hands out a pointer, so its data lives in a member instead of a local; the
            // next placement overwrites it.
            lastPlacedEvent = {id, count};
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("AUTO_TOPPING_PLACED",
                                                                                       &lastPlacedEvent);
        }
    }
    d::markHalves(paintedHalves, id, area);
}

// Places one handful of a piece topping in the fixed pattern, moved by the offset of a slot. A
// slot can hold one topping on each half, so a left and a right handful can share the same offset.
void Zuzuz::addToppingHandful(int toppingId, int area, bool animated, bool notify) {
    namespace d = zuzuz_placement_detail;
    // An area of 0 places nothing, and a half that already has this topping gets no second
    // handful.
    if (area == 0 || d::halfAlreadyDone(paintedHalves, toppingId, area)) return;
    const int id = toppingId;

    ToppingSlot* slot = nullptr;
    if (area != kWholePizza) {
        const bool left = area == kLeftHalf;
        // First choice is a slot with the same topping on the other half and this half free, so
        // that the two handfuls together form one complete pattern.
        for (ToppingSlot& candidate : toppingSlots) {
            int& own = left ? candidate.leftToppingId : candidate.rightToppingId;
            const int other = left ? candidate.rightToppingId : candidate.leftToppingId;
            if (other == id && own == ToppingInfo::kNoTopping) {
                own = id;
                slot = &candidate;
                break;
            }
        }
        if (!slot)
            for (ToppingSlot& candidate : toppingSlots) {
                // Otherwise the first slot with a free half decides. If its free half is on the
                // wanted side it is taken; if not, the search ends and a fresh slot is made.
                const bool leftEmpty = candidate.leftToppingId == ToppingInfo::kNoTopping;
                const bool rightEmpty = candidate.rightToppingId == ToppingInfo::kNoTopping;
                if (!leftEmpty && !rightEmpty) continue;
                if ((left && leftEmpty) || (!left && rightEmpty)) {
                    (left ? candidate.leftToppingId : candidate.rightToppingId) = id;
                    slot = &candidate;
                }
                break;
            }
    }
    if (!slot) {
        ToppingSlot fresh;
        fresh.leftToppingId = area == kWholePizza || area == kLeftHalf ? id : ToppingInfo::kNoTopping;
        fresh.rightToppingId = area == kWholePizza || area == kRightHalf ? id : ToppingInfo::kNoTopping;
        // The first slot keeps its default offset; only later ones are shifted.
        if (!toppingSlots.empty()) {
            const float u = static_cast<float>(randomInt(d::kJitterSteps));
            const float v = static_cast<float>(randomInt(d::kJitterSteps));
            // With a radius of 100 and a draw of 150, the factor is 0.5 and the shift 4.25; the
            // largest shift is 8.5 on either axis.
            fresh.offsetX = (u * 0.01f - 1) * radius * d::kHandfulJitter;
            fresh.offsetY = (v * 0.01f - 1) * radius * d::kHandfulJitter;
        }
        toppingSlots.push_back(fresh);
        // This pointer stays valid only until the list grows again, which does not happen in the
        // rest of the method.
        slot = &toppingSlots.back();
    }
    const engine::Vec2 offset(slot->offsetX, slot->offsetY);
    const float turn = slot->angle * d::kPi / 180.0f;

    // The vector points to where the half's sweep begins: down for the right half, up for the
    // left. Zero stands for the whole pizza.
    const engine::Vec2 direction = area == kRightHalf  ? engine::Vec2(0, -1)
                                   : area == kLeftHalf ? engine::Vec2(0, 1)
                                                       : engine::Vec2(0, 0);
    std::vector<engine::FiniteTimeAction*> steps;
    if (animated) {
        ++runningPlacements;
        activeToppingId = id;
    }
    const int piecesBefore = pieceCount(id);
    int count = 0;
    for (const engine::Vec2& point : getPlacementPattern(direction)) {
        engine::Sprite* piece = nullptr;
        // The offset is added before turning, so the slot's angle turns the shift along with the
        // pattern.
        addPiece(id, false, false, &piece, (point + offset).rotateByAngle(engine::Vec2::ZERO, turn));
        ++count;
        if (!piece) continue;
        if (animated) {
            piece->setVisible(false);
            engine::RefPtr<engine::Sprite> held(piece);
            steps.push_back(engine::CallFunc::create([held] {
                held->setVisible(true);
                AudioManager::getInstance()->playEffect("Audio/Placing toppings 0" + std::to_string(1 + randomInt(5)));
            }));
            steps.push_back(engine::DelayTime::create(d::kHandfulPieceDelay));
        } else {
            piece->setTag(area);
        }
    }
    // As with sauces, only animated handfuls can be undone and announced.
    if (animated) {
        lastRecordedTopping = id;
        undoRecords.push_back({id, piecesBefore, count, d::areaCodeOf(area)});
        steps.push_back(engine::CallFunc::create([this] {
            if (--runningPlacements <= 0) activeToppingId = ToppingInfo::kNoTopping;
        }));
        runAction(engine::Sequence::create(steps));
        lastPlacedCounts[id] = count;
        if (notify) {
            lastPlacedEvent = {id, count};
            engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("AUTO_TOPPING_PLACED",
                                                                                       &lastPlacedEvent);
        }
    }
    d::markHalves(paintedHalves, id, area);
}

// Draws a picture by placing a piece for each cell that is not zero, with the first row at the
// top. With radius 90 and a 3 by 3 grid, the top left cell lands at (-60, 60). No undo record is
// written.
void Zuzuz::placeToppingGrid(int toppingId, const PictureGrid& rows) {
    const float m = static_cast<float>(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const float length = static_cast<float>(rows[i].size());
        for (size_t k = 0; k < rows[i].size(); ++k) {
            if (rows[i][k] == 0) continue;
            // Each row is spread over the full width by its own length, so rows may differ in
            // length. An empty row never reaches this division.
            const float x = (static_cast<float>(k) - (length - 1) * 0.5f) * (radius / length * 2);
            const float y = ((m - 1) * 0.5f - static_cast<float>(i)) * (radius / m * 2);
            addPiece(toppingId, false, true, nullptr, engine::Vec2(x, y));
        }
    }
}

void Zuzuz::dropTopping(int toppingId, engine::Vec2 position) {
    // Only the side matters, not the exact spot; a drop exactly on the middle line goes to the
    // left half.
    const int area = position.x > 0 ? kRightHalf : kLeftHalf;
    if (toppingId == ToppingInfo::kSauceGroup || toppingId == ToppingInfo::kCheese || isSauce(toppingId))
        spreadSauceOrCheese(toppingId, area, true, true);
    else addToppingHandful(toppingId, area, true, true);
}

// Gives two rings, 6 points at a third of the radius and 12 at two thirds. A direction keeps the
// half circle that starts there, leaving 3 and 6 points.
std::vector<engine::Vec2> Zuzuz::getPlacementPattern(engine::Vec2 direction) const {
    namespace d = zuzuz_placement_detail;
    const bool whole = direction.isZero();
    const float start = whole ? 90.0f : direction.getAngle() * 180.0f / d::kPi;
    const int keepDivisor = whole ? 1 : 2;
    std::vector<engine::Vec2> points;
    for (int ring = 1; ring <= 2; ++ring) {
        const int n = 6 * ring;
        const float ringRadius = radius * static_cast<float>(ring) / 3.0f;
        for (int i = 0; i < n / keepDivisor; ++i) {
            // The half step keeps points off the line between the halves: the inner ring of the
            // right half gets -60, 0 and 60 degrees. The points of both halves together are those
            // of the whole pattern.
            const float degrees = (static_cast<float>(i) + 0.5f) * 360.0f / static_cast<float>(n) + start;
            const float a = degrees * d::kPi / 180.0f;
            points.emplace_back(std::cos(a) * ringRadius, std::sin(a) * ringRadius);
        }
    }
    return points;
}

// Takes back the newest record, or part of it, and answers whether any piece was removed. It
// refuses while an animated placement is still running.
bool Zuzuz::undoLastPlacement() {
    namespace d = zuzuz_placement_detail;
    if (activeToppingId != ToppingInfo::kNoTopping || undoRecords.empty()) return false;
    // Copied, because the record may be popped while its values are still needed.
    const PlacementRecord record = undoRecords.back();
    const int now = pieceCount(record.toppingId);
    const bool brush = record.toppingId == ToppingInfo::kCheese || isSauce(record.toppingId);
    // A brush record with a single piece marks a free-hand run and is undone in batches; any other
    // record goes back in one step.
    const int batch = brush && record.piecesAdded == 1 ? d::kDabsPerUndo : record.piecesAdded;
    // Never goes below the count from before the record: with 10 pieces before, 13 now and a batch
    // of 5, only 3 are removed.
    const int removed = std::max(0, std::min(now - record.piecesBefore, batch));
    // Removes from the end of the list, newest first; the size is read again each time because the
    // list shrinks.
    for (int k = 0; k < removed; ++k) removePieceSprite(record.toppingId, pieces[record.toppingId].size() - 1);
    if (removed > 0) AudioManager::getInstance()->playEffect("Audio/plant_harvest");
    lastRecordedTopping = ToppingInfo::kNoTopping;
    // A record with nothing left to take back is dropped, so the next undo reaches the one before it.
    if (pieceCount(record.toppingId) <= record.piecesBefore) undoRecords.pop_back();
    // Reopens the halves the record covered, or a new placement there would be refused as already
    // done.
    PaintedHalves& halves = paintedHalves[record.toppingId];
    if (record.areaCode == 0 || record.areaCode == 1) halves.leftDone = false;
    if (record.areaCode == 0 || record.areaCode == 2) halves.rightDone = false;
    // Only pieces taken back count: the kitchen spends a paid undo on a true answer.
    return removed > 0;
}

// Tells whether the automatic helper for a topping may be used, either through its upgrade or
// through a trial.
bool Zuzuz::isAutoHelperActive(int toppingId) {
    namespace d = zuzuz_placement_detail;
    const char* upgrade = nullptr;
    for (const d::HelperRow& row : d::kHelpers)
        if (row.toppingId == toppingId) upgrade = row.upgrade;
    if (!upgrade) return false;
    PlayerProfile* profile = PlayerProfile::getInstance();
    GameManager* manager = GameManager::getInstance();
    // A trial holds for one topping on the one day stored in the profile; both must match.
    const bool trial = profile->getInt("autobuddy_trial_day", -1) == manager->getDay() &&
                       profile->getInt("autobuddy_trial_topping", ToppingInfo::kNoTopping) == toppingId;
    // For a topping the player does not have yet, the upgrade is not consulted and only a trial
    // counts.
    if (PlayerToppings(*manager, *profile).isAvailable(toppingId))
        return PlayerUpgrades(*CSVManager::getInstance(), *profile).isActive(upgrade) || trial;
    return trial;
}
