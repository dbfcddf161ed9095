#pragma once
// Which scene `make run` opens after the data and the profile are loaded: the one FORNALIA_START_SCENE names
// ("counter": the counter of the current day; "day": the day's opening, the news or the counter), or the
// demo scene when it names none of these.
namespace engine {
class Scene;
}

engine::Scene* makeStartScene();
