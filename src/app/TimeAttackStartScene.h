#pragma once
// The timed session's start scene (FORNALIA_START_SCENE=time_attack_session): a day-5 player, made in memory,
// with the starting kit, one trial and the session's lesson already seen. The title opens and the first
// session is pushed over it at once, with the way back leading to the title.
namespace engine {
class Scene;
}

engine::Scene* createTimeAttackStartScene();
