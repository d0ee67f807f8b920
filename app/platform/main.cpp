// The client's process entry point.
#include <cstdio>

#include "cocos2d.h"

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    cocos2d::CCLog("qor client: engine core only so far");
    std::printf("qor client: exited cleanly\n");
    return 0;
}
