#pragma once
// The purge steps of the home base's managers and of those below it.

void bindHomePurgeSteps();
