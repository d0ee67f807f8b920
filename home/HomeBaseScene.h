#pragma once
// The home base scene on one of its kinds: 0 groups, 1 training, 2 runes, 3 profession recipes,
// 4 hero journey.
#include "cocos2d.h"

class HomeBaseScene : public cocos2d::CCScene {
public:
    // Null when the scene cannot be built.
    static HomeBaseScene* scene(int kind);
    int getKind() const { return m_kind; }

private:
    bool initWithKind(int kind);
    int m_kind = 0;
};
