#pragma once
// The purge steps of the map's managers (the stage stories) and of those below it.

void bindMapPurgeSteps();
