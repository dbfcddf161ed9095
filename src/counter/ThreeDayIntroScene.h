#pragma once
// The three-day event's introduction, in a scene of its own: the event's picture and description with "Okay!",
// which hands the scene to the event's own popup (its meters fly to `gemMeterAt` and `moneyMeterAt`). Null when it
// cannot be made.
#include "engine/base/Geometry.h"

namespace engine {
class Scene;
}  // namespace engine

engine::Scene* makeThreeDayIntroScene(const engine::Vec2& gemMeterAt, const engine::Vec2& moneyMeterAt);
