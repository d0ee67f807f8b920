#pragma once
// The purge steps of the economy's managers (the shop) and of those below it.

void bindEconomyPurgeSteps();
