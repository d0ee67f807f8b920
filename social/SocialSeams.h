#pragma once
// What the social library wires into the libraries below it: the chat's pushes go to the chat
// store (with the player's seams, player/PlayerSeams.h). And the purge steps of its managers (the
// friends, the chat) and of those below it.

void bindSocialPurgeSteps();
void installSocialSeams();
