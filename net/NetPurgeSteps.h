#pragma once
// The purge steps of the network's managers (HTTP, Pomelo, tracking) and of those below them.

void bindNetPurgeSteps();
