/*
 * Turns a drag along a bar into a whole number of steps either side of the middle, and each step
 * into a price written on a label. A touch gives a step, the step places the thumb and rewrites
 * the label, and getValue reads the price back from that label's text. The images must be set up
 * before any touch, because they fix the step width that touches are divided by. The listener is
 * called on release, not during the drag.
 */
#include "economy/PriceSlider.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

USING_NS_CC;
USING_NS_CC_EXT;

PriceSlider* PriceSlider::create(const char* background, const char* thumb, float leftMargin, float rightMargin,
                                 int steps, int touchPriority, bool swallow) {
    auto* slider = new PriceSlider();
    slider->m_touchPriority = touchPriority;
    slider->m_swallow = swallow;
    if (!slider->CCControl::init()) {
        delete slider;
        return nullptr;
    }
    slider->initWithImages(background, thumb, leftMargin, rightMargin, steps);
    slider->autorelease();
    return slider;
}

bool PriceSlider::initWithImages(const char* background, const char* thumb, float leftMargin, float rightMargin,
                                 int steps) {
    m_leftMargin = leftMargin;
    m_rightMargin = rightMargin;
    m_neutralX = leftMargin - rightMargin;
    m_steps = std::max(steps, 1);
    m_background = CCSprite::create(background);
    m_thumb = CCSprite::create(thumb);
    if (m_background) {
        addChild(m_background);
        m_backgroundSize = m_background->getContentSize();
    }
    if (m_thumb) {
        m_thumb->setPosition(ccp(m_neutralX, 10));
        addChild(m_thumb);
    }
    float thumbWidth = m_thumb ? m_thumb->getContentSize().width : 0;
    // Half of the thumb's free travel, shared among the steps of one side: a 400 wide bar with
    // margins of 20 and a 40 wide thumb leaves 320, so 10 steps are 16 each.
    m_stepWidth = (m_backgroundSize.width - (leftMargin + rightMargin) - thumbWidth) * 0.5f / float(m_steps);
    return true;
}

void PriceSlider::setCallback(CCObject* target, SEL_CallFuncO selector) {
    m_target = target;
    m_selector = selector;
}

void PriceSlider::setBasePrice(int base, float fraction, const char* fontName, float fontSize, float labelOffset) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", base);
    // Only the first call uses the font and the offset; later calls just replace the text.
    if (!m_label) {
        m_label = CCLabelTTF::create(text, fontName, fontSize);
        float top = std::max(m_backgroundSize.height, m_thumb ? m_thumb->getContentSize().height : 0.0f);
        m_label->setPosition(ccp(0, top + labelOffset + m_label->getContentSize().height / 2));
        addChild(m_label);
    } else {
        m_label->setString(text);
    }
    m_base = base;
    m_fraction = fraction;
}

int PriceSlider::getValue() {
    if (!isEnabled() || !m_label) return 0;
    return std::atoi(m_label->getString());
}

void PriceSlider::reset() {
    if (m_thumb) m_thumb->setPosition(ccp(m_neutralX, 10));
    if (m_label) m_label->setString("");
}

float PriceSlider::thumbXForStep(int step) const {
    return float(step) * m_stepWidth + (step >= 1 ? m_neutralX : 0);
}

void PriceSlider::updateLabel() {
    if (!m_label) return;
    char text[16];
    // The cast drops the fraction: base 10, fraction 0.25 and step 3 give 17.5, shown as 17.
    std::snprintf(text, sizeof text, "%d", int(float(m_base) + m_fraction * float(m_step * m_base)));
    m_label->setString(text);
}

void PriceSlider::applyStep(int step) {
    m_step = step;
    if (m_thumb) m_thumb->setPosition(ccp(thumbXForStep(step), 10));
    updateLabel();
}

void PriceSlider::onEnter() {
    CCControl::onEnter();
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, m_swallow);
}

void PriceSlider::onExit() {
    // The dispatcher retains its delegates, so a slider left registered would stay alive and keep
    // receiving touches.
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCControl::onExit();
}

bool PriceSlider::inside(CCTouch* touch) {
    CCPoint p = convertTouchToNodeSpace(touch);
    // The background is centred on the node's origin, hence the comparison with half its size on
    // both sides.
    return std::fabs(p.x) <= m_backgroundSize.width / 2 && std::fabs(p.y) <= m_backgroundSize.height / 2;
}

int PriceSlider::stepUnder(CCTouch* touch) {
    return int(convertTouchToNodeSpace(touch).x / m_stepWidth);
}

bool PriceSlider::ccTouchBegan(CCTouch* touch, CCEvent*) {
    m_moved = false;
    return isVisible() && isEnabled() && inside(touch);
}

void PriceSlider::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (!inside(touch)) return;
    int s = stepUnder(touch);
    if (s < -m_steps || s > m_steps) return;
    applyStep(s);
    m_moved = true;
}

void PriceSlider::ccTouchEnded(CCTouch* touch, CCEvent*) {
    // A release off the bar counts only if the drag has already set a step; it is then clamped to
    // the last step, whereas a move beyond the range is ignored.
    if (!inside(touch) && !m_moved) return;
    applyStep(std::clamp(stepUnder(touch), -m_steps, m_steps));
    if (m_target && m_selector) (m_target->*m_selector)(this);
}
