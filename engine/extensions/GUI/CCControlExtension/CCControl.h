#pragma once
#include "GUI/CCControlExtension/CCInvocation.h"

NS_CC_EXT_BEGIN

// The events a control reports, one bit each.
enum {
    CCControlEventTouchDown = 1 << 0,
    CCControlEventTouchDragInside = 1 << 1,
    CCControlEventTouchDragOutside = 1 << 2,
    CCControlEventTouchDragEnter = 1 << 3,
    CCControlEventTouchDragExit = 1 << 4,
    CCControlEventTouchUpInside = 1 << 5,
    CCControlEventTouchUpOutside = 1 << 6,
    CCControlEventTouchCancel = 1 << 7,
    CCControlEventValueChanged = 1 << 8
};
#define CCControlEventTotalNumber 9

typedef unsigned int CCControlState;
enum {
    CCControlStateNormal = 1 << 0,
    CCControlStateHighlighted = 1 << 1,
    CCControlStateDisabled = 1 << 2,
    CCControlStateSelected = 1 << 3
};

// The base of buttons and other touch controls: enabled, selected and highlighted flags, the
// state they make, and targets with actions per event. Touches are swallowed at priority 1.
class CCControl : public CCLayerRGBA {
public:
    CCControl();
    ~CCControl() override;
    static CCControl* create();
    bool init() override;

    virtual void setEnabled(bool bEnabled);
    virtual bool isEnabled() { return m_bEnabled; }
    virtual void setSelected(bool bSelected);
    virtual bool isSelected() { return m_bSelected; }
    virtual void setHighlighted(bool bHighlighted);
    virtual bool isHighlighted() { return m_bHighlighted; }
    // Disabled over highlighted over selected over normal.
    virtual CCControlState getState() const;
    bool hasVisibleParents();
    virtual void needsLayout() {}

    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;

    virtual void sendActionsForControlEvents(CCControlEvent controlEvents);
    virtual void addTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                     CCControlEvent controlEvents);
    // A null target or action matches any.
    virtual void removeTargetWithActionForControlEvents(CCObject* target, SEL_CCControlHandler action,
                                                        CCControlEvent controlEvents);

    // The touch in the control's own space; whether it falls in the control's box.
    virtual CCPoint getTouchLocation(CCTouch* touch);
    virtual bool isTouchInside(CCTouch* touch);

    int getDefaultTouchPriority() const { return m_nDefaultTouchPriority; }
    void setDefaultTouchPriority(int priority) { m_nDefaultTouchPriority = priority; }

    bool isOpacityModifyRGB() override { return m_bIsOpacityModifyRGB; }
    void setOpacityModifyRGB(bool bOpacityModifyRGB) override;

protected:
    CCArray* dispatchListforControlEvent(CCControlEvent controlEvent);

    bool m_bEnabled;
    bool m_bSelected;
    bool m_bHighlighted;
    bool m_bIsOpacityModifyRGB;
    bool m_bHasVisibleParents;
    int m_nDefaultTouchPriority;
    CCDictionary* m_pDispatchTable;  // event -> array of CCInvocation
};

NS_CC_EXT_END
