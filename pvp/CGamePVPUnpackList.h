#pragma once
// One closed card pack of the PvP draft: a pack over a hidden card cell, with a lock and its
// stick. Touching it (or sliding a finger over it) opens it once: the lock falls, a light plays,
// the pack gives way to its card and, a moment later, tells its owner.
#include "cocos2d.h"

class CGamePVPUnpackList : public cocos2d::CCSprite, public cocos2d::CCTargetedTouchDelegate {
public:
    // From the lock's fall to the card, and from the card to the owner's call.
    static constexpr float kLockFallSeconds = 0.7f, kCallbackDelay = 1.0f;

    // Null when the pack's back texture cannot be made.
    static CGamePVPUnpackList* create(const char* bk, const char* lock, const char* lockStick, const char* mask,
                                      int touchPriority);

    void setOpenCallback(cocos2d::SEL_CallFuncO callback, cocos2d::CCObject* target);
    // Opens a closed pack; nothing for an open one.
    void open();
    bool isOpened() const { return m_opened; }
    // Opens the pack when it is closed and the world point lies in its touch rectangle.
    bool openAt(const cocos2d::CCPoint& worldPoint);
    // The content size times the scale, centred on the anchor point, in the pack's own space
    // relative to its anchor.
    cocos2d::CCRect getTouchRect();
    // The card cell the pack covers (not retained: the layer holds it).
    void setCell(cocos2d::CCNode* cell) { m_cell = cell; }
    cocos2d::CCNode* getCell() const { return m_cell; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    bool initPack(const char* bk, const char* lock, const char* lockStick, const char* mask, int touchPriority);
    bool holds(const cocos2d::CCPoint& worldPoint);
    void onLockFallen();
    void onOpenFinished();

    cocos2d::CCRect m_touchRect;
    bool m_touchRectComputed = false;
    bool m_opened = false;
    cocos2d::CCSize m_packSize;
    cocos2d::CCSprite* m_lock = nullptr;
    cocos2d::CCSprite* m_lockStick = nullptr;
    cocos2d::SEL_CallFuncO m_callback = nullptr;
    cocos2d::CCObject* m_target = nullptr;  // not retained: the layer holds its packs
    int m_touchPriority = 0;
    cocos2d::CCNode* m_cell = nullptr;
};
