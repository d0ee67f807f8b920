#include "home/HomeItemGroupLayer.h"

USING_NS_CC;

HomeItemGroupLayer* HomeItemGroupLayer::create(int kind) {
    auto* layer = new HomeItemGroupLayer();
    if (!layer->init(kind)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool HomeItemGroupLayer::init(int kind) {
    if (!CCLayer::init()) return false;
    m_kind = kind;
    return true;
}

void HomeItemGroupLayer::saveGroup(CCObject* target, SEL_CallFunc done) {
    if (target && done) (target->*done)();
}
