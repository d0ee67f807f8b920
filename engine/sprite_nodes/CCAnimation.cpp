/*
 * Builds timed frame sequences and keeps the sum of their delay units, from which the header works
 * out the duration. Both kinds of creator end in an initializer: one wraps bare sprite frames as
 * one-unit animation frames, the other takes ready animation frames with delays of their own.
 * Objects held here are reference counted, so setters retain the new value before letting go of
 * the old one. Frames added later go through addSpriteFrame, which raises the total along with the
 * array.
 */
#include "sprite_nodes/CCAnimation.h"

#include "cocoa/CCDictionary.h"
#include "sprite_nodes/CCSpriteFrame.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

NS_CC_BEGIN

CCAnimationFrame::~CCAnimationFrame() {
    CC_SAFE_RELEASE(m_pSpriteFrame);
    CC_SAFE_RELEASE(m_pUserInfo);
}

CCAnimationFrame* CCAnimationFrame::create(CCSpriteFrame* spriteFrame, float delayUnits,
                                           CCDictionary* userInfo) {
    auto* f = new CCAnimationFrame();
    f->initWithSpriteFrame(spriteFrame, delayUnits, userInfo);
    f->autorelease();
    return f;
}

// The setters release whatever was held before, so this also works on a frame that has already
// been initialized.
bool CCAnimationFrame::initWithSpriteFrame(CCSpriteFrame* spriteFrame, float delayUnits,
                                           CCDictionary* userInfo) {
    setSpriteFrame(spriteFrame);
    setUserInfo(userInfo);
    m_fDelayUnits = delayUnits;
    return true;
}

// Retaining first matters when the same frame is passed again: releasing its last reference first
// would destroy it before it is stored.
void CCAnimationFrame::setSpriteFrame(CCSpriteFrame* frame) {
    CC_SAFE_RETAIN(frame);
    CC_SAFE_RELEASE(m_pSpriteFrame);
    m_pSpriteFrame = frame;
}

void CCAnimationFrame::setUserInfo(CCDictionary* userInfo) {
    CC_SAFE_RETAIN(userInfo);
    CC_SAFE_RELEASE(m_pUserInfo);
    m_pUserInfo = userInfo;
}

// The sprite frame and user info are copied too, so the new frame shares neither with this one.
// The result is not autoreleased; the caller owns it.
CCObject* CCAnimationFrame::copyWithZone(CCZone*) {
    auto* copy = new CCAnimationFrame();
    auto* frame = m_pSpriteFrame ? static_cast<CCSpriteFrame*>(m_pSpriteFrame->copy()) : nullptr;
    auto* info = m_pUserInfo ? static_cast<CCDictionary*>(m_pUserInfo->copy()) : nullptr;
    copy->initWithSpriteFrame(frame, m_fDelayUnits, info);
    // The new frame has retained both copies through its setters, so the references from copy()
    // are dropped here.
    CC_SAFE_RELEASE(frame);
    CC_SAFE_RELEASE(info);
    return copy;
}

CCAnimation::~CCAnimation() {
    CC_SAFE_RELEASE(m_pFrames);
}

CCAnimation* CCAnimation::create() {
    auto* a = new CCAnimation();
    a->init();
    a->autorelease();
    return a;
}

CCAnimation* CCAnimation::createWithSpriteFrames(CCArray* frames, float delay) {
    auto* a = new CCAnimation();
    a->initWithSpriteFrames(frames, delay);
    a->autorelease();
    return a;
}

CCAnimation* CCAnimation::create(CCArray* arrayOfAnimationFrames, float delayPerUnit, unsigned int loops) {
    auto* a = new CCAnimation();
    a->initWithAnimationFrames(arrayOfAnimationFrames, delayPerUnit, loops);
    a->autorelease();
    return a;
}

// Leaves an empty array rather than a null one, with a total of 0 units.
bool CCAnimation::init() {
    return initWithSpriteFrames(nullptr, 0);
}

// Objects that are not sprite frames are skipped and add no time. Three sprite frames with a delay
// of 0.1 give 3 units and a duration of 0.3.
bool CCAnimation::initWithSpriteFrames(CCArray* pFrames, float delay) {
    auto* frames = new CCArray();
    m_fTotalDelayUnits = 0;
    if (pFrames)
        for (CCObject* o : pFrames->items())
            if (auto* sf = dynamic_cast<CCSpriteFrame*>(o)) {
                frames->addObject(CCAnimationFrame::create(sf, 1, nullptr));
                m_fTotalDelayUnits += 1;
            }
    // The old array goes only after the loop, since pFrames may hold objects that it keeps alive.
    CC_SAFE_RELEASE(m_pFrames);
    m_pFrames = frames;
    m_fDelayPerUnit = delay;
    m_uLoops = 1;
    return true;
}

bool CCAnimation::initWithAnimationFrames(CCArray* arrayOfAnimationFrames, float delayPerUnit,
                                          unsigned int loops) {
    auto* frames = new CCArray();
    if (arrayOfAnimationFrames)
        for (CCObject* o : arrayOfAnimationFrames->items())
            if (dynamic_cast<CCAnimationFrame*>(o)) frames->addObject(o);
    // setFrames takes its own reference and sums the delays: frames of 1, 2 and 0.5 units at 0.2
    // per unit last 0.7. The reference from new is then dropped.
    setFrames(frames);
    frames->release();
    m_fDelayPerUnit = delayPerUnit;
    m_uLoops = loops;
    return true;
}

// Keeps the given array itself, not a copy, so addSpriteFrame later appends to the caller's array
// as well. Null is accepted and leaves a total of 0.
void CCAnimation::setFrames(CCArray* frames) {
    CC_SAFE_RETAIN(frames);
    CC_SAFE_RELEASE(m_pFrames);
    m_pFrames = frames;
    m_fTotalDelayUnits = 0;
    if (m_pFrames)
        for (CCObject* o : m_pFrames->items())
            if (auto* f = dynamic_cast<CCAnimationFrame*>(o)) m_fTotalDelayUnits += f->getDelayUnits();
}

void CCAnimation::addSpriteFrame(CCSpriteFrame* pFrame) {
    if (!pFrame) return;
    if (!m_pFrames) m_pFrames = new CCArray();
    m_pFrames->addObject(CCAnimationFrame::create(pFrame, 1, nullptr));
    m_fTotalDelayUnits += 1;
}

// Uses the whole picture as one frame of one unit; a picture that gives no texture adds nothing.
void CCAnimation::addSpriteFrameWithFileName(const char* pszFileName) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(pszFileName);
    if (!texture) return;
    CCRect rect(0, 0, texture->getContentSize().width, texture->getContentSize().height);
    addSpriteFrame(CCSpriteFrame::createWithTexture(texture, rect));
}

void CCAnimation::addSpriteFrameWithTexture(CCTexture2D* pobTexture, const CCRect& rect) {
    addSpriteFrame(CCSpriteFrame::createWithTexture(pobTexture, rect));
}

CCObject* CCAnimation::copyWithZone(CCZone*) {
    auto* copy = new CCAnimation();
    auto* frames = m_pFrames ? CCArray::createWithArray(m_pFrames) : nullptr;
    copy->initWithAnimationFrames(frames, m_fDelayPerUnit, m_uLoops);
    copy->setRestoreOriginalFrame(m_bRestoreOriginalFrame);
    return copy;
}

NS_CC_END
