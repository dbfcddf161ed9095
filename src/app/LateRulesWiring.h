#pragma once
// Connects the later game rules to the folders above them: the achievement system's notice (the toolkit's
// drop-down queue), its decoration and review questions, and the delivery orders' listeners at the counter.
// Called by connectLayers (app/LayerWiring.h).
void connectLateRules();
