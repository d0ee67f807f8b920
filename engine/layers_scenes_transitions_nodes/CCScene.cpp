/*
 * Sizes a scene to the window and anchors it at the centre for scaling and rotation, while its
 * position still places the bottom-left corner.
 */
#include "layers_scenes_transitions_nodes/CCScene.h"

#include "CCDirector.h"

NS_CC_BEGIN

CCScene::CCScene() {
    m_bIgnoreAnchorPointForPosition = true;
    setAnchorPoint(ccp(0.5f, 0.5f));
}

bool CCScene::init() {
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    return true;
}

CCScene* CCScene::create() {
    CCScene* pRet = new CCScene();
    if (pRet->init()) {
        pRet->autorelease();
        return pRet;
    }
    delete pRet;
    return nullptr;
}

NS_CC_END
