/*
 * Moves a node by a new random offset on each update, measured from the position it had when the
 * action started. That position is stored once, so offsets do not add up, and a move made by other
 * code during the shake is overwritten. Both shakes share this and differ in how the amplitude
 * follows the progress t.
 */
#include "ui/CCShake.h"

#include <cstdlib>

USING_NS_CC;

float visualRandom() {
    return float(double(std::rand()) / 2147483648.0);
}

namespace {

template <class Shake>
Shake* makeShake(float duration, float strengthX, float strengthY) {
    Shake* a = new Shake();
    if (a->initWithDuration(duration, strengthX, strengthY)) {
        a->autorelease();
        return a;
    }
    delete a;
    return nullptr;
}

}  // namespace

CCShake* CCShake::create(float duration, float strength) {
    return makeShake<CCShake>(duration, strength, strength);
}

CCShake* CCShake::create(float duration, float strengthX, float strengthY) {
    return makeShake<CCShake>(duration, strengthX, strengthY);
}

bool CCShake::initWithDuration(float duration, float strengthX, float strengthY) {
    if (!CCActionInterval::initWithDuration(duration)) return false;
    m_strengthX = strengthX;
    m_strengthY = strengthY;
    return true;
}

void CCShake::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_startPosition = target->getPosition();
}

void CCShake::update(float t) {
    // 2 * r - 1 turns the random number into a signed factor: t 0.5, strength 10 and r 0.75 give
    // 0.5 * 10 * 0.5 = 2.5.
    float dx = t * m_strengthX * (2 * visualRandom() - 1);
    float dy = t * m_strengthY * (2 * visualRandom() - 1);
    getTarget()->setPosition(ccpAdd(m_startPosition, ccp(dx, dy)));
}

void CCShake::stop() {
    // Has to precede the base stop, which clears the target.
    if (getTarget()) getTarget()->setPosition(m_startPosition);
    CCActionInterval::stop();
}

CCShakeDecrease* CCShakeDecrease::create(float duration, float strength) {
    return makeShake<CCShakeDecrease>(duration, strength, strength);
}

CCShakeDecrease* CCShakeDecrease::create(float duration, float strengthX, float strengthY) {
    return makeShake<CCShakeDecrease>(duration, strengthX, strengthY);
}

void CCShakeDecrease::update(float t) {
    // The amplitude t * (1 - t) * strength / duration; an instant shake has none.
    float d = getDuration();
    // Strength 8 over 2 seconds gives 8 * 0.5 / 2 = 2 halfway, and 1 once multiplied by t below,
    // the peak.
    m_currentX = d > 0 ? m_strengthX * (1 - t) / d : 0;
    m_currentY = d > 0 ? m_strengthY * (1 - t) / d : 0;
    float dx = t * m_currentX * (2 * visualRandom() - 1);
    float dy = t * m_currentY * (2 * visualRandom() - 1);
    getTarget()->setPosition(ccpAdd(m_startPosition, ccp(dx, dy)));
}
