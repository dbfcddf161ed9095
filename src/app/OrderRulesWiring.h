#pragma once
// Connects the order rules of the game-state manager (game/OrderLinks.h) to the folders above them: the
// quests' order reader and category rules, the visit scheduler, the dialogue store and the analytics line.
// Start-up calls it once before the manager loads its tables; tests that use the order rules call it too.
void connectOrderRules();
