#pragma once
// A profile whose shop holds one of each moving decoration, made in memory for the decor_items start scene and
// its tests: day 20, the antique register on the counter, the globe, the owl seer's crystal, the samba stage,
// the little band, the telephone, the sweet-specter tables with their lamps, the lifeguard teddy, the rocket
// lamp and the tulip bed placed, and the eggplant in its terracotta pot at stage 3, last watered yesterday.
// Nothing is written to disk.
void seedDecorItemsProfile();
