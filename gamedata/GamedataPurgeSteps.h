#pragma once
// The purge steps of the static data's own managers (the JSON helper, the translations, the scene
// data); each library that owns managers binds its own and calls the one below it.

// Binds the steps of the static data's managers.
void bindGamedataPurgeSteps();
