#pragma once
// Text with an outline: the TTF label drawn twelve times around a circle into a render texture
// once per text, which then sits behind the text.
#include <string>

#include "cocos2d.h"

// Draws the outline of label in colour with width into a new render texture (the label's own
// state is restored); a width of -1 makes the outline and hides it.
cocos2d::CCRenderTexture* createStrokeForLabel(cocos2d::CCLabelTTF* label, float width,
                                               const cocos2d::ccColor3B& colour);

class CGameStrokeLabel : public cocos2d::CCSprite, public cocos2d::CCLabelProtocol {
public:
    static CGameStrokeLabel* create(const char* text, const char* fontName, float fontSize, float strokeWidth,
                                    const cocos2d::ccColor3B& textColour,
                                    const cocos2d::ccColor3B& strokeColour);
    static CGameStrokeLabel* createWithDimensions(const char* text, const char* fontName, float fontSize,
                                                  const cocos2d::CCSize& dimensions,
                                                  cocos2d::CCTextAlignment hAlignment,
                                                  cocos2d::CCVerticalTextAlignment vAlignment,
                                                  float strokeWidth, const cocos2d::ccColor3B& textColour,
                                                  const cocos2d::ccColor3B& strokeColour);

    void setString(const char* text) override;
    const char* getString() override;
    void setCCString(cocos2d::CCString* text);

    void setColor(const cocos2d::ccColor3B& colour) override;
    const cocos2d::ccColor3B& getColor() override;
    void setOpacity(GLubyte opacity) override;
    GLubyte getOpacity() override;
    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() override;
    void updateDisplayedColor(const cocos2d::ccColor3B& parentColour) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;
    // Shows or hides text and outline; the node's own flag stays as it is.
    void setVisible(bool visible) override;

    cocos2d::CCLabelTTF* getTextLabel() const { return m_label; }
    cocos2d::CCRenderTexture* getStroke() const { return m_stroke; }
    float getStrokeWidth() const { return m_strokeWidth; }
    const cocos2d::ccColor3B& getStrokeColour() const { return m_strokeColour; }

private:
    bool initWithLabel(cocos2d::CCLabelTTF* label, float strokeWidth, const cocos2d::ccColor3B& textColour,
                       const cocos2d::ccColor3B& strokeColour);
    void centreLabel();

    cocos2d::CCLabelTTF* m_label = nullptr;
    cocos2d::CCRenderTexture* m_stroke = nullptr;
    cocos2d::ccColor3B m_strokeColour = {0, 0, 0};
    float m_strokeWidth = 0;
};
