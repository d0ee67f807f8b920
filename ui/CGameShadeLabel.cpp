/*
 * Builds a title from a front CCLabelTTF and its shade labels, all children of one sprite.
 * Creation has a fixed order: the front label first, because each shade copies its string, font
 * and size, then the shades, then layout(), which places them all. A later setString() writes the
 * new text to every label and runs layout() again, since a new text size moves the common centre.
 */
#include "ui/CGameShadeLabel.h"

USING_NS_CC;

CGameShadeLabel* CGameShadeLabel::create(const char* text, const char* fontName, float fontSize,
                                         const CCPoint& offset, const ccColor3B& textColour,
                                         const ccColor3B& shadeColour) {
    CGameShadeLabel* l = new CGameShadeLabel();
    if (l->initFront(text, fontName, fontSize, textColour)) {
        l->addShade(offset, shadeColour, 9);
        l->layout();
        l->autorelease();
        return l;
    }
    // Not autoreleased yet, so a failed object is deleted directly.
    delete l;
    return nullptr;
}

CGameShadeLabel* CGameShadeLabel::createWithThreeShades(const char* text, const char* fontName,
                                                        float fontSize, const ccColor3B& textColour,
                                                        const CCPoint& offset1, const ccColor3B& colour1,
                                                        const CCPoint& offset2, const ccColor3B& colour2,
                                                        const CCPoint& offset3, const ccColor3B& colour3) {
    CGameShadeLabel* l = new CGameShadeLabel();
    if (l->initFront(text, fontName, fontSize, textColour)) {
        // Falling z values put the first shade nearest the front label, which sits at 10, and the
        // third at the very back.
        l->addShade(offset1, colour1, 9);
        l->addShade(offset2, colour2, 8);
        l->addShade(offset3, colour3, 7);
        l->layout();
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

bool CGameShadeLabel::initFront(const char* text, const char* fontName, float fontSize,
                                const ccColor3B& colour) {
    if (!CCSprite::init()) return false;
    // Null text or font name is passed on as an empty string.
    m_front = CCLabelTTF::create(text ? text : "", fontName ? fontName : "", fontSize);
    if (!m_front) return false;
    m_front->setColor(colour);
    m_front->setAnchorPoint(ccp(0.5f, 0.5f));
    addChild(m_front, 10);
    return true;
}

void CGameShadeLabel::addShade(const CCPoint& offset, const ccColor3B& colour, int z) {
    CCLabelTTF* s = CCLabelTTF::create(m_front->getString(), m_front->getFontName(), m_front->getFontSize());
    s->setColor(colour);
    s->setAnchorPoint(ccp(0.5f, 0.5f));
    addChild(s, z);
    m_shades.push_back(Shade{s, offset});
}

void CGameShadeLabel::layout() {
    CCSize s = m_front->getContentSize();
    // With a front label of 100 x 40 and an offset of (2, 3), the front goes to (50, 20) and the
    // shade to (52, 17).
    CCPoint c(s.width / 2, s.height / 2);
    m_front->setPosition(c);
    // A positive y offset moves the shade down.
    for (Shade& sh : m_shades) sh.label->setPosition(ccp(c.x + sh.offset.x, c.y - sh.offset.y));
    // The node takes the front label's size alone, so shades may stick out past its bounds.
    setContentSize(s);
}

void CGameShadeLabel::setString(const char* text) {
    m_front->setString(text ? text : "");
    for (Shade& sh : m_shades) sh.label->setString(text ? text : "");
    layout();
}

const char* CGameShadeLabel::getString() {
    return m_front->getString();
}

GLubyte CGameShadeLabel::getOpacity() {
    return m_front->getOpacity();
}

void CGameShadeLabel::setOpacity(GLubyte opacity) {
    m_front->setOpacity(opacity);
    // Later shades keep their own opacity when a three-shade title fades.
    if (!m_shades.empty()) m_shades[0].label->setOpacity(opacity);
}
