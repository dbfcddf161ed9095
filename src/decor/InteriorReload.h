#pragma once
// The rebuild of a running shop view after the player changed the shop's decorations ("INTERIOR_RELOAD"):
// floor, wall and pizza box are swapped when they changed, every decoration is taken down and built again
// from the profile, and the candle and fireplace flames follow their sets. The view calls it from its
// listener with its parts; nothing of the view is recreated.
#include "engine/base/Geometry.h"

class DecorViewHost;
class DecorNodeFactory;
class InteriorFlames;

// `streetSize` is the street background's size (the flames' reference).
void reloadInterior(DecorViewHost& host, DecorNodeFactory& factory, InteriorFlames& flames, engine::Size streetSize);
