/*
 * Keeps the flags of a touch control and delivers its events to registered targets. Targets are
 * stored per event bit in m_pDispatchTable, which init creates, so init must have run before
 * targets are added, removed or called. Adding, removing and sending all split their event mask
 * into single bits and go through dispatchListforControlEvent. Flag changes call needsLayout,
 * which subclasses override to update their look.
 */
#include "GUI/CCControlExtension/CCControl.h"
#include "support/ccCreate.h"

NS_CC_EXT_BEGIN

CCControl::CCControl()
    : m_bEnabled(false),
      m_bSelected(false),
      m_bHighlighted(false),
      m_bIsOpacityModifyRGB(false),
      m_bHasVisibleParents(false),
      m_nDefaultTouchPriority(1),
      m_pDispatchTable(nullptr) {}

CCControl::~CCControl() {
    CC_SAFE_RELEASE(m_pDispatchTable);
}

CCControl* CCControl::create() {
    CCControl* control = new CCControl();
    return ccAutoreleased(control, control->init());
}

bool CCControl::init() {
    if (!CCLayerRGBA::init()) return false;
    m_bEnabled = true;
    m_bSelected = false;
    m_bHighlighted = false;
    // The default priority is copied here, so a later setDefaultTouchPriority does not by itself
    // change the touch priority.
    setTouchPriority(m_nDefaultTouchPriority);
    // Releasing first lets init run again without leaking the earlier table; its targets are
    // dropped.
    CC_SAFE_RELEASE(m_pDispatchTable);
    m_pDispatchTable = new CCDictionary();
    return true;
}

void CCControl::onEnter() {
    CCLayer::onEnter();
}

void CCControl::onExit() {
    CCLayer::onExit();
}

void CCControl::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), true);
}

// The flags are independent, and disabling does not clear the others: a highlighted control that
// is disabled and enabled again answers highlighted.
CCControlState CCControl::getState() const {
    if (!m_bEnabled) return CCControlStateDisabled;
    if (m_bHighlighted) return CCControlStateHighlighted;
    if (m_bSelected) return CCControlStateSelected;
    return CCControlStateNormal;
}

void CCControl::setEnabled(bool bEnabled) {
    m_bEnabled = bEnabled;
    needsLayout();
}

void CCControl::setSelected(bool bSelected) {
    m_bSelected = bSelected;
    needsLayout();
}

void CCControl::setHighlighted(bool bHighlighted) {
    m_bHighlighted = bHighlighted;
    needsLayout();
}

// Looks at ancestors only, not at the control's own visibility. A control without a parent answers
// true.
bool CCControl::hasVisibleParents() {
    for (CCNode* parent = getParent(); parent; parent = parent->getParent())
        if (!parent->isVisible()) return false;
    return true;
}

void CCControl::sendActionsForControlEvents(CCControlEvent controlEvents) {
    // The control may be removed by an action: keep it alive until every action has run.
    retain();
    // Events go out from the lowest bit up: TouchUpInside with ValueChanged is 32 + 256 = 288 and
    // runs passes 5 and 8. The list is copied anew in each pass, so a target removed during a pass
    // is still called in that pass, but not in later ones.
    for (int i = 0; i < CCControlEventTotalNumber; ++i) {
        if (!(controlEvents & (1 << i))) continue;
        // A copy, so that actions may add or remove targets.
        CCArray* invocations = CCArray::createWithArray(dispatchListforControlEvent(1 << i));
        CCObject* obj;
        CCARRAY_FOREACH(invocations, obj) {
            static_cast<CCInvocation*>(obj)->invoke(this);
        }
    }
    release();
}

void CCControl::addTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                    CCControlEvent controlEvents) {
    for (int i = 0; i < CCControlEventTotalNumber; ++i) {
        if (!(controlEvents & (1 << i))) continue;
        // Duplicates are not filtered: adding the same pair twice makes its action run twice per
        // event.
        dispatchListforControlEvent(1 << i)->addObject(CCInvocation::create(target, action, 1 << i));
    }
}

void CCControl::removeTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                       CCControlEvent controlEvents) {
    for (int i = 0; i < CCControlEventTotalNumber; ++i) {
        if (!(controlEvents & (1 << i))) continue;
        CCArray* list = dispatchListforControlEvent(1 << i);
        // Matches are gathered first because removing from the list while walking it would disturb
        // the iteration.
        CCArray* doomed = CCArray::create();
        CCObject* obj;
        CCARRAY_FOREACH(list, obj) {
            CCInvocation* invocation = static_cast<CCInvocation*>(obj);
            bool matches = (!target || invocation->getTarget() == target) &&
                           (!action || invocation->getAction() == action);
            if (matches) doomed->addObject(invocation);
        }
        list->removeObjectsInArray(doomed);
    }
}

// Expects a single event bit, which serves as the integer key. A missing list is created and
// stored even when the caller only sends or removes, so the result is never null.
CCArray* CCControl::dispatchListforControlEvent(CCControlEvent controlEvent) {
    CCArray* list = static_cast<CCArray*>(m_pDispatchTable->objectForKey(intptr_t(controlEvent)));
    if (!list) {
        list = CCArray::createWithCapacity(1);
        m_pDispatchTable->setObject(list, intptr_t(controlEvent));
    }
    return list;
}

CCPoint CCControl::getTouchLocation(CCTouch* touch) {
    return convertToNodeSpace(touch->getLocation());
}

bool CCControl::isTouchInside(CCTouch* touch) {
    CCPoint location = touch->getLocation();
    // boundingBox is in the parent's space, so the touch is converted to that space and not to the
    // control's own. Without a parent the location is used as it is.
    if (getParent()) location = getParent()->convertToNodeSpace(location);
    return boundingBox().containsPoint(location);
}

void CCControl::setOpacityModifyRGB(bool bOpacityModifyRGB) {
    m_bIsOpacityModifyRGB = bOpacityModifyRGB;
    CCObject* child;
    // Reaches direct children that implement CCRGBAProtocol and passes over the rest. Children
    // added later do not get the setting from here.
    CCARRAY_FOREACH(getChildren(), child) {
        if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(child))
            rgba->setOpacityModifyRGB(bOpacityModifyRGB);
    }
}

NS_CC_EXT_END
