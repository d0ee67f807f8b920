/*
 * Gates taps through one shared object, created on first use, that holds the running step's
 * identifier and the lock.
 */
#include "app/FTUEManager.h"

#include <cstdarg>
#include <cstring>

namespace {
FTUEManager* s_instance = nullptr;
// Not a step: an identifier list holding it is refused whenever a step runs.
constexpr const char* kMarker = "kFTUEMAX";
}  // namespace

FTUEManager* FTUEManager::getInstance() {
    if (!s_instance) s_instance = new FTUEManager();
    return s_instance;
}

void FTUEManager::purge() {
    // The next getInstance() starts afresh: no step running and not locked.
    CC_SAFE_RELEASE_NULL(s_instance);
}

// count must match the const char* arguments passed; null ones are skipped.
bool FTUEManager::isActionAllowed(int count, ...) {
    FTUEManager* m = getInstance();
    if (!m->isRunning()) return !m->m_locked;
    if (count < 1) return false;
    va_list args;
    va_start(args, count);
    bool matched = false;
    bool allowed = true;
    for (int i = 0; i < count; ++i) {
        const char* id = va_arg(args, const char*);
        if (!id) continue;
        // Refuses even after a match: (2, running step, "kFTUEMAX") gives false.
        if (std::strcmp(id, kMarker) == 0) {
            allowed = false;
            break;
        }
        if (m->m_runningStep == id) matched = true;
    }
    va_end(args);
    return allowed && matched;
}

void FTUEManager::setLocked(bool locked) {
    if (!isRunning()) m_locked = locked;
}
