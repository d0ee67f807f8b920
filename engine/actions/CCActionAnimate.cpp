/*
 * Steps a sprite through an animation's frames as interval time runs from 0 to 1.
 * initWithAnimation turns the frames' delay units into start fractions of one loop. update then
 * scales the overall time to a position in the current loop and shows the frames whose start has
 * passed, continuing from m_nNextFrame. startWithTarget resets that progress and may keep the
 * sprite's current frame, which stop puts back. If the target is not a CCSprite, no frame is
 * changed.
 */
#include "actions/CCActionAnimate.h"

#include <algorithm>

#include "sprite_nodes/CCAnimation.h"
#include "sprite_nodes/CCSprite.h"
#include "sprite_nodes/CCSpriteFrame.h"

NS_CC_BEGIN

namespace {
// Frame starts are met within this fraction of a loop, so sums of frame steps that land on a
// start in exact arithmetic show the frame on that step.
constexpr float kSplitEpsilon = 1e-5f;
}  // namespace

CCAnimate::~CCAnimate() {
    CC_SAFE_RELEASE(m_pAnimation);
    CC_SAFE_RELEASE(m_pOrigFrame);
}

CCAnimate* CCAnimate::create(CCAnimation* pAnimation) {
    auto* animate = new CCAnimate();
    if (animate->initWithAnimation(pAnimation)) {
        animate->autorelease();
        return animate;
    }
    delete animate;
    return nullptr;
}

bool CCAnimate::initWithAnimation(CCAnimation* pAnimation) {
    if (!pAnimation) return false;
    float single = pAnimation->getDuration();
    if (!initWithDuration(single * float(pAnimation->getLoops()))) return false;
    m_nNextFrame = 0;
    setAnimation(pAnimation);
    CC_SAFE_RELEASE(m_pOrigFrame);
    m_pOrigFrame = nullptr;
    m_uExecutedLoops = 0;

    m_splitTimes.clear();
    float total = pAnimation->getTotalDelayUnits(), accumulated = 0;
    if (CCArray* frames = pAnimation->getFrames())
        for (CCObject* o : frames->items()) {
            // Delays of 1, 2 and 1 units give starts of 0, 0.25 and 0.75. Without a positive total
            // every start is 0, so the first update runs straight through to the last frame.
            m_splitTimes.push_back(total > 0 ? accumulated / total : 0);
            accumulated += static_cast<CCAnimationFrame*>(o)->getDelayUnits();
        }
    return true;
}

// Retains before releasing, so passing the animation already held cannot destroy it. Duration and
// start fractions come from initWithAnimation and are not recalculated here.
void CCAnimate::setAnimation(CCAnimation* animation) {
    CC_SAFE_RETAIN(animation);
    CC_SAFE_RELEASE(m_pAnimation);
    m_pAnimation = animation;
}

CCObject* CCAnimate::copyWithZone(CCZone* pZone) {
    CCAnimate* pCopy = ccCopyTarget<CCAnimate>(pZone);
    // Wrapping pCopy in a zone makes the base class fill this object instead of creating one of
    // its own.
    CCZone zone(pCopy);
    CCActionInterval::copyWithZone(&zone);
    auto* animation = static_cast<CCAnimation*>(m_pAnimation->copy());
    pCopy->initWithAnimation(animation);
    animation->release();
    return pCopy;
}

void CCAnimate::startWithTarget(CCNode* pTarget) {
    CCActionInterval::startWithTarget(pTarget);
    CC_SAFE_RELEASE(m_pOrigFrame);
    m_pOrigFrame = nullptr;
    auto* sprite = dynamic_cast<CCSprite*>(pTarget);
    if (sprite && m_pAnimation->getRestoreOriginalFrame()) {
        m_pOrigFrame = sprite->displayFrame();
        m_pOrigFrame->retain();
    }
    m_nNextFrame = 0;
    m_uExecutedLoops = 0;
}

void CCAnimate::stop() {
    auto* sprite = dynamic_cast<CCSprite*>(m_pTarget);
    if (sprite && m_pAnimation->getRestoreOriginalFrame() && m_pOrigFrame)
        sprite->setDisplayFrame(m_pOrigFrame);
    CCActionInterval::stop();
}

void CCAnimate::update(float t) {
    // At t = 1 the scaling is skipped: position 1 reaches the remaining starts, so the animation
    // ends on its last frame.
    if (t < 1.0f) {
        t *= float(m_pAnimation->getLoops());
        // With 2 loops, t = 0.75 becomes 1.5, which is loop 1 at position 0.5. The epsilon can
        // enter a loop slightly early; the max below then keeps the position from going negative.
        unsigned loop = unsigned(t + kSplitEpsilon);
        if (loop > m_uExecutedLoops) {
            m_nNextFrame = 0;
            m_uExecutedLoops++;
        }
        t = std::max(0.0f, t - float(loop));
    }
    auto* sprite = dynamic_cast<CCSprite*>(m_pTarget);
    CCArray* frames = m_pAnimation->getFrames();
    if (!sprite || !frames) return;
    int count = int(frames->count());
    // Several frames may start within one step; the last of them is the one shown.
    for (int i = m_nNextFrame; i < count && i < int(m_splitTimes.size()); ++i) {
        if (m_splitTimes[size_t(i)] > t + kSplitEpsilon) break;
        sprite->setDisplayFrame(
            static_cast<CCAnimationFrame*>(frames->objectAtIndex(unsigned(i)))->getSpriteFrame());
        m_nNextFrame = i + 1;
    }
}

CCActionInterval* CCAnimate::reverse() {
    CCArray* reversed = CCArray::create();
    if (CCArray* frames = m_pAnimation->getFrames())
        for (auto it = frames->items().rbegin(); it != frames->items().rend(); ++it) {
            // copy() returns an owned reference and the array takes its own, so the release leaves
            // the array as the owner.
            auto* copy = static_cast<CCAnimationFrame*>((*it)->copy());
            reversed->addObject(copy);
            copy->release();
        }
    CCAnimation* animation =
        CCAnimation::create(reversed, m_pAnimation->getDelayPerUnit(), m_pAnimation->getLoops());
    animation->setRestoreOriginalFrame(m_pAnimation->getRestoreOriginalFrame());
    return CCAnimate::create(animation);
}

NS_CC_END
