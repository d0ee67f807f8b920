/*
 * Builds an autoreleased scene and hangs the home screen for a kind under it; the child list keeps
 * the screen alive, while m_screen is a plain pointer.
 */
#include "home/HomeBaseScene.h"

#include "home/HomeScene.h"

USING_NS_CC;

HomeBaseScene* HomeBaseScene::create() {
    auto* scene = new HomeBaseScene();
    if (!scene->CCScene::init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

HomeBaseScene* HomeBaseScene::scene(int kind) {
    HomeBaseScene* scene = create();
    if (!scene) return nullptr;
    scene->m_kind = kind;
    scene->m_screen = HomeScene::create(kind);
    if (scene->m_screen) scene->addChild(scene->m_screen);
    return scene;
}
