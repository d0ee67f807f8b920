#pragma once
// The base of list rows: a sprite that keeps one data object alive as long as the row exists.
#include "cocos2d.h"

class CGameScrollBaseClass : public cocos2d::CCSprite {
public:
    explicit CGameScrollBaseClass(cocos2d::CCObject* data);
    ~CGameScrollBaseClass() override;

    cocos2d::CCObject* getData() const { return m_data; }

protected:
    int m_value = 0;
    cocos2d::CCPoint m_point;
    cocos2d::CCObject* m_data = nullptr;
};
