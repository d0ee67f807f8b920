/*
 * Presents the stacked labels to callers as one sprite with a single string and opacity. Each
 * shade is stored with its offset, so the labels can be placed again whenever the text changes.
 * The two factories are the way to get a usable object, since the other methods rely on the front
 * label they create.
 */
#pragma once
// Text with one or three offset copies in other colours behind it, for big titles.
#include <vector>

#include "cocos2d.h"

class CGameShadeLabel : public cocos2d::CCSprite, public cocos2d::CCLabelProtocol {
public:
    static CGameShadeLabel* create(const char* text, const char* fontName, float fontSize,
                                   const cocos2d::CCPoint& offset, const cocos2d::ccColor3B& textColour,
                                   const cocos2d::ccColor3B& shadeColour);
    static CGameShadeLabel* createWithThreeShades(
        const char* text, const char* fontName, float fontSize, const cocos2d::ccColor3B& textColour,
        const cocos2d::CCPoint& offset1, const cocos2d::ccColor3B& colour1, const cocos2d::CCPoint& offset2,
        const cocos2d::ccColor3B& colour2, const cocos2d::CCPoint& offset3,
        const cocos2d::ccColor3B& colour3);

    void setString(const char* text) override;
    const char* getString() override;
    GLubyte getOpacity() override;
    // The front label and the first shade only.
    void setOpacity(GLubyte opacity) override;

    cocos2d::CCLabelTTF* getFrontLabel() const { return m_front; }
    // The index starts at 0 and isn't checked; it must be below shadeCount().
    cocos2d::CCLabelTTF* getShade(int index) const { return m_shades[index].label; }
    size_t shadeCount() const { return m_shades.size(); }

private:
    // The label pointer is not retained here: the node holds the label as its child.
    struct Shade {
        cocos2d::CCLabelTTF* label;
        cocos2d::CCPoint offset;
    };
    bool initFront(const char* text, const char* fontName, float fontSize, const cocos2d::ccColor3B& colour);
    void addShade(const cocos2d::CCPoint& offset, const cocos2d::ccColor3B& colour, int z);
    void layout();

    // Null until initFront() succeeds; after that the child list keeps it alive.
    cocos2d::CCLabelTTF* m_front = nullptr;
    std::vector<Shade> m_shades;
};
