/*
 * Holds one unowned hub pointer; whoever sets it must clear it before that hub dies.
 */
#include "map/GameMapHub.h"

namespace {
GameMapHub* s_live = nullptr;
}  // namespace

GameMapHub* GameMapHub::live() {
    return s_live;
}

void GameMapHub::setLive(GameMapHub* hub) {
    s_live = hub;
}
