#include "home/HomeItemRuneLayer.h"

USING_NS_CC;

HomeItemRuneLayer* HomeItemRuneLayer::create() {
    auto* layer = new HomeItemRuneLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool HomeItemRuneLayer::init() {
    return CCLayer::init();
}
