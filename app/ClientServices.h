#pragma once
// The client's services: the screens' (map/screens/ScreenServices.h), with the battles over the
// battle flow and the battle scene, and the splash as the login screen.

// Installs the client's services (once; later calls install the same ones again).
void installClientServices();
// The start-up's check that every service is installed: 0 when all are; otherwise the missing
// ones named on the error output and the process's exit code for a refused start.
int refuseStartWithoutServices();
// Every seam through which a lower layer reaches the client: the services and the few setters
// that remain. The application delegate calls it at start-up, the tests of its parts before any
// test.
void installClientSeams();
