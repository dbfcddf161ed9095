#pragma once
// Connects the game's layers once at start-up. Core and the game rules lie below the other game folders and
// never include them; what they ask of those folders goes through hooks, and this one function fills them all
// in: CoreHooks (the topping and decoration catalogues, the daily quests, the story chapter and the statistics
// client), the game rules' gm_links::NeighbourHooks (conditions, visits, dialogue, reviews, local friends
// and the pizza pass), their order_links::Hooks (app/OrderRulesWiring.h) and their day_links::Hooks
// (app/DayRulesWiring.h).
//
// The program calls it before the game data loads. Every test program calls it once through its shared
// set-up (tests/support/WiredLayers.h), so the code under test asks the same neighbours as the game does.
// Calling it again changes nothing.
void connectLayers();
