#pragma once
// The chapter-5 characters' calls and visits, and the figures of their profiles, worked out from the profile
// and the chapter's tables without a scene. A character's story step picks its appointment variant: no
// button, a call (the counter brings the character next) or a visit (the character's place opens). The first
// visit of a day is free, then they cost 2, 4, 8 ... gems, at most 16384. The collection app
// (story/Ch5InvestigationLayer) builds its cards, profiles and buttons from these answers.
#include <string>

#include "core/Ch5AppointmentVariant.h"

struct Ch5CharacterInfo;

namespace character_calls {

// What a character's card and profile offer.
enum class Offer { None, Call, Visit };
struct Button {
    Offer offer = Offer::None;
    std::string target;      // the visit id stored by a call, or opened by a visit
    bool visitFlag = false;  // the action is "VISIT" (a search visit); "TRUE" visits only talk
};

// The step that picks the variant: "request" reads as "request_completed" while the requested topping has a
// stock of 300 or more (nothing is stored).
std::string lookupStep(const std::string& characterId);
// The variant of that step ("default", or empty strings, when the step has none).
Ch5AppointmentVariant appointmentFor(const std::string& characterId);
Button buttonFor(const std::string& characterId);
// The topping a character's request asks 300 of (figs, zucchini, artichokes), -1 for none.
int requestTopping(const std::string& characterId);
constexpr int kRequestAmount = 300;

// Whether the customer the counter brought in last is this character (the visit button is disabled then).
bool isAtCounter(const std::string& characterId, const std::string& lastCustomerName);

// "ch5_character_visited": -1 no visit is possible, 0 the next is free, n the next costs revisitPrice(n).
int revisitPrice(int visitsToday);
constexpr int kMaxRevisitPrice = 16384;

// The visit scene a character's visit opens.
enum class Place { RevovureShop, CiceroShop, KehShop, Arena };
Place placeFor(const std::string& characterId);

// A fact's progress bar; maximum 0 means the fact has none.
struct Progress {
    int current = 0;
    int maximum = 0;
};
Progress factProgress(const std::string& progressKind);
// The shown part of a progress: min(current, maximum).
inline int shownProgress(const Progress& p) { return p.current < p.maximum ? p.current : p.maximum; }

// The profile's height text: centimetres, or the inches text in the United States.
std::string heightValue(const Ch5CharacterInfo& info, const std::string& countryCode);
bool usesInches(const std::string& countryCode);
// The birthday's "month/day" as a month (1-12) and a day; {0, 0} when unreadable.
struct MonthDay {
    int month = 0;
    int day = 0;
};
MonthDay parseBirthday(const std::string& text);

}  // namespace character_calls
