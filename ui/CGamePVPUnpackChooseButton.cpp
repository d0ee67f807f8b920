/*
 * Runs a check box that flips its tick on release and then tells its owner. Creation loads the box
 * and the optional tick and fixes the tap area; the box listens for touches only between onEnter
 * and onExit. A tap must both begin and end inside the area to count.
 */
#include "ui/CGamePVPUnpackChooseButton.h"

#include "ui/CGameTouchGate.h"

USING_NS_CC;

namespace {
// How much wider and taller than the box its tap area is.
constexpr float kAreaMargin = 100;
}  // namespace

CGamePVPUnpackChooseButton* CGamePVPUnpackChooseButton::create(const char* texture, const char* markTexture,
                                                               int touchPriority) {
    auto* box = new CGamePVPUnpackChooseButton();
    if (!box->initWithTextures(texture, markTexture, touchPriority)) {
        delete box;
        return nullptr;
    }
    box->autorelease();
    return box;
}

bool CGamePVPUnpackChooseButton::initWithTextures(const char* texture, const char* markTexture,
                                                  int touchPriority) {
    if (!texture || !initWithFile(texture)) return false;
    m_touchPriority = touchPriority;
    // The tick is optional: without an image, or if it fails to load, the box still toggles and
    // reports, so later code checks m_mark.
    if (markTexture) m_mark = CCSprite::create(markTexture);
    if (m_mark) {
        m_mark->setAnchorPoint(CCPointZero);
        m_mark->setPosition(ccp(4, 4));
        m_mark->setVisible(false);
        addChild(m_mark);
    }
    // Needs the texture's size, so it has to follow initWithFile.
    computeTouchArea();
    return true;
}

void CGamePVPUnpackChooseButton::computeTouchArea() {
    m_areaSize = getContentSize();
    const CCPoint anchor = getAnchorPoint();
    const float w = m_areaSize.width + kAreaMargin, h = m_areaSize.height + kAreaMargin;
    // The rectangle is laid out around the anchor point. For a 60 by 60 box anchored at its
    // centre, w and h are 160 and the rectangle runs from -80 to 80 both ways.
    m_touchArea = CCRect(-anchor.x * w, -anchor.y * h, w, h);
}

void CGamePVPUnpackChooseButton::setClickCallback(CCObject* target, SEL_MenuHandler selector) {
    m_target = target;
    m_selector = selector;
}

void CGamePVPUnpackChooseButton::toggleSelected() {
    m_selected = !m_selected;
    if (m_mark) m_mark->setVisible(m_selected);
}

void CGamePVPUnpackChooseButton::onEnter() {
    CCSprite::onEnter();
    // The dispatcher retains its delegates, so a box that was not removed again in onExit would be
    // kept alive by it.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
}

void CGamePVPUnpackChooseButton::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCSprite::onExit();
}

bool CGamePVPUnpackChooseButton::inArea(CCTouch* touch) {
    // The AR conversion measures from the anchor point, the same origin the rectangle uses.
    return m_touchArea.containsPoint(convertTouchToNodeSpaceAR(touch));
}

bool CGamePVPUnpackChooseButton::ccTouchBegan(CCTouch* touch, CCEvent*) {
    return m_enabled && visibleWithParent(this) && inArea(touch);
}

void CGamePVPUnpackChooseButton::ccTouchEnded(CCTouch* touch, CCEvent*) {
    // Sliding off before release cancels the tap.
    if (!inArea(touch)) return;
    // Toggled before the callback, so an owner that asks isSelected there gets the new state.
    toggleSelected();
    if (m_target && m_selector) (m_target->*m_selector)(this);
}
