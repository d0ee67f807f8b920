/*
 * Plays the opening of a message box built from four sprites. The frame starts with only the white
 * flash visible; open() blows the flash up and fades it, and 0.05 s in hands over to unfold(),
 * which parts the two edges while the middle stretches between them. The owner's callback runs
 * once that stretch is done.
 */
#include "economy/VipBoxFrame.h"

#include "gamedata/text/TranslationDirector.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameShadeLabel.h"

USING_NS_CC;

VipBoxFrame* VipBoxFrame::create(float height) {
    auto* frame = new VipBoxFrame();
    if (!frame->initWithHeight(height)) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

bool VipBoxFrame::initWithHeight(float height) {
    if (!CCNode::init()) return false;
    m_height = height;
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    setContentSize(size);
    m_white = spriteOrEmpty("PublicUI/MsgBoxWhite.png");
    m_top = spriteOrEmpty("PublicUI/MsgBoxTop.png");
    m_middle = spriteOrEmpty("PublicUI/MsgBoxMid.png");
    m_bottom = spriteOrEmpty("PublicUI/MsgBoxBtm.png");
    const CCPoint centre = ccp(size.width / 2, size.height / 2);
    m_white->setPosition(centre);
    // The top piece is placed by its lower edge and the bottom piece by its upper edge, so both
    // meet at the centre when closed and border the middle when open.
    m_top->setAnchorPoint(ccp(0.5f, 0));
    m_bottom->setAnchorPoint(ccp(0.5f, 1));
    for (CCSprite* piece : {m_middle, m_top, m_bottom}) {
        piece->setPosition(centre);
        piece->setVisible(false);
        addChild(piece);
    }
    // A middle sprite without width keeps scale 1 instead of dividing by zero.
    m_middle->setScaleX(m_middle->getContentSize().width > 0 ? size.width / m_middle->getContentSize().width : 1);
    addChild(m_white, 1);
    return true;
}

void VipBoxFrame::open(CCObject* target, SEL_CallFunc opened) {
    m_target = target;
    m_opened = opened;
    m_white->runAction(CCSequence::create(CCScaleTo::create(0.05f, 2.0f),
                                          CCCallFunc::create(this, callfunc_selector(VipBoxFrame::unfold)), nullptr));
    m_white->runAction(CCFadeOut::create(0.1f));
}

void VipBoxFrame::unfold() {
    const CCSize size = getContentSize();
    for (CCSprite* piece : {m_top, m_middle, m_bottom}) piece->setVisible(true);
    m_top->runAction(CCMoveTo::create(0.1f, ccp(size.width / 2, size.height / 2 + m_height / 2)));
    m_bottom->runAction(CCMoveTo::create(0.1f, ccp(size.width / 2, size.height / 2 - m_height / 2)));
    const float middle = m_middle->getContentSize().height;
    m_middle->setScaleY(0);
    // For a height of 300 and a middle image 60 high, the scale goes from 0 to 5 while the edges
    // move 150 up and down, all in the same 0.1 s.
    CCFiniteTimeAction* stretch = CCScaleTo::create(0.1f, m_middle->getScaleX(), middle > 0 ? m_height / middle : 1);
    if (m_target && m_opened)
        m_middle->runAction(CCSequence::create(stretch, CCCallFunc::create(m_target, m_opened), nullptr));
    else
        m_middle->runAction(stretch);
}

CGameShadeLabel* VipBoxFrame::makeTitle(const char* text) {
    return CGameShadeLabel::createWithThreeShades(text, TranslationDirector::getText("title.font"), 40,
                                                  ccc3(255, 240, 200), ccp(0, -2), ccc3(120, 60, 0),
                                                  ccp(0, -4), ccc3(80, 30, 0), ccp(0, -6), ccc3(0, 0, 0));
}
