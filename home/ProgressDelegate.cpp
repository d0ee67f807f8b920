#include <algorithm>
#include <ctime>

#include "home/model/HomeCardDelegate.h"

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

float ProgressDelegate::remainingNow(float remaining, int start) {
    return std::max(0.0f, remaining - static_cast<float>(static_cast<int>(now()) - start));
}

void ProgressDelegate::advance(float& remaining, int& start) {
    remaining = remainingNow(remaining, start);
    start = static_cast<int>(now());
}
