#pragma once
// The strip with an open dungeon's description, sliding up left of its level panel.
#include "cocos2d.h"

class MapDungeonArea;

class DungeonDescPanel : public cocos2d::CCLayer {
public:
    // Null for a null dungeon.
    static DungeonDescPanel* create(MapDungeonArea* dungeon, const cocos2d::CCSize& size);
    bool initWithDungeon(MapDungeonArea* dungeon, const cocos2d::CCSize& size);

    // The text's width and font size for a free width: the art is 587 wide with a 27 font.
    static float textWidthFor(float width);
    static float fontSizeFor(float width);
    cocos2d::CCLabelTTF* getLabel() const { return m_label; }

private:
    cocos2d::CCLabelTTF* m_label = nullptr;
};
