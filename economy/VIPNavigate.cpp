#include "economy/VIPNavigate.h"

USING_NS_CC;

namespace {
VIPNavigate* s_navigate = nullptr;
}

VIPNavigate* VIPNavigate::getInstance() {
    if (!s_navigate) s_navigate = new VIPNavigate();
    return s_navigate;
}

void VIPNavigate::purge() {
    CC_SAFE_RELEASE_NULL(s_navigate);
}

void VIPNavigate::showTip(int kind, int value) {
    m_kind = kind;
    m_value = value;
    CCLogLevel(LogLevel::Info, "VIP tip %d (%d)", kind, value);
}
