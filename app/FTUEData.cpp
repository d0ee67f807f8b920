/*
 * Makes autoreleased step objects; a null identifier is stored as an empty string.
 */
#include "app/FTUEData.h"

FTUEData* FTUEData::create(const char* ftueId) {
    FTUEData* d = new FTUEData();
    d->ftue_id = ftueId ? ftueId : "";
    d->autorelease();
    return d;
}
