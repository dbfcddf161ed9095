#pragma once
// Connects the order rules of the game-state manager (game/OrderLinks.h) to the folders above them: the
// quests' order reader and category rules, the visit scheduler, the dialogue store and the analytics line.
// connectLayers (app/LayerWiring.h) calls it with the other hooks, once at start-up and in every test program.
void connectOrderRules();
