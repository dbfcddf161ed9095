/*
 * Answers questions about chapter 5's characters from the current profile and the tables, and
 * stores nothing. For a button, buttonFor asks appointmentFor, which picks the table's variant by
 * the step from lookupStep, and that step may depend on the topping stock. The other functions
 * stand alone: prices, places, progress bars and profile texts. There is no state kept between
 * calls, so an answer holds only until the profile changes.
 */
#include "game/ToppingStock.h"
#include "game/story/CharacterCalls.h"

#include <cmath>
#include <cstdio>

#include "core/CSVManager.h"
#include "core/Ch5AppointmentEntry.h"
#include "core/Ch5CharacterInfo.h"
#include "core/PlayerProfile.h"
#include "game/GameManager.h"

namespace character_calls {

namespace character_calls_detail {

// The topping ids repeat kFigs, kZucchini and kArtichokes below and have to agree with them.
struct Requested {
    const char* character;
    int topping;
};
// Revovure wants figs, Cicero zucchini, Keh artichokes.
constexpr Requested kRequests[] = {{"revovure", 27}, {"cicero", 28}, {"keh", 29}};

// A character may appear at the counter under two names. nullptr fills an unused place and is
// skipped before the comparison, since a std::string must not be compared with a null pointer.
struct CounterName {
    const char* character;
    const char* names[2];
};
constexpr CounterName kCounterNames[] = {
    {"revovure", {"Revovure", "Revovure_Bear"}}, {"cicero", {"Cicero", nullptr}}, {"keh", {"Keh", nullptr}},
    {"octavia", {"Octavia", nullptr}},           {"flash", {"Flash", nullptr}},   {"N", {"Vozar_Sunglasses", nullptr}},
};

constexpr int kFigs = 27, kZucchini = 28, kArtichokes = 29;
constexpr int kStockGoal = 300;
// The length of the bar, not the number needed: the task is done earlier, by the two limits below.
constexpr int kFigPizzaGoal = 75;
// The fig-pizza task counts as done after this many pizzas, or this many days after it began.
constexpr int kFigPizzasEnough = 30;
constexpr int kFigDaysEnough = 15;

}  // namespace character_calls_detail

namespace d = character_calls_detail;

int requestTopping(const std::string& characterId) {
    for (const d::Requested& request : d::kRequests)
        if (characterId == request.character) return request.topping;
    return -1;
}

// Worked out afresh on each call: with 300 in stock "request" reads as completed, and at 299 it is
// "request" again.
std::string lookupStep(const std::string& characterId) {
    const std::string step = PlayerProfile::getInstance()->getCh5CallCharacterStep(characterId);
    const int topping = requestTopping(characterId);
    if (step == "request" && topping >= 0 &&
        ToppingStock::amount(*PlayerProfile::getInstance(), topping) >= kRequestAmount)
        return "request_completed";
    return step;
}

Ch5AppointmentVariant appointmentFor(const std::string& characterId) {
    return CSVManager::getInstance()->getCh5AppointmentEntry(characterId).getVariant(lookupStep(characterId));
}

// The target is filled in even when nothing is offered. Any text other than "NONE", "TRUE" or
// "VISIT", an empty one included, becomes a call.
Button buttonFor(const std::string& characterId) {
    const Ch5AppointmentVariant variant = appointmentFor(characterId);
    Button button;
    button.target = variant.text3;
    if (variant.text1 == "NONE") return button;
    if (variant.text1 == "TRUE" || variant.text1 == "VISIT") {
        button.offer = Offer::Visit;
        button.visitFlag = variant.text1 == "VISIT";
    } else {
        button.offer = Offer::Call;
    }
    return button;
}

bool isAtCounter(const std::string& characterId, const std::string& lastCustomerName) {
    if (lastCustomerName.empty()) return false;
    for (const d::CounterName& entry : d::kCounterNames) {
        if (characterId != entry.character) continue;
        for (const char* name : entry.names)
            if (name && lastCustomerName == name) return true;
    }
    return false;
}

// Three visits give 1 << 3 = 8, and 14 reaches the cap of 16384. Since -1 also gives 0, the caller
// has to tell "not possible" from "free" itself.
int revisitPrice(int visitsToday) {
    if (visitsToday <= 0) return 0;
    // Past the cap the doubling stops; a damaged count cannot overflow the shift.
    if (visitsToday >= 14) return kMaxRevisitPrice;
    return 1 << visitsToday;
}

Place placeFor(const std::string& characterId) {
    if (characterId == "revovure") return Place::RevovureShop;
    if (characterId == "cicero") return Place::CiceroShop;
    if (characterId == "keh") return Place::KehShop;
    return Place::Arena;
}

Progress factProgress(const std::string& kind) {
    GameManager* rules = GameManager::getInstance();
    if (kind == "fig_topping_count")
        return {ToppingStock::amount(*PlayerProfile::getInstance(), d::kFigs), d::kStockGoal};
    if (kind == "artichoke_topping_count")
        return {ToppingStock::amount(*PlayerProfile::getInstance(), d::kArtichokes), d::kStockGoal};
    if (kind == "zucchini_topping_count")
        return {ToppingStock::amount(*PlayerProfile::getInstance(), d::kZucchini), d::kStockGoal};
    if (kind == "make_fig_pizzas") {
        const PlayerProfile* profile = PlayerProfile::getInstance();
        const int made = profile->getChapter5FigPizzasMade();
        // Either limit fills the bar. With 12 pizzas, a start on day 151 shows 12 of 75 on day 165
        // and 75 of 75 on day 166.
        const bool done =
            rules->getDay() - profile->getCh5FigStartDay() >= d::kFigDaysEnough || made >= d::kFigPizzasEnough;
        return {done ? d::kFigPizzaGoal : made, d::kFigPizzaGoal};
    }
    return {};
}

bool usesInches(const std::string& countryCode) { return countryCode == "US"; }

std::string heightValue(const Ch5CharacterInfo& info, const std::string& countryCode) {
    return usesInches(countryCode) ? info.text6 : std::to_string(info.number7);
}

// The extra %c catches trailing text: "3/14" reads two fields and passes, "3/14x" reads three and
// "3" one, so both give {0, 0}.
MonthDay parseBirthday(const std::string& text) {
    MonthDay result;
    int month = 0, day = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%d/%d%c", &month, &day, &rest) != 2) return result;
    if (month < 1 || month > 12 || day < 1 || day > 31) return result;
    result.month = month;
    result.day = day;
    return result;
}

}  // namespace character_calls
