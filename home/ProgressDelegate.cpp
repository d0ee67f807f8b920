/*
 * Derives a timer's remaining seconds from a stored amount and its start second, never below zero:
 * 30 left at second 100 reads 18 at second 112.
 */
#include <algorithm>
#include <ctime>

#include "home/model/HomeCardDelegate.h"
#include "services/GameClock.h"

namespace {

}  // namespace

long ProgressDelegate::now() {
    return static_cast<long>(GameClock::now().seconds());
}

float ProgressDelegate::remainingNow(float remaining, int start) {
    return std::max(0.0f, remaining - static_cast<float>(static_cast<int>(now()) - start));
}

void ProgressDelegate::advance(float& remaining, int& start) {
    remaining = remainingNow(remaining, start);
    start = static_cast<int>(now());
}
