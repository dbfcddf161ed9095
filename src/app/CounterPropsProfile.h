#pragma once
// A day-6 shop made in memory for the counter props' start scene and its tests: the tablet switched on with a
// new review waiting, the flower vase in bloom, a counter fan and a tulip bed bought and waiting for the
// delivery man (who comes first), and a visitor's note lying on the counter. Nothing is written to disk.
namespace engine {
class Scene;
}

void seedCounterPropsProfile();
// The day's counter of that profile, with the note placed on it.
engine::Scene* createCounterPropsScene();
