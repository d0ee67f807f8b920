/*
 * Offers creators and initialisers, setters and getters by state, sizing options and the touch
 * handlers of one control. The setters by state fill four dictionaries, while the getters without
 * a state return what the last layout picked from them. needsLayout connects the two sides, and a
 * subclass that changes what is shown should call it afterwards.
 */
#pragma once
#include "GUI/CCControlExtension/CCControl.h"
#include "GUI/CCControlExtension/CCControlUtils.h"
#include "GUI/CCControlExtension/CCScale9Sprite.h"

NS_CC_EXT_BEGIN

// A button: a title label and a nine-slice background per state (the normal state's stand in for
// states without their own), sized around the title unless given a preferred size, and zoomed to
// 110% while pressed.
class CCControlButton : public CCControl {
public:
    CCControlButton();
    ~CCControlButton() override;

    static CCControlButton* create();
    // The label must be a label (string and colour protocols).
    static CCControlButton* create(CCNode* label, CCScale9Sprite* backgroundSprite);
    static CCControlButton* create(std::string title, const char* fontName, float fontSize);
    static CCControlButton* create(CCScale9Sprite* sprite);

    bool init() override;
    virtual bool initWithLabelAndBackgroundSprite(CCNode* label, CCScale9Sprite* backgroundSprite);
    virtual bool initWithTitleAndFontNameAndFontSize(std::string title, const char* fontName, float fontSize);
    virtual bool initWithBackgroundSprite(CCScale9Sprite* sprite);

    // Despite its name this performs the layout at once, and does nothing before initialisation.
    void needsLayout() override;
    void setEnabled(bool enabled) override;
    void setSelected(bool enabled) override;
    void setHighlighted(bool enabled) override;

    bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent) override;

    virtual CCString* getTitleForState(CCControlState state);
    virtual void setTitleForState(CCString* title, CCControlState state);
    virtual ccColor3B getTitleColorForState(CCControlState state);
    virtual void setTitleColorForState(ccColor3B color, CCControlState state);
    virtual CCNode* getTitleLabelForState(CCControlState state);
    virtual void setTitleLabelForState(CCNode* label, CCControlState state);
    virtual void setTitleTTFForState(const char* fntFile, CCControlState state);
    virtual const char* getTitleTTFForState(CCControlState state);
    virtual void setTitleTTFSizeForState(float size, CCControlState state);
    virtual float getTitleTTFSizeForState(CCControlState state);
    virtual CCScale9Sprite* getBackgroundSpriteForState(CCControlState state);
    virtual void setBackgroundSpriteForState(CCScale9Sprite* sprite, CCControlState state);
    virtual void setBackgroundSpriteFrameForState(CCSpriteFrame* spriteFrame, CCControlState state);

    // (0, 0) sizes the background around the title with the margins.
    void setPreferredSize(CCSize size);
    // The size last asked for, which may hold zeros; the size after layout is the content size.
    CCSize getPreferredSize() const { return m_preferredSize; }
    void setAdjustBackgroundImage(bool adjustBackgroundImage);
    bool doesAdjustBackgroundImage() const { return m_doesAdjustBackgroundImage; }
    // Takes effect at the next change of highlight, not on a zoom already running.
    void setZoomOnTouchDown(bool zoom) { m_zoomOnTouchDown = zoom; }
    bool getZoomOnTouchDown() const { return m_zoomOnTouchDown; }
    void setLabelAnchorPoint(CCPoint point);
    CCPoint getLabelAnchorPoint() const { return m_labelAnchorPoint; }
    void setMargins(int marginH, int marginV);
    // Returns the horizontal margin, the counterpart of getVerticalMargin.
    int getHorizontalOrigin() const { return m_marginH; }
    int getVerticalMargin() const { return m_marginV; }
    bool isPushed() const { return m_isPushed; }

    CCNode* getTitleLabel() const { return m_titleLabel; }
    CCScale9Sprite* getBackgroundSprite() const { return m_backgroundSprite; }
    CCString* getCurrentTitle() const { return m_currentTitle; }
    ccColor3B getCurrentTitleColor() const { return m_currentTitleColor; }

    void setOpacity(GLubyte var) override;
    void setColor(const ccColor3B& var) override;

protected:
    // These two only swap the retained pointer; adding the node as a child and showing it happen
    // elsewhere.
    void setTitleLabel(CCNode* label);
    void setBackgroundSprite(CCScale9Sprite* sprite);

    // True from an accepted touch until it ends or is cancelled, even while the finger is outside
    // and the highlight is off.
    bool m_isPushed;
    // Set once CCControl::init has succeeded; needsLayout does nothing before that.
    bool m_bParentInited;
    // Title of the last layout, retained here because it may not be in a table.
    CCString* m_currentTitle;
    ccColor3B m_currentTitleColor;
    // True while the background follows the title and margins, false while it uses its preferred
    // size.
    bool m_doesAdjustBackgroundImage;
    CCNode* m_titleLabel;
    CCScale9Sprite* m_backgroundSprite;
    // (0, 0) means that no size was asked for.
    CCSize m_preferredSize;
    bool m_zoomOnTouchDown;
    CCPoint m_labelAnchorPoint;
    int m_marginV;
    int m_marginH;
    // The tables are keyed by state and retain their objects. A missing key falls back to the
    // normal state when read.
    CCDictionary* m_titleDispatchTable;
    CCDictionary* m_titleColorDispatchTable;
    CCDictionary* m_titleLabelDispatchTable;
    CCDictionary* m_backgroundSpriteDispatchTable;
};

NS_CC_EXT_END
