/*
 * Lets the player pick a number by dragging a reel and reports it when the finger lifts.
 * initWithMax() adds one label per number and rests the reel on the maximum. While the layer is on
 * stage, a drag starts in ccTouchBegan(), moves the reel through scrollBy() and ends in
 * snapToCentre(), whose index becomes the number for the callback.
 */
#include "ui/NumberSelector.h"

#include "gamedata/text/TranslationDirector.h"
#include "support/ccCreate.h"
#include "ui/ScrollingObjectView.h"

USING_NS_CC;

NumberSelector* NumberSelector::create(int maxNumber, int touchPriority) {
    if (maxNumber < 1) return nullptr;
    NumberSelector* s = new NumberSelector();
    return ccAutoreleased(s, s->initWithMax(maxNumber, touchPriority));
}

bool NumberSelector::initWithMax(int maxNumber, int touchPriority) {
    if (!CCLayer::init()) return false;
    m_priority = touchPriority;
    m_background = CCSprite::create("PublicUI/t_num_bg.png");
    if (!m_background) return false;
    const CCSize bg = m_background->getContentSize();
    // Three numbers show at a time inside the frame's 10-point border.
    m_reel = ScrollingObjectView::create(ScrollingObjectView::kVertical,
                                         CCSizeMake(bg.width - 20, bg.height / 3 - 15),
                                         CCSizeMake(bg.width - 20, bg.height - 20));
    if (!m_reel) return false;
    m_reel->setPosition(ccp(-bg.width / 2, -bg.height / 2 + 12));
    addChild(m_background);
    addChild(m_reel);
    const char* font = TranslationDirector::getText("number.font");
    for (int i = 1; i <= maxNumber; ++i) {
        CCNode* item = CCNode::create();
        // The reel spaces items by the size given to its create(), not by this height: a frame 180
        // high has steps of 45 and nodes of 55.
        item->setContentSize(CCSizeMake(bg.width - 20, bg.height / 3 - 5));
        item->setAnchorPoint(CCPointZero);
        CCLabelTTF* label = CCLabelTTF::create(CCString::createWithFormat("%d", i)->getCString(), font, 40);
        label->setPosition(ccp(item->getContentSize().width / 2 + 10, 0));
        item->addChild(label);
        m_reel->addObject(item);
    }
    // Must follow the loop, because selectIndex() is what gives the added items their places.
    m_reel->selectIndex(maxNumber - 1);
    m_number = maxNumber;
    setContentSize(bg);
    return true;
}

void NumberSelector::onEnter() {
    CCLayer::onEnter();
    // The dispatcher retains its delegates, so onExit() has to take the layer out again.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_priority, true);
}

void NumberSelector::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCLayer::onExit();
}

bool NumberSelector::ccTouchBegan(CCTouch* touch, CCEvent*) {
    const CCPoint p = convertTouchToNodeSpace(touch);
    const float w = getContentSize().width * getScaleX();
    const float h = getContentSize().height * getScaleY();
    // The frame is drawn centred on the layer's origin, hence the area from minus half to plus
    // half.
    return CCRectMake(-w / 2, -h / 2, w, h).containsPoint(p);
}

void NumberSelector::ccTouchMoved(CCTouch* touch, CCEvent*) {
    const CCPoint d = touch->getDelta();
    // A positive delta moves the reel down while touch y grows upwards, so y is negated to follow
    // the finger.
    m_reel->scrollBy(ccp(d.x, -d.y));
}

void NumberSelector::ccTouchEnded(CCTouch*, CCEvent*) {
    // The reel counts from 0: index 4 is the number 5.
    m_number = m_reel->snapToCentre() + 1;
    if (m_target && m_selector) (m_target->*m_selector)(m_number);
}
