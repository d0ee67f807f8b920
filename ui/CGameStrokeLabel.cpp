/*
 * Draws outlined text by stamping a label in the stroke colour around a circle into a render
 * texture, then hanging that texture behind the label as its child. CGameStrokeLabel wraps one
 * CCLabelTTF and passes colour, opacity and visibility on to it. The outline is a fixed picture of
 * the text, so a new string means a new texture, while moving the label carries the outline along.
 * initWithLabel() must succeed before the text can be read or changed.
 */
#include "ui/CGameStrokeLabel.h"

#include <cmath>

USING_NS_CC;

CCRenderTexture* createStrokeForLabel(CCLabelTTF* label, float width, const ccColor3B& colour) {
    if (!label) return nullptr;
    // The label's texture is made at its content size (headless there is none).
    CCSize ts = label->getContentSize();
    CCPoint anchor = label->getAnchorPoint();
    // Leaves a margin of width on each side. A 100 x 30 label with width 2.5 gets a 105 x 35
    // texture, and its copies are drawn at radius 2.
    CCRenderTexture* rt = CCRenderTexture::create(int(ts.width + 2 * width), int(ts.height + 2 * width),
                                                  kCCTexture2DPixelFormat_RGBA8888);
    if (!rt) return nullptr;

    // The label itself serves as the brush, so whatever is changed for drawing is saved here and
    // put back afterwards.
    CCPoint savedPosition = label->getPosition();
    ccColor3B savedColour = label->getColor();
    bool savedVisible = label->isVisible();
    ccBlendFunc savedBlend = label->getBlendFunc();
    label->setColor(colour);
    // visit() draws nothing for a hidden node, so a hidden label must be shown while it is
    // stamped.
    label->setVisible(true);
    label->setBlendFunc(ccBlendFunc{GL_ONE, GL_ONE});

    // The texture takes the whole width, the twelve offsets only its integer part.
    CCPoint centre(ts.width * anchor.x + width, ts.height * anchor.y + width);
    float r = float(int(width));
    rt->begin();
    // Twelve copies, 30 degrees apart; the factor below turns degrees into radians.
    for (int degrees = 0; degrees < 360; degrees += 30) {
        float a = degrees * 0.017453292f;
        label->setPosition(ccp(centre.x + r * std::sin(a), centre.y + r * std::cos(a)));
        label->visit();
    }
    rt->end();

    // The middle of the label's content, in the label's own coordinates, so the margin spreads
    // evenly on all sides.
    rt->setPosition(ccp(ts.width * 0.5f, ts.height * 0.5f));
    label->setPosition(savedPosition);
    label->setColor(savedColour);
    label->setBlendFunc(savedBlend);
    label->setVisible(savedVisible);
    // A width of -1 marks an outline that exists but is not shown; CGameStrokeLabel::setVisible()
    // keeps to the same rule.
    if (width == -1) rt->setVisible(false);
    // Added only after drawing, since visit() also draws children. The negative z puts it behind
    // the glyphs, and the label now keeps it alive.
    label->addChild(rt, -1);
    return rt;
}

CGameStrokeLabel* CGameStrokeLabel::create(const char* text, const char* fontName, float fontSize,
                                           float strokeWidth, const ccColor3B& textColour,
                                           const ccColor3B& strokeColour) {
    CGameStrokeLabel* l = new CGameStrokeLabel();
    CCLabelTTF* ttf = CCLabelTTF::create(text ? text : "", fontName ? fontName : "", fontSize);
    // A label that could not be created arrives as null and is turned down by initWithLabel().
    if (l->initWithLabel(ttf, strokeWidth, textColour, strokeColour)) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

CGameStrokeLabel* CGameStrokeLabel::createWithDimensions(const char* text, const char* fontName,
                                                         float fontSize, const CCSize& dimensions,
                                                         CCTextAlignment hAlignment,
                                                         CCVerticalTextAlignment vAlignment,
                                                         float strokeWidth, const ccColor3B& textColour,
                                                         const ccColor3B& strokeColour) {
    CGameStrokeLabel* l = new CGameStrokeLabel();
    CCLabelTTF* ttf = CCLabelTTF::create(text ? text : "", fontName ? fontName : "", fontSize, dimensions,
                                         hAlignment, vAlignment);
    if (l->initWithLabel(ttf, strokeWidth, textColour, strokeColour)) {
        l->autorelease();
        return l;
    }
    delete l;
    return nullptr;
}

bool CGameStrokeLabel::initWithLabel(CCLabelTTF* label, float strokeWidth, const ccColor3B& textColour,
                                     const ccColor3B& strokeColour) {
    // The sprite's init() runs while m_label is still null, which is why the overrides below test
    // it.
    if (!label || !CCSprite::init()) return false;
    m_label = label;
    m_label->setOpacityModifyRGB(true);
    addChild(m_label, 10);
    m_label->setColor(textColour);
    m_label->setAnchorPoint(ccp(0.5f, 0.5f));
    m_strokeColour = strokeColour;
    m_strokeWidth = strokeWidth;
    centreLabel();
    // Empty text gets no outline, so m_stroke may be null at any later time.
    if (*m_label->getString()) m_stroke = createStrokeForLabel(m_label, m_strokeWidth, m_strokeColour);
    return true;
}

void CGameStrokeLabel::centreLabel() {
    CCSize s = m_label->getContentSize();
    m_label->setPosition(ccp(s.width / 2, s.height / 2));
    // The node's size is that of the text without the outline, which reaches past the bounds by
    // the stroke width.
    setContentSize(s);
}

void CGameStrokeLabel::setString(const char* text) {
    m_label->setString(text ? text : "");
    centreLabel();
    if (m_stroke) {
        // The old outline must go before a new one is drawn, or visiting the label would stamp it
        // into the new texture. The label was its holder, so the pointer is cleared at once.
        m_stroke->removeFromParentAndCleanup(true);
        m_stroke = nullptr;
    }
    if (*m_label->getString()) m_stroke = createStrokeForLabel(m_label, m_strokeWidth, m_strokeColour);
}

const char* CGameStrokeLabel::getString() {
    return m_label->getString();
}

void CGameStrokeLabel::setCCString(CCString* text) {
    // A null CCString empties the label.
    setString(text ? text->getCString() : "");
}

void CGameStrokeLabel::setColor(const ccColor3B& colour) {
    if (!m_label) return CCSprite::setColor(colour);
    // Recolours the text only; the outline's colour is already drawn into its texture.
    m_label->setColor(colour);
}
const ccColor3B& CGameStrokeLabel::getColor() {
    // Reads from the same object setColor() writes to, so the two agree before and after the label
    // exists.
    return m_label ? m_label->getColor() : CCSprite::getColor();
}
void CGameStrokeLabel::setOpacity(GLubyte opacity) {
    if (!m_label) return CCSprite::setOpacity(opacity);
    m_label->setOpacity(opacity);
}
GLubyte CGameStrokeLabel::getOpacity() {
    return m_label ? m_label->getOpacity() : CCSprite::getOpacity();
}
void CGameStrokeLabel::setOpacityModifyRGB(bool value) {
    // The sprite's own initialisation calls these before the text label exists.
    if (!m_label) return CCSprite::setOpacityModifyRGB(value);
    m_label->setOpacityModifyRGB(value);
}
bool CGameStrokeLabel::isOpacityModifyRGB() {
    return m_label ? m_label->isOpacityModifyRGB() : CCSprite::isOpacityModifyRGB();
}
void CGameStrokeLabel::updateDisplayedColor(const ccColor3B& parentColour) {
    if (!m_label) return CCSprite::updateDisplayedColor(parentColour);
    // A parent's colour goes straight to the text label; the sprite's own displayed colour is left
    // alone.
    m_label->updateDisplayedColor(parentColour);
}
void CGameStrokeLabel::updateDisplayedOpacity(GLubyte parentOpacity) {
    if (!m_label) return CCSprite::updateDisplayedOpacity(parentOpacity);
    m_label->updateDisplayedOpacity(parentOpacity);
}

void CGameStrokeLabel::setVisible(bool visible) {
    if (!m_label) return CCSprite::setVisible(visible);
    // Hides the text label rather than this node, whose own visible flag stays as it was.
    m_label->setVisible(visible);
    // Showing the label again must not reveal an outline of width -1.
    if (m_stroke) m_stroke->setVisible(visible && m_strokeWidth != -1);
}
