#pragma once
// Lines nodes up in a row (mode 1) or a column (mode 2, the first item lowest) and sizes itself
// around them.
#include "cocos2d.h"

class SpriteGroup : public cocos2d::CCNode {
public:
    enum { kRow = 1, kColumn = 2 };
    static SpriteGroup* create(int mode);
    ~SpriteGroup() override;

    void addItem(cocos2d::CCNode* item, int z);
    void setColor(const cocos2d::ccColor3B& colour);
    cocos2d::CCArray* getItems() const { return m_items; }

private:
    void layout();

    int m_mode = kRow;
    cocos2d::CCArray* m_items = nullptr;
};
