#pragma once
// The ways from one of the day's scenes to the next: each fades through black (1 s) into its scene, made when
// the black is reached; the day's sheets are queued to load on the way. The scenes are reached through
// game/ScreenLinks.h's slots.
class GameManager;
class PlayerProfile;

namespace engine {
class Scene;
}

class DayScenes {
public:
    DayScenes(GameManager& game, PlayerProfile& profile) : game_(game), profile_(profile) {}

    // The news scene holding the day's news, or on day 1 and without news the counter scene.
    engine::Scene* createDayStartScene() const;
    void goToNewsScene() const;
    void goToCounterScene(bool robbed, bool infested) const;
    // Back to the root of the scene stack first.
    static void goToTitleScene();
    static void goToZenCounterScene();

private:
    GameManager& game_;
    PlayerProfile& profile_;
};
