#pragma once
// A day-12 shop made in memory for the story visitor's start scene and its tests: Mother's Day switched on
// around today, its story at its fourth step, and Zariz first at the counter, asking which flower to grow for
// his mother. Nothing is written to disk.
namespace engine {
class Scene;
}

void seedStoryVisitorProfile();
// The day's counter of that profile, the vase visitor first in line.
engine::Scene* createStoryVisitorScene();
