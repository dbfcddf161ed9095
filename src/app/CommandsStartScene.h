#pragma once
// The start scene "commands": the title over a day-5 profile made in memory, signed in to the development
// server's demo account (its session and account id), so the title's entry asks for the commands the server
// keeps for it and applies them: with `fornalia-dev-server --demo` the gift of 500 funds shows its "+500"
// notice, 20 gems follow and topping 6 waits in the shop. The session is kept in memory only. nullptr for any
// other name.
#include <string>

namespace engine {
class Scene;
}

engine::Scene* createCommandsStartScene(const std::string& start);
