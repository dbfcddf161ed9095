#pragma once
// The rules of a visit to another player's shop or garden that need no pixels: the street behind a friend's
// shop, which controls the visit shows, the stars-left count on the give-star button, what the server's answer
// to a star means, and the server account a local friend's star also goes to. The visits
// (social/FriendView, social/FriendGardenView) ask these and draw what they say.
#include <cstdint>
#include <string>

#include "game/net/SocialPlayerInfo.h"

namespace friend_visits {

// The server account whose own street picture shows behind its shop.
constexpr uint32_t kRevovureAccountId = 1;
constexpr const char* kRevovureStreetFrame = "revovure_street_view";
// The tour's steps the visit takes part in: the stars-left count at the visit step, the star step.
constexpr int kVisitTourStep = 95;
constexpr int kStarTourStep = 96;
constexpr int32_t kStarsPerDay = 5;

// The street behind a friend's shop: the plain one, the special account's picture, or four panels of a
// chapter-5 street starting at `first` (1 to 10).
enum class Street { Plain, Revovure, Bamboo, Forest, Arctic };
struct StreetView {
    Street street = Street::Plain;
    int32_t first = 0;
};
// Server player 1 gets the special picture; the chapter-5 neighbours 20001-20010, 20011-20020 and 20021-20028
// the bamboo, forest and arctic streets (the first group that holds the id wins), from panel
// (id - 1) mod 10 + 1.
StreetView streetViewFor(const SocialPlayerInfo& player);

// A bear's shop shows neither its star count nor the give-star button.
bool isBear(const SocialPlayerInfo& player);
bool hasGarden(const SocialPlayerInfo& player);
// The server account a star for this local friend is also sent to (10001-10003 stand for 1-3); 0 for none.
uint32_t mirroredServerAccount(const SocialPlayerInfo& player);

// The stars left to give today as the give-star button shows them: a local friend's visit counts the local
// stock, a server player's the server's; during the tour's visit step a server count of 0 shows 1, so the
// star the tour asks for looks possible.
int32_t starsLeftShown(const SocialPlayerInfo& player, int tutorialStep, int32_t serverLeft, int32_t localLeft);
// "4/5".
std::string starsLeftText(int32_t left);

// What the server's answer to a star means for the visit.
enum class StarRefusal { None, RatedToday, NoStarsLeft, NoConnection };
struct StarAnswer {
    bool counts = false;  // the star flies and the count goes up
    StarRefusal refusal = StarRefusal::None;
};
// `errorCode` is the answer's error code (0 when it is no error message), `succeeded` whether it is a result
// with the success mark. During the tour's star step every answer counts, so a server that cannot be reached
// does not stop the tour.
StarAnswer judgeStarAnswer(int errorCode, bool succeeded, bool starTourStep);
// The toast of a refusal: a translated text, a misc line's text, or empty for none.
std::string refusalText(StarRefusal refusal);

}  // namespace friend_visits
