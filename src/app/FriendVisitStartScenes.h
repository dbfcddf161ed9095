#pragma once
// The start scenes of the visits and the hub's guided tour, each over a profile made in memory:
//   friend_shop      chapter 5: the shop of the neighbour Mei Shoot (20005), a friend, on the bamboo street
//                    (panels 5 to 8), with 4 of today's 5 stars left to give
//   friend_garden    the shop of a server player who has a garden, with the garden's visit pushed over it
//                    (its Back returns to the shop)
//   social_tutorial  chapter 3 on the day the social app opens: the hub as the tablet opens it, at the tour's
//                    first step
#include <string>

namespace engine {
class Scene;
}

// The scene of one of the names above; nullptr for any other name (or when the scene cannot be made).
engine::Scene* makeFriendVisitStartScene(const std::string& start);
