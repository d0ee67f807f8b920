#include "ui/CGameBoxBackground.h"

USING_NS_CC;

CGameBoxBackground* CGameBoxBackground::create(int height, CCObject* target, SEL_CallFunc opened) {
    if (height < kMinHeight) return nullptr;
    CGameBoxBackground* b = new CGameBoxBackground();
    if (b->initWithHeight(height, target, opened)) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

bool CGameBoxBackground::initWithHeight(int height, CCObject* target, SEL_CallFunc opened) {
    if (!CCNode::init()) return false;
    m_height = height;
    m_target = target;
    m_opened = opened;
    CCSprite* flash = CCSprite::create("PublicUI/MsgBoxWhite.png");
    CCSprite* bottom = CCSprite::create("PublicUI/MsgBoxBtm.png");
    CCSprite* top = CCSprite::create("PublicUI/MsgBoxTop.png");
    CCSprite* middle = CCSprite::create("PublicUI/MsgBoxMid.png");
    if (!flash || !bottom || !top || !middle) return false;
    addChild(flash, 0);
    bottom->setAnchorPoint(ccp(0.5f, 1));
    top->setAnchorPoint(ccp(0.5f, 0));
    for (CCSprite* s : {bottom, top, middle}) s->setVisible(false);
    addChild(bottom, 1, kTagBottom);
    addChild(top, 1, kTagTop);
    addChild(middle, 1, kTagMiddle);
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    setContentSize(CCSize(win.width, height + 2 * bottom->getContentSize().height));
    flash->runAction(CCSequence::create(CCScaleTo::create(0.05f, 2.0f),
                                        CCCallFunc::create(this, callfunc_selector(CGameBoxBackground::open)),
                                        nullptr));
    flash->runAction(CCFadeOut::create(0.1f));
    return true;
}

void CGameBoxBackground::open() {
    CCNode* bottom = getChildByTag(kTagBottom);
    CCNode* top = getChildByTag(kTagTop);
    CCNode* middle = getChildByTag(kTagMiddle);
    for (CCNode* n : {bottom, top, middle}) n->setVisible(true);
    int half = m_height / 2;
    bottom->runAction(CCMoveTo::create(0.1f, ccp(0, -half)));
    top->runAction(CCSequence::create(
        CCMoveTo::create(0.1f, ccp(0, half)),
        CCCallFunc::create(this, callfunc_selector(CGameBoxBackground::topArrived)), nullptr));
    float mh = middle->getContentSize().height;
    middle->runAction(CCScaleTo::create(0.1f, 1.0f, mh > 0 ? m_height / mh : 1.0f));
}

void CGameBoxBackground::topArrived() {
    if (m_target && m_opened) (m_target->*m_opened)();
}
