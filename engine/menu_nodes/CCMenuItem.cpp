/*
 * Holds the target and callback of a menu entry, and adds a label variant that grows while pressed
 * and changes colour when disabled. A menu calls selected() and unselected() as a touch moves on
 * and off the item, then activate() when the touch ends on it. The label variant keeps its resting
 * scale in m_fOriginalScale, which all three of its touch methods share.
 */
#include "menu_nodes/CCMenuItem.h"

#include "actions/CCActionTransform.h"

NS_CC_BEGIN

namespace {
const unsigned int kZoomActionTag = 0xc0c05002;
}

// --- CCMenuItem ---

CCMenuItem* CCMenuItem::create() {
    return create(nullptr, nullptr);
}

CCMenuItem* CCMenuItem::create(CCObject* rec, SEL_MenuHandler selector) {
    CCMenuItem* p = new CCMenuItem();
    p->initWithTarget(rec, selector);
    p->autorelease();
    return p;
}

bool CCMenuItem::initWithTarget(CCObject* rec, SEL_MenuHandler selector) {
    CCNodeRGBA::init();
    setAnchorPoint(ccp(0.5f, 0.5f));
    // The target is not retained here, so it must outlive the item or be cleared through
    // setTarget.
    m_pListener = rec;
    m_pfnSelector = selector;
    m_bEnabled = true;
    m_bSelected = false;
    return true;
}

void CCMenuItem::setTarget(CCObject* rec, SEL_MenuHandler selector) {
    m_pListener = rec;
    m_pfnSelector = selector;
}

// The box in the parent's space, without scale: size 100 x 40 at (200, 100) with a centred anchor
// gives origin (150, 80).
CCRect CCMenuItem::rect() {
    return CCRect(m_obPosition.x - m_obContentSize.width * m_obAnchorPoint.x,
                  m_obPosition.y - m_obContentSize.height * m_obAnchorPoint.y, m_obContentSize.width,
                  m_obContentSize.height);
}

// Does nothing when the item is disabled or has no target or selector.
void CCMenuItem::activate() {
    if (m_bEnabled && m_pListener && m_pfnSelector) (m_pListener->*m_pfnSelector)(this);
}

void CCMenuItem::selected() {
    m_bSelected = true;
}

void CCMenuItem::unselected() {
    m_bSelected = false;
}

// --- CCMenuItemLabel ---

CCMenuItemLabel::~CCMenuItemLabel() = default;

CCMenuItemLabel* CCMenuItemLabel::create(CCNode* label, CCObject* target, SEL_MenuHandler selector) {
    CCMenuItemLabel* p = new CCMenuItemLabel();
    p->initWithLabel(label, target, selector);
    p->autorelease();
    return p;
}

CCMenuItemLabel* CCMenuItemLabel::create(CCNode* label) {
    return create(label, nullptr, nullptr);
}

bool CCMenuItemLabel::initWithLabel(CCNode* label, CCObject* target, SEL_MenuHandler selector) {
    initWithTarget(target, selector);
    m_fOriginalScale = 1.0f;
    m_tColorBackup = ccWHITE;
    setDisabledColor(ccc3(126, 126, 126));
    setLabel(label);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void CCMenuItemLabel::setLabel(CCNode* label) {
    // Setting the same label again must stop here, or the code below would remove the label it has
    // just kept.
    if (label == m_pLabel) return;
    if (label) {
        addChild(label);
        // Anchored at its bottom-left corner, the label fills exactly the item's content box,
        // which is the area tested for touches.
        label->setAnchorPoint(ccp(0, 0));
        setContentSize(label->getContentSize());
    }
    if (m_pLabel) removeChild(m_pLabel, true);
    m_pLabel = label;
}

void CCMenuItemLabel::setString(const char* text) {
    if (CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(m_pLabel)) {
        label->setString(text);
        // The new text may have another size, and the touch area has to follow it.
        setContentSize(m_pLabel->getContentSize());
    }
}

void CCMenuItemLabel::activate() {
    if (!m_bEnabled) return;
    // Ends the zoom back that unselected() has just started, along with any other action on the
    // item, so the callback sees it at its resting scale.
    stopAllActions();
    setScale(m_fOriginalScale);
    CCMenuItem::activate();
}

void CCMenuItemLabel::selected() {
    if (!m_bEnabled) return;
    CCMenuItem::selected();
    // A press while the zoom back still runs keeps the scale from before the first press.
    if (CCAction* action = getActionByTag(kZoomActionTag))
        stopAction(action);
    else
        m_fOriginalScale = getScale();
    // Pressed again at 1.1 on the way back to 1, the item still aims for 1.2; taking 1.1 as the
    // base would give 1.32 and let it grow with each quick press.
    CCAction* zoom = CCScaleTo::create(0.1f, m_fOriginalScale * 1.2f);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void CCMenuItemLabel::unselected() {
    if (!m_bEnabled) return;
    CCMenuItem::unselected();
    stopActionByTag(kZoomActionTag);
    CCAction* zoom = CCScaleTo::create(0.1f, m_fOriginalScale);
    // The zoom back carries the same tag as the zoom in, which is how selected() notices that it
    // is still running.
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void CCMenuItemLabel::setEnabled(bool enabled) {
    // Only a real change may touch the colours: disabling twice would otherwise save the disabled
    // colour as the backup, and enabling could not bring back the original.
    if (m_bEnabled != enabled) {
        if (CCRGBAProtocol* label = dynamic_cast<CCRGBAProtocol*>(m_pLabel)) {
            if (!enabled) {
                m_tColorBackup = label->getColor();
                label->setColor(m_tDisabledColor);
            } else {
                label->setColor(m_tColorBackup);
            }
        }
    }
    // Comes last because the test above needs the old value of m_bEnabled.
    CCMenuItem::setEnabled(enabled);
}

NS_CC_END
