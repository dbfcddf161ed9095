#pragma once
// The timed session's start scene (FORNALIA_START_SCENE=time_attack_session): a day-5 player, made in memory,
// with the starting kit, one trial and the session's lesson already seen. The title opens and the first
// session is pushed over it at once, with the way back leading to the title.
namespace engine {
class Scene;
}

engine::Scene* createTimeAttackStartScene();

// The event window's start scene (FORNALIA_START_SCENE=time_attack): the night after a day-9 shop day with the
// time attack switched on in memory since two days ago (today plays session 3), its window opened by the
// night's event icon: 2 trials, 250 event points, a task step done and waiting for its claim, 123.45 on
// session 1, the window's tour already seen and no account (so the boards say so).
engine::Scene* createTimeAttackPopupStartScene();
