#include "social/CGameCorpsScene.h"

USING_NS_CC;

CGameCorpsScene* CGameCorpsScene::create(int tab) {
    auto* scene = new CGameCorpsScene();
    if (!scene->initWithTab(tab)) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool CGameCorpsScene::initWithTab(int tab) {
    if (!CCScene::init()) return false;
    m_tab = tab;
    return true;
}
