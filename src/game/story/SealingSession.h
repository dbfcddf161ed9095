#pragma once
// Keh's sealing pizza, the rules without the shop: which kitchen he lends, which order he gives, where the
// pizza starts (a fresh dough on an ancient crust for the first sealing visit; the pizza kept from that visit
// for the later one), how the finished pizza is judged, and what a pass or a failure writes. The shop
// (story/SceneKehShop) opens the kitchen and plays the scenes around these answers.
//
// The kept pizza lives in the player profile as bytes ("ch5_sealing_zuzuz"): the text "Ch5", the record
// version 4 and one pizza record. Profile data can be edited, so it is read strictly: every length is checked
// against the bytes left, and anything else starts the visit from a fresh dough instead.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/ZuzuzOrder.h"
#include "game/orders/RatingEntry.h"
#include "game/reviews/ZuzuzRecipe.h"
#include "engine/base/Singleton.h"
#include "game/VisitDefinition.h"

namespace sealing {

constexpr const char* kFirstVisit = "Ch5_act3_keh_conv6";
constexpr const char* kLaterVisit = "Ch5_act3_keh_conv8";
constexpr const char* kFailedSuffix = "_failed";
// The order text of the fresh dough: no toppings, no cuts.
constexpr const char* kFreshDoughOrder = "[none, 0]";
constexpr const char* kStoredTag = "Ch5";
constexpr uint8_t kStoredVersion = 4;
constexpr float kPassScore = 92.0f;
// Failures in a row after which the visit plays its "_failed" telling.
constexpr int kFailuresForRetelling = 2;

// The toppings on Keh's shelves.
std::set<int> kitchenToppings();
// The kitchen's option mask: Keh's kitchen, plus the seal cutscene for the later visit.
uint32_t kitchenModeFlags(const std::string& visitId);
// How frozen each ordered pizza must be: 3 for the later visit, else 1.
int minimumFreezeLevel(const std::string& visitId);

// The visit id without a trailing "_failed".
std::string baseVisitId(const std::string& visitId);
// The id the shop plays: "_failed" appended once the failures reached two.
std::string visitIdForFailures(const std::string& visitId, int failures);
// Whether the visit starts from a fresh dough (the first sealing visit, retold or not).
bool startsFromFreshDough(const std::string& visitId);
// The visit's row; a "_failed" id the table does not hold falls back to its base visit's row.
VisitDefinition findSessionVisit(const std::string& visitId);

// The order Keh gives: the visit's orders expanded, each with its least freeze level; for a visit that starts
// from the kept pizza, the first entry's score bonus makes up what that pizza lost (100 less its score).
std::vector<ZuzuzOrder> orderEntries(const VisitDefinition& visit, const std::string& visitId, float storedScore);
// The bonus that gives back what a kept pizza of score `stored` lost, truncated toward zero.
int bonusForStoredScore(float stored);

// The pizza's score from the kitchen's results: the first entry's, at most 100; 0 without any entry.
float sessionScore(const std::vector<RatingEntry>& results);
// A pass needs the score and a served pizza to keep.
bool passes(float score, bool hasServedPizza);

// The kept pizza's bytes for the profile.
std::string writeStoredZuzuz(const ZuzuzRecipe& pizza);
// The kept pizza from the profile's bytes; nothing unless the tag, the version and every length are sound
// and the record ends exactly at the end of the bytes.
std::optional<ZuzuzRecipe> readStoredZuzuz(const std::string& bytes);
// The kept pizza in the player profile, read as above.
std::optional<ZuzuzRecipe> loadStoredZuzuz();

// Keh's sealing pizzas failed since the last pass, in this run of the game only (a restart forgets them):
// from two on his shop plays the visit's "_failed" telling and shows the order ticket.
int failureCount();
void setFailureCount(int failures);
// The kept pizza's score: 100 until a pizza passed (and without a loaded profile).
float storedScore();

// A pass: the failures start again, visits close for the day (this day only), the pizza and score are kept.
void recordPass(float score, const ZuzuzRecipe& pizza);
// A failure: counted, and the failed visit is given back to the day (also in the saved profile).
void recordFailure();

}  // namespace sealing
