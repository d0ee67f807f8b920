/*
 * Changes a node's visibility, opacity or colour as interval time advances. The To and By actions
 * read the node's starting values in startWithTarget, and update computes each new value from
 * those rather than from the previous step, so rounding does not build up. The colour interface is
 * looked up by a cast on each use. Copies carry the settings alone and read their starting values
 * when they are started themselves.
 */
#include "actions/CCActionColor.h"

#include "support/ccCreate.h"

#include <cmath>

#include "base_nodes/CCNode.h"

NS_CC_BEGIN

namespace {
// Gives null for a null node as well as for one without colour, so callers need a single test.
CCRGBAProtocol* rgbaOf(CCNode* node) {
    return dynamic_cast<CCRGBAProtocol*>(node);
}

// Eased times may overshoot: the channel stays within a byte.
GLubyte opacityAt(float from, float to, float t) {
    // At t = 1 the target value is returned without arithmetic, so the end is exact. Between the
    // ends the fraction is cut off: 0 to 255 at t = 0.5 gives 127. Colour channels of CCTintTo go
    // through here too.
    float v = t == 1 ? to : from + (to - from) * t;
    return GLubyte(v < 0 ? 0 : v > 255 ? 255 : v);
}
}  // namespace

// --- Blink ---

CCBlink* CCBlink::create(float duration, unsigned int uBlinks) {
    CCBlink* p = new CCBlink();
    return ccAutoreleased(p, p->initWithDuration(duration, uBlinks));
}

bool CCBlink::initWithDuration(float duration, unsigned int uBlinks) {
    CCActionInterval::initWithDuration(duration);
    m_nTimes = uBlinks;
    return true;
}

CCObject* CCBlink::copyWithZone(CCZone* pZone) {
    CCBlink* pCopy = ccCopyTarget<CCBlink>(pZone);
    pCopy->initWithDuration(m_fDuration, m_nTimes);
    return pCopy;
}

void CCBlink::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    m_bOriginalState = pTarget->isVisible();
}

void CCBlink::stop() {
    // Needed because a blink can end or be interrupted during a hidden half. It comes before the
    // base stop, while m_pTarget is still in use.
    if (m_pTarget) m_pTarget->setVisible(m_bOriginalState);
    CCActionInterval::stop();
}

void CCBlink::update(float time) {
    // With zero blinks the slice would be infinite and the node would stay hidden, so visibility
    // is left alone.
    if (!m_pTarget || isDone() || m_nTimes == 0) return;
    float slice = 1.0f / m_nTimes;
    // Each slice is hidden in its first half and visible in its second. With 2 blinks a slice is
    // 0.5: time 0.6 leaves 0.1 and hides the node, time 0.8 leaves 0.3 and shows it.
    float m = fmodf(time, slice);
    m_pTarget->setVisible(m > slice / 2);
}

CCActionInterval* CCBlink::reverse() {
    // The reverse is an equal blink, which again begins each slice hidden.
    return create(m_fDuration, m_nTimes);
}

// --- Fades ---

CCFadeIn* CCFadeIn::create(float d) {
    CCFadeIn* p = new CCFadeIn();
    return ccAutoreleased(p, p->initWithDuration(d));
}

void CCFadeIn::update(float time) {
    // Starts from 0 whatever opacity the node has; CCFadeTo is the one that begins at the current
    // value.
    if (CCRGBAProtocol* rgba = rgbaOf(m_pTarget)) rgba->setOpacity(opacityAt(0, 255, time));
}

CCActionInterval* CCFadeIn::reverse() {
    return CCFadeOut::create(m_fDuration);
}

CCObject* CCFadeIn::copyWithZone(CCZone* pZone) {
    CCFadeIn* pCopy = ccCopyTarget<CCFadeIn>(pZone);
    pCopy->initWithDuration(m_fDuration);
    return pCopy;
}

CCFadeOut* CCFadeOut::create(float d) {
    CCFadeOut* p = new CCFadeOut();
    return ccAutoreleased(p, p->initWithDuration(d));
}

void CCFadeOut::update(float time) {
    if (CCRGBAProtocol* rgba = rgbaOf(m_pTarget)) rgba->setOpacity(opacityAt(255, 0, time));
}

CCActionInterval* CCFadeOut::reverse() {
    return CCFadeIn::create(m_fDuration);
}

CCObject* CCFadeOut::copyWithZone(CCZone* pZone) {
    CCFadeOut* pCopy = ccCopyTarget<CCFadeOut>(pZone);
    pCopy->initWithDuration(m_fDuration);
    return pCopy;
}

CCFadeTo* CCFadeTo::create(float duration, GLubyte opacity) {
    CCFadeTo* p = new CCFadeTo();
    return ccAutoreleased(p, p->initWithDuration(duration, opacity));
}

bool CCFadeTo::initWithDuration(float duration, GLubyte opacity) {
    CCActionInterval::initWithDuration(duration);
    m_toOpacity = opacity;
    return true;
}

CCObject* CCFadeTo::copyWithZone(CCZone* pZone) {
    CCFadeTo* pCopy = ccCopyTarget<CCFadeTo>(pZone);
    pCopy->initWithDuration(m_fDuration, m_toOpacity);
    return pCopy;
}

void CCFadeTo::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    // Without the colour interface m_fromOpacity keeps its old value, which does no harm because
    // update then skips the node too.
    if (CCRGBAProtocol* rgba = rgbaOf(pTarget)) m_fromOpacity = rgba->getOpacity();
}

void CCFadeTo::update(float time) {
    if (CCRGBAProtocol* rgba = rgbaOf(m_pTarget))
        rgba->setOpacity(opacityAt(m_fromOpacity, m_toOpacity, time));
}

// --- Tints ---

CCTintTo* CCTintTo::create(float duration, GLubyte red, GLubyte green, GLubyte blue) {
    CCTintTo* p = new CCTintTo();
    return ccAutoreleased(p, p->initWithDuration(duration, red, green, blue));
}

bool CCTintTo::initWithDuration(float duration, GLubyte red, GLubyte green, GLubyte blue) {
    CCActionInterval::initWithDuration(duration);
    m_to = ccc3(red, green, blue);
    return true;
}

CCObject* CCTintTo::copyWithZone(CCZone* pZone) {
    CCTintTo* pCopy = ccCopyTarget<CCTintTo>(pZone);
    pCopy->initWithDuration(m_fDuration, m_to.r, m_to.g, m_to.b);
    return pCopy;
}

void CCTintTo::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    // The colour at the start is the fixed base of the whole tint, so colour changes made by
    // others while it runs are overwritten at the next update.
    if (CCRGBAProtocol* rgba = rgbaOf(pTarget)) m_from = rgba->getColor();
}

void CCTintTo::update(float time) {
    if (CCRGBAProtocol* rgba = rgbaOf(m_pTarget))
        rgba->setColor(ccc3(opacityAt(m_from.r, m_to.r, time), opacityAt(m_from.g, m_to.g, time),
                            opacityAt(m_from.b, m_to.b, time)));
}

CCTintBy* CCTintBy::create(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue) {
    CCTintBy* p = new CCTintBy();
    return ccAutoreleased(p, p->initWithDuration(duration, deltaRed, deltaGreen, deltaBlue));
}

bool CCTintBy::initWithDuration(float duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue) {
    CCActionInterval::initWithDuration(duration);
    m_deltaR = deltaRed, m_deltaG = deltaGreen, m_deltaB = deltaBlue;
    return true;
}

CCObject* CCTintBy::copyWithZone(CCZone* pZone) {
    CCTintBy* pCopy = ccCopyTarget<CCTintBy>(pZone);
    pCopy->initWithDuration(m_fDuration, m_deltaR, m_deltaG, m_deltaB);
    return pCopy;
}

void CCTintBy::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    if (CCRGBAProtocol* rgba = rgbaOf(pTarget)) {
        ccColor3B c = rgba->getColor();
        // Widened to GLshort so that update can add signed changes to them.
        m_fromR = c.r, m_fromG = c.g, m_fromB = c.b;
    }
}

void CCTintBy::update(float time) {
    // Channels wrap as bytes, as the engine's tint always has.
    if (CCRGBAProtocol* rgba = rgbaOf(m_pTarget))
        rgba->setColor(ccc3(GLubyte(m_fromR + m_deltaR * time), GLubyte(m_fromG + m_deltaG * time),
                            GLubyte(m_fromB + m_deltaB * time)));
}

CCActionInterval* CCTintBy::reverse() {
    // Negation promotes GLshort to int, hence the casts back. The reversed action starts from the
    // colour found at its own start, so it undoes the tint when run right after it.
    return create(m_fDuration, GLshort(-m_deltaR), GLshort(-m_deltaG), GLshort(-m_deltaB));
}

NS_CC_END
