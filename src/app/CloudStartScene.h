#pragma once
// The start scene "cloud": the title over a day-12 profile made in memory, without an account, that half a
// second in signs in with the development server's demo session; the demo account's day-9 cloud save then
// opens the chooser (Local day 12, Cloud day 9). Without a server address the sign-in fails, logged, and the
// title stays. The session it gets is kept in memory only, so the player's own sign-in stays as it was.
// nullptr for any other name.
#include <string>

namespace engine {
class Scene;
}

engine::Scene* createCloudStartScene(const std::string& start);
