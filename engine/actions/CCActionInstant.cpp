/*
 * Actions that do their whole work in a single update() call and take no notice of the time passed
 * to it. A running instant reaches update() through step(), while containers such as CCSequence
 * call update() directly. The concrete classes either change the target node or call a selector on
 * a separate object, in which case update() goes on to execute(). The updates work on m_pTarget,
 * so startWithTarget() has to come first.
 */
#include "actions/CCActionInstant.h"

#include "support/ccCreate.h"

#include "base_nodes/CCNode.h"
#include "sprite_nodes/CCSprite.h"

NS_CC_BEGIN

namespace {
// Only sprites flip; for other nodes the flip instants do nothing.
void ccSetNodeFlip(CCNode* node, bool horizontal, bool flip) {
    CCSprite* sprite = dynamic_cast<CCSprite*>(node);
    if (!sprite) return;
    if (horizontal)
        sprite->setFlipX(flip);
    else
        sprite->setFlipY(flip);
}
}  // namespace

// --- CCActionInstant ---

CCObject* CCActionInstant::copyWithZone(CCZone* pZone) {
    CCActionInstant* pCopy = ccCopyTarget<CCActionInstant>(pZone);
    // The zone carries pCopy to the base class, which then copies its own fields into this object
    // instead of allocating another.
    CCZone zone(pCopy);
    CCFiniteTimeAction::copyWithZone(&zone);
    return pCopy;
}

void CCActionInstant::step(float dt) {
    CC_UNUSED_PARAM(dt);
    update(1);
}

void CCActionInstant::update(float time) {
    CC_UNUSED_PARAM(time);
}

CCFiniteTimeAction* CCActionInstant::reverse() {
    // By default the reverse is a copy that does the same thing again; classes with an opposite,
    // such as CCShow, override this.
    return ccAutoreleased(static_cast<CCActionInstant*>(copy()));
}

// --- Show, hide, toggle ---

CCShow* CCShow::create() {
    return ccAutoreleased(new CCShow());
}
void CCShow::update(float) {
    m_pTarget->setVisible(true);
}
// The opposite is fixed and does not recall the earlier state: a node that was visible before
// CCShow ends up hidden after the reverse.
CCFiniteTimeAction* CCShow::reverse() {
    return CCHide::create();
}
CCObject* CCShow::copyWithZone(CCZone* pZone) {
    return ccCopyTarget<CCShow>(pZone);
}

CCHide* CCHide::create() {
    return ccAutoreleased(new CCHide());
}
void CCHide::update(float) {
    m_pTarget->setVisible(false);
}
CCFiniteTimeAction* CCHide::reverse() {
    return CCShow::create();
}
CCObject* CCHide::copyWithZone(CCZone* pZone) {
    return ccCopyTarget<CCHide>(pZone);
}

CCToggleVisibility* CCToggleVisibility::create() {
    return ccAutoreleased(new CCToggleVisibility());
}
void CCToggleVisibility::update(float) {
    // Reads the visibility at the moment it runs, so two runs cancel out: visible, hidden,
    // visible.
    m_pTarget->setVisible(!m_pTarget->isVisible());
}
CCObject* CCToggleVisibility::copyWithZone(CCZone* pZone) {
    return ccCopyTarget<CCToggleVisibility>(pZone);
}

// --- Remove self ---

CCRemoveSelf* CCRemoveSelf::create(bool isNeedCleanUp) {
    CCRemoveSelf* p = new CCRemoveSelf();
    return ccAutoreleased(p, p->init(isNeedCleanUp));
}

bool CCRemoveSelf::init(bool isNeedCleanUp) {
    m_bIsNeedCleanUp = isNeedCleanUp;
    return true;
}

void CCRemoveSelf::update(float) {
    m_pTarget->removeFromParentAndCleanup(m_bIsNeedCleanUp);
}

CCFiniteTimeAction* CCRemoveSelf::reverse() {
    // Removal has no opposite here, so the reverse removes the node as well, with the same cleanup
    // flag.
    return create(m_bIsNeedCleanUp);
}

CCObject* CCRemoveSelf::copyWithZone(CCZone* pZone) {
    CCRemoveSelf* pCopy = ccCopyTarget<CCRemoveSelf>(pZone);
    pCopy->init(m_bIsNeedCleanUp);
    return pCopy;
}

// --- Flips ---

CCFlipX* CCFlipX::create(bool x) {
    CCFlipX* p = new CCFlipX();
    return ccAutoreleased(p, p->initWithFlipX(x));
}

bool CCFlipX::initWithFlipX(bool x) {
    m_bFlipX = x;
    return true;
}

void CCFlipX::update(float) {
    ccSetNodeFlip(m_pTarget, true, m_bFlipX);
}
CCFiniteTimeAction* CCFlipX::reverse() {
    // Inverts the stored flag and ignores the sprite's earlier state: a flip to true reverses to
    // false even if the sprite was already flipped.
    return create(!m_bFlipX);
}
CCObject* CCFlipX::copyWithZone(CCZone* pZone) {
    CCFlipX* pCopy = ccCopyTarget<CCFlipX>(pZone);
    pCopy->initWithFlipX(m_bFlipX);
    return pCopy;
}

CCFlipY* CCFlipY::create(bool y) {
    CCFlipY* p = new CCFlipY();
    return ccAutoreleased(p, p->initWithFlipY(y));
}

bool CCFlipY::initWithFlipY(bool y) {
    m_bFlipY = y;
    return true;
}

void CCFlipY::update(float) {
    ccSetNodeFlip(m_pTarget, false, m_bFlipY);
}
CCFiniteTimeAction* CCFlipY::reverse() {
    return create(!m_bFlipY);
}
CCObject* CCFlipY::copyWithZone(CCZone* pZone) {
    CCFlipY* pCopy = ccCopyTarget<CCFlipY>(pZone);
    pCopy->initWithFlipY(m_bFlipY);
    return pCopy;
}

// --- Place ---

CCPlace* CCPlace::create(const CCPoint& pos) {
    CCPlace* p = new CCPlace();
    return ccAutoreleased(p, p->initWithPosition(pos));
}

bool CCPlace::initWithPosition(const CCPoint& pos) {
    m_tPosition = pos;
    return true;
}

void CCPlace::update(float) {
    // Sets an absolute position, so a second run leaves the node in the same place.
    m_pTarget->setPosition(m_tPosition);
}

CCObject* CCPlace::copyWithZone(CCZone* pZone) {
    CCPlace* pCopy = ccCopyTarget<CCPlace>(pZone);
    pCopy->initWithPosition(m_tPosition);
    return pCopy;
}

// --- Call functions ---

CCCallFunc::~CCCallFunc() {
    CC_SAFE_RELEASE(m_pSelectorTarget);
}

CCCallFunc* CCCallFunc::create(CCObject* pSelectorTarget, SEL_CallFunc selector) {
    CCCallFunc* p = new CCCallFunc();
    if (!p->initWithTarget(pSelectorTarget)) return ccAutoreleased(p, false);
    p->m_pCallFunc = selector;
    return ccAutoreleased(p);
}

bool CCCallFunc::initWithTarget(CCObject* pSelectorTarget) {
    setTargetCallback(pSelectorTarget);
    return true;
}

// Holds one reference to the target, given back in the destructor. Passing the same target again
// changes nothing, and null just drops the old one. Retaining the new object first keeps it alive
// if the old target was its last owner.
void CCCallFunc::setTargetCallback(CCObject* pSel) {
    if (pSel == m_pSelectorTarget) return;
    CC_SAFE_RETAIN(pSel);
    CC_SAFE_RELEASE(m_pSelectorTarget);
    m_pSelectorTarget = pSel;
}

// Each call goes through locals: the target, the selector and the arguments are read once, and
// the sanitizer's type check of member-pointer calls on members misreads the object otherwise.
void CCCallFunc::execute() {
    CCObject* target = m_pSelectorTarget;
    SEL_CallFunc selector = m_pCallFunc;
    // With a null target or selector the action still runs, but nothing is called.
    if (target && selector) (target->*selector)();
}

void CCCallFunc::update(float) {
    // The subclasses below replace execute() with their own selector and arguments and keep this
    // update().
    execute();
}

CCObject* CCCallFunc::copyWithZone(CCZone* pZone) {
    CCCallFunc* pCopy = ccCopyTarget<CCCallFunc>(pZone);
    pCopy->initWithTarget(m_pSelectorTarget);
    pCopy->m_pCallFunc = m_pCallFunc;
    return pCopy;
}

CCCallFuncN* CCCallFuncN::create(CCObject* pSelectorTarget, SEL_CallFuncN selector) {
    CCCallFuncN* p = new CCCallFuncN();
    return ccAutoreleased(p, p->initWithTarget(pSelectorTarget, selector));
}

bool CCCallFuncN::initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncN selector) {
    CCCallFunc::initWithTarget(pSelectorTarget);
    // Goes into its own field because the signature differs; execute() below reads this one and
    // not the base's m_pCallFunc.
    m_pCallFuncN = selector;
    return true;
}

void CCCallFuncN::execute() {
    CCObject* target = m_pSelectorTarget;
    SEL_CallFuncN selector = m_pCallFuncN;
    // The node the action runs on, which is separate from the object that receives the call.
    CCNode* node = m_pTarget;
    if (target && selector) (target->*selector)(node);
}

CCObject* CCCallFuncN::copyWithZone(CCZone* pZone) {
    CCCallFuncN* pCopy = ccCopyTarget<CCCallFuncN>(pZone);
    pCopy->initWithTarget(m_pSelectorTarget, m_pCallFuncN);
    return pCopy;
}

CCCallFuncND* CCCallFuncND::create(CCObject* pSelectorTarget, SEL_CallFuncND selector, void* d) {
    CCCallFuncND* p = new CCCallFuncND();
    return ccAutoreleased(p, p->initWithTarget(pSelectorTarget, selector, d));
}

bool CCCallFuncND::initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncND selector, void* d) {
    CCCallFunc::initWithTarget(pSelectorTarget);
    m_pCallFuncND = selector;
    // A plain pointer, neither retained nor freed here, and copies get the same one: the data has
    // to outlive this action and its copies.
    m_pData = d;
    return true;
}

void CCCallFuncND::execute() {
    CCObject* target = m_pSelectorTarget;
    SEL_CallFuncND selector = m_pCallFuncND;
    CCNode* node = m_pTarget;
    void* data = m_pData;
    if (target && selector) (target->*selector)(node, data);
}

CCObject* CCCallFuncND::copyWithZone(CCZone* pZone) {
    CCCallFuncND* pCopy = ccCopyTarget<CCCallFuncND>(pZone);
    pCopy->initWithTarget(m_pSelectorTarget, m_pCallFuncND, m_pData);
    return pCopy;
}

CCCallFuncO::~CCCallFuncO() {
    CC_SAFE_RELEASE(m_pObject);
}

CCCallFuncO* CCCallFuncO::create(CCObject* pSelectorTarget, SEL_CallFuncO selector, CCObject* pObject) {
    CCCallFuncO* p = new CCCallFuncO();
    return ccAutoreleased(p, p->initWithTarget(pSelectorTarget, selector, pObject));
}

bool CCCallFuncO::initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncO selector, CCObject* pObject) {
    CCCallFunc::initWithTarget(pSelectorTarget);
    setObject(pObject);
    m_pCallFuncO = selector;
    return true;
}

void CCCallFuncO::setObject(CCObject* pObj) {
    // There is no check for the same object, so the order matters: with a count of 1 it goes to 2
    // and back to 1, where releasing first would destroy it.
    CC_SAFE_RETAIN(pObj);
    CC_SAFE_RELEASE(m_pObject);
    m_pObject = pObj;
}

void CCCallFuncO::execute() {
    CCObject* target = m_pSelectorTarget;
    SEL_CallFuncO selector = m_pCallFuncO;
    CCObject* object = m_pObject;
    // A null object is passed on as it is; it does not prevent the call.
    if (target && selector) (target->*selector)(object);
}

CCObject* CCCallFuncO::copyWithZone(CCZone* pZone) {
    CCCallFuncO* pCopy = ccCopyTarget<CCCallFuncO>(pZone);
    pCopy->initWithTarget(m_pSelectorTarget, m_pCallFuncO, m_pObject);
    return pCopy;
}

NS_CC_END
