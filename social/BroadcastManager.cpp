#include "social/BroadcastManager.h"

USING_NS_CC;

namespace {
BroadcastManager* s_instance = nullptr;
}

BroadcastManager* BroadcastManager::getInstance() {
    if (!s_instance) s_instance = new BroadcastManager();
    return s_instance;
}

void BroadcastManager::purgeInstance() {
    CC_SAFE_RELEASE_NULL(s_instance);
}
