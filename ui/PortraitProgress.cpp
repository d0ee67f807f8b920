/*
 * Builds a value box that can be stretched and tapped. create() loads the icon and init() the box,
 * the optional plus and the label; a missing picture gives null. setWidth() then moves the parts
 * tied to the right edge, while the text setters touch only the label. Touches are registered only
 * while the node is both enabled and on stage, which setTouchEnabled() and onEnter() settle
 * through m_touchEnabled. A touch that begins and ends inside tapArea() calls the owner.
 */
#include "ui/PortraitProgress.h"

#include <algorithm>

#include "gamedata/text/TranslationDirector.h"

USING_NS_CC;
USING_NS_CC_EXT;

PortraitProgress* PortraitProgress::create(const char* iconImage, bool withPlusButton) {
    CCSprite* icon = iconImage ? CCSprite::create(iconImage) : nullptr;
    if (!icon) return nullptr;
    PortraitProgress* p = new PortraitProgress();
    if (!p->init(withPlusButton)) {
        // Not yet autoreleased, so the only reference is the one from new and a plain delete frees
        // it.
        delete p;
        return nullptr;
    }
    p->m_icon = icon;
    icon->setPosition(ccp(20, 18));
    p->addChild(icon, 100);
    p->autorelease();
    return p;
}

bool PortraitProgress::init(bool withPlus) {
    if (!CCNode::init()) return false;
    setAnchorPoint(ccp(0, 0.5f));
    // The insets keep 20 points fixed on every side: 168 - 20 - 128 = 20 across and 44 - 20 - 4 =
    // 20 down.
    m_box = CCScale9Sprite::create("Map/m_value_bg3.png", CCRect(0, 0, 168, 44), CCRect(20, 20, 128, 4));
    if (!m_box) return false;
    m_box->setAnchorPoint(ccp(0, 0.5f));
    m_box->setPosition(ccp(0, 17));
    m_box->setContentSize(CCSize(168, 44));
    addChild(m_box, 90);
    float boxWidth = m_box->getContentSize().width;
    if (withPlus) {
        m_plus = CCSprite::create("Map/m_plus.png");
        if (!m_plus) return false;
        m_plus->setPosition(ccp(30, 17));
        addChild(m_plus, 111);
        setContentSize(CCSize(boxWidth + m_plus->getContentSize().width / 2, 45));
    } else {
        setContentSize(CCSize(boxWidth, 45));
    }
    m_label = CCLabelTTF::create("", TranslationDirector::getText("number.font"), 22, CCSize(150, 0),
                                 kCCTextAlignmentRight);
    m_label->setAnchorPoint(ccp(1, 0.5f));
    m_label->setPosition(ccp(40, 17));
    m_label->setColor(ccWHITE);
    addChild(m_label, 110);
    return true;
}

void PortraitProgress::setWidth(float width) {
    m_width = width;
    m_box->setContentSize(CCSize(width, m_box->getContentSize().height));
    setContentSize(CCSize(width, getContentSize().height));
    // Width 200 puts the label's right edge at 170 and the plus at 190.
    m_label->setPositionX(width - 30);
    if (m_plus) m_plus->setPositionX(width - 10);
}

void PortraitProgress::setValueText(const char* text) {
    if (text) m_label->setString(text);
}

void PortraitProgress::setValueString(CCString* value) {
    if (value) m_label->setString(value->getCString());
}

void PortraitProgress::setLabelScaleX(float scale) {
    if (scale > 0) m_label->setScaleX(scale);
}

void PortraitProgress::setPercent(float value) {
    m_percent = std::clamp(value, 0.0f, 1.0f);
}

void PortraitProgress::setTouchEnabled(bool enabled) {
    // An unchanged state returns early, so the node is not registered twice.
    if (enabled == m_touchEnabled) return;
    m_touchEnabled = enabled;
    // Off stage only the flag changes; onEnter() registers the node later.
    if (!isRunning()) return;
    CCTouchDispatcher* d = CCDirector::sharedDirector()->getTouchDispatcher();
    if (enabled)
        d->addTargetedDelegate(this, m_touchPriority, true);
    else
        d->removeDelegate(this);
}

void PortraitProgress::setTapCallback(CCObject* target, SEL_MenuHandler selector) {
    // A null part leaves the earlier callback in place, so this cannot clear it.
    if (!target || !selector) return;
    m_target = target;
    m_selector = selector;
}

void PortraitProgress::onEnter() {
    CCNode::onEnter();
    // The priority is read at this moment: changing it on a registered node has no effect until it
    // is registered again.
    if (m_touchEnabled)
        CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
}

void PortraitProgress::onExit() {
    CCNode::onExit();
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
}

bool PortraitProgress::tapArea(CCTouch* touch) {
    CCSize s = getContentSize();
    // A height of 45 accepts y from -45 to 45, so touches below the bottom edge count too.
    return CCRect(0, -s.height, s.width, 2 * s.height).containsPoint(convertTouchToNodeSpace(touch));
}

bool PortraitProgress::ccTouchBegan(CCTouch* touch, CCEvent*) {
    return tapArea(touch);
}

void PortraitProgress::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (tapArea(touch) && m_target && m_selector) (m_target->*m_selector)(this);
}
