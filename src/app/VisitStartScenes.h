#pragma once
// The chapter-5 visit start scenes over the investigation's act-3 profile made in memory (three pieces of
// evidence found, the place's own evidence still to find and highlighted, 5 gems): `keh_shop` (Keh's shop on the
// search visit of his sealing pizza) and `revovure_shop` (Revovure's shop on the visit that teaches showing
// evidence), `arena` (Octavia's arena on the search visit of the lockpick, the artifacts room shut) and
// `cicero_shop` (Cicero's shop on his search visit). nullptr for any other name.
#include <string>

namespace engine {
class Scene;
}

engine::Scene* createVisitStartScene(const std::string& start);
