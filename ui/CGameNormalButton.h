/*
 * Declares a button node with four static creators that differ in where the images come from and
 * end alike: what to call, on which object, at what touch priority, and whether a claimed touch is
 * swallowed. Target and selector are kept as a plain pair that setTarget can replace later. The
 * sprites, icon and captions start as null pointers, and the getters hand them out as they are.
 * Size and enabled state are virtual, so a derived button can answer them in its own way.
 */
#pragma once
// The button of nearly every screen: an image with an optional pressed image, icon and caption;
// it shrinks while pressed, plays the click sound and calls its owner when released on it.
#include "cocos2d.h"

// Pointers are enough here, so a caller that uses the stroke label's methods has to include that
// label's header itself.
class CGameStrokeLabel;

class CGameNormalButton : public cocos2d::CCNode, public cocos2d::CCTargetedTouchDelegate {
public:
    static constexpr int kClickSound = 37;

    // In cocos2d-x a lower priority number is offered a touch earlier, and swallowing keeps a
    // claimed touch from the delegates after it. The selector comes before the target here, the
    // reverse of setTarget.
    static CGameNormalButton* create(const char* normalImage, const char* selectedImage,
                                     cocos2d::SEL_MenuHandler selector, cocos2d::CCObject* target,
                                     int priority, bool swallows);
    static CGameNormalButton* createWithSprite(cocos2d::CCSprite* normal, cocos2d::CCSprite* selected,
                                               cocos2d::SEL_MenuHandler selector, cocos2d::CCObject* target,
                                               int priority, bool swallows);
    static CGameNormalButton* createWithTexture(cocos2d::CCTexture2D* normal, cocos2d::CCTexture2D* selected,
                                                cocos2d::SEL_MenuHandler selector, cocos2d::CCObject* target,
                                                int priority, bool swallows);
    static CGameNormalButton* createWithTextureSize(cocos2d::CCTexture2D* texture,
                                                    const cocos2d::CCSize& size,
                                                    cocos2d::SEL_MenuHandler selector,
                                                    cocos2d::CCObject* target, int priority, bool swallows);

    // This is the node's unscaled size: a button set to scale 0.5 still reports its full width and
    // height.
    virtual cocos2d::CCSize getButtonSize() { return getContentSize(); }
    // Sets the flag and nothing else; this version changes nothing in how the button looks.
    virtual void setEnabled(bool enabled) { m_enabled = enabled; }
    virtual bool isEnabled() { return m_enabled; }
    // The dispatcher sends ccTouchEnded only for a touch that this method claimed by returning
    // true.
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    void onEnter() override;
    void onExit() override;
    void setVisible(bool visible) override;

    void setIcon(const char* image, const cocos2d::CCPoint& position, float scale);
    void removeIcon();
    // Position (-1, -1) centres the caption.
    void setLabel(const char* text, const char* fontName, int fontSize, const cocos2d::CCSize& dimensions,
                  const cocos2d::CCPoint& position);
    void setStrokeLabel(const char* text, const char* fontName, int fontSize,
                        const cocos2d::CCSize& dimensions, const cocos2d::CCPoint& position,
                        float strokeWidth);
    void setLabelString(const char* text, const cocos2d::CCPoint& position);
    void setLabelColor(const cocos2d::ccColor3B& colour, float opacity);
    void setLabelFontSize(int size);
    void setNormalImage(const char* image, float scale);
    void setNormalTexture(cocos2d::CCTexture2D* texture);

    void setButtonIndex(int index) { m_buttonIndex = index; }
    int getButtonIndex() const { return m_buttonIndex; }
    // This getter and those below return borrowed pointers, so a caller that keeps one must retain
    // it. A part that has not been made is null.
    cocos2d::CCLabelTTF* getLabel() const { return m_label; }
    CGameStrokeLabel* getStrokeLabel() const { return m_strokeLabel; }
    cocos2d::CCSprite* getIcon() const { return m_icon; }
    cocos2d::CCNode* getContainer() const { return m_container; }
    cocos2d::CCSprite* getNormalSprite() const { return m_normal; }
    cocos2d::CCSprite* getSelectedSprite() const { return m_selected; }
    // Both values change together because a member pointer is only valid on an object of the class
    // it was taken from.
    void setTarget(cocos2d::CCObject* target, cocos2d::SEL_MenuHandler selector) {
        m_target = target;
        m_selector = selector;
    }

private:
    bool initWithSprites(cocos2d::CCSprite* normal, cocos2d::CCSprite* selected,
                         cocos2d::SEL_MenuHandler selector, cocos2d::CCObject* target, int priority,
                         bool swallows);
    static CGameNormalButton* build(cocos2d::CCSprite* normal, cocos2d::CCSprite* selected,
                                    cocos2d::SEL_MenuHandler selector, cocos2d::CCObject* target,
                                    int priority, bool swallows);
    bool hits(cocos2d::CCTouch* touch);
    void showPressed();
    cocos2d::CCPoint captionPosition(const cocos2d::CCPoint& position) const;

    cocos2d::CCNode* m_container = nullptr;
    cocos2d::CCSprite* m_normal = nullptr;
    cocos2d::CCSprite* m_selected = nullptr;
    cocos2d::CCSprite* m_icon = nullptr;
    cocos2d::CCLabelTTF* m_label = nullptr;
    CGameStrokeLabel* m_strokeLabel = nullptr;
    bool m_enabled = true;
    cocos2d::SEL_MenuHandler m_selector = nullptr;
    cocos2d::CCObject* m_target = nullptr;  // not retained: the owning screen outlives its buttons
    int m_priority = 0;
    bool m_swallows = true;
    // At this scale a button 200 points wide is drawn 190 points wide.
    float m_pressedScale = 0.95f;
    int m_buttonIndex = 0;
    // Held per button, so one button's sound can differ from the shared default.
    int m_clickSound = kClickSound;
};
