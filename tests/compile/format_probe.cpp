// Compiled by check_format_probe.cmake once per PROBE: 0 must compile, every other must not.
#include <cstdio>

#include "cocoa/CCString.h"
#include "platform/CCCommon.h"

void probe(const char* text, char* buffer, unsigned size) {
#if PROBE == 0
    cocos2d::CCLog("%s", cocos2d::CCString::createWithFormat("%s %d", text, 1)->getCString());
    std::snprintf(buffer, size, "%s", text);
#elif PROBE == 1
    cocos2d::CCString::createWithFormat(text);
#elif PROBE == 2
    cocos2d::CCString::createWithFormat(text, 1);
#elif PROBE == 3
    cocos2d::CCLog(text);
#elif PROBE == 4
    std::snprintf(buffer, size, text, 1);
#endif
    (void)text, (void)buffer, (void)size;
}
