#pragma once
// The vertical list of the chat rooms and the ranking: the content follows the finger at half its
// speed, can ignore moves that are not clearly vertical, and tells its owner of a pull past the start.
#include "cocos-ext.h"

class CGameChannelRoomTableView : public cocos2d::extension::CCTableView {
public:
    enum { kLockFree = 1, kLockVertical = 2 };

    static CGameChannelRoomTableView* create(cocos2d::extension::CCTableViewDataSource* dataSource,
                                             const cocos2d::CCSize& viewSize, cocos2d::CCNode* container);

    // Called with the table when the finger lifts after pulling the list down past its start by a
    // third of the view.
    void setTouchCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncN selector) {
        m_target = target;
        m_selector = selector;
    }
    // kLockVertical ignores moves that are not clearly vertical.
    int lockMode = kLockFree;

    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    void followFinger(cocos2d::CCTouch* touch);

    cocos2d::CCObject* m_target = nullptr;
    cocos2d::SEL_CallFuncN m_selector = nullptr;
    cocos2d::CCSize m_viewSize;
};
