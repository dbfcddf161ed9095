/*
 * Chooses where a hunt's eggs go and runs the hunt's clock, tap guard and egg count. The chooser
 * keeps no state: the text it returns comes back as lastHunt for the next hunt and is parsed into
 * the spots to avoid. The session's parts meet in paused_, which a run-out clock and the last egg
 * both set; while it is set, neither time nor taps register. Buying time or restarting clears it.
 */
#include "game/events/EggHuntSession.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace egghunt_detail {

// A stored spot text is small; one longer than this is damaged and read as no previous hunt.
constexpr size_t kLongestUsedText = 256;

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Fisher-Yates in the order the hunt has always shuffled: for i = 1 .. n-1 swap i with a j in 0..i.
void shuffle(std::vector<int>& list, std::mt19937& generator) {
    // The result for a seed depends on the order of these draws, so another loop direction or
    // range would give a different hunt for the same seed.
    for (size_t i = 1; i < list.size(); ++i) {
        std::uniform_int_distribution<size_t> pick(0, i);
        std::swap(list[i], list[pick(generator)]);
    }
}

}  // namespace egghunt_detail

std::vector<int> EggHuntSpots::regularSpots() {
    std::vector<int> spots;
    for (int n = 0; n < 30; ++n) spots.push_back(n);
    return spots;
}

std::vector<int> EggHuntSpots::specialSpots() { return {100, 101, 102, 103, 104, 105, 200, 201, 202}; }

std::vector<int> EggHuntSpots::parseUsed(const std::string& text) {
    std::vector<int> used;
    if (text.size() > egghunt_detail::kLongestUsedText) return used;
    size_t start = 0;
    // The <= admits one last empty piece after a trailing comma: "3,17," yields "3", "17" and "",
    // and the empty one is skipped. Then start passes the size and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const std::string piece = text.substr(start, end - start);
        if (!piece.empty()) {
            char* rest = nullptr;
            const long value = std::strtol(piece.c_str(), &rest, 10);
            // The whole piece must be a number, so "12x" is dropped, and the range 0 to 999 makes
            // the cast to int lossless.
            if (rest && *rest == '\0' && value >= 0 && value < 1000) used.push_back(static_cast<int>(value));
        }
        start = end + 1;
    }
    return used;
}

EggHuntSpots::Choice EggHuntSpots::choose(const std::string& lastHunt, bool tutorialPending, uint32_t seed,
                                          const std::function<bool(int)>& spotExists) {
    namespace d = egghunt_detail;
    std::vector<int> used = parseUsed(lastHunt);
    // The first pass avoids the last hunt's spots. The second runs only if that left too few, with
    // the list cleared.
    for (int pass = 0; pass < 2; ++pass) {
        Choice choice;
        auto place = [&](int spot) {
            // A spot the garden picture lacks is left out; the text still names it, so it is not picked next time.
            if (!spotExists || spotExists(spot)) choice.spots.push_back(spot);
            choice.usedText += std::to_string(spot) + ",";
        };
        // The tutorial spot joins the taken ones so that the regular draw cannot place it twice;
        // regularWanted then drops from 4 to 3, keeping the total at five.
        std::vector<int> taken = used;
        if (tutorialPending) {
            taken.push_back(kTutorialSpot);
            place(kTutorialSpot);
        }
        std::vector<int> regular;
        for (int spot : regularSpots())
            if (!d::contains(taken, spot)) regular.push_back(spot);
        std::vector<int> special;
        for (int spot : specialSpots())
            if (!d::contains(taken, spot)) special.push_back(spot);
        const size_t regularWanted = size_t(kRegularEggs - (tutorialPending ? 1 : 0));
        if (regular.size() >= regularWanted && special.size() >= size_t(kSpecialEggs)) {
            // Both shuffles share one generator, so the special pick also depends on how many
            // draws the regular list used up.
            std::mt19937 generator(seed);
            d::shuffle(regular, generator);
            d::shuffle(special, generator);
            for (size_t i = 0; i < regularWanted; ++i) place(regular[i]);
            for (size_t i = 0; i < size_t(kSpecialEggs); ++i) place(special[i]);
            return choice;
        }
        // Too few spots left beside the last hunt's: forget it and choose from the whole garden.
        if (used.empty()) return Choice{};
        used.clear();
    }
    return Choice{};
}

// Pausing at zero makes the true result a single event: the following frames stop at the first
// test.
bool EggHuntSession::tick(float dt) {
    if (timeLeft_ <= 0.0f || paused_) return false;
    timeLeft_ -= dt;
    if (timeLeft_ > 0.0f) return false;
    timeLeft_ = 0.0f;
    paused_ = true;
    return true;
}

// The cast drops the fraction before dividing: with 27.4 seconds left, 2.6 becomes 2 and the
// result is 2/30.
float EggHuntSession::elapsedFraction() const {
    const int whole = static_cast<int>(kClockSeconds - timeLeft_);
    return static_cast<float>(whole) / static_cast<float>(static_cast<int>(kClockSeconds));
}

std::string EggHuntSession::secondsText() const {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(timeLeft_));
    return text;
}

// Taps 1 to 30 count, the 31st starts the block, and later ones return Blocked until clearBlock().
EggHuntSession::Tap EggHuntSession::tap() {
    if (timeLeft_ < 0.0f || paused_) return Tap::Ignored;
    ++taps_;
    if (blocked_) return Tap::Blocked;
    if (taps_ < kTapsBeforeBlock) return Tap::Counts;
    blocked_ = true;
    return Tap::TooFast;
}

// The count must go back to zero with the flag, or the very next tap would start a new block.
void EggHuntSession::clearBlock() {
    blocked_ = false;
    taps_ = 0;
}

bool EggHuntSession::collect() {
    ++found_;
    if (found_ < kEggsPerHunt) return false;
    paused_ = true;
    return true;
}

// Checks no gems itself, so canBuyMoreTime() has to be asked first, and the price read before it
// doubles here. Eggs found and the tap count carry over.
void EggHuntSession::buyMoreTime() {
    price_ *= 2;
    timeLeft_ = kClockSeconds;
    paused_ = false;
    ++purchases_;
}

void EggHuntSession::restart() {
    found_ = 0;
    taps_ = 0;
    blocked_ = false;
    purchases_ = 0;
    price_ = kFirstMoreTimePrice;
    timeLeft_ = kClockSeconds;
    paused_ = false;
}

// With one purchase and 12 seconds left this is 30 + 30 - 12 = 48 seconds.
float EggHuntSession::timeTaken() const {
    return kClockSeconds * static_cast<float>(purchases_) + kClockSeconds - timeLeft_;
}

// Both inputs are forced into 0 to 5 first, so neither result can be negative. With 5 claimable
// and 2 found, progress is 20 and 3 stay claimable.
EggHuntSession::Leaving EggHuntSession::leave(int32_t claimable, int found) {
    claimable = std::clamp<int32_t>(claimable, 0, kEggsPerHunt);
    found = std::clamp(found, 0, kEggsPerHunt);
    Leaving leaving;
    leaving.progress = std::min(claimable, found) * kProgressPerEgg;
    leaving.claimableAfter = std::min(claimable, kEggsPerHunt - found);
    return leaving;
}

int EggHuntSession::eggsFoundToday(int32_t claimable) {
    return kEggsPerHunt - std::clamp<int32_t>(claimable, 0, kEggsPerHunt);
}
