#pragma once
// The home base scene on one of its kinds: 0 groups, 1 training, 2 runes, 3 profession recipes,
// 4 hero journey, 10 the PvP group. It holds one home screen layer.
#include "cocos2d.h"

class HomeScene;

class HomeBaseScene : public cocos2d::CCScene {
public:
    // Null when the scene cannot be built.
    static HomeBaseScene* scene(int kind);
    static HomeBaseScene* create();
    int getKind() const { return m_kind; }
    HomeScene* getHomeScreen() const { return m_screen; }

private:
    int m_kind = 0;
    HomeScene* m_screen = nullptr;
};
