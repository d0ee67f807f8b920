/*
 * Builds the loading bar in init, then turns a fraction from 0 to 1 into the width of its fill.
 * The setter uses the fill unchecked, so init must have succeeded first.
 */
#include "ui/CGameProgressBar.h"

#include <algorithm>

USING_NS_CC;
USING_NS_CC_EXT;

bool CGameProgressBar::init() {
    if (!CCNode::init()) return false;
    m_background = CCSprite::create("PublicUI/loading-bg.png");
    m_fill = CCScale9Sprite::create("PublicUI/loading-blood.png");
    if (!m_background || !m_fill) return false;
    addChild(m_background);
    addChild(m_fill);
    CCSize s = m_background->getContentSize();
    m_fullSize = CCSize(s.width - 60, s.height - 30);
    m_minimumSize = CCSize(10, s.height - 30);
    m_fill->setPosition(ccp(-s.width / 2 + 32, 8));
    m_fill->setCapInsets(CCRect(9, 9, 7, 7));
    m_fill->setContentSize(m_minimumSize);
    // Anchored at its left edge, the fill grows to the right only.
    m_fill->setAnchorPoint(ccp(0, 0.5f));
    return true;
}

void CGameProgressBar::setPercent(float value) {
    m_percent = std::clamp(value, 0.0f, 1.0f);
    // Hidden near zero, since the minimum width would still show a stub.
    if (m_percent < 0.0001f) {
        m_fill->setVisible(false);
        return;
    }
    m_fill->setVisible(true);
    // With a full width of 400, 0.5 gives 200, while 0.01 gives 4 and is raised to 10.
    m_fill->setContentSize(
        CCSize(std::max(m_minimumSize.width, m_percent * m_fullSize.width), m_fullSize.height));
}
