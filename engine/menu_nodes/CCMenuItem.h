#pragma once
#include "base_nodes/CCNode.h"

NS_CC_BEGIN

#define kCCItemSize 32

// A tappable item of a CCMenu: calls target->selector(item) when activated while enabled.
// The target is not retained (the menu's owner holds it, as in the engine).
class CCMenuItem : public CCNodeRGBA {
public:
    CCMenuItem() = default;
    ~CCMenuItem() override = default;

    static CCMenuItem* create();
    static CCMenuItem* create(CCObject* rec, SEL_MenuHandler selector);
    bool initWithTarget(CCObject* rec, SEL_MenuHandler selector);

    // The item's area in its parent's space.
    CCRect rect();
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual bool isEnabled() { return m_bEnabled; }
    virtual void setEnabled(bool value) { m_bEnabled = value; }
    virtual bool isSelected() { return m_bSelected; }
    void setTarget(CCObject* rec, SEL_MenuHandler selector);

protected:
    bool m_bSelected = false;
    bool m_bEnabled = false;
    CCObject* m_pListener = nullptr;
    SEL_MenuHandler m_pfnSelector = nullptr;
};

// An item showing a label (any node with text and colour); it zooms while pressed and greys
// out while disabled.
class CCMenuItemLabel : public CCMenuItem {
public:
    ~CCMenuItemLabel() override;
    static CCMenuItemLabel* create(CCNode* label, CCObject* target, SEL_MenuHandler selector);
    static CCMenuItemLabel* create(CCNode* label);
    bool initWithLabel(CCNode* label, CCObject* target, SEL_MenuHandler selector);

    void setString(const char* label);
    const ccColor3B& getDisabledColor() { return m_tDisabledColor; }
    void setDisabledColor(const ccColor3B& color) { m_tDisabledColor = color; }
    CCNode* getLabel() { return m_pLabel; }
    void setLabel(CCNode* label);

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    ccColor3B m_tColorBackup = {255, 255, 255};
    ccColor3B m_tDisabledColor = {126, 126, 126};
    CCNode* m_pLabel = nullptr;
    float m_fOriginalScale = 1;
};

NS_CC_END
