#pragma once
// The client's one implementation of the services the libraries under it ask for, over the scene
// manager, the status bar, the map hub, the battle flow and the other subsystems' screens.

// Installs the client's services (once; later calls install the same ones again).
void installClientServices();
// The start-up's check that every service is installed: 0 when all are; otherwise the missing
// ones named on the error output and the process's exit code for a refused start.
int refuseStartWithoutServices();
// Every seam through which a lower layer reaches the client: the services and the few setters
// that remain. The application delegate calls it at start-up, the tests of its parts before any
// test.
void installClientSeams();
