#pragma once
// Puts the open dungeon's description strip and close-up effects at the world map's disposal.
void installMapViews();
