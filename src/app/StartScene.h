#pragma once
// The scene the splash scene hands over to once the loading is done: the title, or the one FORNALIA_START_SCENE
// names ("counter": the counter of the current day; "day": the day's opening, the news or the counter, on a
// fresh profile with the first order showing at once; "demo": the engine demo; "interior": the shop the day's
// counter builds, with a short day on a loop; "decor_items": a shop holding each moving decoration; "street": a chapter-4
// shop with the street's life, the mascot and the posters). An unknown name logs a line and opens the title.
namespace engine {
class Scene;
}

engine::Scene* makeStartScene();
// Queues the sheets of the scene makeStartScene will make, to load while the splash still shows.
void preloadStartSceneSheets();
