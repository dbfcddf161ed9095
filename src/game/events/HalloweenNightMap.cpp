/*
 * Holds the rules of the Halloween night map: what each night's state allows and shows, and where
 * the map and its background are scrolled. The functions work only on the arguments they are
 * given, so loading and storing the states is the caller's part; claim and unlock change the list
 * passed in. The scroll functions share one convention, in which 100 percent shows the map's foot
 * and 0 its top.
 */
#include "game/events/HalloweenNightMap.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The result has exactly kNights entries: a short list is filled up with Locked, extra entries are
// dropped and an unknown value becomes Locked.
std::vector<int32_t> HalloweenNightMap::normalised(const std::vector<int32_t>& states) {
    std::vector<int32_t> nights(kNights, Locked);
    for (size_t i = 0; i < nights.size() && i < states.size(); ++i)
        nights[i] = states[i] >= Locked && states[i] <= Missed ? states[i] : Locked;
    return nights;
}

int HalloweenNightMap::findFirstNightWithStatus(const std::vector<int32_t>& states, int32_t state) {
    for (size_t i = 0; i < states.size() && i < size_t(kNights); ++i)
        if (states[i] == state) return static_cast<int>(i);
    return -1;
}

int HalloweenNightMap::countWonNights(const std::vector<int32_t>& states) {
    int won = 0;
    // A claimed night still counts as won, so claiming a reward does not lower the number.
    for (size_t i = 0; i < states.size() && i < size_t(kNights); ++i)
        if (states[i] == Won || states[i] == Claimed) ++won;
    return won;
}

HalloweenNightMap::NodeLook HalloweenNightMap::lookOf(const std::vector<int32_t>& states, int index, bool preview) {
    NodeLook look;
    // An index outside the list is drawn as a locked night.
    const int32_t state = index >= 0 && size_t(index) < states.size() ? states[size_t(index)] : Locked;
    switch (state) {
    case Locked:
        look.buttonVisible = false;
        look.status = StatusBox::Locked;
        look.lockIcon = true;
        look.lockedPicture = true;
        break;
    case Available:
        // Only the lowest open night can be entered: the nights are played in order.
        if (preview || findFirstNightWithStatus(states, Available) != index) look.buttonVisible = false;
        else look.caption = Caption::Enter;
        break;
    case Won:
        look.caption = Caption::Claim;
        look.look = ButtonLook::Yellow;
        break;
    case Claimed:
        look.buttonVisible = false;
        look.status = StatusBox::Completed;
        look.claimedIcon = true;
        break;
    case Missed:
        if (preview) look.buttonVisible = false;
        // Missed nights are bought back in order: if nights 2 and 4 are missed, 2 offers the
        // unlock and 4 shows a gray, disabled button until 2 has changed state.
        if (findFirstNightWithStatus(states, Missed) == index) {
            look.caption = Caption::Unlock;
        } else {
            look.caption = Caption::ElixirCost;
            look.lockIcon = true;
            look.look = ButtonLook::Gray;
            look.buttonEnabled = false;
            look.lockedPicture = true;
        }
        break;
    default: break;
    }
    return look;
}

bool HalloweenNightMap::claim(std::vector<int32_t>& states, int index) {
    // Only a Won night passes, so a second claim of the same night returns false.
    if (index < 0 || size_t(index) >= states.size() || states[size_t(index)] != Won) return false;
    states[size_t(index)] = Claimed;
    return true;
}

HalloweenNightMap::Unlock HalloweenNightMap::unlock(std::vector<int32_t>& states, int index, int32_t gems) {
    if (index < 0 || size_t(index) >= states.size() || states[size_t(index)] != Missed) return Unlock::NotMissed;
    // The gems are only compared with the price; no balance is changed here.
    if (gems < kUnlockGems) return Unlock::NotEnoughGems;
    states[size_t(index)] = Available;
    return Unlock::Done;
}

float HalloweenNightMap::openingScrollPercent(int wonNights, int rows) {
    if (rows <= 0) return 100.0f;
    // With 3 nights won of 12 rows this gives 75. Expects wonNights to be no larger than rows.
    return (1.0f - static_cast<float>(wonNights) / static_cast<float>(rows)) * 100.0f;
}

int HalloweenNightMap::currentNight(const std::vector<int32_t>& states) {
    // The state decides before the position: an available night 5 is chosen over a won night 2.
    for (int32_t state : {Available, Won, Missed})
        if (const int night = findFirstNightWithStatus(states, state); night >= 0) return night;
    return -1;
}

std::vector<HalloweenNightMap::Span> HalloweenNightMap::footCuts(const std::vector<std::pair<float, float>>& stretches,
                                                                 float margin) {
    std::vector<Span> cuts;
    // Across the foot, or in the margin above it.
    for (const auto& [low, high] : stretches) cuts.push_back({-high, margin - low});
    return cuts;
}

float HalloweenNightMap::scrollPercentShowing(const std::vector<Room>& rooms, const std::vector<Span>& avoid,
                                              float floor, float view, float inner) {
    const float scrollable = inner - view;
    if (scrollable <= 0.0f || rooms.empty()) return 0.0f;
    // `container` is where the map's foot lies in the view: 0 shows the foot, -scrollable the top. A room is whole
    // while its low end is above the floor and its high end under its ceiling.
    auto allowed = [floor](const std::vector<Room>& these, float& least, float& most) {
        least = -std::numeric_limits<float>::infinity();
        most = std::numeric_limits<float>::infinity();
        for (const Room& room : these) {
            least = std::max(least, floor - room.low);
            most = std::min(most, room.ceiling - room.high);
        }
        return least <= most;
    };
    float least = 0.0f, most = 0.0f;
    // If no single position shows all rooms whole, only the first is kept, so the caller's most
    // important room belongs at the front.
    if (!allowed(rooms, least, most)) allowed({rooms.front()}, least, most);
    const Room& first = rooms.front();
    const float middle =
        least <= most ? 0.5f * (least + most) : 0.5f * (floor + first.ceiling) - 0.5f * (first.low + first.high);
    // With floor 100, a room from 600 to 800 and ceiling 700, the limits are -500 and -100 and the
    // middle is -300. The clamp keeps the map's ends from being scrolled past.
    float container = std::clamp(middle, -scrollable, 0.0f);
    // Within what shows the rooms whole (and the map's ends), the place nearest the middle that keeps off the
    // spans: the middle itself or the end of a span.
    const float lo = std::max(least, -scrollable), hi = std::min(most, 0.0f);
    // The comparisons are strict, so the end of a span is itself clear and can be chosen below.
    auto clear = [&avoid](float at) {
        return std::none_of(avoid.begin(), avoid.end(),
                            [at](const Span& span) { return at > span.from && at < span.to; });
    };
    if (lo <= hi && !clear(container)) {
        float best = container;
        float distance = std::numeric_limits<float>::infinity();
        for (const Span& span : avoid)
            for (float at : {span.from, span.to})
                if (at >= lo && at <= hi && clear(at) && std::abs(at - container) < distance) {
                    best = at;
                    distance = std::abs(at - container);
                }
        container = best;
    }
    // With 1000 to scroll, a position of -300 becomes 70 percent.
    return (1.0f + container / scrollable) * 100.0f;
}

float HalloweenNightMap::backgroundY(float container, float view, float inner, float background, float visible) {
    // A map no taller than its view cannot scroll: the background stays where the top of the map puts it.
    const float scrollable = inner - view;
    // 0 with the map's top in view, 1 with its foot.
    const float followed = scrollable > 0.0f ? std::clamp((container - (view - inner)) / scrollable, 0.0f, 1.0f) : 0.0f;
    const float range = std::min(background, inner) - visible;
    // The background moves over its own, usually different, range: with range 600 and the map
    // halfway, it stands at -300; at the foot it is at 0.
    return -(1.0f - followed) * range;
}
