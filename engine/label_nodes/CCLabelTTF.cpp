/*
 * Holds a text label's string, font, box and style, and turns changes to them into a new layout
 * and, when a renderer is installed, a new texture. The create and init variants funnel into the
 * six-argument initWithString, which stores its settings before the first updateTexture. The
 * setters store a value and go through that same method, so layout, texture and sprite rect are
 * renewed together. The renderer is one static pointer shared by all labels, and must be installed
 * before a label's first layout for that layout to be drawn.
 */
#include "label_nodes/CCLabelTTF.h"

#include "textures/CCTexture2D.h"

NS_CC_BEGIN

namespace {
// Not owned: setTextRenderer only swaps the pointer, so the installer keeps the object alive until
// it installs another or null. Swapping redraws nothing; a label asks the new renderer at its next
// updateTexture.
CCLabelTextRenderer* s_textRenderer = nullptr;
}

void CCLabelTTF::setTextRenderer(CCLabelTextRenderer* renderer) {
    s_textRenderer = renderer;
}
CCLabelTextRenderer* CCLabelTTF::getTextRenderer() {
    return s_textRenderer;
}

CCLabelTTF::CCLabelTTF() = default;
CCLabelTTF::~CCLabelTTF() = default;

CCLabelTTF* CCLabelTTF::create() {
    return create("", "Helvetica", 12);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize) {
    // Centred here, while the three-argument initWithString aligns left. With no box the width
    // comes from the widest line, so the choice shows mainly between lines of unequal width.
    return create(string, fontName, fontSize, CCSizeZero, kCCTextAlignmentCenter,
                  kCCVerticalTextAlignmentTop);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize,
                               const CCSize& dimensions, CCTextAlignment hAlignment) {
    return create(string, fontName, fontSize, dimensions, hAlignment, kCCVerticalTextAlignmentTop);
}

CCLabelTTF* CCLabelTTF::create(const char* string, const char* fontName, float fontSize,
                               const CCSize& dimensions, CCTextAlignment hAlignment,
                               CCVerticalTextAlignment vAlignment) {
    auto* label = new CCLabelTTF();
    if (label->initWithString(string, fontName, fontSize, dimensions, hAlignment, vAlignment)) {
        // The reference from new passes to the autorelease pool, so a caller that keeps the label
        // must retain it or add it to a parent.
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

CCLabelTTF* CCLabelTTF::createWithFontDefinition(const char* string, ccFontDefinition& textDefinition) {
    auto* label = new CCLabelTTF();
    if (label->initWithStringAndTextDefinition(string, textDefinition)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool CCLabelTTF::init() {
    return initWithString("", "Helvetica", 12);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize) {
    return initWithString(string, fontName, fontSize, CCSizeZero, kCCTextAlignmentLeft,
                          kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize,
                                const CCSize& dimensions, CCTextAlignment hAlignment) {
    return initWithString(string, fontName, fontSize, dimensions, hAlignment, kCCVerticalTextAlignmentTop);
}

bool CCLabelTTF::initWithString(const char* string, const char* fontName, float fontSize,
                                const CCSize& dimensions, CCTextAlignment hAlignment,
                                CCVerticalTextAlignment vAlignment) {
    if (!CCSprite::init()) return false;
    // The text is drawn as a premultiplied picture once a renderer makes it.
    m_sBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
    m_tDimensions = dimensions;
    m_hAlignment = hAlignment;
    m_vAlignment = vAlignment;
    m_pFontName = fontName ? fontName : "";
    m_fFontSize = fontSize;
    m_string = string ? string : "";
    // Until this is set updateTexture returns false at once, so a setter called earlier only
    // stores its value, which the assignments above then replace if it is one of the init
    // arguments.
    m_initialised = true;
    updateTexture();
    return true;
}

bool CCLabelTTF::initWithStringAndTextDefinition(const char* string, ccFontDefinition& def) {
    if (!initWithString(string, def.m_fontName.c_str(), float(def.m_fontSize), def.m_dimensions,
                        def.m_alignment, def.m_vertAlignment))
        return false;
    // Shadow, stroke and fill colour are not arguments of initWithString, so they arrive here.
    // This lays the text out a second time, and a texture drawn by the first pass is replaced by
    // one with the full style.
    setTextDefinition(&def);
    return true;
}

bool CCLabelTTF::updateTexture() {
    if (!m_initialised) return false;
    m_layout =
        CCTextLayout::layout(m_string, m_pFontName, m_fFontSize, m_tDimensions, m_hAlignment, m_vAlignment);
    CCSize size = m_layout.contentSize;
    // The renderer gets the label for its style and m_layout for the positions, so the layout has
    // to be renewed first. With no renderer or a null result, the rect below is still set from the
    // measured size.
    if (CCTexture2D* texture = s_textRenderer ? s_textRenderer->renderLabel(this, m_layout) : nullptr) {
        CCSprite::setTexture(texture);
        // Gives up the reference that renderLabel handed over, leaving the sprite's own. Releasing
        // before setTexture could destroy a new texture that nobody else holds.
        texture->release();
        // Rendered text is premultiplied: its colour has to fade with its opacity too, or a
        // label faded to 0 still adds its full colour to what is below it.
        m_sBlendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
        setOpacityModifyRGB(true);
    }
    setTextureRect(CCRect(0, 0, size.width, size.height));
    return true;
}

void CCLabelTTF::setString(const char* label) {
    std::string s = label ? label : "";
    // Null counts as empty text. Setting the same text again stops here, which spares a layout and
    // a render when a caller sets it every frame.
    if (s == m_string) return;
    m_string = s;
    updateTexture();
}

void CCLabelTTF::setFontName(const char* fontName) {
    std::string name = fontName ? fontName : "";
    if (name == m_pFontName) return;
    m_pFontName = name;
    updateTexture();
}

void CCLabelTTF::setFontSize(float fontSize) {
    if (fontSize == m_fFontSize) return;
    m_fFontSize = fontSize;
    updateTexture();
}

void CCLabelTTF::setDimensions(const CCSize& dim) {
    if (dim.equals(m_tDimensions)) return;
    m_tDimensions = dim;
    updateTexture();
}

void CCLabelTTF::setHorizontalAlignment(CCTextAlignment alignment) {
    if (alignment == m_hAlignment) return;
    m_hAlignment = alignment;
    updateTexture();
}

void CCLabelTTF::setVerticalAlignment(CCVerticalTextAlignment verticalAlignment) {
    if (verticalAlignment == m_vAlignment) return;
    m_vAlignment = verticalAlignment;
    updateTexture();
}

void CCLabelTTF::enableShadow(const CCSize& shadowOffset, float shadowOpacity, float shadowBlur,
                              bool mustUpdateTexture) {
    // There is no comparison here, so each call with mustUpdateTexture redraws. To change several
    // styles for one redraw, pass false to all but the last call; that last one must be a real
    // change, since setFontFillColor with the present colour returns before updating.
    m_shadowEnabled = true;
    m_shadowOffset = shadowOffset;
    m_shadowOpacity = shadowOpacity;
    m_shadowBlur = shadowBlur;
    if (mustUpdateTexture) updateTexture();
}

void CCLabelTTF::disableShadow(bool mustUpdateTexture) {
    if (!m_shadowEnabled) return;
    // Only the flag is cleared: offset, opacity and blur stay stored and still appear in
    // getTextDefinition.
    m_shadowEnabled = false;
    if (mustUpdateTexture) updateTexture();
}

void CCLabelTTF::enableStroke(const ccColor3B& strokeColor, float strokeSize, bool mustUpdateTexture) {
    m_strokeEnabled = true;
    m_strokeColor = strokeColor;
    m_strokeSize = strokeSize;
    if (mustUpdateTexture) updateTexture();
}

void CCLabelTTF::disableStroke(bool mustUpdateTexture) {
    if (!m_strokeEnabled) return;
    m_strokeEnabled = false;
    if (mustUpdateTexture) updateTexture();
}

void CCLabelTTF::setFontFillColor(const ccColor3B& tintColor, bool mustUpdateTexture) {
    if (ccc3BEqual(tintColor, m_textFillColor)) return;
    m_textFillColor = tintColor;
    if (mustUpdateTexture) updateTexture();
}

ccFontDefinition CCLabelTTF::getTextDefinition() {
    ccFontDefinition def;
    def.m_fontName = m_pFontName;
    // The definition holds a whole number, so a size of 12.5 is reported as 12, and giving the
    // result back to setTextDefinition lays the text out at 12. The string is not part of the
    // definition.
    def.m_fontSize = int(m_fFontSize);
    def.m_alignment = m_hAlignment;
    def.m_vertAlignment = m_vAlignment;
    def.m_dimensions = m_tDimensions;
    def.m_fontFillColor = m_textFillColor;
    def.m_shadow.m_shadowEnabled = m_shadowEnabled;
    def.m_shadow.m_shadowOffset = m_shadowOffset;
    def.m_shadow.m_shadowOpacity = m_shadowOpacity;
    def.m_shadow.m_shadowBlur = m_shadowBlur;
    def.m_stroke.m_strokeEnabled = m_strokeEnabled;
    def.m_stroke.m_strokeColor = m_strokeColor;
    def.m_stroke.m_strokeSize = m_strokeSize;
    return def;
}

void CCLabelTTF::setTextDefinition(ccFontDefinition* def) {
    if (!def) return;
    // Fields are assigned directly instead of through the setters, so the whole definition costs
    // one updateTexture and no half-applied style is drawn. That update runs even when nothing
    // differs.
    m_pFontName = def->m_fontName;
    m_fFontSize = float(def->m_fontSize);
    m_hAlignment = def->m_alignment;
    m_vAlignment = def->m_vertAlignment;
    m_tDimensions = def->m_dimensions;
    m_textFillColor = def->m_fontFillColor;
    m_shadowEnabled = def->m_shadow.m_shadowEnabled;
    m_shadowOffset = def->m_shadow.m_shadowOffset;
    m_shadowOpacity = def->m_shadow.m_shadowOpacity;
    m_shadowBlur = def->m_shadow.m_shadowBlur;
    m_strokeEnabled = def->m_stroke.m_strokeEnabled;
    m_strokeColor = def->m_stroke.m_strokeColor;
    m_strokeSize = def->m_stroke.m_strokeSize;
    updateTexture();
}

NS_CC_END
