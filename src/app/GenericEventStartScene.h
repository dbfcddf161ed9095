#pragma once
// The generic events' start scenes (FORNALIA_START_SCENE=generic_event, generic_event_short): a day-5 counter
// with the event switched on in memory, progress seeded so that rewards wait, and the event's popup opening
// over the counter a moment after it starts.
namespace engine {
class Scene;
}

// The long Easter track (a box and a lane's reward to collect); with `shortEvent` the St Patrick's rows.
engine::Scene* makeGenericEventStartScene(bool shortEvent);
