#pragma once
// The player's portrait: head image and name, as the status bar and the map hub show it.
#include "cocos2d.h"

class PlayerPortrait : public cocos2d::CCNode {
public:
    // Null when the node cannot be initialised.
    static PlayerPortrait* create(int headId);

    // The head of the player's current head id and the name, at most 168 points wide.
    void rebuildHeadAndName();
    void refreshHead();
    void setTouchPriority(int priority) { m_touchPriority = priority; }
    void setTouchEnabled(bool enabled) { m_touchEnabled = enabled; }

    cocos2d::CCSprite* getHead() const { return m_head; }
    cocos2d::CCLabelTTF* getNameLabel() const { return m_name; }

private:
    bool initWithHead(int headId);
    void setHead(int headId);

    cocos2d::CCSprite* m_head = nullptr;
    cocos2d::CCLabelTTF* m_name = nullptr;
    int m_touchPriority = 0;
    bool m_touchEnabled = false;
};
