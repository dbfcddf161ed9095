#pragma once
// The start scenes of the settings and the share dialog, each over a profile made in memory:
//   settings     the title on day 12 (a grown-up, music at 0.7, no start-up popups) with Settings open over it;
//                the community pages get the game's example addresses unless the settings name others;
//   share_photo  a day-4 counter whose photo is taken a second in, so the share dialog shows the picture.
// nullptr for any other name.
#include <string>

namespace engine {
class Scene;
}

engine::Scene* createSettingsStartScene(const std::string& start);
