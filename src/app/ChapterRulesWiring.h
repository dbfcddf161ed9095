#pragma once
// Connects the chapter rules of the game-state manager (game/ChapterLinks.h) to the folders above them: the
// story's got-item scenes, the local friends, the floating notice and the decoration catalogue. connectLayers
// (app/LayerWiring.h) calls it with the other hooks, once at start-up and in every test program.
void connectChapterRules();
