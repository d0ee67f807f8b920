#include "home/CGameGalleryChooseLayer.h"

USING_NS_CC;

CCScene* CGameGalleryChooseLayer::scene() {
    CCScene* scene = CCScene::create();
    if (CGameGalleryChooseLayer* layer = CGameGalleryChooseLayer::create()) scene->addChild(layer);
    return scene;
}
