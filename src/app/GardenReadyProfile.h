#pragma once
// A profile in the middle of the garden chapter, made in memory for the garden start scenes and their tests:
// day 60, chapter-4 progress 30, the garlic and tomato tutorials done, beds 2 and 3 open, 25,000 in funds,
// 40 gems, 12 garden-shop refreshes left today and 120 harvests. Nothing is written to disk.
void seedGardenReadyProfile();
// Tonight's seed sale for the garden shop's start scene: garlic, tomato and eggplant seeds and a fertiliser,
// one card each, as a draw over more unlocked seeds would give.
void seedGardenShopSale();
