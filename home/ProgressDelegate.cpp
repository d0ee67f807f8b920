#include <ctime>

#include "home/HomeCardDelegate.h"

namespace {

long systemNow() {
    return static_cast<long>(std::time(nullptr));
}

ProgressDelegate::Clock s_clock = systemNow;

}  // namespace

void ProgressDelegate::setClock(Clock clock) {
    s_clock = clock ? clock : systemNow;
}

long ProgressDelegate::now() {
    return s_clock();
}
