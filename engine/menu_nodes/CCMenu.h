#pragma once
#include "layers_scenes_transitions_nodes/CCLayer.h"

NS_CC_BEGIN

class CCMenuItem;

typedef enum {
    kCCMenuStateWaiting,
    kCCMenuStateTrackingTouch,
} tCCMenuState;

enum {
    // The engine's menus are asked for touches before most layers.
    kCCMenuHandlerPriority = -128,
};

// A layer of menu items: it claims a touch that begins on an enabled, visible item (when the
// menu and all its ancestors are visible), follows it over the items and activates the item
// it ends on.
class CCMenu : public CCLayerRGBA {
public:
    static CCMenu* create();
    static CCMenu* create(CCMenuItem* item, ...);  // null-terminated
    static CCMenu* createWithArray(CCArray* pArrayOfItems);
    static CCMenu* createWithItem(CCMenuItem* item);
    static CCMenu* createWithItems(CCMenuItem* firstItem, va_list args);
    bool init() override;
    bool initWithArray(CCArray* pArrayOfItems);

    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);

    void setHandlerPriority(int newPriority);
    void addChild(CCNode* child, int zOrder, int tag) override;
    using CCLayerRGBA::addChild;
    void removeChild(CCNode* child, bool cleanup) override;
    using CCLayerRGBA::removeChild;

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
    void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
    void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
    void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
    void onExit() override;

    virtual bool isEnabled() { return m_bEnabled; }
    virtual void setEnabled(bool value) { m_bEnabled = value; }

protected:
    CCMenuItem* itemForTouch(CCTouch* touch);

    tCCMenuState m_eState = kCCMenuStateWaiting;
    CCMenuItem* m_pSelectedItem = nullptr;
    bool m_bEnabled = false;
};

NS_CC_END
