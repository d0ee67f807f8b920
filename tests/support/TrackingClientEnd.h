#pragma once
// The game keeps its tracking client for the run; a test that started it ends it, with its
// connection, cache and log, so the next test finds none.
#include "external/vxtrack_sdk/Classes/VXDTCommon.h"
#include "external/vxtrack_sdk/Classes/VXDTEventCache.h"
#include "external/vxtrack_sdk/Classes/VXDTEventsManager.h"
#include "net/CGameTrackManager.h"

namespace testsupport {

inline void endTrackingClient() {
    CGameTrackManager::getInstance()->forgetIdentity();
    VXDTPurgeEventsManager();
    VXDTEventCache::Purge();
    VXDTLogger::Purge();
}

}  // namespace testsupport
