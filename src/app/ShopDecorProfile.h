#pragma once
// A profile a month into the game, made in memory for the decorations start scene and its tests: day 30,
// 40,000 in funds, a few decorations owned (among them a counter cactus before the eggplant came), no tables
// (the table items wait for the tables upgrade), and an oven last repaired on day 5, so it is due again.
// Nothing is written to disk.
namespace engine {
class Scene;
}

void seedShopDecorProfile();
// The night as the title opens it on the decorations tab, its list scrolled to where the owned items begin.
engine::Scene* createShopDecorScene();
