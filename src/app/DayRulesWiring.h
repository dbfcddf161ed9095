#pragma once
// Connects the day rules of the game-state manager (game/DayLinks.h) to the folders above them: the scenes a
// day opens and ends with and the fade between them, the events' task tracker and notification registry, the
// kitchen's rating chart, the visit scheduler, the decoration catalogue and the tutorial. connectLayers
// (app/LayerWiring.h) calls it with the other hooks, once at start-up and in every test program.
void connectDayRules();
