/*
 * Runs the window's opening as a chain of timed callbacks: buildFrame grows a white box, the end
 * of that growth slides the frame's edges apart, and the arrival of the top edge reveals the
 * buttons and content. addButton and addContent only queue hidden nodes for that last step, so a
 * node added after it stays hidden. buildFrame has to come before addContent, which puts its nodes
 * into the container made there.
 */
#include "social/CGameCorpsWindowLayer.h"

#include "gamedata/text/TranslationDirector.h"
#include "social/SocialWidgets.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameNormalButton.h"

USING_NS_CC;

void CGameCorpsWindowLayer::buildFrame(float frameHeight) {
    m_winSize = CCDirector::sharedDirector()->getWinSize();
    m_frameHeight = frameHeight;
    addChild(CCLayerColor::create(ccc4(0, 0, 0, 125), m_winSize.width, m_winSize.height), 0);
    m_container = CCNode::create();
    m_container->setContentSize(CCSizeMake(m_winSize.width, frameHeight));
    addChild(m_container, 1);
    const CCPoint centre = ccp(m_winSize.width / 2, m_winSize.height / 2 - 10);
    m_white = spriteOrEmpty("PublicUI/MsgBoxWhite.png");
    m_white->setPosition(centre);
    addChild(m_white, 3);
    m_top = spriteOrEmpty("PublicUI/MsgBoxTop.png");
    m_middle = spriteOrEmpty("PublicUI/MsgBoxMid.png");
    m_bottom = spriteOrEmpty("PublicUI/MsgBoxBtm.png");
    for (CCSprite* piece : {m_middle, m_top, m_bottom}) {
        piece->setPosition(centre);
        piece->setVisible(false);
        m_container->addChild(piece, 1);
    }
    m_middle->setScale(0);
    m_white->runAction(CCSequence::create(
        CCScaleTo::create(0.05f, 2.0f),
        CCCallFuncN::create(this, callfuncN_selector(CGameCorpsWindowLayer::onWhiteBoxScaled)), nullptr));
}

void CGameCorpsWindowLayer::onWhiteBoxScaled(CCNode*) {
    m_white->runAction(CCFadeOut::create(0.1f));
    for (CCSprite* piece : {m_middle, m_top, m_bottom}) piece->setVisible(true);
    const float x = m_winSize.width / 2;
    // In a screen 640 high with a frame of 400, the top edge stops at 320 + 200 + 12 = 532 and the
    // bottom edge at 120 + 26 = 146. The three moves last equally long, so the top one alone
    // carries the callback.
    m_top->runAction(CCSequence::create(
        CCMoveTo::create(0.1f, ccp(x, m_winSize.height / 2 + m_frameHeight / 2 + 12)),
        CCCallFuncN::create(this, callfuncN_selector(CGameCorpsWindowLayer::onTopArrived)), nullptr));
    m_bottom->runAction(CCMoveTo::create(0.1f, ccp(x, (m_winSize.height - m_frameHeight) / 2 + 26)));
    // At least 1, so that an empty sprite does not cause a division by zero.
    const float middleHeight = std::max(1.0f, m_middle->getContentSize().height);
    m_middle->runAction(CCScaleTo::create(0.1f, 1.0f, m_frameHeight / middleHeight - 10));
}

void CGameCorpsWindowLayer::onTopArrived(CCNode*) {
    m_opened = true;
    for (CGameNormalButton* button : m_buttons) {
        button->setVisible(true);
        button->setScale(0.95f);
        button->runAction(CCSequence::create(CCScaleTo::create(0.1f, 1.05f), CCScaleTo::create(0.1f, 1.0f), nullptr));
    }
    for (CCNode* node : m_content) node->setVisible(true);
    onOpened();
}

CGameNormalButton* CGameCorpsWindowLayer::addButton(const char* image, const char* key, int fontSize,
                                                    SEL_MenuHandler selector, const CCPoint& at) {
    // Lower numbers are served first in cocos2d-x, so a button gets its touch before the window
    // swallows it. m_priority must therefore be set before buttons are added.
    CGameNormalButton* button = CGameNormalButton::create(image, nullptr, selector, this, m_priority - 1, true);
    if (!button) return nullptr;
    button->setStrokeLabel(TranslationDirector::getText(key), TranslationDirector::getText("text.font"),
                           fontSize, CCSizeZero, ccp(-1, -1), 2);
    button->setPosition(at);
    button->setVisible(false);
    addChild(button, 4);
    m_buttons.push_back(button);
    return button;
}

void CGameCorpsWindowLayer::addContent(CCNode* node, int z) {
    if (!node) return;
    node->setVisible(false);
    m_container->addChild(node, z);
    m_content.push_back(node);
}

void CGameCorpsWindowLayer::onCloseButton(CCObject*) {
    // Removal may drop the last reference while the button's callback is still running; this keeps
    // the layer alive until the autorelease pool drains.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
}

void CGameCorpsWindowLayer::onEnter() {
    CCLayer::onEnter();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_priority, true);
}

void CGameCorpsWindowLayer::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}
