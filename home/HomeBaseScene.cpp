#include "home/HomeBaseScene.h"

USING_NS_CC;

HomeBaseScene* HomeBaseScene::scene(int kind) {
    auto* scene = new HomeBaseScene();
    if (!scene->initWithKind(kind)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool HomeBaseScene::initWithKind(int kind) {
    if (!CCScene::init()) return false;
    m_kind = kind;
    return true;
}
