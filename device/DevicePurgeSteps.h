#pragma once
// The purge steps of the device layer's managers (the sound, the publisher's toolkit) and of the
// static data's below it.

void bindDevicePurgeSteps();
