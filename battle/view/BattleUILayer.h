#pragma once
#include "cocos2d.h"

// The boss status overlay: twenty right-aligned text lines at the top right that bosses write
// their status into. The lines exist while the layer is on the stage and start hidden.
class BattleUILayer : public cocos2d::CCLayer {
public:
    static constexpr int kLineCount = 20;

    CREATE_FUNC(BattleUILayer);
    void onEnter() override;
    void onExit() override;

    // Lines beyond the twentieth are dropped; nothing happens for a count below 1.
    void setLines(const char** lines, int count);
    cocos2d::CCLabelTTF* getLine(int i) const;

private:
    cocos2d::CCArray* m_lines = nullptr;
};
