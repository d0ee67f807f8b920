/*
 * Shows text lines in turn on a label: holds one, fades it out, then fades in the next. The action
 * owns its list and takes lines off the front as it shows them, so a started action has used up
 * part of it. Starting shows the first line, and updates step through the phases by elapsed time.
 */
#include "ui/CGameActionSingleLine.h"

#include <algorithm>

USING_NS_CC;

CGameActionSingleLine* CGameActionSingleLine::create(float secondsPerPhase, std::list<std::string>* lines) {
    CGameActionSingleLine* a = new CGameActionSingleLine();
    a->m_lines = lines ? lines : new std::list<std::string>();
    a->m_secondsPerPhase = secondsPerPhase;
    // n lines need n holds and n - 1 fades each way: 3 lines take 7 phases. An empty list would
    // give -2, hence the floor of 0.
    float duration = std::max(0.0f, secondsPerPhase * (3 * float(a->m_lines->size()) - 2));
    if (!a->initWithDuration(duration)) {
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

CGameActionSingleLine::~CGameActionSingleLine() {
    delete m_lines;
}

CCObject* CGameActionSingleLine::copyWithZone(CCZone*) {
    // A copy made midway gets just the lines not yet shown, and a duration to match.
    CGameActionSingleLine* copy =
        CGameActionSingleLine::create(m_secondsPerPhase, new std::list<std::string>(*m_lines));
    copy->retain();  // a copy is owned by the caller
    return copy;
}

void CGameActionSingleLine::showNextLine() {
    if (m_lines->empty()) return;
    if (CCLabelProtocol* label = dynamic_cast<CCLabelProtocol*>(getTarget()))
        label->setString(m_lines->front().c_str());
    m_lines->pop_front();
}

void CGameActionSingleLine::startWithTarget(CCNode* target) {
    CCActionInterval::startWithTarget(target);
    m_previous = 0;
    if (m_lines->empty()) return;
    m_lineCount = int(m_lines->size());
    m_phase = kHolding;
    m_spent = 0;
    showNextLine();
}

void CGameActionSingleLine::update(float t) {
    if (m_lineCount == 0) return;
    float now = t * getDuration();
    m_spent += now - m_previous;
    m_previous = now;
    if (m_spent > m_secondsPerPhase) {
        m_spent = 0;
        m_phase = m_phase == kHolding ? kFadingOut : m_phase == kFadingOut ? kFadingIn : kHolding;
        if (m_phase == kFadingIn) showNextLine();
    }
    // At 2 seconds per phase, 0.5 spent gives 0.25: opacity 63 fading in, 191 fading out.
    float share = m_secondsPerPhase > 0 ? std::clamp(m_spent / m_secondsPerPhase, 0.0f, 1.0f) : 1.0f;
    float opacity = m_phase == kFadingIn ? share * 255 : m_phase == kFadingOut ? (1 - share) * 255 : 255;
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(getTarget())) rgba->setOpacity(GLubyte(opacity));
}
