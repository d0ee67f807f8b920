#pragma once
// A sprite that turns to face the way it moves.
#include "cocos2d.h"

class SelfRotationSprite : public cocos2d::CCSprite {
public:
    static SelfRotationSprite* create(const char* imageFile);
    // After the sprite's own drawing pass: a moved sprite faces from where it was.
    void visit() override;

private:
    cocos2d::CCPoint m_previous = cocos2d::CCPointZero;
};
