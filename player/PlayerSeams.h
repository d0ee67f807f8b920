#pragma once
// What the player's library wires into the libraries below it, which cannot see it: the toolkit's
// widgets ask the tutorial manager, and the chat's speaker is the player. And the purge steps of
// the player's managers (the tutorial, the badge store, the player's state) and of those below.

void bindPlayerPurgeSteps();
void installPlayerSeams();
