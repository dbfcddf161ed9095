#pragma once
// The start scenes of the pizza pass and the inbox, each over a profile made in memory:
//   pizza_pass  the pass's screen on day 8 with the truffle season switched on in memory from three days ago to
//               ten days ahead: 130 stored tokens (230 with the bonus), the free levels 0 to 2 claimed, 40 gems;
//   inbox       the title of a grown-up on day 12 with three messages in the server's inbox (the second one
//               seen), the bell's reminder, and the inbox opened on the reminded message a second in.
// nullptr for any other name.
#include <string>

namespace engine {
class Scene;
}

engine::Scene* createPassStartScene(const std::string& start);
