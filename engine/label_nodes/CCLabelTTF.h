#pragma once
#include <string>

#include "CCProtocols.h"
#include "label_nodes/CCTextLayout.h"
#include "sprite_nodes/CCSprite.h"

NS_CC_BEGIN

class CCLabelTTF;

// Turns a label's laid-out text into a texture. The renderer installs one; headless there is
// none and a label keeps its measured content size without a texture.
class CCLabelTextRenderer {
public:
    virtual ~CCLabelTextRenderer() = default;
    // A new texture (retained once, for the label) of the label's content size, in premultiplied
    // colours, or null.
    virtual CCTexture2D* renderLabel(CCLabelTTF* label, const CCTextLayout& layout) = 0;
};

// A text label in a system or file font. Its content size is the measured text, or the given
// dimensions where they are not zero (see CCTextLayout for wrapping and alignment).
class CCLabelTTF : public CCSprite, public CCLabelProtocol {
public:
    CCLabelTTF();
    ~CCLabelTTF() override;

    static CCLabelTTF* create();
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize,
                              const CCSize& dimensions, CCTextAlignment hAlignment);
    static CCLabelTTF* create(const char* string, const char* fontName, float fontSize,
                              const CCSize& dimensions, CCTextAlignment hAlignment,
                              CCVerticalTextAlignment vAlignment);
    static CCLabelTTF* createWithFontDefinition(const char* string, ccFontDefinition& textDefinition);

    bool init() override;
    bool initWithString(const char* string, const char* fontName, float fontSize);
    bool initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment);
    bool initWithString(const char* string, const char* fontName, float fontSize, const CCSize& dimensions,
                        CCTextAlignment hAlignment, CCVerticalTextAlignment vAlignment);
    bool initWithStringAndTextDefinition(const char* string, ccFontDefinition& textDefinition);

    void setString(const char* label) override;
    const char* getString() override { return m_string.c_str(); }
    const char* getFontName() const { return m_pFontName.c_str(); }
    void setFontName(const char* fontName);
    float getFontSize() const { return m_fFontSize; }
    void setFontSize(float fontSize);
    const CCSize& getDimensions() const { return m_tDimensions; }
    void setDimensions(const CCSize& dim);
    CCTextAlignment getHorizontalAlignment() const { return m_hAlignment; }
    void setHorizontalAlignment(CCTextAlignment alignment);
    CCVerticalTextAlignment getVerticalAlignment() const { return m_vAlignment; }
    void setVerticalAlignment(CCVerticalTextAlignment verticalAlignment);

    // Shadow, stroke and fill colour are kept for the renderer.
    void enableShadow(const CCSize& shadowOffset, float shadowOpacity, float shadowBlur,
                      bool mustUpdateTexture = true);
    void disableShadow(bool mustUpdateTexture = true);
    void enableStroke(const ccColor3B& strokeColor, float strokeSize, bool mustUpdateTexture = true);
    void disableStroke(bool mustUpdateTexture = true);
    void setFontFillColor(const ccColor3B& tintColor, bool mustUpdateTexture = true);
    ccFontDefinition getTextDefinition();
    void setTextDefinition(ccFontDefinition* theDefinition);

    const CCTextLayout& getTextLayout() const { return m_layout; }

    static void setTextRenderer(CCLabelTextRenderer* renderer);
    static CCLabelTextRenderer* getTextRenderer();

protected:
    bool updateTexture();

    std::string m_string;
    std::string m_pFontName;
    float m_fFontSize = 0;
    CCSize m_tDimensions;
    CCTextAlignment m_hAlignment = kCCTextAlignmentCenter;
    CCVerticalTextAlignment m_vAlignment = kCCVerticalTextAlignmentTop;
    bool m_shadowEnabled = false;
    CCSize m_shadowOffset;
    float m_shadowOpacity = 0;
    float m_shadowBlur = 0;
    bool m_strokeEnabled = false;
    ccColor3B m_strokeColor = {0, 0, 0};
    float m_strokeSize = 0;
    ccColor3B m_textFillColor = {255, 255, 255};
    CCTextLayout m_layout;
    bool m_initialised = false;
};

NS_CC_END
